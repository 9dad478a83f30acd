#pragma once
// A dropdown whose open list takes the sorting layer of the canvas it sits
// in and whose items are zebra-striped.
//
// The engine's dropdown builds its list ("Dropdown List") when it opens, so
// the stripes are applied to each opening: every item gets a
// DropdownItemComponent on its background image, then each is initialised
// with its position.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/TextControls.h"

class Image;

class DropdownItemComponent : public Component {
public:
    Handle<Image> img;
    Color colorOdd;   // fully transparent
    Color colorEven;  // white at alpha 51/255

    DropdownItemComponent();
    // colorOdd for odd positions, colorEven for even ones.
    void Init(int32_t index);

    // "img", "colorOdd", "colorEven".
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DropdownItemComponent)
};

class DropdownComponent : public Dropdown {
public:
    // The list template's item image: its sprite goes with each option made
    // from a plain text.
    Handle<Image> itemImage;

    // One option per entry, in the given order, each with its own image.
    void Init(const std::vector<std::pair<std::string, AssetRef<Sprite>>>& options);
    // One option per text, each with the item image's current sprite.
    void Init(const std::vector<std::string>& texts);
    // Selects the option when 0 <= index < number of options; else nothing.
    void SetIndex(int32_t index);
    void ChangeItemsColor();

    // The sorting layer the open list draws with (that of the nearest active
    // canvas at start); none when no canvas was found.
    const std::optional<std::string>& listSortingLayer() const { return listSortingLayer_; }

    void OnPointerClick(PointerEventData& e) override;

    // The dropdown's fields plus "itemImage"; the list's sorting layer is
    // found anew at start.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DropdownComponent)

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    SceneObject* List() const;
    std::optional<std::string> listSortingLayer_;
};
