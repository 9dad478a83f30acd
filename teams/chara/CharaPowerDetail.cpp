/*
 * Shows a chara slot's power and skills in a modal, with the owning player's profile when one is
 * given, and builds the object tree it is drawn on. The controller's ViewActionPrep picks one of
 * two layouts from its option: a team slot under two tabs, or a player under three, after a
 * request for the favourite cards if none are held yet. It hands the data to CharaPowerDataView,
 * whose Init overloads store it and then write each section from the stored members. The template
 * code at the end creates the objects and sets the handles that those steps write through. The
 * number of a tab ties it together: it is the index of its section and of its button in the
 * three-tab bar, so player, power and skill must stay in that order everywhere.
 */
#include "teams/chara/CharaPowerDetail.h"

#include "base/AppDebug.h"
#include "cards/CardDataView.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "data/define/DefineAppFile.h"
#include "data/tree/AppData.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/UtilComponent.h"
#include "model/master/MasterTables.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserCardData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/GameImageView.h"
#include "shell/friend/FriendDataViewParamList.h"
#include "teams/chara/CharaModalKit.h"
#include "teams/chara/CharaStatusDataView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/text/UtilMainText.h"

namespace {

using JOB = DEFINE_APP::DECK_CARD_JOB_TYPE;
using TAB_STATE = CharaPowerDetailModalDisplayOption::TAB_STATE;
// The size of the long picture, used both when the template draws it and again after each load, so
// the two places agree.
constexpr Vector2 kTanzakuSize{160, 510};

// An unset handle is skipped silently, so the fill code can write every text without checking
// which ones the template made.
void Put(const Handle<Text>& t, const std::string& value) {
    if (Text* text = t.Get()) text->SetText(value);
}

// Null comes back for a null map, for a value that is not a map and for an absent key. That lets
// calls be nested to walk down an answer without a check at each level.
AppDataPtr Child(const AppDataPtr& map, const char* key) {
    return map && map->isMap() && map->ContainsKey(key) ? map->Item(key) : nullptr;
}

// Null when there is no card, no card table or no row for the card's id; callers then leave the
// name texts as they are.
std::shared_ptr<MstCardData> MasterOf(const std::shared_ptr<UserCardData>& card) {
    if (!card) return nullptr;
    auto cards = MasterTables::instance().card();
    const auto* row = cards ? cards->Find(card->card_id()) : nullptr;
    return row ? *row : nullptr;
}

// The texts of one card row of the power section.
struct CardTexts {
    // Filled by position, with def before atk. CardRow below takes atk before def, and since all
    // are the same type a swapped pair would still compile. The members are references to the
    // view's own handles, so the struct is meant to live no longer than the call it is built for.
    const Handle<Text>&name, &hp, &def, &atk, &spd, &battleRate, &supportRate;
};

// Fills one row from the card. The numbers and rates come from the user's card, the name from the
// master row. Without a card the row keeps what it showed before, which on a fresh template is an
// icon without picture or marks and empty texts.
void ShowCardRow(CardDataView* icon, const CardTexts& texts, const std::shared_ptr<UserCardData>& card, JOB job,
                 bool badge, int32_t eventId) {
    if (!card) return;
    if (icon != nullptr) {
        // The callbacks do nothing, so whatever the icon reports through them has no effect in
        // this modal.
        icon->Init(
            card, [](BaseDataView*) {}, [](BaseDataView*) {});
        icon->SetJob(job);
        icon->SetActiveLv(true);
        icon->SetActiveEvolveIcon(true);
        icon->SetActiveOverlimitIcon(true);
        // The event id matters only with the flag set; otherwise no badge is asked for.
        if (badge) icon->SetEventEffectBadge(eventId);
    }
    if (auto row = MasterOf(card)) Put(texts.name, row->name);
    Put(texts.hp, CharaViews::Grouped(card->hp()));
    Put(texts.def, CharaViews::Grouped(card->def()));
    Put(texts.atk, CharaViews::Grouped(card->atk()));
    Put(texts.spd, CharaViews::Grouped(card->spd()));
    // A card without the skill leaves its rate text untouched instead of showing a bare percent
    // sign. The rate is already text, so "35" becomes "35%".
    if (auto skill = card->activeSkill()) Put(texts.battleRate, skill->viewRate() + "%");
    if (auto skill = card->passiveSkill()) Put(texts.supportRate, skill->viewRate() + "%");
}

// The skill tab's form of a rate: "35" gives "発動率 35%", where the rows of the power section show
// just "35%".
std::string RateLine(const std::string& viewRate) { return "発動率 " + viewRate + "%"; }

}  // namespace

// ---- favourite card ----------------------------------------------------

void SupportUserFavoriteCardDataView::Init(std::shared_ptr<UserCardData> card,
                                           std::function<void(SupportUserFavoriteCardDataView*)> onClick) {
    // The parameter is moved from here, so the lines below must read the member. It may be null,
    // which OnClickFavoriteCard checks before it shows the card.
    userCardData = std::move(card);
    if (CardDataView* icon = cardDataView.Get()) {
        icon->Init(
            userCardData, [](BaseDataView*) {}, [](BaseDataView*) {});
        icon->SetActiveLv(false);
    }
    SetActiveFrame(false);
    // The button keeps a handle instead of `this`, so a tap that comes after the view is gone
    // finds null and does nothing.
    Handle<SupportUserFavoriteCardDataView> self(this);
    if (ButtonComponent* b = btnComponent.Get())
        b->BtnInit([self, onClick] {
            if (auto* v = self.Get(); v && onClick) onClick(v);
        });
}

void SupportUserFavoriteCardDataView::SetActiveFrame(bool active) {
    UtilComponent::SetActive(objSelectFrame.Get(), active);
}

// ---- power view ----------------------------------------------------------

void CharaPowerDataView::Init(std::shared_ptr<SupportUserParamData> data, bool badge, int32_t event) {
    // A player without friend actions. The slot has to be taken from the player before the three
    // fill steps, as the power and skill steps read deckSlotInfo. With null data each step returns
    // early and the sections stay as drawn.
    userParamData = std::move(data);
    deckSlotInfo = userParamData ? userParamData->slotInfo() : nullptr;
    InitPlayerInfo(false);
    InitPowerInfo(badge, event);
    InitSkillInfo();
}

// A player opened from a friend panel. The list and the hide action are stored before
// InitPlayerInfo(true), because the friend buttons are chosen from the list and hand the hide
// action on when tapped.
void CharaPowerDataView::Init(std::shared_ptr<FriendDataViewParamList> list, HideAction hide, bool badge,
                              int32_t event) {
    friendParamList = std::move(list);
    onHide = std::move(hide);
    userParamData = friendParamList ? friendParamList->supportUserParamData : nullptr;
    deckSlotInfo = userParamData ? userParamData->slotInfo() : nullptr;
    InitPlayerInfo(true);
    InitPowerInfo(badge, event);
    InitSkillInfo();
}

// A slot without a player: the profile section is not written at all, which fits the two-tab bar
// that has no button for it.
void CharaPowerDataView::Init(std::shared_ptr<DeckSlotInfo> slot, bool badge, int32_t event) {
    deckSlotInfo = std::move(slot);
    InitPowerInfo(badge, event);
    InitSkillInfo();
}

// Chooses the button captions from the panel and the friend status; an empty caption means a
// hidden button. SEARCH with status OTHERS gives {"", "申請する"}, so just the right button shows,
// while APPROVE gives both captions whatever the status. A panel number outside the cases gives
// none.
CharaPowerDataView::FriendButtons CharaPowerDataView::FriendButtonsFor(int32_t panelType, int32_t friendStatus) {
    switch (static_cast<FRIEND_PANEL_TYPE>(panelType)) {
        case FRIEND_PANEL_TYPE::APPLY:
        case FRIEND_PANEL_TYPE::SEARCH:
            if (friendStatus == static_cast<int32_t>(FRIEND_STATUS::APPLY)) return {"", "申請取り消し"};
            if (friendStatus == static_cast<int32_t>(FRIEND_STATUS::OTHERS)) return {"", "申請する"};
            return {"", ""};
        case FRIEND_PANEL_TYPE::APPROVE: return {"承認", "拒否"};
        default: return {"", ""};
    }
}

// The action is found by comparing the caption text, so these strings must stay equal to those in
// FriendButtonsFor. If one side is changed alone, the button still shows but its tap does nothing.
void CharaPowerDataView::BindFriendButtons(const FriendButtons& labels) {
    using Action = FriendDataViewParamList::Action;
    Action left, right;
    if (friendParamList) {
        if (labels.left == "承認") left = friendParamList->onApprove;
        if (labels.right == "拒否") right = friendParamList->onReject;
        if (labels.right == "申請する") right = friendParamList->onApply;
        if (labels.right == "申請取り消し") right = friendParamList->onCancel;
    }
    auto bind = [this](ButtonComponent* b, const Handle<Text>& caption, const std::string& label, Action action) {
        if (b == nullptr) return;
        // This runs for hidden buttons too, so a button shown by an earlier fill is switched off
        // when its new caption is empty.
        b->object()->SetActive(!label.empty());
        Put(caption, label);
        if (label.empty()) return;
        Handle<CharaPowerDataView> self(this);
        b->BtnInit([self, action] {
            CharaPowerDataView* v = self.Get();
            // A tap is dropped when the view is gone or while IsProcess answers true.
            if (v == nullptr || v->IsProcess(false, true, true)) return;
            // The player and the hide action are read from the view at the time of the tap, not
            // when the button was bound. The hide action is passed along so that the friend action
            // can close the modal.
            if (action) action(v->userParamData, v->onHide);
        });
    };
    bind(btnFriendLeft.Get(), txtButtonLeft, labels.left, left);
    bind(btnFriendRight.Get(), txtButtonRight, labels.right, right);
}

// Writes the player's lines, the friend buttons and the favourites. Without a player it returns
// before touching the buttons, which then stay hidden as the template left them.
void CharaPowerDataView::InitPlayerInfo(bool withFriendButtons) {
    if (!userParamData) return;
    Put(txtUserName, userParamData->userName());
    Put(txtUserLv, std::to_string(userParamData->rank()));
    Put(txtUserId, userParamData->gameId());
    Put(txtTotalLoginDay, std::to_string(userParamData->loginCount()) + "日");
    Put(txtUserComment, userParamData->userComment());
    // Left empty unless friend buttons are wanted. BindFriendButtons is called in either case,
    // since empty labels are what hides both buttons.
    FriendButtons labels;
    if (withFriendButtons && friendParamList)
        labels = FriendButtonsFor(static_cast<int32_t>(friendParamList->panelType), userParamData->FriendStatus());
    BindFriendButtons(labels);
    // Five views on the profile: entries past them are not shown, and an
    // empty entry leaves its view as drawn.
    const auto& favourites = userParamData->favoriteCardData();
    Handle<CharaPowerDataView> self(this);
    for (size_t i = 0; i < favourites.size() && i < favoriteCardDataView.size(); ++i) {
        SupportUserFavoriteCardDataView* view = favoriteCardDataView[i].Get();
        if (view == nullptr || !favourites[i]) continue;
        view->Init(favourites[i], [self](SupportUserFavoriteCardDataView* v) {
            if (auto* p = self.Get()) p->OnClickFavoriteCard(v);
        });
    }
    // The first favourite starts as the chosen one. This must follow the loop, because the view's
    // card is set there; on a fresh view without favourites it has no card, so neither picture nor
    // frame changes.
    OnClickFavoriteCard(favoriteCardDataView[0].Get());
}

// Shows the tapped favourite in the large picture and moves the selection frame to it.
// InitPlayerInfo also calls it directly for the first view, so it must accept a null view and a
// view without a card.
void CharaPowerDataView::OnClickFavoriteCard(SupportUserFavoriteCardDataView* view) {
    if (view == nullptr) return;
    // An empty first favourite leaves the large picture as it was.
    if (CardDataViewM* picture = cardDataViewM.Get(); picture && view->userCardData) picture->Init(view->userCardData);
    // All frames of the listed favourites are cleared before the chosen one is set; in the other
    // order the new frame would be switched off again. The count is bounded by both the player's
    // list and the views.
    const size_t count = userParamData ? userParamData->favoriteCardData().size() : 0;
    for (size_t i = 0; i < count && i < favoriteCardDataView.size(); ++i)
        if (auto* v = favoriteCardDataView[i].Get()) v->SetActiveFrame(false);
    if (view->userCardData) view->SetActiveFrame(true);
}

// Fills the long picture, the chara's status, the two card rows and the totals. Without a slot
// nothing is written, so the totals keep the "0" of the template.
void CharaPowerDataView::InitPowerInfo(bool badge, int32_t event) {
    if (!deckSlotInfo) return;
    const auto& chara = deckSlotInfo->chara();
    if (GameImageView* picture = imgTanzaku.Get(); picture && chara) {
        // The long picture fills its frame; it shows once it has loaded.
        Handle<GameImageView> view(picture);
        // The answer can come after the modal has closed, so the callback holds a handle and
        // checks both the view and its image before use.
        picture->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_LONG_NAME, chara->image_card_id(), [view](bool ok) {
            RawImage* raw = view.Get() ? view.Get()->targetTexture.Get() : nullptr;
            if (raw == nullptr) return;
            // A failed load hides the image, including a picture left from an earlier load, so an
            // old chara is never shown beside new numbers.
            raw->SetAlpha(ok ? 1 : 0);
            // The loader sizes the image to the file; the frame decides here.
            raw->object()->rect()->SetSizeDelta(kTanzakuSize);
        });
    }
    if (chara)
        if (CharaStatusDataView* status = charaStatusDataView.Get()) status->Init(chara);
    // The braces fill CardTexts by position: name, hp, def, atk, spd, then the battle and support
    // rates.
    ShowCardRow(mainCardDataView.Get(),
                {txtMainCardName, txtMainCardHp, txtMainCardDef, txtMainCardAtk, txtMainCardSpd,
                 txtMainCardBattleSkillRate, txtMainCardSupportSkillRate},
                deckSlotInfo->main(), JOB::MAIN, badge, event);
    ShowCardRow(subCardDataView.Get(),
                {txtSubCardName, txtSubCardHp, txtSubCardDef, txtSubCardAtk, txtSubCardSpd, txtSubCardBattleSkillRate,
                 txtSubCardSupportSkillRate},
                deckSlotInfo->sub(), JOB::SUB, badge, event);
    // The totals are the slot's own figures, not a sum of the two rows above, so they need not
    // match the main and sub values added together.
    Put(txtTotalHp, CharaViews::Grouped(deckSlotInfo->slotHp()));
    Put(txtTotalAtk, CharaViews::Grouped(deckSlotInfo->slotAtk()));
    Put(txtTotalDef, CharaViews::Grouped(deckSlotInfo->slotDef()));
    Put(txtTotalSpd, CharaViews::Grouped(deckSlotInfo->slotSpd()));
}

// Fills the skill tab, where a skill's name goes to two places: the summary strip and the block
// that explains it. The rate goes to the strip and the description to the block. Names come from
// the master row, rates and descriptions from the card's skill, so one can be missing while the
// other still shows.
void CharaPowerDataView::InitSkillInfo() {
    if (!deckSlotInfo) return;
    // A chara table that throws costs only the name at the top: the error is logged and the skills
    // below are still filled.
    try {
        auto charas = MasterTables::instance().chara();
        const auto* row = charas ? charas->Find(deckSlotInfo->charaId()) : nullptr;
        if (row && *row) Put(txtDetailCharaName, (*row)->charaFullName());
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read; the skill tab shows no name", e);
    }
    if (const auto& main = deckSlotInfo->main()) {
        if (auto row = MasterOf(main)) {
            // Index 0 and the suffix 1 both stand for the main card's battle skill; the sub card
            // uses index 1 and the suffix 2.
            Put(txtDetailBattleSkillName1, row->active_skill_name);
            Put(txtDetailBattleSkillName[0], row->active_skill_name);
            Put(txtDetailSupportSkillName1, row->passive_skill_name);
            Put(txtDetailSupportSkillName, row->passive_skill_name);
        }
        if (auto skill = main->activeSkill()) {
            Put(txtDetailBattleSkillDesc1, skill->description);
            Put(txtDetailBattleSkillRate[0], RateLine(skill->viewRate()));
        }
        if (auto skill = main->passiveSkill()) {
            Put(txtDetailSupportSkillDesc1, skill->description);
            Put(txtDetailSupportSkillRate, RateLine(skill->viewRate()));
        }
    }
    // The sub card lends its battle skill only; its support skill does not
    // act in a slot, so it is not listed.
    if (const auto& sub = deckSlotInfo->sub()) {
        if (auto row = MasterOf(sub)) {
            Put(txtDetailBattleSkillName2, row->active_skill_name);
            Put(txtDetailBattleSkillName[1], row->active_skill_name);
        }
        if (auto skill = sub->activeSkill()) {
            Put(txtDetailBattleSkillDesc2, skill->description);
            Put(txtDetailBattleSkillRate[1], RateLine(skill->viewRate()));
        }
    }
}

// ---- modal ---------------------------------------------------------------

std::vector<std::shared_ptr<UserCardData>> CharaPowerDetailModalController::ReadFavoriteCards(
    const AppDataPtr& answer) {
    // Gives one entry per member of the answer's action/result, in the answer's order, with null
    // where no card can be made. The position matters because entry i is drawn in view i: if the
    // second of three members has no card_id, the list is card, null, card and the second place
    // stays empty. A missing or differently shaped result gives an empty list.
    std::vector<std::shared_ptr<UserCardData>> out;
    AppDataPtr result = Child(Child(answer, "action"), "result");
    if (!result || (!result->isArray() && !result->isMap())) return out;
    auto members = result->GetEnumerator();
    while (members.MoveNext()) {
        const AppDataPtr member = members.Current().value;
        std::shared_ptr<UserCardData> card;
        if (member && member->isMap() && member->ContainsKey("card_id") && !member->IsNullOrEmpty("card_id")) {
            const int32_t cardId = member->GetInt("card_id", 0);
            std::optional<std::string> serial;
            if (member->ContainsKey("serial_code")) serial = member->GetString("serial_code", std::nullopt);
            // An empty serial code counts as no serial at all, the same as an absent key.
            if (serial && serial->empty()) serial.reset();
            try {
                card = std::make_shared<UserCardData>(cardId, 1, 0, member->GetInt("illust_type", 0), 0, 0, serial);
            } catch (const std::exception& e) {
                // A card the master lacks cannot be drawn: its place stays empty.
                AppDebug::LogDropped("a favourite card " + std::to_string(cardId) + " is not in m_card", e);
            }
        }
        // Outside the try and the card_id check on purpose of position: a null is pushed too, so
        // later cards do not move up into the gap.
        out.push_back(std::move(card));
    }
    return out;
}

// Binds the tabs, then chooses the layout. The base ViewActionPrep carries the opening on, so
// every path must reach it once its content is in place. The paths for a player leave that call to
// Init, which may run later, from the answer to the request.
void CharaPowerDetailModalController::ViewActionPrep() {
    Handle<CharaPowerDetailModalController> self(this);
    // Pairs buttons and tabs by index and stops at the shorter list. Each button keeps its own
    // copy of its tab, as the list itself is gone by the time of a tap.
    auto bindBar = [self](const std::vector<Handle<ButtonComponent>>& bar, std::vector<TAB_STATE> tabs) {
        for (size_t i = 0; i < bar.size() && i < tabs.size(); ++i)
            if (ButtonComponent* b = bar[i].Get())
                b->BtnInit([self, tab = tabs[i]] {
                    if (auto* c = self.Get()) c->OnClickTab(tab);
                });
    };
    // These lists must follow the order of the captions in RegisterTemplate: "戦力", "スキル" here,
    // with "プレイヤー" in front for the three-tab bar.
    bindBar(twoTabButtons, {TAB_STATE::TAB_POWER_INFO, TAB_STATE::TAB_SKILL_INFO});
    bindBar(threeTabButtons, {TAB_STATE::TAB_PLAYER_INFO, TAB_STATE::TAB_POWER_INFO, TAB_STATE::TAB_SKILL_INFO});
    auto option = GetOption<CharaPowerDetailModalDisplayOption>();
    if (!option) {
        ModalController::ViewActionPrep();
        return;
    }
    // Kept in members because Init reads them, and it may run only after the request has been
    // answered.
    firstTab = option->firstView;
    enableEventEffectBadge = option->enableEventEffectBadge;
    eventId = option->eventId;
    // A player takes precedence: if the option also holds a slot of its own, that slot is not
    // used, and the view takes the player's slotInfo.
    if (option->supportUserParamData) {
        supportUserParamData = option->supportUserParamData;
        paramList = option->paramList;
        // Favourites already held are shown at once. An empty list cannot be told from one that
        // was not loaded yet, so both lead to the request.
        if (!supportUserParamData->favoriteCardData().empty()) {
            Init();
            return;
        }
        AppValue params = AppValue::NewMap();
        // The request goes by userId, which is not the id shown on the profile; that one is
        // gameId.
        params.map()->set("friend_id", AppValue(supportUserParamData->userId()));
        auto access = ApiAccess::Create(DEFINE_APP::API::FRIEND_DETAIL, std::move(params),
                                        [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
                                            CharaPowerDetailModalController* c = self.Get();
                                            // The modal may have been closed while the request was
                                            // under way. An answer without usable favourites still
                                            // goes on to Init, so the modal opens with those
                                            // places empty.
                                            if (c == nullptr || !c->supportUserParamData) return;
                                            c->supportUserParamData->SetFavoriteCardData(ReadFavoriteCards(answer));
                                            c->Init();
                                        });
        AccessMonoManager* queue = AccessMonoManager::Current();
        if (queue == nullptr) {
            AppDebug::LogError("no request queue; the player's favourite cards were not asked for",
                               AppDebug::LogType::Develop);
            // Without a queue no answer would ever call Init, so it is called here and the modal
            // opens without the favourites.
            Init();
            return;
        }
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        return;
    }
    // A team slot; a request without one opens on empty sections rather
    // than leaving the modal half-open for good.
    if (CharaPowerDataView* view = charaPowerDataView.Get(); view && option->deckSlotInfo)
        view->Init(option->deckSlotInfo, enableEventEffectBadge, eventId);
    else if (!option->deckSlotInfo)
        AppDebug::LogWarning("[CharaPowerDetail] opened without a slot or a player", AppDebug::LogType::Develop);
    UtilComponent::SetActive(twoTabController.Get(), true);
    UtilComponent::SetActive(threeTabController.Get(), false);
    // The two-tab bar has no player button, so its index is one less than the tab number: power,
    // 1, is button 0 and skill, 2, is button 1.
    SelectTab(twoTabButtons, static_cast<int32_t>(option->firstView) - 1);
    SetTitle(kSlotTitle);
    OnClickTab(firstTab);
    ModalController::ViewActionPrep();
}

// Finishes the opening for a player, either straight from ViewActionPrep or from the answer's
// callback. The favourites must be set on the player before this runs, as the view reads them
// while it fills.
void CharaPowerDetailModalController::Init() {
    Handle<CharaPowerDetailModalController> self(this);
    if (CharaPowerDataView* view = charaPowerDataView.Get()) {
        // With a friend list the view takes its player from the list, not from
        // supportUserParamData here. Favourites fetched for the latter therefore appear only if
        // both point to the same object.
        if (paramList) {
            view->Init(
                paramList,
                [self] {
                    if (auto* c = self.Get()) c->HideModal();
                },
                enableEventEffectBadge, eventId);
        } else {
            view->Init(supportUserParamData, enableEventEffectBadge, eventId);
        }
    }
    UtilComponent::SetActive(twoTabController.Get(), false);
    UtilComponent::SetActive(threeTabController.Get(), true);
    SelectTab(threeTabButtons, static_cast<int32_t>(firstTab));
    SetTitle(kPlayerTitle);
    OnClickTab(firstTab);
    ModalController::ViewActionPrep();
}

// Shows the section whose index equals the tab number and hides the others. For the skill tab, 2,
// that is objInfo[2], button 1 of the two-tab bar and button 2 of the three-tab bar. Both bars are
// coloured whichever is visible, so this method need not know the layout.
void CharaPowerDetailModalController::OnClickTab(TAB_STATE tab) {
    for (int32_t i = 0; i < static_cast<int32_t>(objInfo.size()); ++i)
        UtilComponent::SetActive(objInfo[static_cast<size_t>(i)].Get(), i == static_cast<int32_t>(tab));
    nowTab = tab;
    // The tab bars follow the shown section.
    const int32_t index = static_cast<int32_t>(tab);
    SelectTab(twoTabButtons, index - 1);
    SelectTab(threeTabButtons, index);
}

// Changes colours only; showing the section is OnClickTab's part. An index outside the bar matches
// no button and leaves all of them in the off colour, as happens in the two-tab bar for the player
// tab, whose index there is -1.
void CharaPowerDetailModalController::SelectTab(const std::vector<Handle<ButtonComponent>>& bar, int32_t index) {
    // The off colour repeats the one RegisterTemplate gives the tab buttons; change both together,
    // or the tabs shift in colour at the first selection.
    static const Color kOn{0.93f, 0.42f, 0.55f, 1}, kOff{0.55f, 0.52f, 0.62f, 1};
    for (size_t i = 0; i < bar.size(); ++i)
        if (ButtonComponent* b = bar[i].Get())
            if (auto* plate = b->object()->GetComponent<Image>())
                plate->SetColor(static_cast<int32_t>(i) == index ? kOn : kOff);
}

void CharaPowerDetailModalController::SetTitle(const char* title) {
    Put(txtModalTitle, UtilMain::ChangeTextFirstCharRed(title));
}

// ---- template ------------------------------------------------------------

namespace {

using namespace CardViewKit;

const Color kCaption{0.45f, 0.4f, 0.5f, 1};
const Color kSection{1, 1, 1, 0.85f};

Handle<Text> Value(SceneObject* parent, float x, float y, float w, int size = 22,
                   TextAnchor anchor = TextAnchor::MiddleLeft) {
    return Label("Value", parent, x, y, w, 34, "", size, kInk, anchor);
}

// A caption and a value on one line; answers the value.
Handle<Text> Field(SceneObject* parent, const char* caption, float x, float y, float captionW, float valueW,
                   int size = 22) {
    // x is the left edge of the line, while Label is given centres, hence the halves. For x -170
    // with widths 50 and 120, the caption is centred at -145 and the value at -60, so the field
    // ends at 0.
    Label("Caption", parent, x + captionW / 2, y, captionW, 34, caption, 18, kCaption, TextAnchor::MiddleLeft);
    return Value(parent, x + captionW + valueW / 2, y, valueW, size);
}

// An icon drawn empty: no picture and no marks until a card is shown.
CardDataView* Icon(SceneObject* parent, float x, float y) {
    // Null if the nested template gives nothing; callers store that as an empty handle, and the
    // fill code checks for it.
    CardDataView* icon = Nested<CardDataView>(CardDataView::kPrefabPath, parent, x, y);
    if (icon == nullptr) return nullptr;
    // Hidden here and switched on again by the card fill where they apply. The second loop is
    // separate because those marks are sprite components, reached through their object.
    for (const Handle<SceneObject>* mark : {&icon->objLv, &icon->objEffectBadge, &icon->objEvolveBadge,
                                            &icon->objNewBadge, &icon->objMainBadge, &icon->objSubBadge})
        if (SceneObject* o = mark->Get()) o->SetActive(false);
    for (SpriteAtlasUV* mark : {icon->imgEvolveIcon.Get(), icon->imgOverlimitIcon.Get()})
        if (mark != nullptr) mark->object()->SetActive(false);
    if (GameImageView* picture = icon->imageView.Get())
        if (RawImage* raw = picture->targetTexture.Get()) raw->SetAlpha(0);
    return icon;
}

// Draws one row and hands its parts back through the reference parameters, in the order hp, atk,
// def, spd. Everything hangs on y: the name is 44 above it, the stats 2 above and the rates 44
// below. The plate is 150 high, so the rows at -20 and -185 leave a gap of 15 between them.
void CardRow(SceneObject* section, const char* caption, float y, Handle<CardDataView>& icon, Handle<Text>& name,
             Handle<Text>& hp, Handle<Text>& atk, Handle<Text>& def, Handle<Text>& spd, Handle<Text>& battle,
             Handle<Text>& support) {
    // The icon's own job mark says main or sub; the caption names the row.
    Panel("Row", section, 100, y, 840, 150, kSection);
    icon = Icon(section, -250, y);
    name = Value(section, 150, y + 44, 640, 24);
    Label("Job", section, 440, y + 44, 120, 30, caption, 16, kCaption, TextAnchor::MiddleRight);
    hp = Field(section, "HP", -170, y + 2, 50, 120);
    atk = Field(section, "攻撃", 10, y + 2, 50, 120);
    def = Field(section, "防御", 190, y + 2, 50, 120);
    spd = Field(section, "速さ", 370, y + 2, 50, 100);
    battle = Field(section, "バトルスキル", -170, y - 44, 140, 120);
    support = Field(section, "サポートスキル", 110, y - 44, 160, 120);
}

}  // namespace

// Builds the three sections at the same place and size, one over the other, and gives them back
// through `sections` in tab order, from which OnClickTab shows one. Each handle set here is one
// that the Init methods write to; a part not made here simply stays unfilled, as they check for
// null.
CharaPowerDataView* CharaPowerDataView::BuildTemplate(SceneObject* parent,
                                                      std::array<Handle<SceneObject>, 3>& sections) {
    SceneObject* root = Box("CharaPowerDataView", parent, 0, -20, 1060, 560);
    auto* view = root->AddComponent<CharaPowerDataView>();
    // May be null, in which case the nested large picture and the status view are left out and
    // their handles stay empty.
    Engine* engine = Engine::current();

    // Profile: the large picture of the chosen favourite, the player's
    // lines, the favourites and the friend actions.
    SceneObject* profile = Box("PlayerInfo", root, 0, 0, 1060, 560);
    sections[0] = profile;
    if (engine != nullptr)
        if (auto* m = engine->templates().Instantiate<CardDataViewM>(CardDataViewM::kPrefabPath, profile)) {
            m->object()->rect()->SetAnchoredPosition({-360, 20});
            view->cardDataViewM = m;
        }
    Panel("Lines", profile, 190, 150, 700, 250, kSection);
    view->txtUserName = Field(profile, "名前", -140, 245, 110, 520, 26);
    view->txtUserLv = Field(profile, "ランク", -140, 200, 110, 520);
    view->txtUserId = Field(profile, "ID", -140, 155, 110, 520);
    view->txtTotalLoginDay = Field(profile, "ログイン", -140, 110, 110, 520);
    Label("Caption", profile, -85, 65, 110, 34, "コメント", 18, kCaption, TextAnchor::MiddleLeft);
    view->txtUserComment = Label("Comment", profile, 250, 50, 560, 64, "", 20, kInk, TextAnchor::UpperLeft);
    Label("FavoriteCaption", profile, -85, -10, 160, 30, "お気に入り", 18, kCaption, TextAnchor::MiddleLeft);
    for (int32_t i = 0; i < kFavoriteCount; ++i) {
        // Cells are 130 wide at steps of 136: -80, 56, 192, 328 and 464 for five. The last ends at
        // 529, just inside the section's half width of 530, so a sixth or a wider step would not
        // fit.
        SceneObject* cell = Box("Favorite" + std::to_string(i), profile, -80.0f + 136.0f * i, -95, 130, 130);
        auto* favourite = cell->AddComponent<SupportUserFavoriteCardDataView>();
        favourite->objSelectFrame = Panel("SelectFrame", cell, 0, 0, 132, 132, kAccent)->object();
        favourite->objSelectFrame.Get()->SetActive(false);
        favourite->cardDataView = Icon(cell, 0, 0);
        // The button sits on a clear panel as large as the cell, so the tap area does not depend
        // on the size of the icon.
        Image* tap = Panel("Button", cell, 0, 0, 130, 130, Color::clear(), true);
        favourite->btnComponent = tap->object()->AddComponent<ButtonComponent>();
        view->favoriteCardDataView[static_cast<size_t>(i)] = favourite;
    }
    view->btnFriendLeft = FlatButton("BtnFriendLeft", profile, 130, -215, 240, 56, "", Color{0.3f, 0.62f, 0.5f, 1});
    view->txtButtonLeft = ButtonLabel(view->btnFriendLeft.Get());
    view->btnFriendRight = FlatButton("BtnFriendRight", profile, 400, -215, 240, 56, "", Color{0.85f, 0.45f, 0.35f, 1});
    view->txtButtonRight = ButtonLabel(view->btnFriendRight.Get());
    // Both start hidden; BindFriendButtons shows a button once it has a caption for it.
    view->btnFriendLeft.Get()->object()->SetActive(false);
    view->btnFriendRight.Get()->object()->SetActive(false);

    // Power: the chara's long picture, the totals, the chara's bonuses and
    // one row per card.
    SceneObject* power = Box("PowerInfo", root, 0, 0, 1060, 560);
    sections[1] = power;
    Panel("TanzakuFrame", power, -430, 0, 170, 520, kPlate);
    view->imgTanzaku = Picture("Tanzaku", power, -430, 0, kTanzakuSize.x, kTanzakuSize.y);
    // Transparent until InitPowerInfo's load succeeds, so no blank plate shows in the meantime.
    view->imgTanzaku.Get()->targetTexture.Get()->SetAlpha(0);
    Panel("Totals", power, 100, 235, 840, 60, Color{0.4f, 0.36f, 0.58f, 1});
    // Each entry ties a caption to the handle it fills through a member pointer, so the two cannot
    // drift apart when the order changes. With steps of 200, "HP" at -290 has its caption centred
    // at -260 and its value at -160, ending at -95, 5 short of the next.
    struct Total {
        const char* caption;
        float x;
        Handle<Text> CharaPowerDataView::*field;
    } totals[] = {{"HP", -290, &CharaPowerDataView::txtTotalHp},
                  {"攻撃", -90, &CharaPowerDataView::txtTotalAtk},
                  {"防御", 110, &CharaPowerDataView::txtTotalDef},
                  {"速さ", 310, &CharaPowerDataView::txtTotalSpd}};
    for (const Total& t : totals) {
        Label("Caption", power, t.x + 30, 235, 60, 34, t.caption, 18, Color{0.9f, 0.88f, 0.95f, 1},
              TextAnchor::MiddleLeft);
        view->*t.field =
            Label("Total", power, t.x + 130, 235, 130, 34, "0", 24, Color::white(), TextAnchor::MiddleLeft);
    }
    if (engine != nullptr)
        if (auto* status =
                engine->templates().Instantiate<CharaStatusDataView>(CharaStatusDataView::kPrefabPath, power)) {
            status->object()->rect()->SetAnchoredPosition({100, 130});
            view->charaStatusDataView = status;
        }
    // Here atk comes before def, as CardRow expects, unlike the lists given to ShowCardRow.
    CardRow(power, "メイン", -20, view->mainCardDataView, view->txtMainCardName, view->txtMainCardHp,
            view->txtMainCardAtk, view->txtMainCardDef, view->txtMainCardSpd, view->txtMainCardBattleSkillRate,
            view->txtMainCardSupportSkillRate);
    CardRow(power, "サブ", -185, view->subCardDataView, view->txtSubCardName, view->txtSubCardHp, view->txtSubCardAtk,
            view->txtSubCardDef, view->txtSubCardSpd, view->txtSubCardBattleSkillRate,
            view->txtSubCardSupportSkillRate);

    // Skills: the chara's name, a summary of the three skills, then each in
    // words.
    SceneObject* skill = Box("SkillInfo", root, 0, 0, 1060, 560);
    sections[2] = skill;
    view->txtDetailCharaName = Label("CharaName", skill, 0, 245, 1000, 40, "", 28, kInk);
    Panel("Summary", skill, 0, 172, 1000, 96, kSection);
    // The columns are 330 apart for labels 320 wide, leaving 10 between them. Their order is main
    // battle, sub battle, support, and the labels below must match the heads.
    const float columns[] = {-330, 0, 330};
    const char* heads[] = {"メイン・バトル", "サブ・バトル", "サポート"};
    for (int i = 0; i < 3; ++i) Label("Head", skill, columns[i], 206, 320, 24, heads[i], 14, kCaption);
    view->txtDetailBattleSkillName[0] = Label("MainBattleName", skill, columns[0], 180, 320, 30, "", 20, kInk);
    view->txtDetailBattleSkillRate[0] = Label("MainBattleRate", skill, columns[0], 148, 320, 30, "", 18, kCaption);
    view->txtDetailBattleSkillName[1] = Label("SubBattleName", skill, columns[1], 180, 320, 30, "", 20, kInk);
    view->txtDetailBattleSkillRate[1] = Label("SubBattleRate", skill, columns[1], 148, 320, 30, "", 18, kCaption);
    view->txtDetailSupportSkillName = Label("SupportName", skill, columns[2], 180, 320, 30, "", 20, kInk);
    view->txtDetailSupportSkillRate = Label("SupportRate", skill, columns[2], 148, 320, 30, "", 18, kCaption);
    // One entry per explained skill, with member pointers for its name and description. The
    // entries are 125 apart and the plates 112 high, so a longer description area needs a larger
    // step as well.
    struct Block {
        const char* caption;
        float y;
        Handle<Text> CharaPowerDataView::*name;
        Handle<Text> CharaPowerDataView::*desc;
    } blocks[] = {
        {"メイン・バトルスキル", 75, &CharaPowerDataView::txtDetailBattleSkillName1,
         &CharaPowerDataView::txtDetailBattleSkillDesc1},
        {"サブ・バトルスキル", -50, &CharaPowerDataView::txtDetailBattleSkillName2,
         &CharaPowerDataView::txtDetailBattleSkillDesc2},
        {"サポートスキル", -175, &CharaPowerDataView::txtDetailSupportSkillName1,
         &CharaPowerDataView::txtDetailSupportSkillDesc1},
    };
    for (const Block& b : blocks) {
        Panel("Block", skill, 0, b.y - 10, 1000, 112, kSection);
        Badge("Caption", skill, -390, b.y + 28, 200, 26, b.caption, Color{0.4f, 0.36f, 0.58f, 1}, 15);
        view->*b.name = Label("Name", skill, 100, b.y + 28, 760, 32, "", 22, kInk, TextAnchor::MiddleLeft);
        view->*b.desc = Label("Desc", skill, 0, b.y - 24, 960, 56, "", 18, kInk, TextAnchor::UpperLeft);
    }
    return view;
}

// The nested templates are registered first, since building this modal instantiates them by their
// paths. The check for an existing entry covers this modal's own path, so a repeated call does not
// register it twice.
void CharaPowerDetailModalController::RegisterTemplate(TemplateRegistry& templates) {
    CardDataView::RegisterTemplate(templates);
    CardDataViewM::RegisterTemplate(templates);
    CharaStatusDataView::RegisterTemplate(templates);
    if (templates.Contains(CharaPowerDetailModalDisplayOption::kPrefabPath)) return;
    // Runs when the modal is instantiated, not at registration. It sets the controller's handles
    // and button lists, which ViewActionPrep relies on.
    templates.Register(CharaPowerDetailModalDisplayOption::kPrefabPath, [](SceneObject* parent) {
        SceneObject* root = CharaModalKit::ModalRoot("CharaPowerDetailModal", parent);
        auto* ctrl = root->AddComponent<CharaPowerDetailModalController>();
        PressModalButton* curtain =
            PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
        curtain->greyWhenDisabled = false;
        SceneObject* w = Panel("Window", root, 0, 0, 1110, 710, kPaper, true)->object();
        ctrl->txtModalTitle = Label("Title", w, -330, 318, 420, 56, "", 30, kInk, TextAnchor::MiddleLeft);
        auto bar = [w](const char* name, std::vector<const char*> captions, std::vector<Handle<ButtonComponent>>& out) {
            SceneObject* strip = Box(name, w, 250, 318, 520, 52);
            // Aligns the buttons to the right end of the strip. Two captions start at -80 and are
            // centred at 5 and 175; three start at -250 and are centred at -165, 5 and 175. The
            // power and skill buttons thus stand in the same places in both bars.
            const float start = 260.0f - 170.0f * static_cast<float>(captions.size());
            for (size_t i = 0; i < captions.size(); ++i)
                out.emplace_back(FlatButton(std::string(name) + std::to_string(i), strip,
                                            start + 85.0f + 170.0f * static_cast<float>(i), 0, 160, 48, captions[i],
                                            Color{0.55f, 0.52f, 0.62f, 1}, 20));
            return strip;
        };
        ctrl->twoTabController = bar("TwoTab", {"戦力", "スキル"}, ctrl->twoTabButtons);
        ctrl->threeTabController = bar("ThreeTab", {"プレイヤー", "戦力", "スキル"}, ctrl->threeTabButtons);
        // The template starts on the two-tab bar; ViewActionPrep and Init set both bars again for
        // the layout they open.
        ctrl->threeTabController.Get()->SetActive(false);
        ctrl->charaPowerDataView = CharaPowerDataView::BuildTemplate(w, ctrl->objInfo);
        PressModalButton* close =
            PressModalButton::Build("BtnClose", w, 0, -318, 240, 52, "閉じる", Color{0.45f, 0.45f, 0.52f, 1});
        ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
        ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
        return root;
    });
}
