/*
 * Turns the event section of a quest reply into a short show on the result screen.
 * ResultRewardView reads the numbers, waits for the coin picture or its failure, and then gives
 * the performer a model. The start request may come before or after that, and whichever arrives
 * second begins the run. The performer queues points, coins, story and extra stage, then enables a
 * tap button whose press reports completion back to the view. A second performer plays the ranking
 * result and takes its completion from the animator's state.
 */
#include "events/event/EventQuestResult.h"

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "base/text/NumberText.h"
#include "cards/CardViewKit.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/EventsApi.h"
#include "events/event/EventRules.h"
#include "events/event/EventType01Panels.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "model/master/event/MstEventData.h"
#include "model/master/story/MstStoryData.h"
#include "net/access/AccessMonoManager.h"
#include "net/image/ImageAccess.h"
#include "quest/run/QuestContext.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using Performances::PerformerBase;
constexpr const char* kCountSe = "se_main_0301";
constexpr const char* kRevealSe = "se_main_0300";

void SetAlpha(const Handle<CanvasGroup>& g, float a) {
    if (CanvasGroup* c = g.Get()) c->SetAlpha(a);
}

PerformerBase::DoFade FadeIn() { return PerformerBase::DoFade{1, 0.3f, 0, ::Ease::Linear}; }

// A double in the default number form (a whole 10 is "10").
std::string NumberForm(double v) { return Format("{0}", v); }

}  // namespace

// ---- type 01 ----

EventType01QuestResultModel::EventType01QuestResultModel(int32_t points, double skipBonus, double cardBonus,
                                                         int32_t coins, AssetRef<Texture2D> coinImage, bool skipUsed,
                                                         std::string storyTitle, bool extraOpened)
    : GetPointNum(points),
      IsSkipEffect(skipBonus > 0),
      SkipEffectNum(NumberForm(skipBonus)),
      IsSnapmemoEffect(cardBonus != 0),
      SnapmemoEffectNum(NumberForm(cardBonus)),
      GetCoinNum(coins),
      CoinImage(std::move(coinImage)),
      UnlockScenarioText(std::move(storyTitle)),
      IsUnlockScenario(!UnlockScenarioText.empty()),
      IsOpenExStage(extraOpened),
      IsUseSkipTicket(skipUsed) {}

void ResultRewardView::InitEvent(const AppDataPtr& reply, std::shared_ptr<QuestContext> context, bool skipUsed,
                                 std::function<void()> end) {
    // Stored first because the tap, which comes much later, reads it from the view.
    animationEndCallback = std::move(end);
    QuestResultViewBase::Init(reply, std::move(context));
    result = ResultOf(reply);
    eventResult = EventsApi::Member(result, "event");
    // A missing value reads as 0, so a reply without an event section gives zero points and coins
    // and no extra quest.
    auto integer = [this](const char* key) { return static_cast<int32_t>(EventRules::IntegerOr(eventResult, key, 0)); };
    totalEventPoint = integer("event_pt");
    getPoint = integer("get_event_pt");
    skipEffectNum = integer("skip_effect_value");
    effectValue = integer("effect_value");
    getCoin = integer("get_event_coin");
    openExtra = integer("is_new_extra_quest") == 1;
    isUseSkipTicket = skipUsed;
    // The empty title is also the switch: the model shows the story part only when this string is
    // not empty.
    unlockStoryTitle.clear();
    AppDataPtr released = EventsApi::Member(eventResult, "released_story");
    // Only the first released story is announced, even if the list holds several.
    if (released && released->isArray() && released->Count().value_or(0) > 0) {
        const AppDataPtr node = released->Item(0);  // kept while its value is read
        const AppValue* first = node ? node->storedValue() : nullptr;
        // The number may be stored in 32 or 64 bits, so both are tried; any other kind of value
        // becomes 0.
        const int64_t id = first && first->int32() ? *first->int32() : (first && first->int64() ? *first->int64() : 0);
        if (auto stories = StoryMasterTables::instance().storyEvent())
            if (const auto* story = stories->Find(static_cast<int32_t>(id)); story && *story)
                unlockStoryTitle = (*story)->story_name;
    }
    const std::string coin =
        questContext && questContext->mstEvent ? EventRules::RelativeName(questContext->mstEvent->item_image_path) : "";
    // With no picture to wait for, the model is built within this call, with an empty texture.
    if (coin.empty()) {
        BuildModel({});
        return;
    }
    Handle<ResultRewardView> self(this);
    // Success and failure both lead to BuildModel, as OnStartAnim holds the run back until a model
    // exists. The handle covers a view that is destroyed while the picture loads.
    auto access = ImageAccess::Create(
        coin,
        [self](const std::shared_ptr<ImageAccess>&, const AssetRef<Texture2D>& texture) {
            if (ResultRewardView* v = self.Get()) v->BuildModel(texture);
        },
        [self](const std::shared_ptr<Access>&) {
            // Without its picture the count still plays.
            if (ResultRewardView* v = self.Get()) v->BuildModel({});
        });
    // Without a queue neither callback would ever come, so the model is built without the picture.
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else BuildModel({});
}

void ResultRewardView::BuildModel(AssetRef<Texture2D> texture) {
    // Several paths lead here and the first one wins; a later call must not reset a performer that
    // may already be running.
    if (modelBuilt_) return;
    modelBuilt_ = true;
    // The whole-number bonuses become text in the model, where the skip part shows above 0 and the
    // card part at anything but 0. With a skip value of 0 and an effect value of 15, the skip
    // object is hidden and the card object shows "15".
    EventType01QuestResultModel model(getPoint, skipEffectNum, effectValue, getCoin, std::move(texture),
                                      isUseSkipTicket, unlockStoryTitle, openExtra);
    if (EventType01QuestResultPerformer* p = performer.Get()) {
        Handle<ResultRewardView> self(this);
        // Drop an earlier subscription first, otherwise one tap would run the end callback twice.
        if (completion_) completion_->Dispose();
        completion_ = p->Initialize(model).Subscribe([self] {
            ResultRewardView* v = self.Get();
            if (v != nullptr && v->animationEndCallback) v->animationEndCallback();
        });
    }
    // The result screen may have reached its event step before the picture
    // answered: the run starts now.
    if (startWaiting_) {
        // Cleared before starting, so the waiting request is used up by this one run.
        startWaiting_ = false;
        Start();
    }
}

void ResultRewardView::OnStartAnim(std::function<void()> callback) {
    // Kept for the reward modal; the end of the count itself does not call it.
    startCallback_ = std::move(callback);
    if (EventType01QuestResultPerformer* p = performer.Get()) p->object()->SetActive(true);
    // The performer's Run returns at once without a model, so an early start is remembered here
    // and BuildModel carries it out.
    if (!modelBuilt_) {
        startWaiting_ = true;
        return;
    }
    Start();
}

void ResultRewardView::Start() {
    EventType01QuestResultPerformer* p = performer.Get();
    if (p == nullptr) return;
    Handle<ResultRewardView> self(this);
    // The callback comes when the run has reached its tap prompt, which places the reward modal
    // after the counting.
    p->Run([self] {
        if (ResultRewardView* v = self.Get()) v->AnnounceNewRewards();
    });
}

void ResultRewardView::OnSkipAnim() {
    if (EventType01QuestResultPerformer* p = performer.Get()) p->KillSequence();
}

// Compares the event total with this run's gain to find the rewards just reached. When there are
// none, no modal opens and startCallback_ is not called.
void ResultRewardView::AnnounceNewRewards() {
    if (!questContext || !questContext->mstEvent) return;
    auto reached = EventRules::NewlyReached(questContext->mstEvent->event_id, totalEventPoint, getPoint);
    if (reached.empty()) return;
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(EventPointAchievedModalDisplayOption::Make(std::move(reached), startCallback_));
}

// ---- the performer ----

Observable<Unit> EventType01QuestResultPerformer::Initialize(const EventType01QuestResultModel& m) {
    model = m;
    // Left blank so that no number shows before the counters in Run write their first value.
    CardViewKit::SetText(getPoint, "");
    CardViewKit::SetText(getCoin, "");
    CardViewKit::SetText(skipEffectNumText, m.SkipEffectNum);
    CardViewKit::SetText(SnapmemoEffectNumText, m.SnapmemoEffectNum);
    CardViewKit::SetActive(objSkipEffect, m.IsSkipEffect);
    CardViewKit::SetActive(objSnapmemoEffect, m.IsSnapmemoEffect);
    if (RawImage* image = coinImage.Get()) image->SetTexture(m.CoinImage);
    // Run fades these groups in one after another, so they must all start out transparent.
    for (const auto* g : {&canvasPoint, &canvasCoin, &canvasScenario, &canvasTapScreen}) SetAlpha(*g, 0);
    if (ButtonComponent* tap = btnScreenTap.Get()) {
        // Off until the run finishes; an early tap would otherwise end the view in the middle of
        // the count.
        tap->object()->SetActive(false);
        Handle<EventType01QuestResultPerformer> self(this);
        tap->BtnInit([self] {
            EventType01QuestResultPerformer* p = self.Get();
            if (p == nullptr) return;
            // The button hides itself before reporting, so a quick second tap cannot report
            // completion again.
            if (ButtonComponent* b = p->btnScreenTap.Get()) b->object()->SetActive(false);
            p->onComplete.OnNext(Unit{});
        });
    }
    CardViewKit::SetText(unLockScenarioTitle, m.UnlockScenarioText);
    // Without a story the whole object is switched off, and Run leaves out its fade as well.
    if (CanvasGroup* story = canvasScenario.Get()) story->object()->SetActive(m.IsUnlockScenario);
    return onComplete.AsObservable();
}

void EventType01QuestResultPerformer::Run(std::function<void()> callback) {
    if (!model) return;
    const EventType01QuestResultModel m = *model;
    Handle<EventType01QuestResultPerformer> self(this);
    // The member pointer lets one lambda drive both number texts. The performer is looked up again
    // at each tick because it may be destroyed while counting. For 1500 the text climbs from "0"
    // to "1,500".
    auto count = [self](Handle<Text> EventType01QuestResultPerformer::*field, int32_t to) {
        return Tweens::Int(0, to, 1.0f, [self, field](int32_t v) {
            if (EventType01QuestResultPerformer* p = self.Get()) CardViewKit::SetText(p->*field, FormatValue(v, "#,0"));
        });
    };
    // The callback goes first and the button second, so the reward announcement has been made
    // before a tap can close the view.
    auto finish = [self, callback] {
        if (callback) callback();
        if (EventType01QuestResultPerformer* p = self.Get())
            if (ButtonComponent* b = p->btnScreenTap.Get()) b->object()->SetActive(true);
    };
    Sequence& seq = BeginSilentRun();
    // Appended entries play one after another. A group that is not set loses only its fade; its
    // sound and count still play.
    if (CanvasGroup* g = canvasPoint.Get()) seq.Append(GoFade(g, FadeIn()));
    seq.AppendCallback([] { PlaySe(kCountSe); });
    seq.Append(count(&EventType01QuestResultPerformer::getPoint, m.GetPointNum));
    if (CanvasGroup* g = canvasCoin.Get()) seq.Append(GoFade(g, FadeIn()));
    seq.AppendCallback([] { PlaySe(kCountSe); });
    seq.Append(count(&EventType01QuestResultPerformer::getCoin, m.GetCoinNum));
    if (m.IsUnlockScenario)
        if (CanvasGroup* g = canvasScenario.Get()) seq.Append(GoFade(g, FadeIn()));
    // The short ending: without an extra stage the prompt fades in, the run finishes, and nothing
    // of the reveal is queued.
    if (!m.IsOpenExStage) {
        if (CanvasGroup* g = canvasTapScreen.Get()) seq.Append(GoFade(g, FadeIn()));
        seq.AppendCallback(finish);
        return;
    }
    seq.AppendInterval(0.25f);
    // The reveal lasts as long as its animator needs, which the sequence does not know. This last
    // entry therefore only starts it, and OnUpdate picks up the rest.
    seq.AppendCallback([self, finish] {
        EventType01QuestResultPerformer* p = self.Get();
        if (p == nullptr) return;
        PlaySe(kRevealSe);
        // After the reveal reaches its looping state: the tap prompt.
        p->afterLoop_ = [self, finish] {
            EventType01QuestResultPerformer* q = self.Get();
            if (q == nullptr) return;
            // This fade runs outside the sequence, so it gets its own link to the performer's
            // object.
            if (CanvasGroup* g = q->canvasTapScreen.Get()) GoFade(g, FadeIn())->SetLink(q->object()).OnComplete(finish);
            else finish();
        };
        if (Animator* a = p->animatorExStage.Get()) a->SetTrigger("Start");
        else std::exchange(p->afterLoop_, nullptr)();  // no reveal to wait for
    });
}

void EventType01QuestResultPerformer::OnUpdate() {
    PerformerBase::OnUpdate();
    // Empty except between the start of a reveal and its looping state, so most updates end here.
    if (!afterLoop_) return;
    Animator* a = animatorExStage.Get();
    // Keeps waiting until layer 0 is in a state tagged "Loop". If the animator has gone meanwhile,
    // the wait ends at once and the tap prompt still appears.
    if (a != nullptr && !a->GetCurrentAnimatorStateInfo(0).IsTag("Loop")) return;
    // The exchange empties the slot before the call, so the continuation runs once and not on each
    // later update.
    std::exchange(afterLoop_, nullptr)();
}

// ---- the ranking result animation ----

EventType01ResultModel::EventType01ResultModel(int32_t place, int64_t points)
    : RankingText(std::to_string(place)), GetPointText(EventTexts::Grouped(points)) {}

void EventType01ResultPerformer::OnCreated() {
    PerformerBase::OnCreated();
    // The order matters, as AnimatorPlaySe picks by index: 0 plays the first name and 2 the last.
    seNames = {"se_main_0306", "se_main_0307", "se_main_0308"};
}

// Only fills in the texts. Completion is sent from OnUpdate, so subscribe to the returned stream
// before the animation reaches its loop.
Observable<Unit> EventType01ResultPerformer::Initialize(const EventType01ResultModel& m) {
    CardViewKit::SetText(ranking, m.RankingText);
    CardViewKit::SetText(getPoint, m.GetPointText);
    return onComplete.AsObservable();
}

// Sets the trigger and returns; without an animator nothing plays and no completion is sent.
void EventType01ResultPerformer::Run() {
    if (Animator* a = animator.Get()) a->SetTrigger("Start");
}

void EventType01ResultPerformer::OnUpdate() {
    PerformerBase::OnUpdate();
    Animator* a = animator.Get();
    if (a == nullptr) return;
    // Every entry into the looping state completes the animation.
    const std::string state = a->GetCurrentAnimatorStateInfo(0).name;
    // Comparing with the previous update makes this fire on entry only. If three updates see an
    // intro, the loop and the loop again, it fires once, on the second; leaving the state and
    // coming back fires it again.
    if (state != lastState_ && state == "EventType01ResultLoop") onComplete.OnNext(Unit{});
    // Has to come after the comparison, which needs the state of the update before.
    lastState_ = state;
}

// Takes a signed index and ignores values outside the list: with three names, -1 and 3 play
// nothing.
void EventType01ResultPerformer::AnimatorPlaySe(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(seNames.size())) PlaySe(seNames[static_cast<size_t>(index)]);
}
