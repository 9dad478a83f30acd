/*
 * Keeps the run's status effects as badges with turns left, and lists them in a detail modal. The
 * badge views hold the state: each owns a reactive turn count that redraws and hides it, and the
 * controller finds effects by walking its badge list. AddStatusEffect and DecreaseTurns change the
 * counts and then refresh the per-effect flags. A tap on a badge row reserves the modal with the
 * run, and the modal copies effect and turns into rows of its own. The builders at the end make
 * the objects, and RegisterTemplates must run before they can be loaded by name.
 */
#include "quest/run/QuestStatusEffect.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/define/DefineMessage.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Layout.h"
#include "net/atlas/SpriteAtlas.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestViewParts.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

namespace Q = DEFINE_APP::QUEST;
namespace MSG = DEFINE_MESSAGE::QUEST::STATUS_EFFECT;
using STATUS_EFFECT = Q::STATUS_EFFECT;

namespace {

size_t Index(STATUS_EFFECT e) { return static_cast<size_t>(e); }
// Guards the flag array, which Index addresses by the effect's number: 0 to 3 pass, -1 and 4 do
// not.
bool IsEffect(STATUS_EFFECT e) { return static_cast<int32_t>(e) >= 0 && static_cast<int32_t>(e) < 4; }

// The stand-in icon: colour and glyph of each effect.
struct IconLook {
    Color color;
    const char* glyph;
};
IconLook Look(STATUS_EFFECT e) {
    using quest_parts::Rgb;
    switch (e) {
        case STATUS_EFFECT::CONFUSION: return {Rgb(200, 120, 30), "混"};
        case STATUS_EFFECT::DARKNESS: return {Rgb(70, 40, 110), "暗"};
        case STATUS_EFFECT::BARRIER: return {Rgb(40, 140, 200), "盾"};
        case STATUS_EFFECT::CLAIRVOYANCE: return {Rgb(30, 160, 110), "眼"};
        default: return {Rgb(80, 80, 80), "?"};
    }
}

}  // namespace

// ---- the badge view ----

std::string QuestStatusEffectDataView::GetDescriptionText(STATUS_EFFECT effect) {
    switch (effect) {
        case STATUS_EFFECT::CONFUSION: return std::string(MSG::DESCRIPTION_CONFUSION);
        case STATUS_EFFECT::DARKNESS: return std::string(MSG::DESCRIPTION_DARKNESS);
        case STATUS_EFFECT::BARRIER: return std::string(MSG::DESCRIPTION_BARRIER);
        case STATUS_EFFECT::CLAIRVOYANCE: return std::string(MSG::DESCRIPTION_CLAIRVOYANCE);
        default: return "";
    }
}

// Also runs on list rows that may have been filled before. Dropping the old subscription first
// keeps an earlier count from writing into this view, and the new property starts with the given
// turns.
void QuestStatusEffectDataView::Init(STATUS_EFFECT effect, int32_t turns) {
    effectType = effect;
    subscription_ = Disposable();
    remainingTurn = std::make_shared<ReactiveProperty<int32_t>>(turns);
    // The callback holds a handle rather than this, so a change after the view is gone does
    // nothing.
    Handle<QuestStatusEffectDataView> self(this);
    subscription_ = remainingTurn->Subscribe([self](const int32_t& t) {
        if (QuestStatusEffectDataView* v = self.Get()) v->UpdateRemainingTurn(t);
    });
    if (Text* t = txtDescription.Get()) t->SetText(GetDescriptionText(effect));
    const auto& icons = Q::STATUS_EFFECT_ICON();
    auto icon = icons.find(effect);
    if (SpriteAtlasUV* uv = statusEffectIcon.Get(); uv != nullptr && icon != icons.end())
        uv->setSpriteName(icon->second);
    const IconLook look = Look(effect);
    if (Image* plate = imgIconPlate.Get()) plate->SetColor(look.color);
    if (Text* glyph = txtIconGlyph.Get()) glyph->SetText(look.glyph);
}

// A badge shows the bare number and a detail row the message form. At 0 the object is hidden, not
// destroyed, so the same badge comes back when turns are added.
void QuestStatusEffectDataView::UpdateRemainingTurn(int32_t turns) {
    if (Text* t = txtRemainingTurn.Get())
        t->SetText(isRemainingTurnMessage ? Format(MSG::REMAINING_TURN, turns) : std::to_string(turns));
    object()->SetActive(turns > 0);
}

// ---- the controller ----

void QuestStatusEffectController::Init(QuestContext* context) {
    questContext = context;
    Handle<QuestStatusEffectController> self(this);
    // Both badge rows open the same modal, which lists buffs and debuffs together.
    for (const Handle<ButtonComponent>& b : {btnOpenDetailModalBuf, btnOpenDetailModalDebuf})
        if (ButtonComponent* button = b.Get())
            button->BtnInit([self] {
                if (QuestStatusEffectController* c = self.Get()) c->OnOpenDetailModal();
            });
    for (auto& flag : isEnableStatueEffect) flag = ReactiveProperty<bool>(false);
}

// Also returns a badge whose turns have run out, so callers test the turns themselves.
// AddStatusEffect keeps one badge per effect, so the first match is the only one.
QuestStatusEffectDataView* QuestStatusEffectController::Find(STATUS_EFFECT effect) const {
    for (const auto& h : statusEffectList)
        if (QuestStatusEffectDataView* v = h.Get(); v != nullptr && v->effectType == effect) return v;
    return nullptr;
}

void QuestStatusEffectController::AddStatusEffect(STATUS_EFFECT effect, int32_t turns) {
    if (!IsEffect(effect)) {
        AppDebug::LogError("[QuestStatusEffect] no such effect " + std::to_string(static_cast<int32_t>(effect)),
                           AppDebug::LogType::Develop);
        return;
    }
    // A turn count from the server below 0 adds nothing rather than eating
    // into the turns left.
    const int32_t add = std::max(turns, 0);
    // An effect already listed, even one at 0 turns, keeps its badge: 3 turns left plus 2 make 5,
    // before the cut at MAX_TURN.
    if (QuestStatusEffectDataView* view = Find(effect)) {
        // Taking the entry out and appending it again matches the move to last sibling, so list
        // and screen keep the same order, latest addition last.
        statusEffectList.erase(std::remove_if(statusEffectList.begin(), statusEffectList.end(),
                                              [view](const auto& h) { return h.Get() == view; }),
                               statusEffectList.end());
        // Setting the value reaches UpdateRemainingTurn through the subscription, which also shows
        // a hidden badge again.
        view->remainingTurn->SetValue(std::min(view->turns() + add, MAX_TURN));
        view->object()->SetAsLastSibling();
        statusEffectList.emplace_back(view);
    } else {
        const bool buff = IsBuffType(effect);
        SceneObject* parent = (buff ? trBuffParent : trDebuffParent).Get();
        auto* created = PrefabBehaviour::Load<QuestStatusEffectDataView>(QuestStatusEffectDataView::TEMPLATE,
                                                                         parent != nullptr ? parent : object(), true);
        if (created == nullptr) {
            AppDebug::LogError("[QuestStatusEffect] no badge template", AppDebug::LogType::Develop);
            return;
        }
        created->Init(effect, std::min(add, MAX_TURN));
        statusEffectList.emplace_back(created);
        // Only a new badge makes a sound; more turns for a listed one are silent.
        audio->PlaySe(buff ? SE_ADD_BUFF : SE_ADD_DEBUFF, Cache::CACHE_TYPE::PANEL);
    }
    // Comes last because IsEnable reads the list and the turns changed above.
    UpdateFlag(effect);
}

// A count at 1 drops to 0, which hides the badge and turns its flag off; one at 0 stays there. The
// entry is not removed, so the list isn't changed while it is being walked.
void QuestStatusEffectController::DecreaseTurns() {
    for (const auto& h : statusEffectList) {
        QuestStatusEffectDataView* v = h.Get();
        if (v == nullptr) continue;
        if (v->turns() > 0) v->remainingTurn->SetValue(v->turns() - 1);
        UpdateFlag(v->effectType);
    }
}

void QuestStatusEffectController::UpdateFlag(STATUS_EFFECT effect) {
    if (IsEffect(effect)) isEnableStatueEffect[Index(effect)].SetValue(IsEnable(effect));
}

bool QuestStatusEffectController::IsEnable(STATUS_EFFECT effect) const {
    const QuestStatusEffectDataView* v = Find(effect);
    return v != nullptr && v->turns() > 0;
}

// Everything else counts as a debuff, so a new buff must be added here to get the right row and
// sound.
bool QuestStatusEffectController::IsBuffType(STATUS_EFFECT effect) {
    return effect == STATUS_EFFECT::BARRIER || effect == STATUS_EFFECT::CLAIRVOYANCE;
}

std::vector<QuestStatusEffectDataView*> QuestStatusEffectController::GetEnableStatusEffectList() const {
    std::vector<QuestStatusEffectDataView*> active;
    for (const auto& h : statusEffectList)
        if (QuestStatusEffectDataView* v = h.Get(); v != nullptr && v->turns() > 0) active.push_back(v);
    return active;
}

void QuestStatusEffectController::OnOpenDetailModal() {
    if (!HasActive() || questContext == nullptr) return;
    Handle<QuestStatusEffectController> self(this);
    QuestContext* context = questContext;
    // Turns can run out, or the controller can go, between the tap and the moment the reserved
    // process runs, so both are checked again inside it.
    context->ReserveProcess([self, context] {
        QuestStatusEffectController* c = self.Get();
        if (c == nullptr || !c->HasActive()) return;
        context->ShowModal(QuestStatusEffectModalDisplayOption::Make(c->statusEffectList));
    });
}

// ---- the detail modal ----

std::shared_ptr<QuestStatusEffectModalDisplayOption> QuestStatusEffectModalDisplayOption::Make(
    std::vector<Handle<QuestStatusEffectDataView>> list) {
    // The list holds handles, not copies of the badges: one destroyed before the modal reads them
    // is simply skipped there.
    std::shared_ptr<QuestStatusEffectModalDisplayOption> o(new QuestStatusEffectModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->statusEffectList = std::move(list);
    return o;
}

// Effect and turns are copied into items, so the rows are a picture of the moment the modal was
// prepared. Badges at 0 turns are still in the list and are left out here.
void QuestStatusEffectModalController::ViewActionPrep() {
    std::vector<Item> items;
    if (auto option = GetOption<QuestStatusEffectModalDisplayOption>())
        for (const auto& h : option->statusEffectList)
            if (QuestStatusEffectDataView* v = h.Get(); v != nullptr && v->turns() > 0)
                items.push_back({v->effectType, v->turns()});
    if (DataViewListComponent* list = dataViewListComponent.Get()) {
        Handle<QuestStatusEffectModalController> self(this);
        list->InitSetting(QuestStatusEffectDataView::DETAIL_TEMPLATE, [self](BaseDataView* row, const std::any& item) {
            if (QuestStatusEffectModalController* c = self.Get()) c->OnShowStatusEffectDataView(row, item);
        });
        list->InitData(items);
    }
    ModalController::ViewActionPrep();
}

void QuestStatusEffectModalController::OnShowStatusEffectDataView(BaseDataView* row, const std::any& item) {
    auto* view = dynamic_cast<QuestStatusEffectDataView*>(row);
    // The pointer form of any_cast gives null for another type instead of throwing, and the row is
    // then left alone.
    const Item* data = std::any_cast<Item>(&item);
    if (view == nullptr || data == nullptr) return;
    view->Init(data->effect, data->turns);
    view->object()->SetActive(true);
}

// ---- templates ----

namespace {

using namespace quest_parts;

// Plate and sprite sit on the same object. The grey and the empty glyph last until Init sets the
// effect's look.
void Icon(ObjectBuilder at, QuestStatusEffectDataView* view, int glyphSize) {
    view->imgIconPlate = Handle<Image>(Plate(at, Rgb(80, 80, 80)));
    view->statusEffectIcon = Handle<SpriteAtlasUV>(at.object()->AddComponent<SpriteAtlasUV>());
    view->txtIconGlyph = Handle<Text>(Label(at, "Glyph", "", glyphSize, {0, 0}, {60, 60}));
}

SceneObject* BuildBadge(SceneObject* parent) {
    ObjectBuilder root = ObjectBuilder::Rect("QuestStatusEffectDataView", parent);
    root.Size(64, 64);
    // The row's layout group sizes its children by these preferred values, so they must agree with
    // the size above.
    root.Add<LayoutElement>([](LayoutElement& e) {
        e.preferredWidth = 64;
        e.preferredHeight = 64;
    });
    auto* view = root.object()->AddComponent<QuestStatusEffectDataView>();
    Icon(root.Child("Icon").Size(56, 56), view, 30);
    ObjectBuilder count = root.Child("Count").Size(30, 24).At(20, -22);
    Plate(count, Rgb(0, 0, 0, 200));
    view->txtRemainingTurn = Handle<Text>(Label(count, "TxtRemainingTurn", "", 18, {0, 0}, {30, 24}));
    return root.object();
}

SceneObject* BuildDetailRow(SceneObject* parent) {
    ObjectBuilder root = ObjectBuilder::Rect("QuestStatusEffectDetailDataView", parent);
    root.Size(700, 90);
    auto* view = root.object()->AddComponent<QuestStatusEffectDataView>();
    // Must be set in the template, before Init, because UpdateRemainingTurn picks the text form by
    // it.
    view->isRemainingTurnMessage = true;
    Plate(root.Child("Back").Size(700, 90), Rgb(20, 50, 60, 230));
    Icon(root.Child("Icon").Size(64, 64).At(-300, 0), view, 34);
    view->txtDescription =
        Handle<Text>(Label(root, "TxtDescription", "", 24, {20, 0}, {480, 40}, TextAnchor::MiddleLeft));
    view->txtRemainingTurn = Handle<Text>(
        Label(root, "TxtRemainingTurn", "", 24, {280, 0}, {120, 40}, TextAnchor::MiddleRight, Rgb(255, 230, 120)));
    return root.object();
}

// Two badges, the most a row gets with two buffs and two debuffs, take 64 + 8 + 64 = 136 of its
// 300 width.
ObjectBuilder BadgeRow(ObjectBuilder parent, const char* name, float y) {
    ObjectBuilder row = parent.Child(name).Size(300, 64).At(0, y);
    row.Add<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        g.spacing = 8;
        g.childAlignment = TextAnchor::MiddleLeft;
        // Badges take their preferred 64 x 64 from the group.
        g.childControlWidth = g.childControlHeight = true;
        g.childForceExpandWidth = g.childForceExpandHeight = false;
    });
    return row;
}

SceneObject* BuildController(SceneObject* parent) {
    ObjectBuilder root = ObjectBuilder::Rect("QuestStatusEffectController", parent);
    root.Size(300, 150);
    auto* ctrl = root.object()->AddComponent<QuestStatusEffectController>();
    ObjectBuilder buffs = BadgeRow(root, "BuffParent", 38);
    ObjectBuilder debuffs = BadgeRow(root, "DebuffParent", -38);
    ctrl->trBuffParent = Handle<SceneObject>(buffs.object());
    ctrl->trDebuffParent = Handle<SceneObject>(debuffs.object());
    // Each row object is both the parent of its badges and the button; Init gives the buttons
    // their action.
    ctrl->btnOpenDetailModalBuf = Handle<ButtonComponent>(buffs.object()->AddComponent<ButtonComponent>());
    ctrl->btnOpenDetailModalDebuf = Handle<ButtonComponent>(debuffs.object()->AddComponent<ButtonComponent>());
    return root.object();
}

SceneObject* BuildModal(SceneObject* parent) {
    ObjectBuilder root = ObjectBuilder::Rect("QuestStatusEffectModal", parent);
    root.Stretch();
    auto* ctrl = root.object()->AddComponent<QuestStatusEffectModalController>();
    ObjectBuilder curtain = root.Child("Curtain").Stretch();
    Plate(curtain, Rgb(0, 0, 0, 150));
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {ClickablePlate(curtain)};
    ObjectBuilder window = root.Child("Window").Size(800, 560);
    Plate(window, Rgb(12, 36, 44, 245));
    ObjectBuilder head = window.Child("Head").Size(800, 70).At(0, 245);
    Plate(head, Rgb(0, 43, 48));
    Label(head, "TxtTitle", QuestStatusEffectModalController::TITLE, 30, {0, 0}, {760, 60});
    // The list lays its cells out from the content's top-left corner.
    ObjectBuilder content = window.Child("Content").Size(700, 380).Pivot({0, 1}).At(-350, 200);
    auto* list = content.object()->AddComponent<DataViewListComponent>();
    list->checkTrigger = content.object();
    list->parentList = content.object();
    list->arrangement = DataViewListComponent::axis::HORIZONTAL;
    list->limitCount = 1;
    // A step is 90 + 8 = 98. With all four effects the row tops lie at 200, 102, 4 and -94, and
    // the last ends at -184, above the close button's top edge at -205.
    list->cellSize = {700, 90};
    list->spacing = {0, 8};
    ctrl->dataViewListComponent = Handle<DataViewListComponent>(list);
    ObjectBuilder close = window.Child("BtnClose").Size(240, 60).At(0, -235);
    Plate(close, Rgb(146, 244, 255));
    Label(close, "Txt", "閉じる", 26, {0, 0}, {240, 60}, TextAnchor::MiddleCenter, Rgb(0, 43, 48));
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {ClickablePlate(close)};
    return root.object();
}

}  // namespace

// Badge and detail row are loaded by these same constants, so a changed name stays in step; the
// controller's path is spelled out here and must match whoever loads it.
void QuestStatusEffectController::RegisterTemplates() {
    using quest_parts::RegisterOnce;
    RegisterOnce(QuestStatusEffectDataView::TEMPLATE, BuildBadge);
    RegisterOnce(QuestStatusEffectDataView::DETAIL_TEMPLATE, BuildDetailRow);
    RegisterOnce("Prefabs/Parts/Quest/QuestStatusEffectController", BuildController);
    RegisterOnce(QuestStatusEffectModalDisplayOption::kPrefabPath, BuildModal);
}
