/*
 * Builds and drives rows of tabs. Refresh destroys the old children, makes one button per usable
 * info entry and wires its click; buttons() caches the tabs it finds, so the cache must be reset
 * whenever the children change. Two simpler kinds follow: one toggles tabs by index, the other
 * selects views by category number and moves a shared frame onto the chosen one. Click handlers
 * hold handles to their owners and check them before use.
 */
#include "ui/list/TabController.h"

#include <algorithm>
#include <stdexcept>

#include "data/define/DefineAppSound.h"
#include "engine/core/FieldTable.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui/basic/DefineColor.h"

namespace {

// An empty string counts as blank too, since all_of is true for an empty range.
bool BlankText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}
}  // namespace

// spriteEnable picks the selected or unselected look, and buttonEnable decides whether the button
// is enabled. The two are independent: Refresh enables all the tabs it makes but gives only one
// the selected look.
void SpriteChangeButtonComponent::SetEnable(bool spriteEnable, bool buttonEnable, bool isDesableFontColor) {
    SetEnabled(buttonEnable);
    // After the grey-out, so the face of a disabled tab shows these colours.
    if (SpriteAtlasUV* face = spriteAtlasUV.Get()) {
        face->setSpriteName(spriteEnable ? enableSpriteName : disableSpriteName);
        face->SetImageColor(spriteEnable ? enableSpriteColor : disableSpriteColor);
    }
    if (Text* caption = txtName.Get())
        caption->SetColor(!spriteEnable && isDesableFontColor ? disableTextColor : Color::white());
}

void TabController::OnCreated() {
    // With the skip flag set, the row stays as it is until Refresh or SetButtonInfo is called.
    if (!isAwakeInitSkip) Refresh();
}

int32_t TabController::useInfoCount() const {
    int32_t n = 0;
    for (const auto& info : buttonInfo)
        if (info.has_value() && (!info->text.has_value() || !info->text->empty())) ++n;
    return n;
}

// Searches the children once and keeps the result, even an empty one. The returned reference is
// valid only until the cache is next reset.
const std::vector<SpriteChangeButtonComponent*>& TabController::buttons() {
    if (!buttons_) {
        buttons_.emplace();
        for (SpriteChangeButtonComponent* b : object()->GetComponentsInChildren<SpriteChangeButtonComponent>(false)) {
            // Keeps tabs that Refresh has just destroyed from taking up an index.
            if (b->object() == nullptr || b->object()->isDestroyed() || b->isDestroyed()) continue;
            buttons_->push_back(b);
        }
    }
    return *buttons_;
}

SpriteChangeButtonComponent* TabController::MakeTab() {
    SpriteChangeButtonComponent* tab = nullptr;
    // The factory takes precedence over cloning. The result is null if neither is set, or if the
    // copy has no tab component.
    if (tabFactory) {
        tab = tabFactory(object());
    } else if (referSpriteChangeButton != nullptr) {
        SceneObject* copy = ObjectCloner::Clone(referSpriteChangeButton->object(), object());
        tab = copy != nullptr ? copy->GetComponent<SpriteChangeButtonComponent>() : nullptr;
    }
    if (tab == nullptr) return nullptr;
    // Factory-made tabs get these settings from the model as well. The sprite colours are not
    // copied here because Refresh takes them from the info entry.
    if (const SpriteChangeButtonComponent* model = referSpriteChangeButton) {
        tab->enableSpriteName = model->enableSpriteName;
        tab->disableSpriteName = model->disableSpriteName;
        tab->disableTextColor = model->disableTextColor;
        tab->seId = model->seId;
    }
    return tab;
}

void TabController::Refresh() {
    // A limit of 0 or more fixes the number of entries: a limit of 3 cuts five infos to three, and
    // extends two with an empty entry that is not counted as usable. A negative limit keeps the
    // list as it is.
    if (infoArrayLimit >= 0 && static_cast<size_t>(infoArrayLimit) != buttonInfo.size())
        buttonInfo.resize(static_cast<size_t>(infoArrayLimit));
    // Walks a copy of the child list, so that destroying a child cannot disturb the loop.
    for (SceneObject* child : std::vector<SceneObject*>(object()->children())) child->Destroy();
    buttons_.reset();

    const int32_t count = useInfoCount();
    // Keeps the selection within the row: with 3 tabs, a default of 5 selects 2 and a default of
    // -1 selects 0.
    const int32_t selected = defaultSelectIndex < count ? std::max(defaultSelectIndex, 0) : count - 1;
    for (int32_t i = 0; i < count; ++i) {
        const auto& info = buttonInfo[static_cast<size_t>(i)];
        // The first missing or blank entry ends the row, so usable entries have to be packed at
        // the front.
        if (!info.has_value() || !info->text.has_value() || BlankText(*info->text)) break;
        SpriteChangeButtonComponent* tab = MakeTab();
        if (tab == nullptr) break;
        tab->transform()->SetLocalScale({1, 1, 1});
        tab->object()->SetActive(true);
        tab->disableSpriteColor = info->desableColor;
        tab->enableSpriteColor = info->enableColor;
        // Must follow the two colour assignments, because SetEnable applies those colours to the
        // face.
        tab->SetEnable(i == selected, true, isDesableFontColor);
        if (Text* caption = tab->txtName.Get()) caption->SetText(*info->text);
    }
    // Forces a fresh search, as a list cached during the build would lack the tabs made after it.
    buttons_.reset();
    const size_t made = buttons().size();
    // Even with an empty callback a tab needs this wiring, since the click handler is what moves
    // the selected look.
    for (size_t i = 0; i < made; ++i) BtnInit(static_cast<int32_t>(i), [] {});
    buttons_.reset();
}

void TabController::SetButtonInfo(std::optional<std::vector<std::optional<ButtonInfo>>> infos,
                                  const std::vector<std::function<void()>>* callbacks) {
    // Without infos nothing changes, and the callbacks are not applied either.
    if (!infos) return;
    buttonInfo = std::move(*infos);
    Refresh();
    // Has to come after Refresh, which destroys the old tabs together with their handlers.
    if (callbacks != nullptr) BtnInit(*callbacks);
}

void TabController::BtnInit(const std::vector<std::function<void()>>& callbacks) {
    // Must not be longer than the row: with 4 callbacks and 3 tabs, the first three are wired and
    // index 3 throws.
    for (size_t i = 0; i < callbacks.size(); ++i) BtnInit(static_cast<int32_t>(i), callbacks[i]);
}

void TabController::BtnInit(int32_t index, std::function<void()> callback) {
    const auto& tabs = buttons();
    if (index < 0 || static_cast<size_t>(index) >= tabs.size())
        throw std::out_of_range("TabController::BtnInit: no tab " + std::to_string(index));
    Handle<TabController> self(this);
    Handle<SpriteChangeButtonComponent> me(tabs[static_cast<size_t>(index)]);
    me.Get()->BtnInit(std::function<void()>([self, me, callback = std::move(callback)]() {
        TabController* row = self.Get();
        if (row == nullptr) return;
        // Asks for the tabs at click time, so the loop covers the row as it is then. Each tab
        // keeps its own enabled state and only the look changes, before the caller's callback
        // runs.
        for (SpriteChangeButtonComponent* tab : row->buttons())
            tab->SetEnable(tab == me.Get(), tab->GetEnabled(), row->isDesableFontColor);
        if (callback) callback();
    }));
}

void TabController::SelectBtnFromIndex(int32_t index) {
    // Takes a copy, so the loop survives if code run through Done resets the cache. An index that
    // matches no tab leaves all of them with the unselected look.
    const std::vector<SpriteChangeButtonComponent*> tabs = buttons();
    for (size_t i = 0; i < tabs.size(); ++i) {
        SpriteChangeButtonComponent* tab = tabs[i];
        const bool chosen = static_cast<int32_t>(i) == index;
        tab->SetEnable(chosen, tab->GetEnabled(), isDesableFontColor);
        if (chosen) {
            const auto se = tab->seId;
            // Silences the tab's sound for a selection made from code; the id is put back right
            // after Done.
            tab->seId = DEFINE_APP::SE_ID::NONE;
            tab->Done();
            tab->seId = se;
        }
    }
}

void TabController::SwitchEnableBtnIndex(int32_t index) {
    const auto& tabs = buttons();
    if (index < 0 || static_cast<size_t>(index) >= tabs.size()) return;
    // Through this pointer the calls resolve to Component's flag functions, whereas
    // IsEnableBtnIndex asks the button's GetEnabled.
    Component* flag = tabs[static_cast<size_t>(index)];
    flag->SetEnabled(!flag->enabled());
}

bool TabController::IsEnableBtnIndex(int32_t index) {
    const auto& tabs = buttons();
    // An index outside the row reads as disabled.
    if (index < 0 || static_cast<size_t>(index) >= tabs.size()) return false;
    return tabs[static_cast<size_t>(index)]->GetEnabled();
}

// ---- TabButtonComponent ----

void TabButtonComponent::Init(int32_t i, std::function<void(int32_t)> cb) {
    index = i;
    callback = std::move(cb);
    if (btn == nullptr) return;
    Handle<TabButtonComponent> self(this);
    btn->BtnInit(std::function<void()>([self]() {
        TabButtonComponent* tab = self.Get();
        // Both values are read at click time, so the handler uses those of the latest Init.
        if (tab != nullptr && tab->callback) tab->callback(tab->index);
    }));
}

void TabButtonComponent::BtnInit(std::function<void()> cb) {
    if (btn != nullptr) btn->BtnInit(std::move(cb));
}

void TabButtonComponent::SetText(const std::string& text) {
    if (txt != nullptr) txt->SetText(text);
}

void TabButtonComponent::SetBadge(bool show) {
    if (objBadge != nullptr) objBadge->SetActive(show);
}

// The second loop runs last, so an object in both lists is shown only while the tab is inactive.
void TabButtonComponent::Toggle(bool active) {
    isActive = active;
    for (SceneObject* o : objActives)
        if (o != nullptr) o->SetActive(active);
    for (SceneObject* o : objInActives)
        if (o != nullptr) o->SetActive(!active);
    if (txt != nullptr) txt->SetColor(active ? ToColor(DEFINE_APP::COLOR::gray) : Color::white());
    if (SpriteAtlasUV* face = atlasUV.Get()) {
        if (tabType == TAB_TYPE::MODAL_01) face->setSpriteName(active ? "button_choice_yellow" : "button_choice_blue");
        else face->setSpriteName(active ? "tab_active" : "tab_inactive");
    }
}

void TabChangeComponent::ChangeTab(int32_t index) {
    // An index that matches no tab, such as -1, switches all of them off and is still stored as
    // the current one.
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (tabButtons[i] != nullptr) tabButtons[i]->Toggle(static_cast<int32_t>(i) == index);
    currentIndex = index;
}

// ---- TabDataView / TabComponent ----

void TabDataView::OnCreated() {
    if (btnTab == nullptr) return;
    Handle<TabDataView> self(this);
    btnTab->BtnInit(std::function<void()>([self]() {
        if (TabDataView* v = self.Get()) v->OnTabButton();
    }));
}

void TabDataView::OnTabButton() {
    // Passes the view itself, so the receiver can read its category number.
    if (callback) callback(this);
}

void TabDataView::Init(int32_t catNo, const std::string& txtUnselected, const std::string& txtSelected,
                       std::function<void(TabDataView*)> cb) {
    catNo_ = catNo;
    callback = std::move(cb);
    // Each view starts unselected; TabComponent::SetSelectedTab turns on the chosen one.
    SetTabActive(false);
    SetData(txtUnselected, txtSelected);
}

void TabDataView::SetData(const std::string& txtUnselected, const std::string& txtSelected) {
    if (txtUnSelectedCatNo != nullptr) txtUnSelectedCatNo->SetText(txtUnselected);
    if (txtSelectedCatNo != nullptr) txtSelectedCatNo->SetText(txtSelected);
}

void TabDataView::SetTabActive(bool active) {
    if (objSelectedTab != nullptr) objSelectedTab->SetActive(active);
    if (objUnselectedTab != nullptr) objUnselectedTab->SetActive(!active);
}

void TabComponent::Init(std::function<void(int32_t)> callback, int32_t firstCatNo) {
    currentCatNo = firstCatNo;
    callbackOnTab = std::move(callback);
    // The views must exist before the selection, which looks them up by category number. The
    // callback is not called for this first selection.
    CreateTabDataView();
    SetSelectedTab(currentCatNo);
}

void TabComponent::SetSelectedTab(int32_t catNo) {
    // The old tab is switched off first, so choosing the current category again still ends with
    // its tab on.
    if (auto it = tabDataViewDic.find(currentCatNo); it != tabDataViewDic.end() && it->second != nullptr)
        it->second->SetTabActive(false);
    currentCatNo = catNo;
    // Throws for an unknown category, by which time the old tab is off and currentCatNo has
    // changed.
    TabDataView* view = tabDataViewDic.at(catNo);
    if (view == nullptr) return;
    view->SetTabActive(true);
    if (objSelectedFrame != nullptr) {
        // The frame joins the tab first and is then placed on it, with its local scale set back to
        // 1.
        objSelectedFrame->SetParent(view->object(), true);
        objSelectedFrame->transform()->SetPosition(view->transform()->position());
        objSelectedFrame->transform()->SetLocalScale({1, 1, 1});
    }
}

void TabComponent::OnTabButton(TabDataView* view) {
    if (view == nullptr) return;
    SetSelectedTab(view->catNo());
    // Runs after the new selection is shown, and also when the selected tab is clicked again.
    if (callbackOnTab) callbackOnTab(currentCatNo);
}

const FieldTable& SpriteChangeButtonComponent::Fields() {
    using C = SpriteChangeButtonComponent;
    static const auto table = FieldTableOf<C>("SpriteChangeButtonComponent")
                                  .AddBase<ButtonComponent>()
                                  .Add("spriteAtlasUV", &C::spriteAtlasUV)
                                  .Add("enableSpriteName", &C::enableSpriteName)
                                  .Add("disableSpriteName", &C::disableSpriteName)
                                  .Add("enableSpriteColor", &C::enableSpriteColor)
                                  .Add("disableSpriteColor", &C::disableSpriteColor)
                                  .Add("disableTextColor", &C::disableTextColor);
    return table;
}
