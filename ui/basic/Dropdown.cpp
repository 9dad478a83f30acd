/*
 * Adds sorting and striping on top of the engine's dropdown. Options are converted and passed to
 * the base class, while the canvas layer is looked up once on the first frame. A click goes to the
 * base first, and only if that leaves an open list does the list get its canvas and the items
 * their stripes.
 */
#include "ui/basic/Dropdown.h"
#include "ui/basic/DefineColor.h"

#include "data/define/DefineAppSound.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace {
// List() finds the open list by this name, so it has to match the one the engine's dropdown gives
// it.
const char* const kListName = "Dropdown List";
}  // namespace

DropdownItemComponent::DropdownItemComponent()
    : colorOdd(ToColor(DEFINE_APP::COLOR::NoneColor)), colorEven(ToColor(DEFINE_APP::COLOR::dropDownBright)) {}

void DropdownItemComponent::Init(int32_t index) {
    if (Image* i = img.Get()) i->SetColor(index % 2 != 0 ? colorOdd : colorEven);
}

void DropdownComponent::OnFirstFrame() {
    Dropdown::OnFirstFrame();
    listSortingLayer_.reset();
    if (!object()) return;
    if (Canvas* nearest = object()->GetComponentInParent<Canvas>(false))
        listSortingLayer_ = nearest->sortingLayerName();
}

void DropdownComponent::OnDestroyed() {
    // Closes the list while the base dropdown is still intact.
    Hide();
    Dropdown::OnDestroyed();
}

void DropdownComponent::Init(const std::vector<std::pair<std::string, AssetRef<Sprite>>>& entries) {
    std::vector<OptionData> o;
    o.reserve(entries.size());
    for (const auto& [text, sprite] : entries) o.push_back({text, sprite});
    SetOptions(std::move(o));  // refreshes the shown value
}

void DropdownComponent::Init(const std::vector<std::string>& texts) {
    // Without an item image the options carry an empty sprite reference.
    AssetRef<Sprite> sprite;
    if (Image* i = itemImage.Get()) sprite = i->sprite();
    std::vector<OptionData> o;
    o.reserve(texts.size());
    for (const auto& t : texts) o.push_back({t, sprite});
    SetOptions(std::move(o));
}

void DropdownComponent::SetIndex(int32_t index) {
    // With three options, 0 to 2 are accepted, while -1 and 3 leave the selection as it is. The
    // cast keeps the comparison signed.
    if (index >= 0 && index < static_cast<int32_t>(options().size())) SetValue(index);
}

SceneObject* DropdownComponent::List() const {
    SceneObject* list = object() ? object()->FindChild(kListName) : nullptr;
    // A closed list may still hang under the object while marked destroyed, and must not be
    // styled.
    return list && !list->isDestroyed() ? list : nullptr;
}

void DropdownComponent::OnPointerClick(PointerEventData& e) {
    Dropdown::OnPointerClick(e);
    SceneObject* list = List();
    // A click can also leave the dropdown closed, so both the list and the expanded state are
    // checked.
    if (!list || !IsExpanded()) return;
    auto* lc = list->GetOrAddComponent<Canvas>();
    // With no layer recorded, the list's canvas keeps its own sorting settings.
    if (listSortingLayer_) {
        lc->SetOverrideSorting(true);
        lc->SetSortingLayerName(*listSortingLayer_);
    }
    for (SceneObject* item : items()) {
        // Skips items that already have the component, so none gets a second one and the stripe
        // count stays right.
        if (item->GetComponent<DropdownItemComponent>()) continue;
        item->AddComponent<DropdownItemComponent>()->img = item->GetComponent<Image>();
    }
    ChangeItemsColor();
}

void DropdownComponent::ChangeItemsColor() {
    SceneObject* list = List();
    if (!list) return;
    const std::vector<DropdownItemComponent*> all = list->GetComponentsInChildren<DropdownItemComponent>(false);
    // Positions count from 0, so the first item takes colorEven, the second colorOdd.
    for (size_t i = 0; i < all.size(); ++i) all[i]->Init(static_cast<int32_t>(i));
}

const FieldTable& DropdownItemComponent::Fields() {
    static const FieldTable table = FieldTableOf<DropdownItemComponent>("DropdownItemComponent")
                                        .Add("img", &DropdownItemComponent::img)
                                        .Add("colorOdd", &DropdownItemComponent::colorOdd)
                                        .Add("colorEven", &DropdownItemComponent::colorEven);
    return table;
}

const FieldTable& DropdownComponent::Fields() {
    static const FieldTable table = FieldTableOf<DropdownComponent>("DropdownComponent")
                                        .AddBase<Dropdown>()
                                        .Add("itemImage", &DropdownComponent::itemImage);
    return table;
}
