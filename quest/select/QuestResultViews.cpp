/*
 * Fills and animates the parts of a quest result: the title, the experience of the player and the
 * cards, the objectives and the treasure boxes. Init reads the reply through ResultOf and builds
 * the rows; OnStartAnim then plays them and reports the end through the callback it was given, at
 * once when a list is empty or the experience is absent. OnSkipAnim drops that callback and forces
 * the final state, so whoever skips a view must move on by itself. Callbacks kept by tweens and
 * meters hold handles and test them again when they run, since a view can be gone by then. The row
 * prefabs must be registered through Register before an Init loads them.
 */
#include "quest/select/QuestResultViews.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/tree/ScalarText.h"
#include "base/util/AppRandom.h"
#include "battle/sim/BattleDeck.h"
#include "battle/sim/BattleDeckSlotInfo.h"
#include "cards/CardDataView.h"
#include "cards/CardExpMeterDataView.h"
#include "cards/CardViewKit.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "quest/run/QuestContext.h"
#include "shell/param/UserExpMeterDataView.h"
#include "ui/item/ItemInfoView.h"

using namespace CardViewKit;
namespace Q = DEFINE_APP::QUEST;

namespace {

// Silent when no audio service is set, so the views also run without sound.
void PlaySe(const char* cue) {
    if (IAppAudio* audio = FrameServices::Get().audio) audio->PlaySeName(cue);
}

void SetScale(SceneObject* o, float s) {
    if (o != nullptr) o->transform()->SetLocalScale({s, s, 1});
}

void SetScale(Component* c, float s) {
    if (c != nullptr) SetScale(c->object(), s);
}

// An id that the master table does not hold counts as nocta too. Both callers use this to hold
// back a voice, so an unknown card stays silent.
bool IsNoctaCard(int32_t cardId) {
    const auto* card = MasterTables::instance().card()->Find(cardId);
    return card == nullptr || !*card || (*card)->isNocta();
}

}  // namespace

// ---- base ----

AppDataPtr QuestResultViewBase::ResultOf(const AppDataPtr& reply) {
    // A null return stands for every unusable reply: no map, no "result" or a "result" that is no
    // map. Callers therefore need just one null test before they read keys.
    if (!reply || !reply->isMap()) return nullptr;
    // The whole reply, or its "action" block alone.
    AppDataPtr action = reply->ContainsKey("action") ? reply->Item("action") : reply;
    if (!action || !action->isMap() || !action->ContainsKey("result")) return nullptr;
    AppDataPtr result = action->Item("result");
    return result && result->isMap() ? result : nullptr;
}

// Null without a context, and also when the master has no quest of that id, so callers must test
// the result.
std::shared_ptr<MstQuestData> QuestResultViewBase::Quest() const {
    if (!questContext) return nullptr;
    const auto* q = MasterTables::instance().quest().quest()->Find(questContext->questId);
    return q ? *q : nullptr;
}

// ---- title ----

CanvasGroup* QuestResultTitleView::Group() const {
    // Has to follow the same test as Pieces: the group shown and the pieces animated must belong
    // to the same title.
    return resultTitleType == ResultTitleType::SKIP ? textsSkipGroup.Get() : textsNormalGroup.Get();
}

const std::vector<Handle<CanvasGroup>>& QuestResultTitleView::Pieces() const {
    return resultTitleType == ResultTitleType::SKIP ? targetSkipTexts : targetNormalTexts;
}

// Must run before OnStartAnim, because the type set here decides which group and pieces are
// animated. Both groups are made transparent, so a title left from an earlier use of the view
// cannot show beside the new one.
void QuestResultTitleView::InitTitle(ResultTitleType type, std::shared_ptr<QuestContext> context) {
    for (CanvasGroup* g : {textsNormalGroup.Get(), textsSkipGroup.Get()})
        if (g != nullptr) g->SetAlpha(0);
    SetActive(particleGroup, false);
    questContext = std::move(context);
    resultTitleType = type;
}

// Speaks with the character of the deck's alive slot. Each missing link, from the context down to
// the slot's data, ends in silence and does not hold up the title animation.
void QuestResultTitleView::PlayResultVoice() {
    if (!questContext) return;
    BattleDeck* deck = questContext->battleDeck.Get();
    if (deck == nullptr || deck->enableSlotCount() == 0) return;
    BattleDeckSlotInfo* unit = deck->GetSlotInfo(deck->GetAliveSlotIndex());
    if (unit == nullptr || !unit->slotInfo()) return;
    const auto& slot = unit->slotInfo();
    if (IsNoctaCard(slot->mainCardId())) return;
    questContext->questSound.PlayVoice("result", slot->charaId());
}

void QuestResultTitleView::OnStartAnim(Action end) {
    animEndCallback = std::move(end);
    Handle<QuestResultTitleView> self(this);
    auto seq = Tweens::CreateSequence();
    // The group becomes visible when the sequence starts, not when it is built. InitTitle left its
    // alpha at 0.
    seq->InsertCallback(0, [self] {
        QuestResultTitleView* v = self.Get();
        if (v == nullptr) return;
        SetActive(v->particleGroup, true);
        if (CanvasGroup* g = v->Group()) {
            g->SetAlpha(1);
            SetScale(g, 1);
        }
    });
    PlayResultVoice();
    const auto& pieces = Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        CanvasGroup* piece = pieces[i].Get();
        if (piece == nullptr) continue;
        // Pieces start 0.1 s apart and take 0.3 s each. With four pieces the last starts at 0.3 s
        // and the title is done at 0.6 s; with six it starts at 0.5 s and ends at 0.8 s.
        const float at = 0.1f * static_cast<float>(i);
        Handle<CanvasGroup> h(piece);
        // The piece is put at alpha 0 and three times its size at its own start time, so that it
        // shrinks into place while it fades in.
        seq->InsertCallback(at, [h] {
            if (CanvasGroup* p = h.Get()) {
                p->SetAlpha(0);
                SetScale(p, 3);
            }
        });
        seq->Insert(at, Tweens::DoFade(piece, 1, 0.3f)->SetEase(Ease::OutExpo).shared_from_this());
        seq->Insert(at,
                    Tweens::DoScale(piece->object()->transform(), 1, 0.3f)->SetEase(Ease::OutExpo).shared_from_this());
    }
    seq->OnComplete([self] {
        QuestResultTitleView* v = self.Get();
        if (v == nullptr) return;
        // The callback is taken out of the member before anything else runs, because done may
        // start this view again and set a new one.
        Action done = std::move(v->animEndCallback);
        v->animEndCallback = nullptr;
        // Cleared before EndState, which would otherwise kill the very sequence that is just
        // completing.
        v->mainSequence = nullptr;
        v->EndState();
        if (done) done();
    });
    mainSequence = seq;
}

// Puts the title in its final pose from whatever point it had reached. Kill(false) stops the
// tweens where they are, so alpha and scale are written out here for the group and for each piece.
// Both the normal end and the skip come through here.
void QuestResultTitleView::EndState() {
    if (TweenPtr s = mainSequence) {
        mainSequence = nullptr;
        s->Kill(false);
    }
    SetActive(particleGroup, true);
    if (CanvasGroup* g = Group()) {
        g->SetAlpha(1);
        SetScale(g, 1);
    }
    for (const auto& h : Pieces())
        if (CanvasGroup* p = h.Get()) {
            p->SetAlpha(1);
            SetScale(p, 1);
        }
}

void QuestResultTitleView::OnSkipAnim() {
    // Dropped first, so that a skipped title never reports an end.
    animEndCallback = nullptr;
    EndState();
}

// ---- the player's experience ----

void QuestResultUserProfileView::Init(const AppDataPtr& reply, std::shared_ptr<QuestContext> context) {
    QuestResultViewBase::Init(reply, std::move(context));
    const AppDataPtr result = ResultOf(reply);
    // Both values must be present as integers. If one is absent the meter is not set up, and
    // OnStartAnim relies on this flag to finish without it.
    hasExp = result && result->IsInt("before_user_exp") && result->IsInt("after_user_exp");
    SetActive(imgLvUpIcon, false);  // shown only when the gauge passes a rank
    if (!hasExp) return;
    const int32_t before = result->GetInt("before_user_exp", 0);
    const int32_t after = result->GetInt("after_user_exp", 0);
    const int32_t friendPt = result->GetInt("get_friend_pt", 0);
    // The amount gained, not the total: 1200 before and 1350 after make the text count from 0 to
    // 150.
    getExp = after - before;
    Handle<QuestResultUserProfileView> self(this);
    if (UserExpMeterDataView* meter = userExpMeter.Get())
        meter->Init(
            before, after,
            [self] {
                if (auto* v = self.Get()) SetActive(v->imgLvUpIcon, true);
            },
            [self] {
                QuestResultUserProfileView* v = self.Get();
                if (v == nullptr) return;
                // Moved out and cleared before the call, so a second end from the meter finds
                // nothing to run.
                Action done = std::move(v->animEndCallback);
                v->animEndCallback = nullptr;
                if (done) done();
            });
    SetText(txtGetExp, "0");
    SetText(txtUserName, UserDataPack::instance().param().userName());
    const auto quest = Quest();
    // The coins come from the quest's master data, not from the reply; a quest that is not found
    // shows 0.
    SetText(txtGetMoney, FormatValue(quest ? quest->clear_game_coin : 0, "#,0"));
    SetText(txtFriendPoint, FormatValue(friendPt, "#,0"));
    SetActive(imgLvUpIcon, false);
}

void QuestResultUserProfileView::OnStartAnim(Action end) {
    if (!hasExp) {
        // Without both experience keys the meter never starts, so the step
        // would wait for ever: it ends at once.
        if (end) end();
        return;
    }
    animEndCallback = std::move(end);
    UserExpMeterDataView* meter = userExpMeter.Get();
    if (meter != nullptr) meter->AnimationStart();
    PlaySe("se_main_0143");
    // A skip comes through here while the count may still be running. The running count is kept,
    // so two tweens never write the same text.
    if (countUp && countUp->IsPlaying()) return;
    Handle<QuestResultUserProfileView> self(this);
    // The count lasts as long as the meter's animation, so number and gauge arrive together.
    // Without a meter the duration is 0.
    countUp = Tweens::Int(0, getExp, meter ? meter->GetAnimDuration() : 0, [self](int32_t v) {
        if (auto* view = self.Get()) SetText(view->txtGetExp, FormatValue(v, "#,0"));
    });
}

// Starting again with a null callback does two jobs: it drops the pending end, and it makes sure
// the meter and the count are under way even if the view had not been started. Both are then
// driven to their end.
void QuestResultUserProfileView::OnSkipAnim() {
    OnStartAnim(nullptr);
    if (UserExpMeterDataView* meter = userExpMeter.Get()) meter->AnimationSkip();
    if (countUp) countUp->Complete();
    // Written directly as well, so the final amount stands even when there was no count to
    // complete.
    SetText(txtGetExp, FormatValue(getExp, "#,0"));
}

// ---- the cards' experience ----

void QuestResultCardDataView::Init(std::shared_ptr<UserCardData> before, std::shared_ptr<UserCardData> after) {
    // The card is shown as it was before the quest. OnLevelUp swaps in the state after it, so a
    // card that gains no level keeps this first picture.
    if (CardDataView* card = cardDataView.Get()) card->Init(before);
    afterCardData = after;
    Handle<QuestResultCardDataView> self(this);
    if (CardExpMeterAnimationDataView* meter = expMeterDataView.Get())
        meter->Init(
            before, after,
            [self] {
                if (auto* v = self.Get()) v->OnLevelUp();
            },
            [self] {
                if (auto* v = self.Get()) v->OnMeterEnd();
            });
    if (Image* i = imgLvUpIcon.Get()) i->object()->SetActive(false);
    if (Image* i = imgHiLight.Get()) i->object()->SetActive(false);
    SetActive(objKiraKira, false);
}

void QuestResultCardDataView::GaugeStart(std::function<void()> action) {
    animEndCallback = std::move(action);
    // A row without a meter reports its end at once. QuestResultCardView counts one end per row
    // and would otherwise wait for this one.
    if (CardExpMeterAnimationDataView* meter = expMeterDataView.Get()) meter->AnimationStart();
    else OnMeterEnd();
}

// The gauge is started first so that the new action replaces the old one before the skip can end
// the meter. With a null action the end goes unreported.
void QuestResultCardDataView::GaugeSkip(std::function<void()> action) {
    GaugeStart(std::move(action));
    if (CardExpMeterAnimationDataView* meter = expMeterDataView.Get()) meter->AnimationSkip();
}

void QuestResultCardDataView::OnMeterEnd() {
    // The member is emptied before the call, so each start reports at most one end.
    std::function<void()> done = std::move(animEndCallback);
    animEndCallback = nullptr;
    if (done) done();
}

void QuestResultCardDataView::OnLevelUp() {
    ++levelUps;
    Image* icon = imgLvUpIcon.Get();
    Image* light = imgHiLight.Get();
    if (icon == nullptr || light == nullptr) return;
    RectLayout* r = icon->object()->rect();
    // The resting height is measured once, at the first level-up. A later level-up can come while
    // the icon is still rising, and a height read then would move its resting place lower each
    // time.
    if (!restKnown_) {
        restY_ = r->anchoredPosition().y;
        restKnown_ = true;
    }
    SetActive(objKiraKira, true);
    icon->object()->SetActive(true);
    light->object()->SetActive(true);
    icon->SetAlpha(0);
    light->SetAlpha(0);
    // The icon starts 25 below its rest and springs back: with a rest of 70 it goes from 45 to 70
    // in half a second.
    r->SetAnchoredPosition({r->anchoredPosition().x, restY_ - 25});
    if (rise_) rise_->Kill(true);
    auto seq = Tweens::CreateSequence();
    seq->Insert(0, Tweens::DoFade(light, 1, 0.1f));
    seq->Insert(0.1f, Tweens::DoFade(light, 0, 0.8f));
    seq->Insert(0, Tweens::DoAnchorPosY(r, restY_, 0.5f)->SetEase(Ease::OutBack).shared_from_this());
    seq->Insert(0, Tweens::DoFade(icon, 1, 0.3f));
    Handle<QuestResultCardDataView> self(this);
    // The card changes to its new state when the icon has reached its place, at 0.5 s, and not at
    // the moment the level is gained.
    seq->InsertCallback(0.5f, [self] {
        QuestResultCardDataView* v = self.Get();
        if (v == nullptr) return;
        if (CardDataView* card = v->cardDataView.Get(); card && v->afterCardData) card->Init(v->afterCardData);
    });
    rise_ = seq;
}

void QuestResultCardView::Init(const AppDataPtr& reply, std::shared_ptr<QuestContext> context) {
    QuestResultViewBase::Init(reply, std::move(context));
    const AppDataPtr result = ResultOf(reply);
    // Without a usable "card_exp" map the view keeps the rows it has. On a fresh view that means
    // none, and OnStartAnim then ends at once.
    if (!result || !result->ContainsKey("card_exp")) return;
    const AppDataPtr cards = result->Item("card_exp");
    if (!cards || !cards->isMap()) return;
    for (const auto& h : questResultCardDataViews)
        if (auto* r = h.Get()) r->object()->Destroy();
    questResultCardDataViews.clear();
    levelUpCharaDataList.clear();
    SceneObject* parent = trDataViewParent.Get();
    const auto& held = UserDataPack::instance().card();
    for (const AppDataItem& member : *cards) {
        const std::optional<int32_t> id = ScalarText::ParseInt32(member.key);
        // The key is the card's id as text. A key that is no number is given the same end iterator
        // as an unknown id, so the single test below drops both.
        auto it = id ? held.find(*id) : held.end();
        if (it == held.end() || !it->second || !member.value) continue;  // only the player's own cards
        const UserCardData& card = *it->second;
        try {
            // Builds a copy of the held card with the level and experience of one side. A value
            // absent from the reply falls back to the held card's own; if all four are absent,
            // before and after are equal and nothing rises.
            auto copy = [&](const char* lv, const char* exp) {
                return std::make_shared<UserCardData>(card.card_id(), member.value->GetInt(lv, card.lv()),
                                                      member.value->GetInt(exp, card.exp()), card.illust_type(),
                                                      card.evolve_count(), card.overlimit_count(), card.serial_code());
            };
            auto before = copy("before_card_lv", "before_card_exp");
            auto after = copy("after_card_lv", "after_card_exp");
            // Only a higher level counts: 9 to 10 is listed, while more experience within level 10
            // is not. The list decides in OnGaugeEnd whether the level-up sound and voice are
            // played.
            if (before->lv() < after->lv()) levelUpCharaDataList.push_back(it->second);
            auto* row = PrefabBehaviour::Load<QuestResultCardDataView>(QuestResultCardDataView::kPrefabPath, parent);
            if (row == nullptr) continue;
            const auto n = static_cast<float>(questResultCardDataViews.size());
            const int32_t k = static_cast<int32_t>(n);
            row->object()->rect()->SetAnchoredPosition(
                {-198 + static_cast<float>(k % 4) * 132, -static_cast<float>(k / 4) * 170});
            row->Init(before, after);
            questResultCardDataViews.emplace_back(row);
        } catch (const std::exception& e) {
            // The try block lies inside the loop, so a card with bad data is logged and left out
            // while the others are still shown.
            AppDebug::LogDropped("a card of the result could not be shown", e, AppDebug::LogType::Develop);
        }
    }
}

void QuestResultCardView::OnStartAnim(Action end) {
    if (questResultCardDataViews.empty()) {
        if (end) end();
        return;
    }
    PlaySe("se_main_0143");
    animEndCallback = std::move(end);
    // Set back before any gauge starts, because a row without a meter reports its end during the
    // loop below.
    gaugeAnimEndCount = 0;
    Handle<QuestResultCardView> self(this);
    for (const auto& h : questResultCardDataViews)
        if (auto* row = h.Get())
            row->GaugeStart([self] {
                if (auto* v = self.Get()) v->OnGaugeEnd();
            });
}

// Runs once per finished row and goes on only with the last: of three rows the first two return
// here. The test of the callback also silences a skipped view, since OnSkipAnim has set it to
// null.
void QuestResultCardView::OnGaugeEnd() {
    ++gaugeAnimEndCount;
    if (gaugeAnimEndCount < static_cast<int32_t>(questResultCardDataViews.size()) || !animEndCallback) return;
    if (!levelUpCharaDataList.empty()) {
        PlaySe("se_main_0002");
        // One of the risen cards is drawn at random, so at most one voice is heard however many
        // gained a level.
        const auto& card = levelUpCharaDataList[static_cast<size_t>(
            AppRandom::Range(0, static_cast<int32_t>(levelUpCharaDataList.size())))];
        if (card && !IsNoctaCard(card->card_id()) && questContext)
            questContext->questSound.PlayVoice("card_lvup", card->chara_id());
    }
    Action done = std::move(animEndCallback);
    animEndCallback = nullptr;
    if (done) done();
}

void QuestResultCardView::OnSkipAnim() {
    // Starting with a null callback sets the count back and drops the end. Each row's own callback
    // is then replaced by null in GaugeSkip, so a skip brings neither the level-up sound nor the
    // voice of OnGaugeEnd.
    OnStartAnim(nullptr);
    for (const auto& h : questResultCardDataViews)
        if (auto* row = h.Get()) row->GaugeSkip(nullptr);
}

// ---- objectives ----

void QuestResultMissionDataView::Init(Q::QUEST_MISSION_TYPE type, const std::shared_ptr<MstQuestData>& quest,
                                      bool achieved) {
    if (!quest) return;
    SetData(type, *quest);
    // Set only for objectives named in this reply. Their badge is switched on but scaled to 0, so
    // it stays unseen until ClearAnim; other rows keep the state SetData gave them.
    isFirstClear = achieved;
    if (isFirstClear) {
        SetActive(objClear, true);
        SetScale(objClear.Get(), 0);
    }
    SetActive(firstClearEffectGroup, false);
    if (Image* h = imgItemHilight.Get()) h->object()->SetActive(false);
}

// Plays the badge and hands on to the next row through action. A row that was not achieved now has
// nothing to play and calls action at once, so the chain passes over it without delay.
void QuestResultMissionDataView::ClearAnim(std::function<void()> action) {
    if (!isFirstClear) {
        if (action) action();
        return;
    }
    // Kill(false) also discards a hand-on still waiting in the old sequence. The skip depends on
    // this: it plays the rows again with a null action, and the old chain must not continue.
    if (sequence) sequence->Kill(false);
    SceneObject* icon = objClear.Get();
    SceneObject* effect = firstClearEffectGroup.Get();
    auto seq = Tweens::CreateSequence();
    if (effect != nullptr) {
        effect->SetActive(true);
        SetScale(effect, 0);
        seq->Insert(0, Tweens::DoScale(effect->transform(), 1, 0.6f));
    }
    if (icon != nullptr) {
        SetScale(icon, 1);
        // The badge dips to 0.3 by 0.05 s, shoots up to 2.5 by 0.15 s, holds, and settles at 1
        // between 0.4 s and 0.7 s.
        seq->Insert(0, Tweens::DoScale(icon->transform(), 0.3f, 0.05f));
        seq->Insert(0.05f, Tweens::DoScale(icon->transform(), 2.5f, 0.1f)->SetEase(Ease::OutCubic).shared_from_this());
        seq->Insert(0.4f, Tweens::DoScale(icon->transform(), 1, 0.3f)->SetEase(Ease::InOutCubic).shared_from_this());
    }
    // The next row starts after 0.1 s, long before this one is finished. Three achieved rows thus
    // start at 0, 0.1 and 0.2 s and overlap.
    if (action) seq->InsertCallback(0.1f, std::move(action));
    if (Image* light = imgItemHilight.Get()) {
        Handle<Image> h(light);
        seq->InsertCallback(0.4f, [h] {
            if (Image* l = h.Get()) {
                l->object()->SetActive(true);
                l->SetAlpha(0);
            }
        });
        seq->Insert(0.4f, Tweens::DoFade(light, 1, 0.1f));
        seq->Insert(0.5f, Tweens::DoFade(light, 0, 0.8f));
    }
    sequence = seq;
}

void QuestResultMissionView::Init(const AppDataPtr& reply, std::shared_ptr<QuestContext> context) {
    QuestResultViewBase::Init(reply, std::move(context));
    const AppDataPtr result = ResultOf(reply);
    if (!result || !result->ContainsKey("mission")) return;
    std::vector<Q::QUEST_MISSION_TYPE> achieved;
    // A "mission" that is no array still yields the rows, all of them as not achieved. Names other
    // than the three tested here are ignored.
    if (const AppDataPtr list = result->Item("mission"); list && list->isArray())
        for (const AppDataItem& entry : *list) {
            const std::string e = AppData::ToString(entry.value).value_or("");
            if (e == "clear") achieved.push_back(Q::QUEST_MISSION_TYPE::CLEAR);
            else if (e == "alive") achieved.push_back(Q::QUEST_MISSION_TYPE::ALIVE);
            else if (e == "reward") achieved.push_back(Q::QUEST_MISSION_TYPE::REWARD);
        }
    for (const auto& h : questResultMissionDataViews)
        if (auto* r = h.Get()) r->object()->Destroy();
    questResultMissionDataViews.clear();
    const auto quest = Quest();
    SceneObject* parent = trDataViewParent.Get();
    int32_t i = 0;
    // The order of the rows is fixed here and does not depend on the order in the reply.
    for (Q::QUEST_MISSION_TYPE type :
         {Q::QUEST_MISSION_TYPE::CLEAR, Q::QUEST_MISSION_TYPE::ALIVE, Q::QUEST_MISSION_TYPE::REWARD}) {
        auto* row = PrefabBehaviour::Load<QuestResultMissionDataView>(QuestResultMissionDataView::kPrefabPath, parent);
        if (row == nullptr) continue;
        // The counter moves only for rows that were loaded, so they stand at 0, -44 and -88
        // without gaps.
        row->object()->rect()->SetAnchoredPosition({0, -44.0f * static_cast<float>(i++)});
        row->Init(type, quest, std::find(achieved.begin(), achieved.end(), type) != achieved.end());
        questResultMissionDataViews.emplace_back(row);
    }
}

void QuestResultMissionView::OnStartAnim(Action end) {
    isSkip = false;
    if (questResultMissionDataViews.empty()) {
        if (end) end();
        return;
    }
    Chain(0, std::move(end));
}

// Each row calls this again with the next index, and the index after the last one calls end. With
// three rows, Chain(3) finishes. Since a row hands on after 0.1 s, end can come while the last
// badge is still moving.
void QuestResultMissionView::Chain(int32_t index, Action end) {
    PlaySe("se_main_0161");
    nowAnimDataViewIndex = index;
    if (index < static_cast<int32_t>(questResultMissionDataViews.size())) {
        if (isSkip) return;
        Handle<QuestResultMissionView> self(this);
        if (auto* row = questResultMissionDataViews[static_cast<size_t>(index)].Get())
            row->ClearAnim([self, index, end] {
                if (auto* v = self.Get()) v->Chain(index + 1, end);
            });
        return;
    }
    if (end) end();
}

// The order matters: OnStartAnim clears isSkip, so the flag can be set only after it. The restart
// also brings the index back to the first achieved row, so the loop covers every row that has
// something to play and replaces its hand-on with null.
void QuestResultMissionView::OnSkipAnim() {
    OnStartAnim(nullptr);
    isSkip = true;
    const auto count = static_cast<int32_t>(questResultMissionDataViews.size());
    for (int32_t i = std::max(0, nowAnimDataViewIndex); i < count; ++i)
        if (auto* row = questResultMissionDataViews[static_cast<size_t>(i)].Get()) row->ClearAnim(nullptr);
    nowAnimDataViewIndex = count;
}

// ---- treasure ----

std::string QuestResultItemDataView::BoxSprite(TREASURE_BOX_TYPE type) {
    switch (type) {
        case TREASURE_BOX_TYPE::BOX_WOOD: return "item_box_n";
        case TREASURE_BOX_TYPE::BOX_SILVER: return "item_box_r";
        case TREASURE_BOX_TYPE::BOX_GOLD: return "item_box_sr";
    }
    return "empty";
}

void QuestResultItemDataView::Init(int32_t itemGroupId, TREASURE_BOX_TYPE type) {
    treasureBoxType = type;
    if (ItemInfoView* v = itemInfoView.Get()) {
        v->Init(itemGroupId, false);
        SetScale(v, 0);
    }
    if (Image* box = imgTreasureBox.Get()) {
        const Color colors[] = {{0.62f, 0.42f, 0.24f, 1}, {0.72f, 0.75f, 0.8f, 1}, {0.93f, 0.76f, 0.25f, 1}};
        // The type is the index into the colours, so the enum's values have to run from 0 to 2 in
        // the order wood, silver, gold. A new type needs a colour here as well as a name in
        // BoxSprite.
        box->SetColor(colors[static_cast<int32_t>(type)]);
        SetScale(box, 1);
    }
    boxSprite = BoxSprite(type);
    if (CanvasGroup* g = boxGroup.Get()) g->SetAlpha(1);
    SetActive(openEffectGroup, false);
    isSkip = false;
}

void QuestResultItemDataView::OpenEffects() {
    // Muted during a skip, when the remaining boxes would all sound at the same moment.
    if (!isSkip) PlaySe("se_main_0162");
    SceneObject* group = openEffectGroup.Get();
    if (group == nullptr) return;
    group->SetActive(true);
    Image* star = imgOpenEffectStar.Get();
    Image* circle = imgOpenEffectCircle.Get();
    auto seq = Tweens::CreateSequence();
    if (star != nullptr) {
        SetScale(star, 0);
        star->SetAlpha(1);
        star->object()->transform()->SetLocalEulerAngles({0, 0, 0});
        seq->Insert(0, Tweens::DoLocalRotate(star->object()->transform(), {0, 0, 110}, 0.6f)
                           ->SetEase(Ease::OutCirc)
                           .shared_from_this());
        seq->Insert(0,
                    Tweens::DoScale(star->object()->transform(), 1, 0.3f)->SetEase(Ease::OutBack).shared_from_this());
        seq->Insert(0, Tweens::DoFade(star, 0, 0.6f)->SetEase(Ease::InQuart).shared_from_this());
    }
    if (circle != nullptr) {
        SetScale(circle, 0);
        circle->SetAlpha(1);
        seq->Insert(
            0, Tweens::DoScale(circle->object()->transform(), 1, 0.3f)->SetEase(Ease::OutQuint).shared_from_this());
        seq->Insert(0, Tweens::DoFade(circle, 0, 0.3f)->SetEase(Ease::OutCirc).shared_from_this());
    }
    Handle<SceneObject> g(group);
    // The group is switched off when the longest tween is over: 0.6 s with the star, 0.3 s with
    // the circle alone.
    seq->OnComplete([g] {
        if (SceneObject* o = g.Get()) o->SetActive(false);
    });
    // Kept so that Skip can complete the effects, which run in their own sequence beside the
    // box's.
    effects_ = seq;
}

void QuestResultItemDataView::BoxAnim(std::function<void()> action) {
    Image* box = imgTreasureBox.Get();
    ItemInfoView* item = itemInfoView.Get();
    Handle<QuestResultItemDataView> self(this);
    auto seq = Tweens::CreateSequence();
    // The next box is started from here, 0.2 s into this one, while a box needs 0.5 s in all.
    // Neighbouring boxes therefore overlap: the third starts at 0.4 s, when the second has just
    // burst open.
    seq->InsertCallback(0.2f, [self, action] {
        if (auto* v = self.Get()) v->OpenEffects();
        if (action) action();
    });
    if (box != nullptr) {
        Transform* t = box->object()->transform();
        seq->Insert(0.2f, Tweens::DoScale(t, 0.5f, 0.1f));
        seq->Insert(0.3f, Tweens::DoScale(t, 2, 0.2f));
        // The fade goes over the group and not the image, so that the lid and the lock disappear
        // along with the box.
        if (CanvasGroup* g = boxGroup.Get()) seq->Insert(0.3f, Tweens::DoFade(g, 0, 0.2f));
    }
    if (item != nullptr)
        seq->Insert(0.3f,
                    Tweens::DoScale(item->object()->transform(), 1, 0.1f)->SetEase(Ease::OutBounce).shared_from_this());
    seq->OnComplete([self] {
        if (auto* v = self.Get()) v->sequence = nullptr;
    });
    sequence = seq;
}

void QuestResultItemDataView::Skip() {
    isSkip = true;
    if (TweenPtr s = sequence) {
        sequence = nullptr;
        // Stopped without completing, because completing could run the callback that opens the
        // next box. A new sequence without an action is built instead and brought to its end at
        // once.
        s->Kill(false);
    }
    BoxAnim(nullptr);
    // The local copy keeps the sequence alive while its completion callback sets the member to
    // null.
    if (TweenPtr s = sequence) s->Complete();
    if (effects_) effects_->Complete();
}

void QuestResultItemView::Init(const AppDataPtr& reply, std::shared_ptr<QuestContext> context) {
    QuestResultViewBase::Init(reply, std::move(context));
    const AppDataPtr result = ResultOf(reply);
    if (!result || !result->ContainsKey("get_items")) return;
    const AppDataPtr boxes = result->Item("get_items");
    if (!boxes || !boxes->isMap()) return;
    resultItemList.clear();
    // Collected apart from the member, which was cleared above. If a code is no number the return
    // leaves the list empty, and OnStartAnim ends at once instead of playing half a result.
    std::vector<ResultItem> items;
    for (const AppDataItem& member : *boxes) {
        const std::optional<int32_t> code = ScalarText::ParseInt32(member.key);
        if (!code) {
            AppDebug::LogError("a box code of the result is no number: " + member.key, AppDebug::LogType::Develop);
            return;  // the list stays unfilled
        }
        using T = QuestResultItemDataView::TREASURE_BOX_TYPE;
        // Code 12 is silver, 13 is gold and every other number is wood. Each entry under a code
        // becomes a box of its own: "12" with two item groups gives two silver boxes in a row.
        const T type = *code == 12 ? T::BOX_SILVER : *code == 13 ? T::BOX_GOLD : T::BOX_WOOD;
        if (member.value && member.value->isArray())
            for (const AppDataItem& group : *member.value) items.push_back({type, AppData::ToInt(group.value), {}, {}});
    }
    for (const auto& h : rows)
        if (auto* r = h.Get()) r->object()->Destroy();
    rows.clear();
    resultItemList = std::move(items);
    RectLayout* content = listContent.Get();
    Handle<QuestResultItemView> self(this);
    for (size_t i = 0; i < resultItemList.size() && content != nullptr; ++i) {
        auto* row =
            PrefabBehaviour::Load<QuestResultItemDataView>(QuestResultItemDataView::kPrefabPath, content->object());
        if (row == nullptr) continue;
        // Places the middle of the box half a pitch into its slot, counted from the left edge of
        // the content. This relies on the left anchor that BuildItemRow sets.
        row->object()->rect()->SetAnchoredPosition({kPitch * (static_cast<float>(i) + 0.5f), 0});
        Handle<QuestResultItemDataView> h(row);
        resultItemList[i].playAction = [self, h] {
            QuestResultItemDataView* r = h.Get();
            if (r == nullptr) return;
            // The namespace is needed: within this class the plain name finds the member
            // SetActive(bool) and hides the helper.
            CardViewKit::SetActive(r->objParent, true);
            r->BoxAnim([self] {
                // The index is read when the box opens, not when the row is built, so the chain
                // goes on from the box that is current at that time.
                if (auto* v = self.Get()) v->Open(v->nowAnimDataViewIndex + 1);
            });
        };
        resultItemList[i].skipAction = [h] {
            if (auto* r = h.Get()) r->Skip();
        };
        row->Init(resultItemList[i].itemGroupId, resultItemList[i].boxType);
        // Hidden until its turn, when playAction shows it. Only the inner object is switched off;
        // the row itself stays active.
        CardViewKit::SetActive(row->objParent, false);
        rows.emplace_back(row);
    }
    if (Text* t = txtEmpty.Get()) t->object()->SetActive(resultItemList.empty());
}

// The flag works in reverse on the clip: true turns it off, so boxes beyond the window are drawn
// too, and false cuts them off again.
void QuestResultItemView::SetActive(bool flag) {
    if (SceneObject* m = mask.Get())
        if (auto* clip = m->GetComponent<RectMask2D>()) clip->SetEnabled(!flag);
}

// Scrolls by whole pages and does not centre a single box. With a limitCount of 4, index 6 gives 6
// / 4 * 4 = 4, so the content moves left by four pitches. A limit of 0 stays at the start.
void QuestResultItemView::CenterOn(int32_t index) {
    RectLayout* content = listContent.Get();
    if (content == nullptr || resultItemList.empty()) return;
    const int32_t last = static_cast<int32_t>(resultItemList.size()) - 1;
    const int32_t i = std::clamp(index, 0, last);
    // The window shows `limitCount` boxes from its left edge; the chosen
    // row starts the shown page.
    content->SetAnchoredPosition({-kPitch * static_cast<float>(limitCount > 0 ? i / limitCount * limitCount : 0),
                                  content->anchoredPosition().y});
}

void QuestResultItemView::OnStartAnim(Action end) {
    isSkip = false;
    if (resultItemList.empty()) {
        if (end) end();
        return;
    }
    animCallback = std::move(end);
    Open(0);
}

void QuestResultItemView::Open(int32_t index) {
    nowAnimDataViewIndex = index;
    const auto count = static_cast<int32_t>(resultItemList.size());
    if (index < count) {
        if (isSkip) return;
        // Taken out of the list before it runs, so a box is played once only. When a skip opens
        // index 0 again, a box that has already played is not started a second time.
        std::function<void()> play = std::move(resultItemList[static_cast<size_t>(index)].playAction);
        resultItemList[static_cast<size_t>(index)].playAction = nullptr;
        if (play) play();
        // Scrolls only when a new page begins: with a limit of 4 at boxes 0, 4 and 8. The test for
        // 0 comes first, as it guards the remainder against a division by zero.
        if (limitCount != 0 && index % limitCount == 0) CenterOn(index);
        return;
    }
    Action done = std::move(animCallback);
    animCallback = nullptr;
    if (done) done();
}

void QuestResultItemView::OnSkipAnim() {
    // Drops the end callback and sets the index back to 0, so the loop below also reaches boxes
    // that are still opening. It clears isSkip too, which is why the flag is set after it.
    OnStartAnim(nullptr);
    isSkip = true;
    const auto count = static_cast<int32_t>(resultItemList.size());
    for (int32_t i = std::max(0, nowAnimDataViewIndex); i < count; ++i) {
        std::function<void()> skip = std::move(resultItemList[static_cast<size_t>(i)].skipAction);
        resultItemList[static_cast<size_t>(i)].skipAction = nullptr;
        if (skip) skip();
    }
    // The last page is shown, as it would be at the end of a full run.
    CenterOn(count - 1);
    nowAnimDataViewIndex = count;
}

// ---- templates ----

namespace {

SceneObject* BuildCardRow(SceneObject* parent) {
    SceneObject* root = Box("QuestResultCardDataView", parent, 0, 0, 124, 160);
    auto* row = root->AddComponent<QuestResultCardDataView>();
    SceneObject* card = Box("CardParent", root, 0, 20, 110, 110);
    row->cardParent = card;
    // Without a running engine the icon and the meter stay unset. The row still works, because its
    // methods test both handles before use.
    if (Engine* engine = Engine::current())
        if (auto* icon = engine->templates().Instantiate<CardDataView>(CardDataView::kPrefabPath, card)) {
            // Shrinks the icon by 110 / 120, about 0.92, so that one built 120 wide fits the 110
            // box.
            icon->object()->transform()->SetLocalScale({110.0f / 120.0f, 110.0f / 120.0f, 1});
            row->cardDataView = icon;
        }
    SceneObject* meterBox = Box("ExpMeter", root, 0, -58, 120, 30);
    if (Engine* engine = Engine::current())
        if (auto* meter = engine->templates().Instantiate<CardExpMeterAnimationDataView>(
                CardExpMeterAnimationDataView::kPrefabPath, meterBox)) {
            meter->object()->transform()->SetLocalScale({0.4f, 0.4f, 1});
            row->expMeterDataView = meter;
        }
    row->imgHiLight = Panel("ImgHiLight", root, 0, 20, 116, 116, Color{1, 0.95f, 0.6f, 0.6f});
    row->objKiraKira = Label("ObjKiraKira", root, 40, 60, 40, 40, "✦", 26, Color{1, 0.9f, 0.3f, 1})->object();
    Image* lvUp = Panel("ImgLvUpIcon", root, 0, 70, 110, 30, Color{0.93f, 0.42f, 0.3f, 1});
    Label("Text", lvUp->object(), 0, 0, 110, 30, "LEVEL UP", 18, Color::white());
    row->imgLvUpIcon = lvUp;
    return root;
}

SceneObject* BuildMissionRow(SceneObject* parent) {
    SceneObject* root = Box("QuestResultMissionDataView", parent, 0, 0, 500, 40);
    auto* row = root->AddComponent<QuestResultMissionDataView>();
    Panel("Back", root, 0, 0, 500, 38, Color{0.98f, 0.97f, 0.93f, 1});
    row->txtMission = Label("TxtMission", root, 20, 0, 420, 36, "", 20, kInk, TextAnchor::MiddleLeft);
    row->firstClearEffectGroup =
        Panel("FirstClearEffect", root, -225, 0, 44, 44, Color{1, 0.85f, 0.3f, 0.5f})->object();
    row->objClear = Badge("ObjClear", root, -225, 0, 30, 30, "✓", Color{0.95f, 0.75f, 0.2f, 1}, 20);
    // Both handles point to the same badge, so scaling or hiding one also changes the other.
    row->imgAchiveIcon = row->objClear;
    row->imgItemHilight = Panel("ImgItemHilight", root, 0, 0, 500, 38, Color{1, 1, 0.7f, 0.5f});
    return root;
}

SceneObject* BuildItemRow(SceneObject* parent) {
    SceneObject* root = Box("QuestResultItemDataView", parent, 0, 0, 120, 120);
    // Anchored to the left middle of the parent, so the x that QuestResultItemView gives a row
    // counts from the content's left edge and does not shift with the content's width.
    root->rect()->SetAnchorMin({0, 0.5f});
    root->rect()->SetAnchorMax({0, 0.5f});
    auto* row = root->AddComponent<QuestResultItemDataView>();
    SceneObject* inner = Box("ObjParent", root, 0, 0, 120, 120);
    row->objParent = inner;
    row->itemInfoView = ItemIcon(inner, 0, 0, 90);
    Image* box = Panel("ImgTreasureBox", inner, 0, 0, 100, 80, Color{0.62f, 0.42f, 0.24f, 1});
    // Sits on the box object so that its alpha covers the lid and the lock, which are its
    // children.
    row->boxGroup = box->object()->AddComponent<CanvasGroup>();
    Panel("Lid", box->object(), 0, 22, 104, 20, Color{0, 0, 0, 0.25f});
    Panel("Lock", box->object(), 0, 4, 16, 20, Color{0.95f, 0.85f, 0.4f, 1});
    row->imgTreasureBox = box;
    SceneObject* effects = Box("OpenEffectGroup", inner, 0, 0, 120, 120);
    row->openEffectGroup = effects;
    row->imgOpenEffectCircle = Panel("Circle", effects, 0, 0, 120, 120, Color{1, 1, 0.8f, 0.6f});
    row->imgOpenEffectStar = Panel("Star", effects, 0, 0, 80, 80, Color{1, 0.9f, 0.3f, 0.9f});
    return root;
}

}  // namespace

namespace QuestResultTemplates {

void Register(TemplateRegistry& templates) {
    // BuildCardRow instantiates these two templates, so they have to be known along with the rows.
    CardDataView::RegisterTemplate(templates);
    CardExpMeterAnimationDataView::RegisterTemplate(templates);
    RegisterOnce(templates, QuestResultCardDataView::kPrefabPath, BuildCardRow);
    RegisterOnce(templates, QuestResultMissionDataView::kPrefabPath, BuildMissionRow);
    RegisterOnce(templates, QuestResultItemDataView::kPrefabPath, BuildItemRow);
}

QuestResultTitleView* BuildTitle(SceneObject* parent, float x, float y) {
    SceneObject* root = Box("QuestResultTitleView", parent, x, y, 700, 110);
    auto* view = root->AddComponent<QuestResultTitleView>();
    view->particleGroup =
        Label("Particles", root, 0, 0, 700, 110, "✦　　　　　　　　　　　✦", 40, Color{1, 0.9f, 0.4f, 1})->object();
    auto title = [&](const char* name, const std::vector<std::string>& pieces, Color color,
                     std::vector<Handle<CanvasGroup>>& targets) {
        SceneObject* group = Box(name, root, 0, 0, 700, 110);
        auto* g = group->AddComponent<CanvasGroup>();
        const float w = 96;
        // Centres the line around 0: four pieces stand at -144, -48, 48 and 144, six run from -240
        // to 240. At least one piece is needed, because size() - 1 is unsigned and would wrap
        // round for an empty list.
        const float first = -w * static_cast<float>(pieces.size() - 1) / 2;
        for (size_t i = 0; i < pieces.size(); ++i) {
            SceneObject* piece = Box("Piece" + std::to_string(i), group, first + w * static_cast<float>(i), 0, w, 110);
            // The order of the handles is the order of the animation; OnStartAnim derives each
            // start time from the position in this list.
            targets.emplace_back(piece->AddComponent<CanvasGroup>());
            Label("Text", piece, 0, 0, w, 110, pieces[i], 72, color);
        }
        return g;
    };
    view->textsNormalGroup =
        title("TextsNormal", {"探", "索", "完", "了"}, Color{1, 0.85f, 0.35f, 1}, view->targetNormalTexts);
    view->textsSkipGroup =
        title("TextsSkip", {"簡", "易", "探", "索", "完", "了"}, Color{0.75f, 0.9f, 1, 1}, view->targetSkipTexts);
    return view;
}

QuestResultUserProfileView* BuildUserProfile(SceneObject* parent, float x, float y) {
    SceneObject* root = Box("QuestResultUserProfileView", parent, x, y, 560, 200);
    auto* view = root->AddComponent<QuestResultUserProfileView>();
    Panel("Back", root, 0, 0, 560, 200, Color{0.16f, 0.17f, 0.27f, 0.9f});
    view->txtUserName = Label("TxtUserName", root, -120, 70, 300, 40, "", 24, Color::white(), TextAnchor::MiddleLeft);
    SceneObject* meter = Box("Meter", root, 0, 10, 520, 90);
    view->userExpMeter = UserExpMeterDataView::BuildTemplate(meter);
    // The two rows of amounts stay inside the plate's lower edge.
    Label("ExpCaption", root, -200, -56, 120, 30, "獲得EXP", 18, Color{0.8f, 0.85f, 1, 1}, TextAnchor::MiddleLeft);
    view->txtGetExp = Label("TxtGetExp", root, -90, -56, 100, 30, "0", 22, Color::white(), TextAnchor::MiddleRight);
    Label("MoneyCaption", root, 20, -56, 90, 30, "コイン", 18, Color{0.8f, 0.85f, 1, 1}, TextAnchor::MiddleLeft);
    view->txtGetMoney = Label("TxtGetMoney", root, 110, -56, 90, 30, "0", 22, Color::white(), TextAnchor::MiddleRight);
    // The plate is 200 high, so its lower edge is at -100. This row is 28 high around -84 and
    // reaches down to -98, which leaves no space for a further row.
    Label("FriendCaption", root, 20, -84, 110, 28, "フレンドPt", 16, Color{0.8f, 0.85f, 1, 1}, TextAnchor::MiddleLeft);
    view->txtFriendPoint =
        Label("TxtFriendPoint", root, 110, -84, 90, 28, "0", 20, Color::white(), TextAnchor::MiddleRight);
    view->imgLvUpIcon = Badge("ImgLvUpIcon", root, 200, 70, 130, 34, "RANK UP!", Color{0.93f, 0.42f, 0.3f, 1}, 20);
    return view;
}

QuestResultCardView* BuildCards(SceneObject* parent, float x, float y) {
    SceneObject* root = Box("QuestResultCardView", parent, x, y, 560, 180);
    auto* view = root->AddComponent<QuestResultCardView>();
    // The four columns of 124 wide rows span -260 to 260 and so fit into 560. Further lines go
    // down by 170 each.
    view->trDataViewParent = Box("Rows", root, 0, 0, 560, 180);
    return view;
}

QuestResultMissionView* BuildMissions(SceneObject* parent, float x, float y) {
    SceneObject* root = Box("QuestResultMissionView", parent, x, y, 520, 140);
    auto* view = root->AddComponent<QuestResultMissionView>();
    // Raised by 44 so that the three rows, placed at 0, -44 and -88 below it, stand evenly around
    // the middle of the view.
    view->trDataViewParent = Box("Rows", root, 0, 44, 520, 40);
    return view;
}

QuestResultItemView* BuildItems(SceneObject* parent, float x, float y) {
    // The window is four boxes wide. CenterOn scrolls by limitCount boxes, so a larger limit would
    // leave part of each page outside the window.
    const float w = QuestResultItemView::kPitch * 4;
    SceneObject* root = Box("QuestResultItemView", parent, x, y, w, 130);
    auto* view = root->AddComponent<QuestResultItemView>();
    SceneObject* window = Box("Mask", root, 0, 0, w, 130);
    window->AddComponent<RectMask2D>();
    view->mask = window;
    SceneObject* content = Box("Content", window, 0, 0, w, 130);
    content->rect()->SetAnchorMin({0, 0.5f});
    content->rect()->SetAnchorMax({0, 0.5f});
    // With pivot and anchor on the left, an x of 0 shows the first box at the window's left edge
    // and a negative x scrolls on to later ones.
    content->rect()->SetPivot({0, 0.5f});
    content->rect()->SetAnchoredPosition({0, 0});
    view->listContent = content->rect();
    view->txtEmpty = Label("TxtEmpty", root, 0, 0, w, 40, "獲得アイテムはありません", 20, kInk);
    // Stays hidden until Init has a valid reply and knows that the list is empty.
    view->txtEmpty.Get()->object()->SetActive(false);
    return view;
}

}  // namespace QuestResultTemplates
