/*
 * Shows the two awakening tracks of a held card as a grid of steps, lets the player confirm the
 * next step against its cost, and sends it to the server. Reward lists are built from master rows
 * and kept in the cells; the panel reads the next open cell of each track to fill its preview.
 * Control runs from OnClickDecision through the confirm modal to Execute, and the answer reaches
 * OnAwakened, which opens the performer panel. Callbacks hold handles instead of raw pointers,
 * since a view can be gone when they run. The builders at the end wire the fields that these
 * classes use.
 */
#include "cards/CardAwakeningPanel.h"

#include <algorithm>
#include <optional>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardArt.h"
#include "cards/CardAwakeningPerformerPanel.h"
#include "cards/CardDataView.h"
#include "cards/CardParameterDataView.h"
#include "cards/CardTopPanels.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "cards/items/ItemCostViews.h"
#include "data/define/DefineAppSound.h"
#include "data/define/DefineMessage.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/CardOptions.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/master/MstCharaData.h"
#include "model/master/story/MstStoryData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using REWARD_TYPE = CardAwakeningRewardInfo::REWARD_TYPE;
using TYPE = DEFINE_APP::CARD_AWAKENING::TYPE;

// Returns null for a card the player does not hold. The result shares ownership of the record, so
// it stays valid after the map entry is replaced; OnAwakened depends on that.
std::shared_ptr<UserCardData> HeldCard(int32_t cardId) {
    const auto& cards = UserDataPack::instance().card();
    auto it = cards.find(cardId);
    return it == cards.end() ? nullptr : it->second;
}

// Copies the shared pointer out of the table, so callers can test for null instead of dealing with
// the table's pointer to a row.
std::shared_ptr<MstCardData> MasterCard(int32_t cardId) {
    const auto* row = MasterTables::instance().card()->Find(cardId);
    return row == nullptr ? nullptr : *row;
}

// Balances are 64 bit while the display count is made from an int32_t, so the value is clamped
// before the cast: 3000000000 is shown as 2147483647 instead of wrapping to a negative number.
std::string CoinText(int64_t coins) {
    const int32_t shown = static_cast<int32_t>(std::clamp<int64_t>(coins, INT32_MIN, INT32_MAX));
    return ITEM::GetDisplayCount(DEFINE_APP::ITEM_TYPE::GAME_COIN, shown, DEFINE_APP::ITEM_DISPLAY_TYPE::QTY);
}

// A record only for display: the card at level 1 with the given state.
std::shared_ptr<UserCardData> DisplayRecord(int32_t cardId, int32_t illustType, int32_t evolveCount,
                                            int32_t overlimitCount) {
    // The record is freshly made and never put into UserDataPack, so views can show a future state
    // without changing the player's data. The 1 and 0 are fixed fillers; callers hide the level.
    return std::make_shared<UserCardData>(cardId, 1, 0, illustType, evolveCount, overlimitCount, std::nullopt);
}

// Reads an id list indexed by awakening count. An index below zero or past the end gives 0, which
// callers treat as "no id", so they can ask for n - 1 or for the step after the last one without
// checking first.
int32_t SkillAt(const std::vector<int32_t>& ids, int32_t n) {
    return n >= 0 && n < static_cast<int32_t>(ids.size()) ? ids[n] : 0;
}

// Collects the spend rows of one group. Both "no group" and an unknown group give an empty list,
// but only the unknown one is logged.
std::vector<std::shared_ptr<ItemInfoGroupSpend>> SpendEntries(int32_t group) {
    std::vector<std::shared_ptr<ItemInfoGroupSpend>> entries;
    // 0 is what NextSpendGroup returns when there is no next step or no master row, so it is an
    // ordinary case and not worth a log line.
    if (group == 0) return entries;
    auto spend = ItemGroupTables::instance().itemGroupSpend();
    if (const auto* rows = spend->Find(group))
        for (const auto& [id, row] : *rows) entries.push_back(row);
    else
        AppDebug::Log("spend group " + std::to_string(group) + " is not in m_item_group_spend",
                      AppDebug::LogType::Develop);
    return entries;
}

}  // namespace

// ---- rewards ---------------------------------------------------------------

CardAwakeningRewardInfo::CardAwakeningRewardInfo(REWARD_TYPE type, int32_t rewardId) : rewardType(type), id(rewardId) {
    // Fills the display texts once, so cells and panels need no table lookups of their own. When a
    // master row is missing, the generic name and sprite set before the lookup remain and the
    // detail texts stay as they were; the reward still appears in the list.
    switch (type) {
        // A picture reward gets no text: the cell shows the card with this id as its illust type
        // instead.
        case REWARD_TYPE::REWARD_TYPE_ILLUST: break;
        case REWARD_TYPE::REWARD_TYPE_STORY: {
            rewardName = "ストーリー追加";
            rewardSpriteName = "icon_story";
            const auto* row = StoryMasterTables::instance().storyChara()->Find(id);
            if (row == nullptr) {
                AppDebug::Log("not found charaStoryId[" + std::to_string(id) + "] in m_story_chara",
                              AppDebug::LogType::Develop);
                break;
            }
            rewardResultName = Format("{0}が解放されました。", (*row)->story_name);
            // Quoted title on the first line, summary below it. The panel joins these descriptions
            // into its reward text.
            rewardDescription = Format(QUOTATION_MARKS, (*row)->story_name) + "\n" + (*row)->story_summary;
            break;
        }
        // There is no table lookup for a movie, so it has a name and a sprite but no description,
        // and the panel's reward text skips it.
        case REWARD_TYPE::REWARD_TYPE_MOVIE:
            rewardName = "ムービー追加";
            rewardSpriteName = "icon_movie";
            break;
        case REWARD_TYPE::REWARD_TYPE_COSTUME: {
            rewardName = "衣装追加";
            rewardSpriteName = "icon_costume";
            const auto* row = MasterTables::instance().charaCostume()->Find(id);
            if (row == nullptr) {
                AppDebug::Log("not found costumeId[" + std::to_string(id) + "] in m_chara_costume",
                              AppDebug::LogType::Develop);
                break;
            }
            rewardResultName = Format("{0}が追加されました。", (*row)->costume_name);
            rewardDescription = Format(QUOTATION_MARKS, (*row)->costume_name);
            break;
        }
        case REWARD_TYPE::REWARD_TYPE_LV:
            rewardName = "LV上限UP";
            // Overwrites the id passed in, which is 0 from OverlimitRewards: for this type the id
            // holds the amount of the raise, not a row key.
            id = LV_CAP_RAISE;
            break;
        case REWARD_TYPE::REWARD_TYPE_ACTIVE:
        // Active and passive skills share one table and one label; only rewardType tells them
        // apart later, when the panel picks the row to update.
        case REWARD_TYPE::REWARD_TYPE_PASSIVE: {
            rewardName = "スキルUP";
            const auto* row = MasterTables::instance().cardSkill()->Find(id);
            if (row == nullptr) {
                AppDebug::Log("not found skillId[" + std::to_string(id) + "] in m_card_skill",
                              AppDebug::LogType::Develop);
                break;
            }
            rewardDescription = (*row)->description;
            // Kept as a number beside the description because the panel formats it into its own
            // percentage row.
            skillRate = (*row)->viewRate();
            break;
        }
    }
}

namespace CardAwakening {

// Gives the empty string for a type that is not in the name map.
std::string TrackName(TYPE type) {
    const auto& names = DEFINE_APP::CARD_AWAKENING::CARD_AWAKENING_NAME();
    auto it = names.find(type);
    return it == names.end() ? "" : it->second;
}

// Builds the rewards for reaching over-limit step n. The level cap raise comes first and is
// present at each step; a skill is added only when its id differs from that of step n - 1. With
// active ids {10, 10, 11}, step 1 gives the cap raise alone and step 2 adds skill 11.
AwakeningRewardList OverlimitRewards(const MstCardData& card, int32_t n) {
    AwakeningRewardList rewards;
    rewards.push_back(std::make_shared<CardAwakeningRewardInfo>(REWARD_TYPE::REWARD_TYPE_LV, 0));
    const int32_t active = SkillAt(card.activeSkillIds(), n);
    // The test against 0 comes first so that a list that ends early is not taken for a change to
    // skill 0.
    if (active != 0 && active != SkillAt(card.activeSkillIds(), n - 1))
        rewards.push_back(std::make_shared<CardAwakeningRewardInfo>(REWARD_TYPE::REWARD_TYPE_ACTIVE, active));
    const int32_t passive = SkillAt(card.passiveSkillIds(), n);
    if (passive != 0 && passive != SkillAt(card.passiveSkillIds(), n - 1))
        rewards.push_back(std::make_shared<CardAwakeningRewardInfo>(REWARD_TYPE::REWARD_TYPE_PASSIVE, passive));
    return rewards;
}

// Translates the master's reward rows for evolution step n into reward objects, in row order. No
// rows means an empty list, and the cell then shows no reward text.
AwakeningRewardList EvolveRewards(const MstCardData& card, int32_t n) {
    namespace CA = DEFINE_APP::CARD_AWAKENING;
    AwakeningRewardList rewards;
    const auto rows = card.GetEvolveRewardList(n);
    if (!rows) return rewards;
    for (const auto& row : *rows) {
        if (!row) continue;
        // Stays empty for a row type that is not one of the four below, and such a row is left out
        // instead of being shown as a wrong kind of reward.
        std::optional<REWARD_TYPE> type;
        if (row->type == CA::EVOLVE_REWARD_TYPE_STORY) type = REWARD_TYPE::REWARD_TYPE_STORY;
        else if (row->type == CA::EVOLVE_REWARD_TYPE_ILLUST) type = REWARD_TYPE::REWARD_TYPE_ILLUST;
        else if (row->type == CA::EVOLVE_REWARD_TYPE_MOVIE) type = REWARD_TYPE::REWARD_TYPE_MOVIE;
        else if (row->type == CA::EVOLVE_REWARD_TYPE_CHARA_COSTUME) type = REWARD_TYPE::REWARD_TYPE_COSTUME;
        // The meaning of target_id follows the type: a story or costume key, or the illust type
        // for a picture.
        if (type) rewards.push_back(std::make_shared<CardAwakeningRewardInfo>(*type, row->target_id));
    }
    return rewards;
}

// Finds the spend group that pays for the step after the card's present count on the given track.
// With an overlimit count of 2 it reads entry 3 of the over-limit list. A missing master row or a
// count already at the end of the list gives 0, which SpendEntries turns into no cost entries.
int32_t NextSpendGroup(TYPE type, const UserCardData& card) {
    const auto* row = MasterTables::instance().cardAwakening()->Find(card.card_id());
    if (row == nullptr) return 0;
    const std::vector<int32_t>& ids = type == TYPE::OVERLIMIT ? (*row)->overlimitSpendIds() : (*row)->evolveSpendIds();
    const int32_t next = (type == TYPE::OVERLIMIT ? card.overlimit_count() : card.evolve_count()) + 1;
    return SkillAt(ids, next);
}

// Joins the names of what is lacking with "と" and puts them into the alert text, so items and
// level together give "アイテムとLV". With nothing lacking it returns the empty string, and the confirm
// modal uses that emptiness as its sign that the step can go ahead.
std::string ShortageMessage(bool items, bool coins, bool level) {
    std::string what;
    if (items) what = "アイテム";
    if (coins) {
        // The joiner is added only when something stands before it, so a lone shortage has no
        // stray "と".
        if (!what.empty()) what += "と";
        what += ITEM::GetItemName(DEFINE_APP::ITEM_TYPE::GAME_COIN, 0).value_or("");
    }
    if (level) {
        if (!what.empty()) what += "と";
        what += "LV";
    }
    return what.empty() ? "" : Format(DEFINE_MESSAGE::CARD::CARD_AWAKENING_ALERT_MESSAGE, what);
}

// Both tracks must have reached their maximum. A card without master data counts as not complete.
bool IsComplete(const UserCardData& card) {
    const auto mst = card.mstCard();
    return mst && card.evolve_count() >= mst->max_evolve_count && card.overlimit_count() >= mst->max_overlimit_count;
}

}  // namespace CardAwakening

// ---- one cell --------------------------------------------------------------

void CardAwakeningDataView::SetViewState(int32_t c, int32_t n, int32_t m) {
    isDummy = n > m;
    isFinished = n <= c;
    isBtn = n == c + 1;
    isGrayOut = n > c + 1;
    isArrow = n < m;
}

// Fills one cell for step `count` when `nowCount` steps are done. The state flags come first, then
// the rewards and the display card, then the layout that suits them. The panel later reads
// awakeningRewardInfoList and viewUserCardData from the cell, so both must describe the card after
// this step.
void CardAwakeningDataView::Init(TYPE type, const std::shared_ptr<MstCardData>& mst, int32_t nowCount, int32_t count,
                                 OnClick click) {
    awakeningType = type;
    viewCount = count;
    onClick = std::move(click);
    cardId = mst ? mst->card_id : 0;
    // Reward list and slots are emptied first, because SetRewardView fills only empty slots and
    // would keep the rewards of an earlier Init.
    awakeningRewardInfoList.clear();
    rewardItemViewInfos[0] = rewardItemViewInfos[1] = nullptr;
    const bool overlimit = type == TYPE::OVERLIMIT;
    // Without master data the maximum is 0, so steps from 1 up become dummies.
    const int32_t max = mst ? (overlimit ? mst->max_overlimit_count : mst->max_evolve_count) : 0;
    SetViewState(nowCount, count, max);
    // The shorter track is padded with dummies to keep the rows aligned; their body, cover and
    // arrow stay hidden.
    UtilComponent::SetActive(objParent.Get(), !isDummy);
    if (Image* cover = imgGrayOut.Get()) cover->object()->SetActive(false);
    UtilComponent::SetActive(objArrow.Get(), false);
    // Leaves before the button is bound and before any reward is looked up, as a dummy has nothing
    // to show.
    if (isDummy || !mst) return;
    // The display card keeps the player's picture and the present count of the other track, and
    // changes only this track. With evolution at 1 and over-limit at 3, the cell for over-limit
    // step 4 shows 1 and 4. A card that is not held counts as 0 on both.
    const std::shared_ptr<UserCardData> held = HeldCard(cardId);
    const int32_t illust = held ? held->illust_type() : 0;
    const int32_t evolveNow = held ? held->evolve_count() : 0;
    const int32_t overlimitNow = held ? held->overlimit_count() : 0;
    bool hasIllust = false;
    if (overlimit) {
        awakeningRewardInfoList = CardAwakening::OverlimitRewards(*mst, count);
        for (const auto& r : awakeningRewardInfoList) SetRewardView(r);
        viewUserCardData = DisplayRecord(cardId, illust, evolveNow, count);
    } else {
        viewUserCardData = DisplayRecord(cardId, illust, count, overlimitNow);
        awakeningRewardInfoList = CardAwakening::EvolveRewards(*mst, count);
        for (const auto& r : awakeningRewardInfoList) {
            if (r->rewardType == REWARD_TYPE::REWARD_TYPE_ILLUST) {
                // The reward's id is the illust type, so the display card is rebuilt to show the
                // picture this step unlocks. It takes no text slot, as the picture itself tells
                // the player.
                viewUserCardData = DisplayRecord(cardId, r->id, count, overlimitNow);
                hasIllust = true;
            } else {
                SetRewardView(r);
            }
        }
    }
    CardDataView* picture = cardDataView.Get();
    if (picture != nullptr) {
        picture->Init(viewUserCardData);
        picture->SetActiveLv(false);
        // Each track shows only its own mark, so the picture in a cell says which count it raises.
        picture->SetActiveEvolveIcon(!overlimit);
        picture->SetActiveOverlimitIcon(overlimit);
        // Hidden by default; the branch below shows it again only where a picture belongs.
        picture->object()->SetActive(false);
    }
    const auto& first = rewardItemViewInfos[0];
    const auto& second = rewardItemViewInfos[1];
    // Picture layout: card on the left and text beside it. Over-limit steps use it throughout,
    // evolution steps only when they unlock a picture; the others use the text layout below.
    if (overlimit || hasIllust) {
        // A locked evolution step does not show its new picture, so the blank plate stays visible
        // in its place. Over-limit steps reveal no new picture and are shown even while locked.
        if (picture != nullptr && (isBtn || isFinished || overlimit)) picture->object()->SetActive(true);
        UtilComponent::SetActive(objItem.Get(), first != nullptr);
        UtilComponent::SetActive(objItems.Get(), false);
        UtilComponent::SetActive(objOnlyItem.Get(), false);
        if (first) {
            std::string text = first->rewardName;
            // For over-limit the first slot is the cap raise, and a changed skill goes on a second
            // line: "LV上限UP" above "スキルUP".
            if (overlimit && second) text += "\n" + second->rewardName;
            CardViewKit::SetText(txtItem, text);
        }
    } else {
        UtilComponent::SetActive(objCardBlank.Get(), false);
        UtilComponent::SetActive(objItem.Get(), false);
        // One reward gets the large single label, two share the split labels, and with none both
        // boxes are hidden.
        UtilComponent::SetActive(objItems.Get(), first && second);
        UtilComponent::SetActive(objOnlyItem.Get(), first && !second);
        if (first && second) {
            CardViewKit::SetText(txtItemsUp, first->rewardName);
            CardViewKit::SetText(txtItemDown, second->rewardName);
        } else if (first) {
            CardViewKit::SetText(txtOnlyItem, first->rewardName);
        }
    }
    if (Image* cover = imgGrayOut.Get()) {
        cover->SetColor(isGrayOut ? COLOR_UNACTIVE : COLOR_ACTIVE);
        // The cover is hidden only on the step that can be bought. It lies over the button, so
        // finished steps are covered as well, with COLOR_ACTIVE instead of the grey.
        cover->object()->SetActive(!isBtn);
    }
    UtilComponent::SetActive(objArrow.Get(), isArrow);
    if (isFinished) {
        if (picture != nullptr) {
            // The marks make way for the "done" text that a finished cell shows.
            picture->SetActiveEvolveIcon(false);
            picture->SetActiveOverlimitIcon(false);
        }
        CardViewKit::SetText(txtAwakeningDone,
                             Format(DEFINE_MESSAGE::CARD::CARD_AWAKENING_DONE, CardAwakening::TrackName(type)));
        if (Text* t = txtAwakeningDone.Get()) t->object()->SetActive(true);
        SetFrame(FRAME_YELLOW);
    } else {
        if (Text* t = txtAwakeningDone.Get()) t->object()->SetActive(false);
        SetFrame(FRAME_BLUE);
    }
    // The button callback goes through a handle, because the panel destroys its cells when it
    // rebuilds the grid.
    Handle<CardAwakeningDataView> self(this);
    if (ButtonComponent* b = btnComponent.Get())
        b->BtnInit([self] {
            if (auto* cell = self.Get(); cell != nullptr && cell->onClick) cell->onClick(cell);
        });
}

// Puts the reward into the first empty slot. Once the slots are full, further rewards are not
// shown in the cell, though awakeningRewardInfoList still has them and the panel's preview uses
// that list.
void CardAwakeningDataView::SetRewardView(const std::shared_ptr<CardAwakeningRewardInfo>& reward) {
    for (auto& slot : rewardItemViewInfos)
        if (!slot) {
            slot = reward;
            return;
        }
}

// Deselecting returns to blue, not yellow: selection starts on an unfinished step, and finished
// ones lie under the cover, so a selected cell has no yellow frame to restore.
void CardAwakeningDataView::SetActiveSelectFrame(bool selected) { SetFrame(selected ? FRAME_POINT : FRAME_BLUE); }

void CardAwakeningDataView::SetFrame(const std::string& name) {
    frameSpriteName = name;
    // The stand-in frames are flat colours named like the sprites.
    if (Image* frame = bgSpriteAtlasUv.Get())
        frame->SetColor(name == FRAME_POINT    ? Color{0.93f, 0.42f, 0.55f, 1}
                        : name == FRAME_YELLOW ? Color{0.95f, 0.78f, 0.25f, 1}
                                               : Color{0.4f, 0.55f, 0.85f, 1});
}

// The table is a function-local static: it is built on the first call and lives until the program
// ends, so returning a reference is fine.
const FieldTable& CardAwakeningDataView::Fields() {
    using C = CardAwakeningDataView;
    static const FieldTable table = FieldTableOf<C>("CardAwakeningDataView")
                                        .Add("imgGrayOut", &C::imgGrayOut)
                                        .Add("btnComponent", &C::btnComponent)
                                        .Add("objParent", &C::objParent)
                                        .Add("objArrow", &C::objArrow)
                                        .Add("bgSpriteAtlasUv", &C::bgSpriteAtlasUv)
                                        .Add("txtAwakeningDone", &C::txtAwakeningDone)
                                        .Add("objCardBlank", &C::objCardBlank)
                                        .Add("cardDataView", &C::cardDataView)
                                        .Add("objItem", &C::objItem)
                                        .Add("txtItem", &C::txtItem)
                                        .Add("objItems", &C::objItems)
                                        .Add("txtItemsUp", &C::txtItemsUp)
                                        .Add("txtItemDown", &C::txtItemDown)
                                        .Add("objOnlyItem", &C::objOnlyItem)
                                        .Add("txtOnlyItem", &C::txtOnlyItem);
    return table;
}

// ---- the panel -------------------------------------------------------------

void CardAwakeningPanelController::ViewActionWillAppear() {
    // The grid is rebuilt at each appearance, so counts changed by an awakening in the meantime
    // are picked up.
    CreateDataView();
    Handle<CardAwakeningPanelController> self(this);
    if (ButtonComponent* b = btnExec.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnClickDecision();
        });
    PanelController::ViewActionWillAppear();
}

// Rebuilds the whole panel from the current user data: header, grid, both previews and the
// selection. It may run repeatedly on the same panel, so it clears what the last run left and sets
// again whatever the early return may have switched off.
void CardAwakeningPanelController::CreateDataView() {
    auto option = GetOption<CardAwakeningPanelDisplayOption>();
    // Without an option the id is 0 and the "no card" branch below handles it. The back button and
    // the header are set before that branch, so the player can still leave.
    cardId = option ? option->cardId : 0;
    CardPanels::BindBack(this, btnBack.Get());
    CardViewKit::SetText(txtHeaderTitle, "フォトメモ覚醒");
    CardViewKit::SetText(txtHeaderSubTitle, "アイテムを使ってフォトメモを開花・昇華しよう");
    // The track is remembered before the cells go, so the player comes back to the one used last.
    if (CardAwakeningDataView* old = selectDataView.Get()) selectedType = old->awakeningType;
    // The handles are dropped before the objects they refer to are destroyed.
    selectDataView = nullptr;
    cells.clear();
    SceneObject* holder = parent.Get();
    if (holder != nullptr) holder->DestroyChildren();
    // This record is also the "before" card for OnAwakened, so it must not be fetched again
    // between sending a step and its answer.
    userCardData = HeldCard(cardId);
    const std::shared_ptr<MstCardData> mst = MasterCard(cardId);
    if (!userCardData || !mst) {
        // Opened by panel id, or for a card the player does not hold.
        AppDebug::Log("awakening opened for card " + std::to_string(cardId) + " that the player does not hold",
                      AppDebug::LogType::Develop);
        CardViewKit::SetText(txtCardName, "フォトメモが選択されていません");
        UtilComponent::SetActive(objEvolveReward.Get(), false);
        UtilComponent::SetActive(objOverlimitReward.Get(), false);
        CardViewKit::EnableButton(btnExec.Get(), false);
        return;
    }
    CardViewKit::SetText(txtCardName, mst->name);
    // Switched on again, because an earlier run may have disabled it for a missing or completed
    // card.
    CardViewKit::EnableButton(btnExec.Get(), true);
    maxEvolveCount = mst->max_evolve_count;
    maxOverlimitCount = mst->max_overlimit_count;
    // The longer track sets the number of rows. With 5 evolution and 4 over-limit steps there are
    // five rows, and the right cell of the last one is a dummy.
    const int32_t rows = std::max(maxEvolveCount, maxOverlimitCount);
    Engine* engine = Engine::current();
    Handle<CardAwakeningPanelController> self(this);
    auto click = [self](CardAwakeningDataView* cell) {
        if (auto* c = self.Get()) c->OnClickDataView(cell);
    };
    CardAwakeningDataView* nextEvolve = nullptr;
    CardAwakeningDataView* nextOverlimit = nullptr;
    for (int32_t n = 1; n <= rows && engine != nullptr && holder != nullptr; ++n) {
        for (TYPE type : {TYPE::EVOLVE, TYPE::OVERLIMIT}) {
            auto* cell =
                engine->templates().Instantiate<CardAwakeningDataView>(CardAwakeningDataView::kPrefabPath, holder);
            if (cell == nullptr) continue;
            // Two cells per row: evolution on the left, over-limit on the right.
            cell->object()->rect()->SetAnchoredPosition(
                {type == TYPE::EVOLVE ? -135.0f : 135.0f, -static_cast<float>(n - 1) * 128.0f});
            // The present count of the cell's own track, against which Init compares step n.
            const int32_t now = type == TYPE::EVOLVE ? userCardData->evolve_count() : userCardData->overlimit_count();
            cell->Init(type, mst, now, n, click);
            cells.emplace_back(cell);
            // Steps run upwards, so the first cell that is neither finished nor a dummy is the
            // next one to buy. A completed track leaves its pointer null, and the code below must
            // allow for that.
            if (cell->isFinished || cell->isDummy) continue;
            CardAwakeningDataView*& next = type == TYPE::EVOLVE ? nextEvolve : nextOverlimit;
            if (next == nullptr) next = cell;
        }
    }
    const Color increase = CardViewKit::ColorOf(DEFINE_APP::COLOR::increaseColor);
    const Color immutable = CardViewKit::ColorOf(DEFINE_APP::COLOR::immutableColor);
    if (nextOverlimit != nullptr) {
        if (CardDataView* v = overlimitCardDataView.Get()) {
            v->Init(nextOverlimit->viewUserCardData);
            v->SetActiveLv(false);
            v->SetActiveEvolveIcon(true);
            v->SetActiveOverlimitIcon(true);
        }
        // The present skills are written first in the unchanged colour; the reward loop below then
        // overwrites those that the next step changes. In the other order the new texts would be
        // lost.
        if (auto skill = userCardData->activeSkill()) {
            if (CardParameterDataView* r = cardActiveSkillDataView.Get())
                r->Init(Format("発動率 {0}%", skill->viewRate()), Color::white());
            if (Text* t = txtActiveSkillDescript.Get()) {
                t->SetText(skill->description);
                t->SetColor(immutable);
            }
        }
        if (auto skill = userCardData->passiveSkill()) {
            if (CardParameterDataView* r = cardPassiveSkillDataView.Get())
                r->Init(Format("発動率 {0}%", skill->viewRate()), Color::white());
            if (Text* t = txtPassiveSkillDescript.Get()) {
                t->SetText(skill->description);
                t->SetColor(immutable);
            }
        }
        for (const auto& reward : nextOverlimit->awakeningRewardInfoList) {
            if (reward->rewardType == REWARD_TYPE::REWARD_TYPE_LV) {
                // Shows the present cap beside the raised one, using the same constant that the
                // reward carries as its id.
                if (CardParameterDataView* r = cardLvDataView.Get())
                    r->Init(userCardData->max_lv(), userCardData->max_lv() + CardAwakeningRewardInfo::LV_CAP_RAISE,
                            Color::white(), increase);
                continue;
            }
            // Once the cap raise is handled, OverlimitRewards yields only active or passive
            // skills, so "not active" means passive. A new reward type for this track would need
            // its own branch here.
            const bool active = reward->rewardType == REWARD_TYPE::REWARD_TYPE_ACTIVE;
            const auto& row = active ? cardActiveSkillDataView : cardPassiveSkillDataView;
            const auto& text = active ? txtActiveSkillDescript : txtPassiveSkillDescript;
            if (CardParameterDataView* r = row.Get()) r->Init(Format("発動率 {0}%", reward->skillRate), Color::white());
            if (Text* t = text.Get()) {
                t->SetText(reward->rewardDescription);
                t->SetColor(increase);
            }
        }
    }
    if (nextEvolve != nullptr) {
        std::string text;
        // Rewards without a description, such as pictures and movies, are skipped so that they
        // leave no blank paragraphs.
        for (const auto& reward : nextEvolve->awakeningRewardInfoList)
            if (!reward->rewardDescription.empty()) text += reward->rewardDescription + "\n\n";
        if (CardDataView* v = evolveCardDataView.Get()) {
            v->Init(nextEvolve->viewUserCardData);
            v->SetActiveLv(false);
            v->SetActiveEvolveIcon(true);
            v->SetActiveOverlimitIcon(true);
        }
        CardViewKit::SetText(txtRewardInfo, Format("{0}が獲得されます\n", text));
    }
    // Selects the next step of the remembered track. If that track is complete the other one is
    // tried; if both are, no step can be bought, so both previews and the button are switched off.
    CardAwakeningDataView* select = selectedType == TYPE::OVERLIMIT ? nextOverlimit : nextEvolve;
    if (select == nullptr) select = selectedType == TYPE::OVERLIMIT ? nextEvolve : nextOverlimit;
    if (select != nullptr) {
        InitSelect(select);
    } else {
        UtilComponent::SetActive(objEvolveReward.Get(), false);
        UtilComponent::SetActive(objOverlimitReward.Get(), false);
        CardViewKit::EnableButton(btnExec.Get(), false);
    }
}

// Moves the selection frame, shows the preview of the cell's track and records the choice. The
// preview texts were filled by CreateDataView, so changing tracks only toggles the two boxes.
void CardAwakeningPanelController::InitSelect(CardAwakeningDataView* cell) {
    if (cell == nullptr) return;
    // The old frame is reset before the new one is set. If the selected cell is tapped again, the
    // reverse order would leave it without its highlight.
    if (CardAwakeningDataView* old = selectDataView.Get()) old->SetActiveSelectFrame(false);
    cell->SetActiveSelectFrame(true);
    UtilComponent::SetActive(objEvolveReward.Get(), cell->awakeningType == TYPE::EVOLVE);
    UtilComponent::SetActive(objOverlimitReward.Get(), cell->awakeningType == TYPE::OVERLIMIT);
    selectDataView = cell;
    // Kept apart from the handle, as the type has to outlive the cell when the grid is rebuilt.
    selectedType = cell->awakeningType;
}

void CardAwakeningPanelController::OnClickDataView(CardAwakeningDataView* cell) {
    if (IsProcess(true, true, true)) return;
    InitSelect(cell);
}

// Opens the confirm modal for the selected track. Nothing is sent yet: the modal shows the cost,
// and its DONE button calls Execute.
void CardAwakeningPanelController::OnClickDecision() {
    if (IsProcess(true, true, true)) return;
    CardAwakeningDataView* cell = selectDataView.Get();
    SceneMonoManager* scene = AppMgrs::scene();
    if (cell == nullptr || scene == nullptr) return;
    Handle<CardAwakeningPanelController> self(this);
    // Copied now, so the request is for the track the player was asked about, whatever the cell
    // does in the meantime.
    const TYPE type = cell->awakeningType;
    scene->ShowModal(CardAwakeningConfirmModalDisplayOption::Make(type, cardId, [self, type] {
        if (auto* c = self.Get()) c->Execute(type);
    }));
}

// Sends the awakening request with the card id alone; the track decides which API is called, and
// no step number is passed.
void CardAwakeningPanelController::Execute(TYPE type) {
    CardAwakeningDataView* cell = selectDataView.Get();
    // The rewards are copied before sending, because the answer comes later and the cells may have
    // been rebuilt by then for the following step.
    const AwakeningRewardList rewards = cell != nullptr ? cell->awakeningRewardInfoList : AwakeningRewardList{};
    AppValue params = AppValue::NewMap();
    params.map()->set("card_id", AppValue(cardId));
    Handle<CardAwakeningPanelController> self(this);
    auto access = ApiAccess::Create(
        type == TYPE::OVERLIMIT ? DEFINE_APP::API::CARD_OVERLIMIT : DEFINE_APP::API::CARD_EVOLVE, std::move(params),
        [self, type, rewards](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            if (auto* c = self.Get()) c->OnAwakened(type, rewards);
        });
    // The tables must be named before the access is queued. They cover the card, the spent items
    // and the decks.
    access->SetUserTableData("user_card,user_item,user_deck");
    AccessMonoManager* queue = AccessMonoManager::Current();
    if (queue == nullptr) {
        AppDebug::LogError("no request queue; the awakening was not sent", AppDebug::LogType::Develop);
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

// Opens the performer panel with the old card, the track and the rewards gained. It also hands
// over the id of the panel that came before this one, or NONE if there is no page manager or no
// earlier panel.
void CardAwakeningPanelController::OnAwakened(TYPE type, const AwakeningRewardList& rewards) {
    DEFINE_APP::PANEL_ID back = DEFINE_APP::PANEL_ID::NONE;
    if (PageMonoManager* page = AppMgrs::page())
        if (auto before = page->beforePanelOpt()) back = before->panelId();
    // The merge replaced the record by a new copy: the one held is the card
    // before the step.
    CardPanels::Open(
        this, std::make_shared<CardAwakeningPerformerPlayerPanelDisplayOption>(userCardData, type, rewards, back));
}

const FieldTable& CardAwakeningPanelController::Fields() {
    using C = CardAwakeningPanelController;
    static const FieldTable table = FieldTableOf<C>("CardAwakeningPanelController")
                                        .Add("parent", &C::parent)
                                        .Add("btnExec", &C::btnExec)
                                        .Add("objEvolveReward", &C::objEvolveReward)
                                        .Add("evolveCardDataView", &C::evolveCardDataView)
                                        .Add("txtRewardInfo", &C::txtRewardInfo)
                                        .Add("objOverlimitReward", &C::objOverlimitReward)
                                        .Add("overlimitCardDataView", &C::overlimitCardDataView)
                                        .Add("cardLvDataView", &C::cardLvDataView)
                                        .Add("cardActiveSkillDataView", &C::cardActiveSkillDataView)
                                        .Add("txtActiveSkillDescript", &C::txtActiveSkillDescript)
                                        .Add("cardPassiveSkillDataView", &C::cardPassiveSkillDataView)
                                        .Add("txtPassiveSkillDescript", &C::txtPassiveSkillDescript)
                                        .Add("btnBack", &C::btnBack);
    return table;
}

// ---- the confirm modal -----------------------------------------------------

std::shared_ptr<CardAwakeningConfirmModalDisplayOption> CardAwakeningConfirmModalDisplayOption::Make(
    TYPE type, int32_t cardId, std::function<void()> onExec) {
    std::shared_ptr<CardAwakeningConfirmModalDisplayOption> o(new CardAwakeningConfirmModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    // Runs before the buttons are added, since the lines below write through o->action.
    o->Setup(nullptr, nullptr);
    o->awakeningType = type;
    o->cardId = cardId;
    const std::string name = CardAwakening::TrackName(type);
    o->SetValue(ModalController::kTitleKey, Format(DEFINE_MESSAGE::CARD::CARD_AWAKENING_CONFIRM_MODAL_TITLE, name));
    o->SetValue(ModalController::kMessageKey, Format(DEFINE_MESSAGE::CARD::CARD_AWAKENING_CONFIRM_MODAL_MESSAGE, name));
    // The callback is moved into the button's action and is called only if it holds something, so
    // an option may be made without one.
    auto done = std::make_shared<ModalBtnOption>(
        name, DEFINE_APP::SE_ID::DONE,
        [run = std::move(onExec)](const std::shared_ptr<ModalDisplayOption>&) {
            if (run) run();
        },
        true);
    done->SetModalDisplayOption(o);
    (*o->action)[BTN_TYPE::DONE] = done;
    // Cancelling runs no code of its own, so the panel and its selection stay as they were.
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    cancel->SetModalDisplayOption(o);
    (*o->action)[BTN_TYPE::CANCEL] = cancel;
    return o;
}

// Fills the modal: the card before and after, the cost rows, the coins left and any shortage. The
// DONE button is usable only when the card is held and no shortage was found. Without an option or
// a held card the cost part is skipped and the button stays disabled.
void CardAwakeningConfirmModalController::ViewActionPrep() {
    auto option = std::dynamic_pointer_cast<CardAwakeningConfirmModalDisplayOption>(modalDispOpt());
    const std::shared_ptr<UserCardData> card = option ? HeldCard(option->cardId) : nullptr;
    // The results of an earlier opening are reset first, as the shortage flags below are only ever
    // raised by the loop.
    coinCost = 0;
    spendRows.clear();
    isShortItem = isShortCoin = isShortLv = false;
    if (option && card) {
        const TYPE type = option->awakeningType;
        if (CardDataView* v = beforeCardDataView.Get()) {
            v->Init(card);
            v->SetActiveLv(false);
        }
        // The second picture and the arrow appear only when the next evolution step has a picture
        // of its own. Over-limit leaves the picture as it is, so it shows the present card alone.
        bool showAfter = false;
        if (type == TYPE::EVOLVE) {
            if (const auto mst = card->mstCard()) {
                const auto illusts = mst->illustTypes();
                // The map is keyed by evolution count: a card at count 2 looks up 3. A missing key
                // means that step brings no new picture.
                if (const int32_t* illust = illusts.Find(card->evolve_count() + 1)) {
                    if (CardDataView* v = afterCardDataView.Get()) {
                        v->Init(DisplayRecord(card->card_id(), *illust, 0, 0));
                        v->SetActiveLv(false);
                    }
                    showAfter = true;
                }
            }
        }
        if (CardDataView* v = afterCardDataView.Get()) v->object()->SetActive(showAfter);
        UtilComponent::SetActive(objArrow.Get(), showAfter);
        Engine* engine = Engine::current();
        SceneObject* holder = itemParent.Get();
        float x = 0;
        for (const auto& entry : SpendEntries(CardAwakening::NextSpendGroup(type, *card))) {
            // Coins go to the balance lines and get no item row. This comes before the holder
            // check, so their cost counts even when rows cannot be built.
            if (entry->item_type == DEFINE_APP::ITEM_TYPE::GAME_COIN) {
                coinCost = entry->item_qty;
                continue;
            }
            if (engine == nullptr || holder == nullptr) continue;
            auto* row = engine->templates().Instantiate<SpendItemDataView>(SpendItemDataView::kPrefabPath, holder);
            if (row == nullptr) continue;
            row->object()->rect()->SetAnchoredPosition({x, 0});
            // Rows are placed from x = 0 in steps of 310 and moved as a group afterwards, because
            // their number is not known until coins and failed rows are left out.
            x += 310;
            row->Init(*entry);
            // One lacking item is enough; a later row in good supply does not clear the flag.
            isShortItem = isShortItem || row->isShortage;
            spendRows.emplace_back(row);
        }
        // Centre the rows under the message.
        if (holder != nullptr)
            for (const auto& h : spendRows)
                if (auto* row = h.Get()) {
                    const Vector2 p = row->object()->rect()->anchoredPosition();
                    // After the loop x is one step past the last row, so half of x - 310 is the
                    // middle. Three rows at 0, 310 and 620 leave x at 930 and move by 310 to -310,
                    // 0 and 310. A single row moves by 0.
                    row->object()->rect()->SetAnchoredPosition({p.x - (x - 310) / 2, p.y});
                }
        const int64_t held = UserDataPack::instance().param().money();
        // Computed in 64 bits and allowed to go negative: 500 held against a cost of 800 shows
        // -300 and raises isShortCoin. Spending down to exactly 0 is allowed.
        const int64_t left = held - coinCost;
        CardViewKit::SetText(txtNowCoin, CoinText(held));
        CardViewKit::SetText(txtConsumedCoin, CoinText(left));
        if (Text* t = txtConsumedCoin.Get())
            t->SetColor(coinCost != 0 ? CardViewKit::ColorOf(DEFINE_APP::COLOR::decreaseColor) : Color::white());
        isShortCoin = left < 0;
        const auto mst = card->mstCard();
        // Both tracks require the card to have reached default_max_lv. Without master data no
        // level shortage is reported.
        isShortLv = mst && card->lv() < mst->default_max_lv;
    }
    const std::string alert = CardAwakening::ShortageMessage(isShortItem, isShortCoin, isShortLv);
    CardViewKit::SetText(txtAlertMessage, alert);
    if (Text* t = txtAlertMessage.Get()) t->object()->SetActive(!alert.empty());
    // The card is tested as well, because with no card no shortage is found and the alert is empty
    // too.
    const bool usable = card != nullptr && alert.empty();
    CardViewKit::EnableButton(btnExec.Get(), usable);
    ModalController::ViewActionPrep();
}

const FieldTable& CardAwakeningConfirmModalController::Fields() {
    using C = CardAwakeningConfirmModalController;
    static const FieldTable table = FieldTableOf<C>("CardAwakeningConfirmModalController")
                                        .Add("beforeCardDataView", &C::beforeCardDataView)
                                        .Add("afterCardDataView", &C::afterCardDataView)
                                        .Add("objArrow", &C::objArrow)
                                        .Add("txtAlertMessage", &C::txtAlertMessage)
                                        .Add("txtNowCoin", &C::txtNowCoin)
                                        .Add("txtConsumedCoin", &C::txtConsumedCoin)
                                        .Add("itemParent", &C::itemParent)
                                        .Add("btnExec", &C::btnExec);
    return table;
}

// ---- templates -------------------------------------------------------------

namespace {

using namespace CardViewKit;

const Color kCellPlate{1, 1, 1, 0.92f};
const Color kExec{0.86f, 0.45f, 0.6f, 1};

// Builds a cell of 260 by 120; the plate is 10 smaller each way, which leaves a frame border of 5.
// The panel places cells 270 apart across and 128 down, so gaps of 10 and 8 remain. Everything a
// dummy must not show as content belongs under "Parent", which Init hides as a whole.
SceneObject* BuildCell(SceneObject* parent) {
    SceneObject* root = Box("CardAwakeningDataView", parent, 0, 0, 260, 120);
    auto* cell = root->AddComponent<CardAwakeningDataView>();
    cell->bgSpriteAtlasUv = Panel("Frame", root, 0, 0, 260, 120, Color{0.4f, 0.55f, 0.85f, 1});
    SceneObject* body = Box("Parent", root, 0, 0, 260, 120);
    cell->objParent = body;
    Panel("Plate", body, 0, 0, 250, 110, kCellPlate);
    cell->objCardBlank = Panel("CardBlank", body, -70, 0, 96, 96, Color{0.85f, 0.85f, 0.9f, 1})->object();
    cell->cardDataView = Nested<CardDataView>(CardDataView::kPrefabPath, body, -70, 0, 0.8f);
    SceneObject* item = Box("Item", body, 55, 0, 140, 100);
    cell->objItem = item;
    cell->txtItem = Label("TxtItem", item, 0, 0, 140, 100, "", 18, kInk);
    // The three text boxes overlap on purpose: Init activates the one that suits the rewards and
    // hides the others.
    SceneObject* items = Box("Items", body, 0, 0, 240, 100);
    cell->objItems = items;
    cell->txtItemsUp = Label("TxtItemsUp", items, 0, 22, 230, 40, "", 20, kInk);
    cell->txtItemDown = Label("TxtItemDown", items, 0, -22, 230, 40, "", 20, kInk);
    SceneObject* only = Box("OnlyItem", body, 0, 0, 240, 100);
    cell->objOnlyItem = only;
    cell->txtOnlyItem = Label("TxtOnlyItem", only, 0, 0, 230, 60, "", 22, kInk);
    cell->txtAwakeningDone = Label("TxtAwakeningDone", body, 55, -38, 140, 30, "", 18, Color{0.85f, 0.5f, 0.1f, 1});
    // Sits on the root and reaches below the cell's lower edge at -60, so that it fills the gap to
    // the next row.
    cell->objArrow = Label("Arrow", root, 0, -66, 40, 20, "▼", 16, Color{0.4f, 0.4f, 0.5f, 1})->object();
    // A clear image over the whole cell gives the button its tap area, so picture and texts need
    // no handling of their own.
    Image* tap = Panel("Tap", root, 0, 0, 260, 120, Color::clear(), true);
    cell->btnComponent = tap->object()->AddComponent<ButtonComponent>();
    // The cover lies over the button: locked steps take no taps.
    cell->imgGrayOut = Panel("GrayOut", root, 0, 0, 260, 120, CardAwakeningDataView::COLOR_UNACTIVE, true);
    return root;
}

// Builds the panel with the grid on the left and the preview of the next step on the right. The
// two reward boxes share one place, and InitSelect shows one at a time.
SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("CardAwakeningPanel", parent);
    auto* ctrl = root->AddComponent<CardAwakeningPanelController>();
    CardPanels::Chrome chrome = CardPanels::Decorate(root);
    ctrl->btnBack = chrome.back;
    ctrl->txtHeaderTitle = chrome.title;
    ctrl->txtHeaderSubTitle = chrome.subtitle;
    ctrl->txtCardName = Label("TxtCardName", root, -300, 268, 560, 36, "", 24, kInk);
    Label("LblEvolve", root, -435, 232, 260, 30, "開花", 22, Color{0.85f, 0.4f, 0.55f, 1});
    Label("LblOverlimit", root, -165, 232, 260, 30, "昇華", 22, Color{0.35f, 0.45f, 0.8f, 1});
    // The column centres depend on this position: cells are placed at -135 and 135 from it, so
    // they stand at -435 and -165 under the two track labels. Move the three together.
    ctrl->parent = Box("Parent", root, -300, 150, 540, 120);
    // Right: what the selected track's next step brings.
    Panel("RewardFrame", root, 290, 20, 540, 460, Color{0.9f, 0.88f, 0.94f, 1});
    SceneObject* evolve = Box("EvolveReward", root, 290, 20, 540, 460);
    ctrl->objEvolveReward = evolve;
    Label("LblEvolveReward", evolve, 0, 200, 500, 36, "次の開花で獲得できるもの", 22, kInk);
    ctrl->evolveCardDataView = Nested<CardDataView>(CardDataView::kPrefabPath, evolve, 0, 100);
    ctrl->txtRewardInfo = Label("TxtRewardInfo", evolve, 0, -90, 500, 220, "", 19, kInk, TextAnchor::UpperCenter);
    SceneObject* overlimit = Box("OverlimitReward", root, 290, 20, 540, 460);
    ctrl->objOverlimitReward = overlimit;
    Label("LblOverlimitReward", overlimit, 0, 200, 500, 36, "次の昇華で獲得できるもの", 22, kInk);
    ctrl->overlimitCardDataView = Nested<CardDataView>(CardDataView::kPrefabPath, overlimit, -180, 100);
    ctrl->cardLvDataView = Nested<CardParameterDataView>(CardParameterDataView::kPrefabPath, overlimit, 80, 120);
    Label("LblLv", overlimit, 80, 160, 300, 30, "LV上限", 18, kInk);
    Label("LblActive", overlimit, -150, 10, 200, 30, "アクティブスキル", 18, kInk, TextAnchor::MiddleLeft);
    ctrl->cardActiveSkillDataView =
        Nested<CardParameterDataView>(CardParameterDataView::kPrefabPath, overlimit, 120, 10);
    ctrl->txtActiveSkillDescript =
        Label("TxtActiveSkillDescript", overlimit, 0, -40, 500, 50, "", 17, kInk, TextAnchor::UpperLeft);
    Label("LblPassive", overlimit, -150, -100, 200, 30, "パッシブスキル", 18, kInk, TextAnchor::MiddleLeft);
    ctrl->cardPassiveSkillDataView =
        Nested<CardParameterDataView>(CardParameterDataView::kPrefabPath, overlimit, 120, -100);
    ctrl->txtPassiveSkillDescript =
        Label("TxtPassiveSkillDescript", overlimit, 0, -150, 500, 50, "", 17, kInk, TextAnchor::UpperLeft);
    ctrl->btnExec = FlatButton("BtnExec", root, 290, -290, 260, 66, "覚醒する", kExec, 26);
    return root;
}

// Builds the confirm modal. The curtain is made first so that it lies behind the window.
SceneObject* BuildConfirm(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("CardAwakeningConfirmModal", parent);
    ModalCanvas(root);
    // Anchors at opposite corners with no extra size make the root fill its parent at whatever
    // size that has.
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    auto* ctrl = root->AddComponent<CardAwakeningConfirmModalController>();
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    // The curtain is a background and not a visible button, so it must neither shrink when pressed
    // nor turn grey when disabled.
    curtain->button.Get()->isAutoTweenScale = false;
    curtain->greyWhenDisabled = false;
    // The plate takes taps itself, as the cell's cover does, so one that misses the buttons does
    // not fall through to the curtain.
    SceneObject* w = Panel("Window", root, 0, 0, 900, 660, kPaper, true)->object();
    Panel("TitleBar", w, 0, 294, 900, 72, Color{0.3f, 0.27f, 0.4f, 1});
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 294, 860, 72, "", 30, Color::white());
    ctrl->txtTitle = title;
    SceneObject* messageHolder = Box("MessageHolder", w, 0, 222, 860, 50);
    auto* message = messageHolder->AddComponent<TextModalLabel>();
    message->text = Label("Message", messageHolder, 0, 0, 860, 50, "", 22, kInk);
    ctrl->txtMessage = message;
    ctrl->beforeCardDataView = Nested<CardDataView>(CardDataView::kPrefabPath, w, -120, 110);
    ctrl->objArrow = Label("Arrow", w, 0, 110, 60, 60, "▶", 40, kAccent)->object();
    ctrl->afterCardDataView = Nested<CardDataView>(CardDataView::kPrefabPath, w, 120, 110);
    Label("LblItems", w, 0, 22, 860, 30, "必要アイテム", 20, kInk);
    ctrl->itemParent = Box("ItemParent", w, 0, -56, 860, 120);
    Label("LblNowCoin", w, -200, -140, 200, 34, "所持コイン", 20, kInk, TextAnchor::MiddleLeft);
    ctrl->txtNowCoin = Label("TxtNowCoin", w, 60, -140, 220, 34, "", 22, kInk, TextAnchor::MiddleRight);
    Label("LblConsumedCoin", w, -200, -180, 200, 34, "覚醒後コイン", 20, kInk, TextAnchor::MiddleLeft);
    Panel("CoinPlate", w, 60, -180, 230, 34, kCoinPlate);
    ctrl->txtConsumedCoin =
        Label("TxtConsumedCoin", w, 60, -180, 220, 34, "", 22, Color::white(), TextAnchor::MiddleRight);
    ctrl->txtAlertMessage =
        Label("TxtAlertMessage", w, 0, -222, 860, 32, "", 20, ColorOf(DEFINE_APP::COLOR::decreaseColor));
    PressModalButton* cancel =
        PressModalButton::Build("BtnCancel", w, -150, -284, 240, 62, "キャンセル", Color{0.45f, 0.45f, 0.52f, 1});
    // Built without a caption; the DONE entry made with the option carries the name of the track.
    PressModalButton* exec = PressModalButton::Build("BtnAwaken", w, 150, -284, 240, 62, "", kExec);
    // The same button is also entered under DONE below, so ViewActionPrep can disable exactly the
    // one that would run the awakening.
    ctrl->btnExec = exec->button;
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    // CANCEL and DONE are the keys that the option uses in its action table; a button under
    // another key would not match its action.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {exec};
    return root;
}

}  // namespace

// The card view goes first because BuildCell nests it by its path.
void CardAwakeningDataView::RegisterTemplate(TemplateRegistry& templates) {
    CardDataView::RegisterTemplate(templates);
    RegisterOnce(templates, kPrefabPath, BuildCell);
}

// Registers everything the panel and its modal instantiate, so callers need only this one call.
// The spend rows are included because the modal creates them while it is being prepared.
void CardAwakeningPanelController::RegisterTemplate(TemplateRegistry& templates) {
    CardAwakeningDataView::RegisterTemplate(templates);
    CardParameterDataView::RegisterTemplate(templates);
    ItemCostTemplates::Register(templates);
    RegisterOnce(templates, CardAwakeningConfirmModalDisplayOption::kPrefabPath, BuildConfirm);
    // Static, so the characters behind path.c_str() stay valid for the rest of the program, even
    // if the registry keeps the pointer.
    static const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CARD_AWAKENING);
    RegisterOnce(templates, path.c_str(), BuildPanel);
}
