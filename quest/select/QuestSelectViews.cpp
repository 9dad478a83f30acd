/*
 * Draws the quest map's pins, the quest rows, the detail pane with its objectives, and the modal
 * listing the items a quest can yield. The Build functions near the end create the object trees
 * and fill the views' handles; the Init, SetData and SetDisplay methods then write master data and
 * the player's records into them. A handle may be empty, so nearly every use checks it first.
 * Delayed callbacks and taps hold a Handle to their view instead of a pointer, because the view
 * may be destroyed before they run. Costs, clear states and time texts come from QuestSelectRules.
 */
#include "quest/select/QuestSelectViews.h"

#include <algorithm>
#include <cmath>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineAppSound.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/ModalWidgets.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserHoldings.h"
#include "model/user/UserProgressData.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/GameImageView.h"
#include "quest/select/QuestSelectRules.h"
#include "quest/select/QuestMapArt.h"
#include "quest/select/QuestSelectKit.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemIconTemplate.h"
#include "ui/item/ItemInfoView.h"

using namespace CardViewKit;
using namespace QuestSelectKit;
namespace Q = DEFINE_APP::QUEST;

// ---- objectives ----

std::string QuestMissionInfoDataView::MissionText(Q::QUEST_MISSION_TYPE type, const MstQuestData& quest) {
    // Only the reward objective needs the quest, for its required box count; with a count of 3 the
    // second line begins "3個以上". An unknown type gives an empty text.
    switch (type) {
        case Q::QUEST_MISSION_TYPE::CLEAR: return "探索をクリア";
        case Q::QUEST_MISSION_TYPE::ALIVE: return "全員生存して探索をクリア";
        case Q::QUEST_MISSION_TYPE::REWARD:
            return Format("トレジャーBOXを\n{0}個以上獲得してクリア", quest.mission_reward_count);
        default: return {};
    }
}

// A null quest leaves the line exactly as it was, including whether it is visible.
void QuestMissionInfoDataView::Init(Q::QUEST_MISSION_TYPE type, const MstQuestData* quest) {
    if (quest != nullptr) SetData(type, *quest);
}

// Fills one objective line from the quest and the player's record. The line is hidden as a whole
// when the objective has no reward group, that is when the group id is below 1.
void QuestMissionInfoDataView::SetData(Q::QUEST_MISSION_TYPE type, const MstQuestData& quest) {
    if (object() == nullptr) return;
    const int32_t groupId = quest.GetMissionItemGroupId(type);
    bool cleared = false;
    const auto& records = UserDataPack::instance().quest();
    // A quest without a record, or with an empty one, counts as not cleared, so neither mark
    // shows.
    if (auto it = records.find(quest.quest_id); it != records.end() && it->second)
        cleared = it->second->IsQuestMissionClear(type);
    // The reward's picture, when the group is in the master; the row shows
    // without it otherwise.
    if (ItemInfoView* item = itemInfoView.Get()) {
        // Stays false until Init has returned, so a group that throws halfway ends with its icon
        // hidden and not half filled.
        bool shown = false;
        try {
            if (groupId >= 1 && ItemGroupTables::instance().itemGroup()->Find(groupId) != nullptr) {
                item->Init(groupId, false);
                shown = true;
            }
        } catch (const std::exception& e) {
            AppDebug::LogDropped("the mission's reward cannot be read", e, AppDebug::LogType::Develop);
        }
        item->object()->SetActive(shown);
    }
    object()->SetActive(groupId >= 1);
    CardViewKit::SetActive(objClear, cleared);
    CardViewKit::SetActive(imgGetIcon, cleared);
    SetText(txtMission, MissionText(type, quest));
}

// ---- the pin ----

void QuestSpot::SetLandmarkInfo(int32_t spotId, int32_t freeCount, std::function<void(QuestSpot*)> onTap) {
    // The lookup comes before any change: an unknown spot is logged and the pin keeps its former
    // data, look and tap handler.
    const std::shared_ptr<MstQuestSpotData>* spot = MasterTables::instance().quest().questSpot()->Find(spotId);
    if (spot == nullptr || !*spot) {
        AppDebug::LogError("quest spot " + std::to_string(spotId) + " is not in the master",
                           AppDebug::LogType::Develop);
        return;
    }
    mstQuestSpotData = *spot;
    ExtraSpotFreeCount = freeCount;
    const auto type = static_cast<Q::SPOT_TYPE>(mstQuestSpotData->spot_type);
    LoadPicture(imageView, mstQuestSpotData->image_path);
    // A sprite the atlas lacks leaves the one shown before.
    auto wear = [type](SpriteAtlasUV* uv, const std::map<Q::SPOT_TYPE, std::string>& table) {
        auto it = table.find(type);
        // A spot type without an entry in the table is treated the same way. The size is set after
        // the name, since it depends on the sprite now chosen.
        if (uv == nullptr || it == table.end() || !uv->GetSprite(it->second)) return;
        uv->setSpriteName(it->second);
        uv->SetNativeSize();
    };
    wear(sprFrame.Get(), Q::QUEST_SPOT_FRAME());
    wear(sprPlate.Get(), Q::QUEST_SPOT_NAME_PLATE());
    // The picture sits 13 units lower in an event pin than in the other types, to suit the event
    // frame.
    if (GameImageView* v = imageView.Get())
        v->object()->rect()->SetAnchoredPosition(type == Q::SPOT_TYPE::EVENT ? Vector2{0, -34} : Vector2{0, -21});
    CardViewKit::SetActive(objCampaign, !QuestSelectRules::OpenCampaigns(spotId, Now()).empty());
    const auto status = QuestSelectRules::SpotClearStatus(spotId);
    // The status has one value, so at most one of the two badges shows, and they can share the
    // same place on the pin.
    CardViewKit::SetActive(objClear, status == Q::QUEST_SPOT_CLEAR_STATUS::CLEAR);
    CardViewKit::SetActive(objComplete, status == Q::QUEST_SPOT_CLEAR_STATUS::COMPLETE);
    // The label is hidden at 0 free plays; its text is still written, but nobody sees it.
    if (CanvasGroup* g = freeCountGroup.Get()) g->object()->SetActive(ExtraSpotFreeCount > 0);
    SetText(txtFreeCont, Format("あと{0}回", ExtraSpotFreeCount));
    // The short name is optional in the master; the full name stands in when it is empty.
    SetText(txtName, mstQuestSpotData->name_short.empty() ? mstQuestSpotData->name : mstQuestSpotData->name_short);
    Handle<QuestSpot> self(this);
    // The handler receives the pin itself, so the owner can read mstQuestSpotData from it. An
    // empty onTap makes the tap do nothing.
    if (ButtonComponent* b = btnLandmark.Get())
        b->BtnInit([self, onTap] {
            if (QuestSpot* s = self.Get(); s != nullptr && onTap) onTap(s);
        });
}

// Switches the inner root only. The object carrying this component stays active, and the pin can
// be shown again through the same call.
void QuestSpot::SetActive(bool active) {
    if (SceneObject* root = objRoot.Get()) root->SetActive(active);
}

// The parts that fade in together after the pin has opened. Entries can be null, so callers must
// check each one.
std::array<CanvasGroup*, 4> QuestSpot::LabelGroups() const {
    return {nameGroup.Get(), freeCountGroup.Get(), imgCampaign.Get(), spotPlateGroup.Get()};
}

// Plays the opening of a new spot. The pin grows and fades in from 0.7 to 0.9 s, the highlight
// fades out from 0.9 to 1.5 s, the labels fade in from 1.5 to 2.0 s, and onEnd runs at 2.2 s.
void QuestSpot::EffectStart(std::function<void()> onEnd) {
    SetActive(true);
    CanvasGroup* pin = pinGroup.Get();
    // The pin is made transparent at once, not in the callback at time 0, so it cannot flash at
    // full strength if a frame is drawn before the sequence starts.
    if (pin != nullptr) pin->SetAlpha(0);
    Handle<QuestSpot> self(this);
    // A run still going would drive the same groups as the new one, so it is stopped first.
    if (effect_) effect_->Kill();
    SequencePtr seq = Tweens::CreateSequence();
    effect_ = seq;
    seq->InsertCallback(0, [self] {
        QuestSpot* s = self.Get();
        if (s == nullptr) return;
        FrameServices::Get().audio->PlaySeName("se_main_0017");
        if (CanvasGroup* h = s->imgHilight.Get()) {
            h->SetAlpha(0);
            h->object()->transform()->SetLocalScale({1, 1, 1});
        }
        CardViewKit::SetActive(s->openEffectGroup, true);
        // Every label is cleared here because the last step fades them up to 1; without this they
        // would be visible before the pin is.
        for (CanvasGroup* g : s->LabelGroups())
            if (g != nullptr) g->SetAlpha(0);
        // Only x and y shrink to 0. The pin is still transparent as well, so the step at 0.7 s
        // raises both scale and alpha.
        if (CanvasGroup* p = s->pinGroup.Get()) p->object()->transform()->SetLocalScale({0, 0, 1});
    });
    seq->InsertCallback(0.7f, [self] {
        QuestSpot* s = self.Get();
        if (s == nullptr) return;
        if (CanvasGroup* p = s->pinGroup.Get()) {
            Tweens::DoScale(p->object()->transform(), 1, 0.2f);
            Tweens::DoFade(p, 1, 0.2f);
        }
        if (CanvasGroup* h = s->imgHilight.Get()) Tweens::DoFade(h, 1, 0.2f);
    });
    seq->InsertCallback(0.9f, [self] {
        if (QuestSpot* s = self.Get())
            if (CanvasGroup* h = s->imgHilight.Get()) Tweens::DoFade(h, 0, 0.6f);
    });
    seq->InsertCallback(1.5f, [self] {
        if (QuestSpot* s = self.Get())
            for (CanvasGroup* g : s->LabelGroups())
                if (g != nullptr) Tweens::DoFade(g, 1, 0.5f);
    });
    // onEnd runs even if the pin is gone by now, so a caller waiting for the end of the effect is
    // not left hanging.
    seq->InsertCallback(2.2f, [self, onEnd] {
        if (QuestSpot* s = self.Get()) CardViewKit::SetActive(s->openEffectGroup, false);
        if (onEnd) onEnd();
    });
}

// ---- the row ----

std::string QuestSelectDataView::ExtraTimeText(TimeSpan left) { return QuestSelectRules::LimitTimeText(left); }

// Prepares the row for a quest, wiping what an earlier quest left in it. SetParam must run before
// SetDisplay, which only reads the fields SetParam computes.
void QuestSelectDataView::InitializeDataView(std::shared_ptr<MstQuestData> quest, DateTime base,
                                             std::optional<DateTime> extraCloseTime, bool newOpen,
                                             std::function<void(QuestSelectDataView*)> onTap) {
    mstQuestData = std::move(quest);
    baseTime = base;
    extraQuestCloseTime = extraCloseTime;
    isNewOpen = newOpen;
    campaignList.clear();
    campaignIndex = 0;
    isDisplayCampaign = false;
    // A pending campaign change from the former quest would otherwise fire later and start a
    // second chain beside the new one.
    if (rotation_) rotation_->Kill();
    // A newly opened quest starts hidden and is made visible by EffectStart; the other rows show
    // at once.
    if (CanvasGroup* root = objRoot.Get()) root->object()->SetActive(!isNewOpen);
    CardViewKit::SetActive(openEffectGroup, false);
    // These three texts are cleared here because SetDisplay writes them only when a campaign or a
    // closing time applies.
    SetText(txtCampaignName, "");
    SetText(txtCampaignLimitTime, "");
    SetText(txtExtraQuestLimitTime, "");
    // Without a quest the row stops here, with its campaign and time texts blank and its button
    // not bound again.
    if (!mstQuestData) return;
    SetParam();
    SetDisplay();
    OnSelect(false);
    Handle<QuestSelectDataView> self(this);
    if (ButtonComponent* b = btnSelect.Get())
        b->BtnInit([self, onTap] {
            if (QuestSelectDataView* r = self.Get(); r != nullptr && onTap) onTap(r);
        });
}

// Works out everything the row shows from the quest, the player's record and the open campaigns,
// and colours the marker and the status plate on the way. It expects mstQuestData to be set.
void QuestSelectDataView::SetParam() {
    const MstQuestData& q = *mstQuestData;
    const std::shared_ptr<MstQuestSpotData>* spot = MasterTables::instance().quest().questSpot()->Find(q.spot_id);
    // A spot missing from the master is drawn as a main one. Types or statuses without a colour in
    // their table keep the colour already on the image.
    const auto type = spot && *spot ? static_cast<Q::SPOT_TYPE>((*spot)->spot_type) : Q::SPOT_TYPE::MAIN;
    if (Image* marker = imgSelectMarker.Get())
        if (auto it = Q::SELECT_MARKER_COLOR().find(type); it != Q::SELECT_MARKER_COLOR().end())
            marker->SetColor(ColorOf(it->second));
    questClearStatus = QuestSelectRules::QuestClearStatus(q.quest_id);
    if (Image* img = imgClearStatus.Get())
        if (auto it = Q::QUEST_CLEAR_COLOR().find(questClearStatus); it != Q::QUEST_CLEAR_COLOR().end())
            img->SetColor(ColorOf(it->second));
    // The index itself becomes the objective's type, so the order of the line slots must follow
    // the values of QUEST_MISSION_TYPE.
    for (size_t i = 0; i < missionInfoDataViews.size(); ++i)
        if (QuestMissionInfoDataView* m = missionInfoDataViews[i].Get())
            m->SetData(static_cast<Q::QUEST_MISSION_TYPE>(i), q);
    isExtraQuest = IsExtraEventQuest(q.quest_id);
    // With no closing time from the caller the time left is zero. For a close at 18:00 and a base
    // time of 15:30 it is two and a half hours.
    extraQuestLimitTime = extraQuestCloseTime ? *extraQuestCloseTime - baseTime : TimeSpan();
    campaignList = QuestSelectRules::OpenCampaigns(q.spot_id, Now());
    // The cost depends on the campaign list, so the list has to be read first. A base of 15 under
    // a halving campaign of factor 0.5 costs 7, as the result is rounded down.
    consumeStamina = QuestSelectRules::QuestCost(q.stamina, campaignList);
    if (!campaignList.empty()) {
        isDisplayCampaign = true;
        campaignLimitTime = campaignList.front()->closeData() - baseTime;
        ShowNextCampaign();
    }
}

// Shows one campaign name and books the next change. With three campaigns the index runs 0, 1, 2,
// 0; with a single one the same name is written again each time.
void QuestSelectDataView::ShowNextCampaign() {
    if (!isDisplayCampaign || campaignList.empty()) return;
    // Keeps the index inside the list before it is used as a subscript.
    if (campaignIndex >= static_cast<int32_t>(campaignList.size())) campaignIndex = 0;
    SetText(txtCampaignName, QuestSelectRules::CampaignMessage(*campaignList[static_cast<size_t>(campaignIndex)]));
    campaignIndex = (campaignIndex + 1) % static_cast<int32_t>(campaignList.size());
    Handle<QuestSelectDataView> self(this);
    // A call that finds the row destroyed or inactive books no further one, so the rotation then
    // rests until InitializeDataView starts it again. The handle in rotation_ is what lets a reset
    // or the row's destruction cancel the pending call.
    rotation_ = Tweens::DelayedCall(CAMPAIGN_DISPLAY_INTERVAL, [self] {
        if (QuestSelectDataView* r = self.Get(); r != nullptr && r->object()->activeInHierarchy())
            r->ShowNextCampaign();
    });
}

// Writes the fields to the screen and computes nothing, so any change to them needs another call
// to become visible.
void QuestSelectDataView::SetDisplay() {
    CardViewKit::SetActive(objNormal, !isExtraQuest);
    CardViewKit::SetActive(objExtra, isExtraQuest);
    CardViewKit::SetActive(objCampaign, isDisplayCampaign);
    CardViewKit::SetActive(objCompleteIcon, questClearStatus == Q::QUEST_CLEAR_STATUS::COMPLETE);
    SetText(txtQuestName, mstQuestData->name);
    SetText(txtStamina, std::to_string(consumeStamina));
    // Only these two statuses get a text. A complete quest shows its icon instead, and the lookup
    // with at() would throw for a status the message table lacks.
    const bool cleared =
        questClearStatus == Q::QUEST_CLEAR_STATUS::CLEAR || questClearStatus == Q::QUEST_CLEAR_STATUS::DANGER_CLEAR;
    SetText(txtClearStatus, cleared ? Q::QUEST_CLEAR_MESSAGE().at(questClearStatus) : std::string());
    if (isDisplayCampaign) SetText(txtCampaignLimitTime, QuestSelectRules::LimitTimeText(campaignLimitTime));
    if (isExtraQuest) SetText(txtExtraQuestLimitTime, ExtraTimeText(extraQuestLimitTime));
}

// The marker object is switched as a whole, so the colour SetParam gave it survives being
// deselected.
void QuestSelectDataView::OnSelect(bool selected) {
    if (Image* marker = imgSelectMarker.Get()) marker->object()->SetActive(selected);
}

void QuestSelectDataView::EffectStart(std::function<void()> onEnd) {
    CanvasGroup* root = objRoot.Get();
    if (root != nullptr) {
        // InitializeDataView left a new row inactive. It is activated and made transparent in the
        // same step, so it does not appear before the fade.
        root->object()->SetActive(true);
        root->SetAlpha(0);
    }
    Handle<QuestSelectDataView> self(this);
    if (effect_) effect_->Kill();
    SequencePtr seq = Tweens::CreateSequence();
    effect_ = seq;
    seq->InsertCallback(0, [self] {
        QuestSelectDataView* r = self.Get();
        if (r == nullptr) return;
        FrameServices::Get().audio->PlaySeName("se_main_0205");
        // An earlier run ended with the highlight at 0, so it is set back to full before the
        // effect group is shown.
        if (CanvasGroup* h = r->imgHilight.Get()) h->SetAlpha(1);
        CardViewKit::SetActive(r->openEffectGroup, true);
        if (CanvasGroup* g = r->objRoot.Get()) Tweens::DoFade(g, 1, 0.2f);
    });
    seq->InsertCallback(0.2f, [self] {
        if (QuestSelectDataView* r = self.Get())
            if (CanvasGroup* h = r->imgHilight.Get()) Tweens::DoFade(h, 0, 0.6f);
    });
    // As with the pin, onEnd is called whether or not the row still exists.
    seq->InsertCallback(1.0f, [self, onEnd] {
        if (QuestSelectDataView* r = self.Get()) CardViewKit::SetActive(r->openEffectGroup, false);
        if (onEnd) onEnd();
    });
}

// Stops both timers before the base class tears the view down, so neither goes on running for a
// row that no longer exists.
void QuestSelectDataView::OnDestroyed() {
    if (rotation_) rotation_->Kill();
    if (effect_) effect_->Kill();
    BaseDataView::OnDestroyed();
}

// ---- the detail pane ----

bool QuestStageDetailDataView::HasSkip(int32_t questId) {
    // Tells whether the quest offers skipping in general; whether the player may use it now is
    // decided by CanSkip.
    return MasterTables::instance().quest().questSkip()->ContainsKey(questId);
}

// Skipping takes a record of the quest, all its objectives cleared and at least one skip ticket in
// hand.
bool QuestStageDetailDataView::CanSkip(int32_t questId) {
    const auto& records = UserDataPack::instance().quest();
    auto it = records.find(questId);
    if (it == records.end() || !it->second) return false;
    bool allClear = false;
    // A record whose objectives cannot be read is logged and leaves allClear false, so the button
    // is disabled and the pane still opens.
    try {
        allClear = it->second->IsAllQuestMissionClear();
    } catch (const std::out_of_range& e) {
        AppDebug::LogDropped("the objectives of quest " + std::to_string(questId) + " could not be read", e,
                             AppDebug::LogType::Develop);
    }
    return allClear && HeldOfCategory(DEFINE_APP::ITEM_CONSUME_CATEGORY::QUEST_SKIP_TICKET) > 0;
}

// True when at least one zone of the quest has a box marked as visible, the condition for the item
// list to have boxes to show. A quest without map rows gives false.
bool QuestStageDetailDataView::ShowsAnyBox(int32_t questId) {
    const auto* zones = MasterTables::instance().quest().questMap()->Find(questId);
    if (zones == nullptr) return false;
    return std::any_of(zones->begin(), zones->end(),
                       [](const auto& z) { return z && (z->is_wood_view || z->is_silver_view || z->is_gold_view); });
}

// Binds the buttons once for the pane's life. The item list button reads selectQuestId when
// tapped, so choosing another quest needs no new binding.
void QuestStageDetailDataView::Init(std::function<void()> onStart, std::function<void()> onSkip) {
    if (ButtonComponent* b = btnQuestStart.Get()) b->BtnInit(std::move(onStart));
    if (ButtonComponent* b = btnQuestSkip.Get()) b->BtnInit(std::move(onSkip));
    Handle<QuestStageDetailDataView> self(this);
    if (ButtonComponent* b = btnAppearItemList.Get())
        b->BtnInit([self] {
            if (QuestStageDetailDataView* d = self.Get()) d->OnAppearItemList();
        });
}

// Shows the chosen quest. The free count and the stamina cost are passed in, so the caller has to
// supply the cost with campaigns already applied.
void QuestStageDetailDataView::SetDisplay(const MstQuestData& q, int32_t freeCount, int32_t consumeStamina) {
    selectQuestId = q.quest_id;
    MasterTables::Quest& quests = MasterTables::instance().quest();
    if (ButtonComponent* skip = btnQuestSkip.Get()) {
        // Two separate states: the button is absent when the quest has no skip entry, and present
        // but disabled when the player does not meet the conditions.
        skip->object()->SetActive(HasSkip(q.quest_id));
        EnableButton(skip, CanSkip(q.quest_id));
    }
    EnableButton(btnQuestStart.Get(), true);
    EnableButton(btnAppearItemList.Get(), ShowsAnyBox(q.quest_id));
    std::string attr;
    // The attribute comes from the boss's entry under key 1. If the boss or that entry is missing,
    // the text stays empty and the whole label goes blank, not just its value.
    if (const auto* boss = MasterTables::instance().questEnemy()->Find(q.boss_enemy_id))
        if (const auto* state1 = boss->Find(1); state1 && *state1) attr = AttributeName((*state1)->attr);
    SetText(sprBossAttribute, attr.empty() ? std::string() : "ボス属性：" + attr);
    if (q.treasure_drop_rate < 1) {
        CardViewKit::SetActive(objUnGet, false);
        SetText(txtItemName, "コレクションはありません");
    } else if (const auto* treasure = quests.questTreasure()->Find(q.treasure_id); treasure && *treasure) {
        LoadPicture(itemImageView, (*treasure)->image_path);
        // The mark for a collection piece not yet obtained shows while the player's treasures lack
        // this id.
        CardViewKit::SetActive(objUnGet, !UserDataPack::instance().questTreasure().count(q.treasure_id));
        SetText(txtItemName, (*treasure)->name);
    }
    const bool hasTreasure = q.treasure_drop_rate > 0;
    // Without a treasure the picture, its background and the title disappear, but txtItemName
    // stays because it carries the message that there is none.
    if (GameImageView* v = itemImageView.Get()) v->object()->SetActive(hasTreasure);
    CardViewKit::SetActive(objCollectionBg, hasTreasure);
    if (Text* t = txtCollectionTitle.Get()) t->object()->SetActive(hasTreasure);
    // Here too the slot index stands for the objective type, as in the row.
    for (size_t i = 0; i < questMissionInfoDataViews.size(); ++i)
        if (QuestMissionInfoDataView* m = questMissionInfoDataViews[i].Get())
            m->SetData(static_cast<Q::QUEST_MISSION_TYPE>(i), q);
    const std::shared_ptr<MstQuestSpotData>* spot = quests.questSpot()->Find(q.spot_id);
    const auto type = spot && *spot ? static_cast<Q::SPOT_TYPE>((*spot)->spot_type) : Q::SPOT_TYPE::MAIN;
    if (auto it = Q::QUEST_SELECT_FILTER_COLOR().find(type); it != Q::QUEST_SELECT_FILTER_COLOR().end()) {
        // Both filters take the colour of the spot type. An absent image is skipped, and a type
        // the table lacks leaves both unchanged.
        for (Image* f : {imgTopFilter.Get(), imgBottomFilter.Get()}) {
            if (f == nullptr) continue;
            Color c = ColorOf(it->second);
            c.a = f->color().a;  // the filters keep their own transparency
            f->SetColor(c);
        }
    }
    if (Image* frame = imgFrame.Get())
        if (auto it = Q::QUEST_GUIDE_FRAME_COLOR().find(type); it != Q::QUEST_GUIDE_FRAME_COLOR().end())
            frame->SetColor(ColorOf(it->second));
    // The free count belongs to extra spots only; for other types the text is written but its
    // group is hidden.
    CardViewKit::SetActive(objExtraFreeCount, type == Q::SPOT_TYPE::EXTRA);
    SetText(txtChapterTitle, spot && *spot ? (*spot)->name : std::string());
    SetText(txtQuestDetail, q.description);
    // The format groups thousands, so 12345 reads "12,345", and 0 still prints "0".
    SetText(txtRecommendTotalStatus, Format("{0:#,0}", q.recommend));
    SetText(txtExtraFreeCount, Format("{0}回", freeCount));
    SetText(txtMissionTitle, "探索目標");
    SetText(txtStamina, std::to_string(consumeStamina));
}

void QuestStageDetailDataView::OnAppearItemList() {
    if (IsProcess(false, true, true)) return;
    // The option takes the quest id as it is at the tap. Without a scene manager the tap has no
    // effect.
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(QuestAppearItemListModalDisplayOption::Make(selectQuestId));
}

// ---- the appear-item modal ----

std::shared_ptr<QuestAppearItemListModalDisplayOption> QuestAppearItemListModalDisplayOption::Make(int32_t questId) {
    auto o = std::shared_ptr<QuestAppearItemListModalDisplayOption>(new QuestAppearItemListModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->questId = questId;
    return o;
}

// Rounds up without floating point: 15 items in 7 columns give 21 / 7 = 3 rows, 14 give 20 / 7 =
// 2. The check for zero or less also prevents a division by zero.
int32_t QuestAppearItemListModalController::GridRows(int32_t count, int32_t columns) {
    if (count <= 0 || columns <= 0) return 0;
    return (count + columns - 1) / columns;
}

// Turns the quest's zones into a flat list in display order: a zone title, then for each box size
// a heading followed by a section of item groups. An unknown quest gives an empty list.
std::vector<AppearItemSection> QuestAppearItemListModalController::Sections(int32_t questId) {
    std::vector<AppearItemSection> out;
    MasterTables::Quest& quests = MasterTables::instance().quest();
    const auto* zones = quests.questMap()->Find(questId);
    if (zones == nullptr) return out;
    // Appends the item groups of one reward group. A group missing from the master adds nothing,
    // and duplicates are removed later.
    auto rewardIds = [&quests](int32_t groupId, std::vector<int32_t>& into) {
        if (const auto* rows = quests.questReward()->Find(groupId))
            for (const auto& r : *rows)
                if (r) into.push_back(r->item_group_id);
    };
    const std::pair<Q::ZONE_TYPE, const char*> zoneTitles[] = {{Q::ZONE_TYPE::NORMAL, "ノーマルゾーン"},
                                                               {Q::ZONE_TYPE::DANGER, "デンジャーゾーン"}};
    for (const auto& [zoneType, title] : zoneTitles) {
        // Slots 0, 1 and 2 hold wood, silver and gold; the box names below must keep that order.
        std::array<std::vector<int32_t>, 3> lists;
        bool any = false;
        for (const auto& z : *zones) {
            if (!z || z->zone_type != zoneType) continue;
            // Set for a matching row even if none of its boxes is visible, so such a zone still
            // gets its title, with nothing under it.
            any = true;
            if (z->is_wood_view) rewardIds(z->wood_reward_group_id, lists[0]);
            if (z->is_silver_view) rewardIds(z->silver_reward_group_id, lists[1]);
            if (z->is_gold_view) rewardIds(z->gold_reward_group_id, lists[2]);
        }
        if (!any) continue;
        out.push_back({title, true, {}});
        const char* boxes[] = {"トレジャーBOX（小）", "トレジャーBOX（中）", "トレジャーBOX（大）"};
        for (size_t i = 0; i < 3; ++i) {
            // Skipping empty lists keeps a heading from standing without icons and ensures that a
            // grid section always has at least one id.
            if (lists[i].empty()) continue;
            std::vector<int32_t> distinct;
            // Several rows can give the same item group. The search keeps the first occurrence and
            // the order, so 5, 3, 5 becomes 5, 3.
            for (int32_t id : lists[i])
                if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
            out.push_back({Format("{0}から出現するアイテム", boxes[i]), false, {}});
            // The grid is a section of its own without a title. The layout tells the two kinds
            // apart by whether itemGroupIds is empty, so a heading must never carry ids.
            out.push_back({"", false, std::move(distinct)});
        }
    }
    return out;
}

// Lays the sections out from the top of the scroll content downwards and sizes the content to fit,
// before the base class goes on with the modal's appearance. Without an option or a content object
// only the base call is made.
void QuestAppearItemListModalController::ViewActionWillAppear() {
    auto option = GetOption<QuestAppearItemListModalDisplayOption>();
    SceneObject* content = parent.Get();
    if (option && content != nullptr) {
        constexpr float kCell = 80;
        constexpr int32_t kColumns = 7;
        // The running top edge of the next section. It is negative and falls, since y grows
        // upwards from the content's top.
        float y = -6;
        for (const AppearItemSection& s : Sections(option->questId)) {
            if (s.itemGroupIds.empty()) {
                // The first zone title is 40 high: starting from -6 its centre lies at -26, and
                // the next section begins at -52.
                const float h = s.isZoneTitle ? 40 : 32;
                SceneObject* title = Label("Title", content, 0, y - h / 2, 680, h, s.title, s.isZoneTitle ? 35 : 22,
                                           kInk, TextAnchor::MiddleLeft)
                                         ->object();
                // Anchoring to the top centre makes y count from the content's top edge, so the
                // titles stay in place when the height is changed at the end.
                title->rect()->SetAnchorMin({0.5f, 1});
                title->rect()->SetAnchorMax({0.5f, 1});
                y -= h + 6;
                continue;
            }
            const int32_t rows = GridRows(static_cast<int32_t>(s.itemGroupIds.size()), kColumns);
            for (size_t i = 0; i < s.itemGroupIds.size(); ++i) {
                // Columns are 92 apart, from -300 for the first to 252 for the seventh. The eighth
                // item, index 7, returns to -300 one row lower.
                const float x = -300 + static_cast<float>(i % kColumns) * (kCell + 12);
                const float cy = y - kCell / 2 - 4 - static_cast<float>(i / kColumns) * (kCell + 12);
                SceneObject* cell = Box("Cell", content, x, cy, kCell + 8, kCell + 8);
                cell->rect()->SetAnchorMin({0.5f, 1});
                cell->rect()->SetAnchorMax({0.5f, 1});
                ItemInfoView* icon = ItemIcon(cell, 0, 0, kCell);
                // A group that cannot be shown is logged and leaves an empty cell; the other icons
                // keep their places.
                try {
                    icon->Init(s.itemGroupIds[i], false);
                } catch (const std::exception& e) {
                    AppDebug::LogDropped("an item group of the appear list is not shown", e,
                                         AppDebug::LogType::Develop);
                }
            }
            // Moves past the full rows and a gap of 8: three rows take 3 * 92 + 8 = 284.
            y -= static_cast<float>(rows) * (kCell + 12) + 8;
        }
        // The distance travelled downwards is the content's height, which the ScrollRect needs to
        // know how far it may scroll.
        content->rect()->SetSizeDelta({content->rect()->sizeDelta().x, -y});
    }
    ModalController::ViewActionWillAppear();
}

// ---- templates ----

namespace {
// Declared ahead because Create, a member defined outside the unnamed namespace, calls the builder
// before its definition.
SceneObject* BuildMissionLine(SceneObject* parent);
}  // namespace

// The builder places the line at the origin, so it is moved to its position afterwards.
QuestMissionInfoDataView* QuestMissionInfoDataView::Create(SceneObject* parent, float x, float y) {
    SceneObject* o = BuildMissionLine(parent);
    o->rect()->SetAnchoredPosition({x, y});
    return o->GetComponent<QuestMissionInfoDataView>();
}

namespace {

// Builds an empty objective line for SetData to fill. The text ends at x = 149 and the reward
// begins at 154, beyond the line's own 300 wide box, so a parent must leave room on the right.
SceneObject* BuildMissionLine(SceneObject* parent) {
    SceneObject* root = Box("QuestMissionInfoDataView", parent, 0, 0, 300, 26);
    auto* view = root->AddComponent<QuestMissionInfoDataView>();
    view->txtMission = Label("TxtMission", root, 14, 0, 270, 26, "", 16, kInk, TextAnchor::MiddleLeft);
    view->objClear = Badge("ObjClear", root, -140, 0, 22, 22, "✓", Color{0.95f, 0.75f, 0.2f, 1}, 14);
    // The reward right of the text, with its got mark over it.
    ItemInfoView* item = ItemIconTemplate::Build(root, {176, 0}, 44, Color{0.85f, 0.8f, 0.65f, 1});
    view->itemInfoView = item;
    view->imgGetIcon = Badge("ImgGetIcon", item->object(), 0, -14, 44, 16, "獲得済", Color{0.85f, 0.3f, 0.3f, 1}, 11);
    return root;
}

QuestMissionInfoDataView* MissionLine(SceneObject* parent, float x, float y) {
    return QuestMissionInfoDataView::Create(parent, x, y);
}

// Builds a pin in two layers: QuestSpot sits on the outer object, everything visible below
// ObjRoot. That is why hiding ObjRoot does not deactivate the component.
SceneObject* BuildSpot(SceneObject* parent) {
    SceneObject* root = Box("QuestSpot", parent, 0, 0, 160, 150);
    auto* spot = root->AddComponent<QuestSpot>();
    SceneObject* inner = Fill("ObjRoot", root);
    spot->objRoot = inner;
    SceneObject* pin = Fill("PinGroup", inner);
    spot->pinGroup = pin->AddComponent<CanvasGroup>();
    // The atlas is made ready before any component below refers to a sprite in it.
    QuestMapArt::EnsureAtlas();
    auto atlasSprite = [](Image* image, const char* name) {
        auto* uv = image->object()->AddComponent<SpriteAtlasUV>();
        // The atlas is named before the sprite, as a sprite name means something only within its
        // atlas.
        uv->atlasPathName = QuestMapArt::kAtlasName;
        uv->setSpriteName(name);
        return uv;
    };
    Image* frame = Panel("ImgFrame", pin, 0, 10, 118, 118, Color::white(), true);
    spot->imgFrame = frame;
    // These sprites are starting values; SetLandmarkInfo replaces them according to the spot's
    // type.
    spot->sprFrame = atlasSprite(frame, "map_icon_normal");
    Panel("FrameInner", frame->object(), 0, 0, 106, 106, Color{0.1f, 0.14f, 0.22f, 1});
    spot->imageView = Picture("ImageView", frame->object(), 0, -21, 100, 64);
    spot->btnLandmark = frame->object()->AddComponent<ButtonComponent>();
    // Plate and name occupy the same area but have a CanvasGroup each. The plate is created first,
    // so the name is drawn over it.
    SceneObject* plate = Box("SpotPlateGroup", inner, 0, -66, 160, 34);
    spot->spotPlateGroup = plate->AddComponent<CanvasGroup>();
    spot->sprPlate = atlasSprite(Panel("ImgPlate", plate, 0, 0, 160, 34, Color::white()), "map_plate");
    SceneObject* name = Box("NameGroup", inner, 0, -66, 160, 34);
    spot->nameGroup = name->AddComponent<CanvasGroup>();
    spot->txtName = Label("TxtName", name, 0, 0, 150, 30, "", 20, Color::white());
    SceneObject* free = Box("FreeCountGroup", inner, 0, 70, 120, 26);
    spot->freeCountGroup = free->AddComponent<CanvasGroup>();
    Panel("Back", free, 0, 0, 120, 26, Color{0.55f, 0.3f, 0.75f, 0.95f});
    spot->txtFreeCont = Label("TxtFreeCount", free, 0, 0, 116, 24, "", 16, Color::white());
    spot->objClear = Badge("ObjClear", inner, 52, 50, 64, 26, "CLEAR", Color{0.15f, 0.45f, 0.85f, 1}, 14);
    spot->objComplete = Badge("ObjComplete", inner, 52, 50, 84, 26, "COMPLETE", Color{0.8f, 0.65f, 0.1f, 1}, 14);
    spot->objCampaign = Badge("ObjCampaign", inner, -52, 50, 64, 26, "CP", Color{0.95f, 0.3f, 0.35f, 1}, 16);
    // The badge gets a CanvasGroup too, so it can fade with the labels, while its active state
    // keeps telling whether a campaign is open.
    spot->imgCampaign = spot->objCampaign.Get()->AddComponent<CanvasGroup>();
    SceneObject* effect = Fill("OpenEffectGroup", inner);
    spot->openEffectGroup = effect;
    Image* hilight = Panel("ImgHilight", effect, 0, 10, 150, 150, Color{1, 1, 0.85f, 0.7f});
    spot->imgHilight = hilight->object()->AddComponent<CanvasGroup>();
    // The effect layer stays off until EffectStart turns it on; otherwise the highlight would
    // cover a pin at rest.
    effect->SetActive(false);
    return root;
}

// Builds a list row. The CanvasGroup on ObjRoot lets EffectStart fade the whole row, and the plate
// behind the contents takes the tap.
SceneObject* BuildRow(SceneObject* parent) {
    SceneObject* root = Box("QuestSelectDataView", parent, 0, 0, 540, 120);
    auto* row = root->AddComponent<QuestSelectDataView>();
    SceneObject* inner = Fill("ObjRoot", root);
    row->objRoot = inner->AddComponent<CanvasGroup>();
    Image* plate = Panel("Plate", inner, 0, 0, 530, 112, kPaper, true);
    row->btnSelect = plate->object()->AddComponent<ButtonComponent>();
    // The two strips share one place; SetDisplay activates the one that fits the quest.
    row->objNormal = Panel("ObjNormal", inner, -262, 0, 6, 112, Color{0.2f, 0.55f, 0.6f, 1})->object();
    row->objExtra = Panel("ObjExtra", inner, -262, 0, 6, 112, Color{0.6f, 0.35f, 0.85f, 1})->object();
    row->imgSelectMarker = Panel("ImgSelectMarker", inner, 0, 50, 530, 8, Color{0.57f, 0.96f, 1, 1});
    row->txtQuestName = Label("TxtQuestName", inner, -60, 34, 380, 32, "", 24, kInk, TextAnchor::MiddleLeft);
    Image* status = Panel("ImgClearStatus", inner, 185, 34, 150, 28, Color{0.3f, 0.3f, 0.3f, 1});
    row->imgClearStatus = status;
    row->txtClearStatus = Label("TxtClearStatus", status->object(), 0, 0, 146, 26, "", 15, Color::white());
    Label("StaminaCaption", inner, 150, -4, 90, 26, "スタミナ", 16, kInk);
    row->txtStamina = Label("TxtStamina", inner, 215, -4, 60, 30, "", 24, kInk);
    // The campaign group is stored first because the background and both texts become its children
    // and so vanish with it.
    row->objCampaign = Box("ObjCampaign", inner, -80, -4, 340, 30);
    Panel("Back", row->objCampaign.Get(), 0, 0, 340, 30, Color{0.95f, 0.3f, 0.35f, 0.9f});
    row->txtCampaignName = Label("TxtCampaignName", row->objCampaign.Get(), -40, 0, 240, 28, "", 16, Color::white(),
                                 TextAnchor::MiddleLeft);
    row->txtCampaignLimitTime = Label("TxtCampaignLimitTime", row->objCampaign.Get(), 120, 0, 100, 28, "", 16,
                                      Color::white(), TextAnchor::MiddleRight);
    row->txtExtraQuestLimitTime = Label("TxtExtraQuestLimitTime", inner, 225, -38, 80, 26, "", 16,
                                        Color{0.55f, 0.3f, 0.75f, 1}, TextAnchor::MiddleRight);
    // The icon overlaps the status plate at the right. They do not clash, as the status text is
    // empty for a complete quest.
    row->objCompleteIcon =
        Badge("ObjCompleteIcon", inner, 220, 34, 90, 26, "COMPLETE", Color{0.8f, 0.65f, 0.1f, 1}, 14);
    // Three objectives side by side, each with its reward at its right end
    // (a third smaller), so no reward covers the next objective's text.
    for (size_t i = 0; i < 3; ++i) {
        // The centres fall at -190, -40 and 110. At 150 wide the lines cover -265 to 185 without
        // overlapping.
        QuestMissionInfoDataView* v = MissionLine(inner, -190 + static_cast<float>(i) * 150, -38);
        v->object()->rect()->SetSizeDelta({150, 36});
        if (Text* t = v->txtMission.Get()) {
            t->SetFontSize(9);  // an eleven-character line beside the reward
            t->object()->rect()->SetSizeDelta({100, 36});
            // The text now spans -56 to 44, between the check mark on the left and the reduced
            // reward, which begins near 46.
            t->object()->rect()->SetAnchoredPosition({-6, 0});
        }
        if (SceneObject* mark = v->objClear.Get()) mark->rect()->SetAnchoredPosition({-66, 0});
        // The parts are looked up by the names the icon template gives them, so a renamed part
        // would keep its place and size outside the line. The got mark is a child of the item view
        // and moves with it.
        for (SceneObject* part : {v->object()->Find("IconFrame"), v->object()->Find("ItemInfoView")})
            if (part != nullptr) {
                part->rect()->SetAnchoredPosition({59, 0});
                part->transform()->SetLocalScale({0.6f, 0.6f, 1});
            }
        // The slot decides which objective the line shows, because SetParam turns the index into
        // the type.
        row->missionInfoDataViews[i] = v;
    }
    SceneObject* effect = Fill("OpenEffectGroup", inner);
    row->openEffectGroup = effect;
    row->imgHilight =
        Panel("ImgHilight", effect, 0, 0, 530, 112, Color{1, 1, 0.85f, 0.8f})->object()->AddComponent<CanvasGroup>();
    effect->SetActive(false);
    return root;
}

// Builds the modal with an empty scroll area; its sections are added when it is about to appear.
SceneObject* BuildAppearModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("QuestAppearItemListModal", parent);
    auto* ctrl = root->AddComponent<QuestAppearItemListModalController>();
    SceneObject* panel = DrawnModal::Fill(*ctrl, root, false);
    if (ModalLabel* t = ctrl->txtTitle.Get()) t->SetText("出現アイテム");
    // The sections scroll inside the window, above its close button.
    SceneObject* area = Box("ScrollView", panel, 0, 10, 740, 270);
    // Clips the content to the area, so a long list does not run over the title or the close
    // button.
    area->AddComponent<RectMask2D>();
    // A fully transparent image that still receives touches, so a drag that starts between the
    // icons scrolls too.
    Image* hit = area->AddComponent<Image>();
    hit->SetColor(Color{0, 0, 0, 0});
    hit->SetRaycastTarget(true);
    SceneObject* content = Box("Content", area, 0, 0, 740, 10);
    // With anchor and pivot both at the top edge, the content grows downwards when its height is
    // set and the list opens at its start.
    content->rect()->SetAnchorMin({0.5f, 1});
    content->rect()->SetAnchorMax({0.5f, 1});
    content->rect()->SetPivot({0.5f, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    auto* scroll = area->AddComponent<ScrollRect>();
    scroll->content = content->rect();
    scroll->horizontal = false;
    // This is the object ViewActionWillAppear fills; without it the modal would open empty.
    ctrl->parent = content;
    return root;
}

}  // namespace

namespace QuestSelectTemplates {

// Registers the builders under the path constants of their classes. The objective lines inside a
// row do not go through the registry, since BuildRow creates them directly.
void Register(TemplateRegistry& templates) {
    RegisterOnce(templates, QuestMissionInfoDataView::kPrefabPath, BuildMissionLine);
    RegisterOnce(templates, QuestSpot::kPrefabPath, BuildSpot);
    RegisterOnce(templates, QuestSelectDataView::kPrefabPath, BuildRow);
    RegisterOnce(templates, QuestAppearItemListModalDisplayOption::kPrefabPath, BuildAppearModal);
}

}  // namespace QuestSelectTemplates
