/*
 * Shows one card in full and hosts that view in a panel or in a modal. The controller passes the
 * id and flags to CardDetailDataView::Init, which picks the player's record or plain master data
 * and then draws texts, stats, skills, marks and story buttons. The controller also sets host or
 * hostModal, which decides how the enhance and awakening buttons reach their panels. Switching the
 * illustration changes just the view; the panel compares it with the player's record on leaving
 * and sends the change if they differ.
 */
#include "cards/CardDetailPanel.h"

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardArt.h"
#include "cards/CardDataView.h"
#include "data/define/DefineMessage.h"
#include "cards/ModalViews.h"
#include "cards/CardFullScreenModal.h"
#include "cards/CardExpMeterDataView.h"
#include "cards/CardTopPanels.h"
#include "cards/CardViewKit.h"
#include "cards/CardsServices.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/CardOptions.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/master/MstCharaData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserProgressData.h"
#include "model/user/UtilMain.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/badge/BadgeManager.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// An empty handle is skipped, so a template may leave out a label without breaking the drawing.
void SetText(const Handle<Text>& t, const std::string& text) {
    if (Text* label = t.Get()) label->SetText(text);
}

// Groups thousands, so 12345 reads 12,345; a zero still shows as 0.
std::string Stat(int32_t value) { return Format("{0:#,0}", value); }

std::shared_ptr<MstCardSkillData> SkillOf(int32_t id) {
    // Ids of 0 or less stand for "no skill", matching the 0 that IdAt returns outside its list.
    if (id <= 0) return nullptr;
    const auto* row = MasterTables::instance().cardSkill()->Find(id);
    return row ? *row : nullptr;
}

// The index is checked while still signed, before the cast to size_t. For ids {11, 12, 13}, index
// 1 gives 12 while index 3 or -1 gives 0.
int32_t IdAt(const std::vector<int32_t>& ids, int32_t at) {
    return at >= 0 && at < static_cast<int32_t>(ids.size()) ? ids[static_cast<size_t>(at)] : 0;
}

}  // namespace

// ---- story button ----------------------------------------------------------

void CardStoryBtnDataView::Init(int32_t storyId, BTN_TYPE btnType, int32_t num, ViewAction onClick) {
    type = btnType;
    id = storyId;
    iconName = type == BTN_TYPE::BTN_STORY ? ICON_STORY_NAME : ICON_MOVIE_NAME;
    SetText(iconText, type == BTN_TYPE::BTN_STORY ? "本" : "▶");
    // The number appears in a story's caption alone; a movie has a fixed caption and ignores num.
    SetText(text, type == BTN_TYPE::BTN_STORY ? Format(NAME_STORY, num) : std::string(NAME_MOVIE));
    const auto& stories = UserDataPack::instance().storyChara();
    auto it = stories.find(storyId);
    // The icon needs a record with status UNREAD. A story the player has no record of shows no
    // icon.
    UtilComponent::SetActive(objNewIcon.Get(),
                             it != stories.end() && it->second->status() == UserStoryBaseData::STATUS_TYPE::UNREAD);
    // An empty callback leaves the button's present binding in place.
    if (onClick) InitBtn(btnComponent.Get(), std::move(onClick));
}

void CardStoryBtnDataView::SetBtnEnable(bool enable) {
    if (ButtonComponent* b = btnComponent.Get()) b->SetEnabled(enable);
}

const FieldTable& CardStoryBtnDataView::Fields() {
    using C = CardStoryBtnDataView;
    // Maps names to member pointers once for the type; a renamed member has to be changed in both
    // places of its entry.
    static const FieldTable table = FieldTableOf<C>("CardStoryBtnDataView")
                                        .Add("iconText", &C::iconText)
                                        .Add("text", &C::text)
                                        .Add("btnComponent", &C::btnComponent)
                                        .Add("objNewIcon", &C::objNewIcon);
    return table;
}

// ---- body ------------------------------------------------------------------

void CardDetailDataView::Init(int32_t id, bool showButtons) {
    // Takes the player's record when there is one. Without it userCardData is null and Draw falls
    // back to master data with the starting values, since isShowMaxLv is false. Mind the
    // overloads: the second argument here is showButtons, but in the three-argument form it is
    // showMaxLv.
    cardId = id;
    isShowButtons = showButtons;
    isShowMaxLv = false;
    const auto* row = MasterTables::instance().card()->Find(id);
    mstCardData = row ? *row : nullptr;
    const auto& cards = UserDataPack::instance().card();
    auto it = cards.find(id);
    userCardData = it == cards.end() ? nullptr : it->second;
    Draw();
}

// Shows the card as master data even when the player owns it, by clearing userCardData. The
// enhance and awakening buttons then stay hidden whatever showButtons says, because Draw also asks
// for a record.
void CardDetailDataView::Init(int32_t id, bool showMaxLv, bool showButtons) {
    cardId = id;
    isShowButtons = showButtons;
    isShowMaxLv = showMaxLv;
    const auto* row = MasterTables::instance().card()->Find(id);
    mstCardData = row ? *row : nullptr;
    userCardData = nullptr;
    Draw();
}

// The modal is asked first when both hosts are set, and a body with no host counts as idle. The
// handlers that open something call this before they act, so that a tap during other processing is
// dropped.
bool CardDetailDataView::Busy() const {
    if (hostModal != nullptr) return hostModal->IsProcess(false, true, true);
    return host != nullptr && host->IsProcess(true, true, true);
}

namespace {

// From the modal: close it, then open the card page at the card top with
// `panel` over it.
void OpenFromModal(ModalController* modal, std::shared_ptr<PanelDisplayOption> panel) {
    // The function holds its own copy of the panel pointer, because HideModal may run it after
    // this call has returned. With no option there is nothing to hide, and the page opens at once.
    auto option = modal->modalDispOpt();
    auto open = [panel] {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->NextMulti(std::make_shared<CardPageDisplayOption>(),
                             {std::make_shared<CardTopPanelDisplayOption>(), panel}, true);
    };
    if (option) option->HideModal(open);
    else open();
}

}  // namespace

void CardDetailDataView::Draw() {
    // Everything below reads the master row. An unknown id is logged and the view keeps what it
    // showed before.
    if (!mstCardData) {
        AppDebug::LogError("card " + std::to_string(cardId) + " is not in m_card", AppDebug::LogType::Develop);
        return;
    }
    // The clicks capture a handle and not the bare pointer, so a click that arrives after the view
    // is gone finds null and does nothing.
    Handle<CardDetailDataView> self(this);
    auto bind = [self](ButtonComponent* b, void (CardDetailDataView::*on)()) {
        if (b != nullptr)
            b->BtnInit([self, on] {
                if (auto* v = self.Get()) (v->*on)();
            });
    };
    bind(btnEnhance.Get(), &CardDetailDataView::OnEnhance);
    bind(btnAwakening.Get(), &CardDetailDataView::OnAwakening);
    bind(btnExpansion.Get(), &CardDetailDataView::OnExpansion);
    bind(btnChangeIllustType.Get(), &CardDetailDataView::OnChangeIllustType);
    InitCardMovieButton();

    const auto& card = userCardData;
    illustType = card ? card->illust_type() : 0;
    // Finds the highest illustration unlocked so far. With entries at step 2 (type 1) and step 4
    // (type 2), an evolve_count of 3 gives 1; steps without an entry keep the earlier value. If
    // none is unlocked it stays 0, and the switch button is disabled.
    maxIllustType = 0;
    if (card) {
        const auto illusts = mstCardData->illustTypes();
        for (int32_t k = 1; k <= card->evolve_count(); ++k)
            if (const int32_t* type = illusts.Find(k)) maxIllustType = *type;
    }
    if (ButtonComponent* b = btnChangeIllustType.Get()) b->SetEnabled(card && maxIllustType != 0);
    const bool buttons = card && isShowButtons;
    // Visibility and use are decided separately: the button shows for an owned card when the host
    // asks for it, and it works while the level is below the record's cap.
    if (ButtonComponent* b = btnEnhance.Get()) {
        b->object()->SetActive(buttons);
        b->SetEnabled(card && card->lv() < card->max_lv());
    }
    if (ButtonComponent* b = btnAwakening.Get()) {
        b->object()->SetActive(buttons);
        // One open track is enough. A card at evolve 4 of 4 but over-limit 2 of 4 still has the
        // button enabled; it closes when both counts reach their caps.
        b->SetEnabled(card && (card->evolve_count() < mstCardData->max_evolve_count ||
                               card->overlimit_count() < mstCardData->max_overlimit_count));
    }
    SetText(txtCardName, mstCardData->name);
    const auto chara = mstCardData->mstChara();
    SetText(txtCastName, chara ? "CV：" + chara->cast_name : "");
    SetText(txtPassiveSkillName, mstCardData->passive_skill_name);
    SetText(txtActiveSkillName, mstCardData->active_skill_name);
    // Texts common to both states are already set. What follows reads the player's record, so
    // master data must branch off here.
    if (!card) {
        DrawMaster();
        return;
    }
    if (CardDataViewM* m = cardDataViewM.Get()) m->Init(card);
    if (CardExpMeterDataView* meter = expMeterDataView.Get()) meter->Init(card);
    SetText(txtHp, Stat(card->hp()));
    SetText(txtAtk, Stat(card->atk()));
    SetText(txtDef, Stat(card->def()));
    SetText(txtSpd, Stat(card->spd()));
    // A skill the record lacks at its over-limit step leaves its texts as they are.
    auto skill = [&](const std::vector<int32_t>& ids, const Handle<Text>& description, const Handle<Text>& rate) {
        // The over-limit count is used directly as an index: count 0 takes the first id, count 2
        // the third. A list that is too short gives 0 and ends quietly, whereas an id without a
        // row is logged.
        const int32_t id = IdAt(ids, card->overlimit_count());
        if (id <= 0) return;
        if (auto s = SkillOf(id)) {
            SetText(description, s->description);
            SetText(rate, "発動率 " + s->viewRate() + "%");
        } else {
            AppDebug::LogError("skill " + std::to_string(id) + " is not in m_card_skill", AppDebug::LogType::Develop);
        }
    };
    skill(mstCardData->passiveSkillIds(), txtPassiveSkillDescription, txtPassiveSkillRate);
    skill(mstCardData->activeSkillIds(), txtActiveSkillDescription, txtActiveSkillRate);
    SetImageAwakeningCnt(card->evolve_count(), card->overlimit_count());
}

// Draws a card without a player's record in one of two states: fully raised, with the max values
// and both marks at their caps, or newly obtained, with the min values, level 1 and both marks at
// 0.
void CardDetailDataView::DrawMaster() {
    const auto& m = *mstCardData;
    // Passes the master row, so the picture is drawn with illustration 0 and without a signature.
    if (CardDataViewM* view = cardDataViewM.Get()) view->Init(mstCardData);
    CardExpMeterDataView* meter = expMeterDataView.Get();
    if (isShowMaxLv) {
        if (meter) meter->SetView(m.max_lv, m.max_lv, "0", "", 1, 0);
        SetText(txtHp, Stat(m.max_hp));
        SetText(txtAtk, Stat(m.max_atk));
        SetText(txtDef, Stat(m.max_def));
        SetText(txtSpd, Stat(m.max_spd));
        SetImageAwakeningCnt(m.max_evolve_count, m.max_overlimit_count);
    } else {
        if (meter) meter->SetView(1, m.default_max_lv, std::to_string(UtilMain::GetCardExp(m.card_id, 2)), "", 0, 0);
        SetText(txtHp, Stat(m.min_hp));
        SetText(txtAtk, Stat(m.min_atk));
        SetText(txtDef, Stat(m.min_def));
        SetText(txtSpd, Stat(m.min_spd));
        SetImageAwakeningCnt(0, 0);
    }
    // Both master states describe the skills of the last over-limit step.
    auto described = [&](const std::vector<int32_t>& ids, const Handle<Text>& description) {
        // An index past the list becomes id 0, then a null skill, and so an empty description. The
        // drawing of an owned card differs: there the old text stays.
        auto s = SkillOf(IdAt(ids, m.max_overlimit_count));
        SetText(description, s ? s->description : "");
    };
    described(m.passiveSkillIds(), txtPassiveSkillDescription);
    described(m.activeSkillIds(), txtActiveSkillDescription);
}

void CardDetailDataView::InitCardMovieButton() {
    const int32_t evolved = userCardData ? userCardData->evolve_count() : 0;
    Handle<CardDetailDataView> self(this);
    auto onClick = [self](BaseDataView* b) {
        if (auto* v = self.Get()) v->OnCardStory(b);
    };
    // All buttons are hidden first, so that a redraw for a card with fewer stories does not leave
    // an old button behind.
    for (int32_t i = 0; i < CARD_STORY_MAX; ++i)
        if (CardStoryBtnDataView* b = StoryButton(i)) b->object()->SetActive(false);
    bool any = false;
    int32_t number = 0;
    // Steps count from 1 and buttons from 0, so step 3 uses index 2; steps outside the range are
    // dropped. A button is shown even before its step is reached but stays disabled: with
    // evolve_count 2, steps 1 and 2 can be pressed and step 3 cannot.
    auto place = [&](int32_t step, int32_t id, CardStoryBtnDataView::BTN_TYPE type, int32_t num) {
        if (step < 1 || step > CARD_STORY_MAX) return;
        CardStoryBtnDataView* b = StoryButton(step - 1);
        if (b == nullptr) return;
        b->Init(id, type, num, onClick);
        b->SetBtnEnable(evolved >= step);
        b->object()->SetActive(true);
        any = true;
    };
    if (mstCardData) {
        // The caption number counts the stories in the order they are listed and not their steps,
        // so stories at steps 1 and 3 are numbered 1 and 2.
        for (const auto& [step, id] : mstCardData->storyIds())
            place(step, id, CardStoryBtnDataView::BTN_TYPE::BTN_STORY, ++number);
        // A movie takes the place of a story of the same step.
        for (const auto& [step, id] : mstCardData->movieIds())
            place(step, id, CardStoryBtnDataView::BTN_TYPE::BTN_MOVIE, 0);
    }
    // With no button placed, the whole row is hidden.
    UtilComponent::SetActive(objStoryBtn.Get(), any);
}

// An index outside 0 to 3 gives null, which the callers check. Raising CARD_STORY_MAX needs a new
// case and handle here and a longer slots array in BuildBody.
CardStoryBtnDataView* CardDetailDataView::StoryButton(int32_t index) const {
    switch (index) {
        case 0: return btnStory1.Get();
        case 1: return btnStory2.Get();
        case 2: return btnStory3.Get();
        case 3: return btnStory4.Get();
        default: return nullptr;
    }
}

void CardDetailDataView::SetImageAwakeningCnt(int32_t evolveNum, int32_t overlimitNum) {
    // The counts become part of the sprite name, so 3 gives icon_3_kaika; the atlas needs a sprite
    // for each count that can occur.
    if (SpriteAtlasUV* s = imgEvolveIcon.Get()) s->setSpriteName(Format("icon_{0}_kaika", evolveNum));
    if (SpriteAtlasUV* s = imgOverlimitIcon.Get()) s->setSpriteName(Format("icon_{0}_shouka", overlimitNum));
}

void CardDetailDataView::OnEnhance() {
    if (Busy()) return;
    // The route depends on the host. From a modal, the modal has to close before the card page is
    // opened with the panel on it; inside a panel, the new one opens through the host directly.
    auto panel = std::make_shared<CardEnhancePanelDisplayOption>(cardId);
    if (hostModal != nullptr) OpenFromModal(hostModal, std::move(panel));
    else if (host != nullptr) CardPanels::Open(host, std::move(panel));
}

// Takes the same two routes as OnEnhance, with the awakening panel.
void CardDetailDataView::OnAwakening() {
    if (Busy()) return;
    auto panel = std::make_shared<CardAwakeningPanelDisplayOption>(cardId);
    if (hostModal != nullptr) OpenFromModal(hostModal, std::move(panel));
    else if (host != nullptr) CardPanels::Open(host, std::move(panel));
}

void CardDetailDataView::OnExpansion() {
    if (Busy()) return;
    // The illustration on show; the owned card's serial code (none when not owned).
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(CardFullScreenModalDisplayOption::Make(cardId, illustType));
}

void CardDetailDataView::OnChangeIllustType() {
    if (!userCardData || !mstCardData) return;
    // Steps through the unlocked types and wraps round: with maxIllustType 2 the order is 0, 1, 2,
    // 0. The player's record is left unchanged, which is how NeedsIllustSave can later see a
    // difference.
    illustType = illustType + 1 > maxIllustType ? 0 : illustType + 1;
    if (CardDataViewM* m = cardDataViewM.Get())
        m->Init(userCardData->card_id(), mstCardData->rarity, mstCardData->chara_id, illustType,
                userCardData->serial_code().value_or(""));
}

void CardDetailDataView::OnCardStory(BaseDataView* view) {
    if (Busy()) return;
    // The story id lives on the pressed button, so the view has to be a story button; other views
    // are ignored.
    auto* button = dynamic_cast<CardStoryBtnDataView*>(view);
    if (button == nullptr) return;
    // The service is optional. When it is set it takes the id and ends the handler; otherwise the
    // player gets a notice with one button.
    if (const auto& start = CardsServices::Get().startCharaStory) {
        start(button->id);
        return;
    }
    AppDebug::Log("chara story " + std::to_string(button->id) + " not played: the story player is not built yet",
                  AppDebug::LogType::Develop);
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal("お知らせ", "ストーリーはまだ再生できません。", std::function<void()>{});
}

const FieldTable& CardDetailDataView::Fields() {
    using C = CardDetailDataView;
    // Template names are tied to the members here once for the type. The four story handles are
    // listed singly, like the cases in StoryButton.
    static const FieldTable table = FieldTableOf<C>("CardDetailDataView")
                                        .Add("cardDataViewM", &C::cardDataViewM)
                                        .Add("txtCardName", &C::txtCardName)
                                        .Add("txtCastName", &C::txtCastName)
                                        .Add("expMeterDataView", &C::expMeterDataView)
                                        .Add("txtHp", &C::txtHp)
                                        .Add("txtAtk", &C::txtAtk)
                                        .Add("txtDef", &C::txtDef)
                                        .Add("txtSpd", &C::txtSpd)
                                        .Add("txtPassiveSkillName", &C::txtPassiveSkillName)
                                        .Add("txtPassiveSkillDescription", &C::txtPassiveSkillDescription)
                                        .Add("txtPassiveSkillRate", &C::txtPassiveSkillRate)
                                        .Add("txtActiveSkillName", &C::txtActiveSkillName)
                                        .Add("txtActiveSkillDescription", &C::txtActiveSkillDescription)
                                        .Add("txtActiveSkillRate", &C::txtActiveSkillRate)
                                        .Add("imgEvolveIcon", &C::imgEvolveIcon)
                                        .Add("imgOverlimitIcon", &C::imgOverlimitIcon)
                                        .Add("btnEnhance", &C::btnEnhance)
                                        .Add("btnAwakening", &C::btnAwakening)
                                        .Add("btnExpansion", &C::btnExpansion)
                                        .Add("btnChangeIllustType", &C::btnChangeIllustType)
                                        .Add("btnStory1", &C::btnStory1)
                                        .Add("btnStory2", &C::btnStory2)
                                        .Add("btnStory3", &C::btnStory3)
                                        .Add("btnStory4", &C::btnStory4)
                                        .Add("objStoryBtn", &C::objStoryBtn);
    return table;
}

// ---- panel -----------------------------------------------------------------

void CardDetailPanelController::ViewActionPrep() {
    auto option = GetOption<CardDetailPanelDisplayOption>();
    // Without an option the controller keeps the values it already holds, and the body is drawn
    // from those.
    if (option) {
        cardId = option->cardId;
        useMasterData = option->useMasterData;
        isShowMaxLv = option->isShowMaxLv;
        isShowButtons = option->isShowButtons;
    }
    if (CardDetailDataView* body = cardDetailDataView.Get()) {
        // The host is set before the body is drawn, since Busy and the enhance and awakening
        // handlers depend on it.
        body->host = this;
        // The flag picks the overload: three arguments ignore the player's record, two look it up.
        if (useMasterData) body->Init(cardId, isShowMaxLv, isShowButtons);
        else body->Init(cardId, isShowButtons);
    }
    // Only the card list's tap clears the card's new badge.
    if (option && option->beforePanelId == DEFINE_APP::PANEL_ID::CARD_LIST)
        BadgeManager::instance().RemoveBadgeCard(cardId);
    CardPanels::BindBack(this, btnBack.Get());
    PanelController::ViewActionPrep();
}

void CardDetailPanelController::ViewActionWillAppear() {
    SetText(txtHeaderTitle, kTitle);
    // The subtitle follows isShowButtons, which ViewActionPrep takes from the option, so that step
    // has to come first.
    SetText(txtHeaderSubTitle, isShowButtons ? kSubtitleButtons : kSubtitle);
    PanelController::ViewActionWillAppear();
}

// Compares the illustration on show with the current entry in the player's data. Master data and
// cards without a record give false, as there is nothing to save for them.
bool CardDetailPanelController::NeedsIllustSave() const {
    const CardDetailDataView* body = cardDetailDataView.Get();
    if (useMasterData || body == nullptr) return false;
    const auto& cards = UserDataPack::instance().card();
    auto it = cards.find(cardId);
    return it != cards.end() && it->second->illust_type() != body->illustType;
}

void CardDetailPanelController::ViewActionWillDisappear() {
    AccessMonoManager* queue = AccessMonoManager::Current();
    // With nothing to save, or no queue to send it through, the leaving is finished at once. Each
    // way out of this method has to lead to ViewDidDisappear, here directly and below from the
    // answer.
    if (!NeedsIllustSave() || queue == nullptr) {
        ViewDidDisappear();
        return;
    }
    AppValue params = AppValue::NewMap();
    params.map()->set("card_id", AppValue(cardId));
    // The body can be used without a check here, because NeedsIllustSave returns false when it is
    // missing.
    params.map()->set("illust_type", AppValue(cardDetailDataView.Get()->illustType));
    // The answer may come after the controller is gone; the handle then gives null and the
    // callback does nothing.
    Handle<CardDetailPanelController> self(this);
    // Leaving waits for the answer; a failed call goes through the request
    // layer's own error handling.
    auto access = ApiAccess::Create(DEFINE_APP::API::CARD_ILLUST_CHANGE, std::move(params),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                        if (auto* c = self.Get()) c->ViewDidDisappear();
                                    });
    access->SetUserTableData("user_card,user_deck");
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

const FieldTable& CardDetailPanelController::Fields() {
    using C = CardDetailPanelController;
    static const FieldTable table = FieldTableOf<C>("CardDetailPanelController")
                                        .Add("cardDetailDataView", &C::cardDetailDataView)
                                        .Add("btnBack", &C::btnBack)
                                        .Add("txtHeaderTitle", &C::txtHeaderTitle)
                                        .Add("txtHeaderSubTitle", &C::txtHeaderSubTitle);
    return table;
}

// ---- templates -------------------------------------------------------------

namespace {

using namespace CardViewKit;

const Color kRow{0.3f, 0.3f, 0.4f, 1};

// The body the panel and the modal share, 1200 x 680 centred at (x, y).
CardDetailDataView* BuildBody(SceneObject* root, float x, float y) {
    SceneObject* area = Box("CardDetailDataView", root, x, y, 1200, 680);
    auto* body = area->AddComponent<CardDetailDataView>();
    // The two nested widgets come from registered templates. Without an engine or a template their
    // handles stay empty, and Draw and DrawMaster skip them.
    if (Engine* engine = Engine::current()) {
        if (auto* m = engine->templates().Instantiate<CardDataViewM>(CardDataViewM::kPrefabPath, area)) {
            m->object()->rect()->SetAnchoredPosition({-400, 60});
            body->cardDataViewM = m;
        }
        if (auto* meter =
                engine->templates().Instantiate<CardExpMeterDataView>(CardExpMeterDataView::kPrefabPath, area)) {
            meter->object()->rect()->SetAnchoredPosition({250, 230});
            body->expMeterDataView = meter;
        }
    }
    // Builds an awakening mark that ignores raycasts. It names the atlas but no sprite, which
    // SetImageAwakeningCnt sets on drawing.
    auto mark = [area](const char* name, float x) {
        SceneObject* o = Box(name, area, x, 280, 36, 36);
        o->AddComponent<Image>()->SetRaycastTarget(false);
        auto* uv = o->AddComponent<SpriteAtlasUV>();
        uv->atlasPathName = CardArt::kIconAtlasName;
        return uv;
    };
    body->imgEvolveIcon = mark("ImgEvolveIcon", -230);
    body->imgOverlimitIcon = mark("ImgOverlimitIcon", -190);
    body->txtCardName = Label("TxtCardName", area, -400, 282, 300, 40, "", 24, kInk);
    body->txtCastName = Label("TxtCastName", area, -400, -170, 300, 30, "", 18, Color{0.4f, 0.4f, 0.45f, 1});
    // Four stats in a row.
    const char* names[] = {"体力", "攻撃力", "防御力", "速さ"};
    // This list and the names above go together by index, so a change of order must be made in
    // both.
    Handle<Text>* stats[] = {&body->txtHp, &body->txtAtk, &body->txtDef, &body->txtSpd};
    for (int i = 0; i < 4; ++i) {
        // Gives centres at 25, 175, 325 and 475; boxes 140 wide leave a gap of 10 between them.
        const float x = 25 + 150 * i;
        Panel(std::string("Stat") + std::to_string(i), area, x, 130, 140, 70, kRow);
        Label(std::string("StatName") + std::to_string(i), area, x, 148, 130, 26, names[i], 16, Color::white());
        *stats[i] = Label(std::string("StatValue") + std::to_string(i), area, x, 116, 130, 34, "", 24, Color::white());
    }
    // The handles are passed by reference, so the labels made here land directly in the body's
    // fields. The title also begins the object names, which keeps the two skill blocks apart.
    auto skill = [area](const char* title, float y, Handle<Text>& name, Handle<Text>& description, Handle<Text>& rate) {
        Panel(std::string(title) + "Plate", area, 250, y, 600, 100, Color{1, 1, 1, 0.92f});
        Label(std::string(title) + "Kind", area, 34, y + 32, 140, 28, title, 16, kAccent, TextAnchor::MiddleLeft);
        name = Label(std::string(title) + "Name", area, 220, y + 32, 300, 28, "", 20, kInk, TextAnchor::MiddleLeft);
        rate = Label(std::string(title) + "Rate", area, 470, y + 32, 140, 28, "", 16, kInk, TextAnchor::MiddleRight);
        description =
            Label(std::string(title) + "Description", area, 250, y - 14, 580, 56, "", 17, kInk, TextAnchor::UpperLeft);
    };
    skill("サポートスキル", 30, body->txtPassiveSkillName, body->txtPassiveSkillDescription, body->txtPassiveSkillRate);
    skill("バトルスキル", -80, body->txtActiveSkillName, body->txtActiveSkillDescription, body->txtActiveSkillRate);
    // Story buttons, one per evolution step.
    SceneObject* stories = Box("ObjStoryBtn", area, 250, -175, 600, 56);
    body->objStoryBtn = stories;
    for (int i = 0; i < CardDetailDataView::CARD_STORY_MAX; ++i) {
        // Centres fall at -225, -75, 75 and 225, so four buttons of 140 fit within the row of 600.
        ButtonComponent* b = FlatButton("BtnStory" + std::to_string(i + 1), stories, -225 + 150.0f * i, 0, 140, 52, "",
                                        Color{0.55f, 0.45f, 0.75f, 1}, 17);
        auto* view = b->object()->AddComponent<CardStoryBtnDataView>();
        view->btnComponent = b;
        view->text = ButtonLabel(b);
        view->text.Get()->object()->rect()->SetAnchoredPosition({12, 0});  // room for the icon
        view->iconText = Label("Icon", b->object(), -52, 0, 28, 28, "", 16, Color::white());
        view->objNewIcon = Badge("ObjNewIcon", b->object(), 52, 24, 46, 22, "NEW", Color{0.95f, 0.3f, 0.3f, 1}, 13);
        // The array turns the loop index into the matching handle and must hold at least
        // CARD_STORY_MAX entries.
        Handle<CardStoryBtnDataView>* slots[] = {&body->btnStory1, &body->btnStory2, &body->btnStory3,
                                                 &body->btnStory4};
        *slots[i] = view;
    }
    body->btnChangeIllustType = FlatButton("BtnChangeIllustType", area, -460, -215, 160, 52, "イラスト切替", kRow, 18);
    body->btnExpansion = FlatButton("BtnExpansion", area, -290, -215, 120, 52, "全画面", kRow, 18);
    body->btnEnhance = FlatButton("BtnEnhance", area, 100, -265, 200, 60, "強化", Color{0.35f, 0.72f, 0.5f, 1}, 24);
    body->btnAwakening = FlatButton("BtnAwakening", area, 320, -265, 200, 60, "覚醒", Color{0.93f, 0.62f, 0.2f, 1}, 24);
    return body;
}

SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("CardDetailPanel", parent);
    auto* ctrl = root->AddComponent<CardDetailPanelController>();
    // The back button and the header labels come from the shared decoration and are handed to the
    // controller, which binds the first and fills the others.
    CardPanels::Chrome chrome = CardPanels::Decorate(root);
    ctrl->btnBack = chrome.back;
    ctrl->txtHeaderTitle = chrome.title;
    ctrl->txtHeaderSubTitle = chrome.subtitle;
    ctrl->cardDetailDataView = BuildBody(root, 0, -35);
    return root;
}

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("CardDetailModal", parent);
    ModalCanvas(root);
    // Anchors at opposite corners with a size delta of zero make the root fill its parent at any
    // screen size.
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    auto* ctrl = root->AddComponent<CardDetailModalController>();
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    // The curtain is a button by type but should look like a plain backdrop, so scaling on press
    // and greying when disabled are both turned off.
    curtain->button.Get()->isAutoTweenScale = false;
    curtain->greyWhenDisabled = false;
    Panel("Window", root, 0, 0, 1200, 750, kPaper, true);
    Panel("TitleBar", root, 0, 345, 1200, 60, Color{0.3f, 0.27f, 0.4f, 1});
    Label("Title", root, 0, 345, 800, 60, std::string(DEFINE_MESSAGE::CARD::CARD_DETAIL_MODAL_TITLE), 28,
          Color::white());
    ctrl->cardDetailDataView = BuildBody(root, 0, -30);
    PressModalButton* close = PressModalButton::Build("BtnClose", root, 500, 345, 160, 50, "閉じる", kRow);
    // Pressable parts are entered by button type; a new button in this window needs its own entry
    // in the table.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

}  // namespace

std::shared_ptr<CardDetailModalDisplayOption> CardDetailModalDisplayOption::Make(int32_t cardId) {
    std::shared_ptr<CardDetailModalDisplayOption> o(new CardDetailModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->cardId = cardId;
    return o;
}

std::shared_ptr<CardDetailModalDisplayOption> CardDetailModalDisplayOption::Make(int32_t cardId, bool isShowMaxLv) {
    // Starts from the plain option and changes the source alone: the modal then shows master data,
    // at full level or at the start as the flag says.
    auto o = Make(cardId);
    o->useMasterData = true;
    o->isShowMaxLv = isShowMaxLv;
    return o;
}

void CardDetailModalController::ViewActionInstantiate() {
    auto option = std::dynamic_pointer_cast<CardDetailModalDisplayOption>(modalDispOpt());
    if (CardDetailDataView* body = cardDetailDataView.Get(); body != nullptr && option) {
        // Setting hostModal sends the enhance and awakening buttons through OpenFromModal and lets
        // Busy ask the modal. It is set before the body is drawn; without a body or a matching
        // option nothing is drawn.
        body->hostModal = this;
        // The buttons always show; enhance and awaken still need an owned card.
        if (option->useMasterData) body->Init(option->cardId, option->isShowMaxLv, true);
        else body->Init(option->cardId, true);
    }
    ModalController::ViewActionInstantiate();
}

const FieldTable& CardDetailModalController::Fields() {
    static const FieldTable table = FieldTableOf<CardDetailModalController>("CardDetailModalController")
                                        .Add("cardDetailDataView", &CardDetailModalController::cardDetailDataView);
    return table;
}

void CardDetailModalController::RegisterTemplate(TemplateRegistry& templates) {
    // BuildBody creates these two widgets by path, so they are registered along with the modal.
    // Their own checks make a repeated call harmless.
    CardDataViewM::RegisterTemplate(templates);
    CardExpMeterDataView::RegisterTemplate(templates);
    if (!templates.Contains(CardDetailModalDisplayOption::kPrefabPath))
        templates.Register(CardDetailModalDisplayOption::kPrefabPath, BuildModal);
}

void CardDetailPanelController::RegisterTemplate(TemplateRegistry& templates) {
    CardDataViewM::RegisterTemplate(templates);
    CardExpMeterDataView::RegisterTemplate(templates);
    // The path is derived from the panel id, so the template is registered under the path that
    // belongs to CARD_DETAIL.
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CARD_DETAIL);
    if (!templates.Contains(path)) templates.Register(path, BuildPanel);
}
