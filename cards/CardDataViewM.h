#pragma once
// The medium card widget: the card's frame in its attribute's colour, its
// name and level. This is the widget's least form, as the battle's cut-in
// shows it; the card screens grow it.

#include <memory>

#include "frame/core/ContentsBehaviour.h"

class Image;
class Text;
class UserCardData;

class CardDataViewM : public ContentsBehaviour {
public:
    Image* imgFrame = nullptr;
    Text* txtName = nullptr;
    Text* txtLevel = nullptr;

    void Init(std::shared_ptr<UserCardData> card);
    const std::shared_ptr<UserCardData>& card() const { return card_; }

private:
    std::shared_ptr<UserCardData> card_;
};
