#pragma once
// The tall banner of one character (the chara list, the grow board, the
// tutorial's favourite row): the character's long picture, a lock cover
// while the player does not own it, and a status block with its trust meter
// and chara power that callers show when they want it. Tapped as a whole.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"

class Button;
class CharaTrustMeterDataView;
class GameImageView;
class MstCharaData;
class ResourceDownLoad;
class SceneObject;
class TemplateRegistry;
class Text;
class UserCharaData;

class CharaLongDataView : public ContentsBehaviour {
public:
    static constexpr float kWidth = 150;
    static constexpr float kHeight = 300;

    // Shows the character; `onTap` gets this view. The status block starts
    // hidden.
    void Init(int32_t charaId, std::function<void(CharaLongDataView&)> onTap, bool isNew);
    void SetActiveStatusView(bool isActive);

    int32_t charaId() const { return charaId_; }
    // The player's record, none for a character not owned.
    const std::shared_ptr<UserCharaData>& userCharaData() const { return userCharaData_; }
    bool isHave() const { return userCharaData_ != nullptr; }
    const std::shared_ptr<MstCharaData>& mstCharaData() const { return mstCharaData_; }

    Handle<GameImageView> picture;
    Handle<Text> txtName;
    Handle<SceneObject> objNew;
    Handle<Button> button;
    Handle<SceneObject> objLock;
    Handle<SceneObject> objStatusView;
    Handle<CharaTrustMeterDataView> trustMeterDataView;  // may be absent
    Handle<Text> txtTotalStatusValue;

    static void RegisterTemplate(TemplateRegistry& templates);

private:
    int32_t charaId_ = 0;
    std::shared_ptr<UserCharaData> userCharaData_;
    std::shared_ptr<MstCharaData> mstCharaData_;
};

// The small round icon of a character.
class CharaIconDataView : public ContentsBehaviour {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Chara/CharaIconDataView";
    static constexpr float kSize = 96;

    Handle<GameImageView> charaIcon;
    int32_t CharaId() const { return charaId_; }

    void Init(int32_t charaId);
    // Adds the icon to a download list, so a screen can fetch it before it
    // opens.
    static void Prepare(ResourceDownLoad& resourceDownLoad, int32_t charaId);

    static void RegisterTemplate(TemplateRegistry& templates);

private:
    int32_t charaId_ = 0;
};
