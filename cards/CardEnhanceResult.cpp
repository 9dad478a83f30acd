/*
 * Plays the outcome of a card enhancement in a modal that compares the card's record before and
 * after. The display option carries both records, the success type and a follow-up callback into
 * the controller, which first draws the old values. Once the modal has appeared, the controller
 * locks closing and starts two things side by side: the performer's sound and text, and the
 * experience meter. The meter calls back to raise the figures, and whichever of the two signals
 * its end first unlocks closing. Closing then runs the follow-up only for a card at its level cap.
 */
#include "cards/CardEnhanceResult.h"

#include "base/text/Format.h"
#include "cards/CardDataView.h"
#include "cards/CardExpMeterDataView.h"
#include "cards/CardParameterDataView.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "frame/sound/AppVoiceManager.h"
#include "model/master/MstCardData.h"
#include "model/user/UserCardData.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/DoTweenGroup.h"

namespace Performances {

// Must come before Run, which reads the model for its pattern. Clearing completed_ lets the next
// run signal its end once more. The caller should subscribe to the returned stream before Run so
// that the end signal is not missed.
Observable<Unit> CardEnhancePerformer::Initialize(std::shared_ptr<CardEnhanceModel> m) {
    model = std::move(m);
    completed_ = false;
    return onComplete.AsObservable();
}

// animTriggerName is a format string that takes the success pattern, or 0 while no model is set.
std::string CardEnhancePerformer::TriggerName() const {
    return Format(animTriggerName, model ? model->SuccessPattern() : 0);
}

void CardEnhancePerformer::Run() {
    const int32_t pattern = model ? model->SuccessPattern() : 0;
    // Patterns count from 1 while seNames counts from 0. With the three names set in OnCreated,
    // pattern 2 plays the second, se_main_0168, while 0 or 4 is unknown: nothing plays and the
    // wait below is 0.
    const bool known = pattern >= 1 && pattern <= static_cast<int32_t>(seNames.size());
    if (known) {
        FrameServices::Get().audio->PlaySeName(seNames[static_cast<size_t>(pattern - 1)]);
        if (animTextGroup != nullptr) animTextGroup->SetTrigger(TriggerName());
        if (Text* t = txtResult.Get()) {
            t->SetText("強化成功！");
            // The text is made invisible first so that the 0.3 second fade has something to fade
            // in from.
            t->SetAlpha(0);
            DoTweenExtend::DoAlpha(t, 1, 0.3f);
        }
    }
    // A text-group animation ends the presentation through its end event;
    // without one (or with nothing to play) the presentation ends by itself.
    if (animTextGroup == nullptr || !known) {
        // The wait can outlast this object, so the callback holds a handle and does nothing if the
        // performer is gone by then.
        Handle<CardEnhancePerformer> self(this);
        Wait(known ? presentationSeconds : 0, [self] {
            if (CardEnhancePerformer* p = self.Get()) p->OnCompleteRun();
        });
    }
}

// Called from the modal's UpdateViewParameter when the level rose. It applies the same pattern
// range as Run and sends the same trigger name, but to the level-up animator.
void CardEnhancePerformer::LevelUp() {
    const int32_t pattern = model ? model->SuccessPattern() : 0;
    if (pattern < 1 || pattern > static_cast<int32_t>(seNames.size())) return;
    if (animLevelUp != nullptr) animLevelUp->SetTrigger(TriggerName());
}

// The flag keeps a second call, say from both an animation event and a timer, from signalling the
// end twice after one Initialize.
void CardEnhancePerformer::OnCompleteRun() {
    if (completed_) return;
    completed_ = true;
    onComplete.OnNext(Unit{});
}

void CardEnhancePerformer::OnCreated() {
    PerformerBase::OnCreated();
    // The length of this list is also the upper bound for known patterns in Run and LevelUp, so
    // adding or removing a name changes which patterns play.
    seNames = {"se_main_0003", "se_main_0168", "se_main_0169"};
}

const FieldTable& CardEnhancePerformer::Fields() {
    static const FieldTable table = FieldTableOf<CardEnhancePerformer>("CardEnhancePerformer")
                                        .Add("animTriggerName", &CardEnhancePerformer::animTriggerName)
                                        .Add("presentationSeconds", &CardEnhancePerformer::presentationSeconds);
    return table;
}

// Copies the field into the material on every update, so a changed circleFadePosX shows without a
// separate setter call.
void CardEnhanceSuccessPatternParam::OnUpdate() {
    Image* image = img.Get();
    if (image == nullptr) return;
    if (Material* m = image->material().Get()) m->SetFloat(kProperty, circleFadePosX);
}

const FieldTable& CardEnhanceSuccessPatternParam::Fields() {
    static const FieldTable table = FieldTableOf<CardEnhanceSuccessPatternParam>("CardEnhanceSuccessPatternParam")
                                        .Add("img", &CardEnhanceSuccessPatternParam::img)
                                        .Add("circleFadePosX", &CardEnhanceSuccessPatternParam::circleFadePosX);
    return table;
}

}  // namespace Performances

// ---- option and modal ------------------------------------------------------

std::shared_ptr<CardEnhanceResultModalDisplayOption> CardEnhanceResultModalDisplayOption::Make(
    int32_t successType, std::shared_ptr<UserCardData> before, std::shared_ptr<UserCardData> after,
    std::function<void()> transitionCallBack) {
    std::shared_ptr<CardEnhanceResultModalDisplayOption> o(new CardEnhanceResultModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->successType = successType;
    // The records are shared with the caller, not cloned. They have to be two distinct objects: if
    // both pointers led to one record, UpdateViewParameter would find no rise in any value.
    o->beforeParamData = std::move(before);
    o->afterParamData = std::move(after);
    o->transitionCallBack = std::move(transitionCallBack);
    o->SetValue(ModalController::kTitleKey, std::string("強化結果"));
    return o;
}

// Takes the option's data into members, then fills the views from the old record. An option of
// another type leaves the members untouched, and if either record is missing the views are left
// unfilled. The base step comes last, so it meets an option whose close actions are already
// entered.
void CardEnhanceResultModalController::ViewActionPrep() {
    auto option = std::dynamic_pointer_cast<CardEnhanceResultModalDisplayOption>(modalDispOpt());
    if (option) {
        beforeData = option->beforeParamData;
        afterData = option->afterParamData;
        successType = option->successType;
        transitionCallBack = option->transitionCallBack;
        // Closing (by the button or a tap outside) first closes, then leaves
        // the enhancement panel when the card reached its cap. The action
        // runs after the modal is gone, so it holds what it needs itself.
        auto close = std::make_shared<ModalBtnOption>(
            "閉じる", DEFINE_APP::SE_ID::CANCEL,
            [after = afterData, transition = transitionCallBack](const std::shared_ptr<ModalDisplayOption>&) {
                CloseAction(after, transition);
            },
            true);
        (*option->action)[BTN_TYPE::CANCEL] = close;
        (*option->action)[BTN_TYPE::CURTAIN] = close;
        // The button and the curtain share this one object, so setting the option once serves
        // both.
        close->SetModalDisplayOption(option);
    }
    if (beforeData && afterData) {
        if (CardDataView* icon = cardDataView.Get()) {
            icon->Init(afterData->card_id(), true);
            icon->SetActiveLv(false);
        }
        using P = DEFINE_APP::COMMON::PARAMETER_TYPE;
        // Only the old values go in here. Each is passed as both before and after, so a card going
        // from 100 to 120 HP first shows 100 and 100, and UpdateViewParameter later passes 100 and
        // 120.
        const std::pair<Handle<CardParameterDataView>*, std::pair<P, int32_t>> rows[] = {
            {&hp, {P::HP, beforeData->hp()}},
            {&def, {P::DEFENCE, beforeData->def()}},
            {&spd, {P::SPEED, beforeData->spd()}},
            {&atk, {P::ATTACK, beforeData->atk()}}};
        for (const auto& [row, value] : rows)
            if (CardParameterDataView* r = row->Get())
                r->Init(value.first, value.second, value.second, Color::white(), Color::white());
        // The meter keeps these callbacks, so they hold a handle and fall silent if the modal is
        // destroyed during the animation.
        Handle<CardEnhanceResultModalController> self(this);
        if (CardExpMeterAnimationDataView* meter = meterAnimDataView.Get())
            meter->Init(
                beforeData, afterData,
                [self] {
                    if (auto* c = self.Get()) c->UpdateViewParameter();
                },
                [self] {
                    if (auto* c = self.Get()) c->AnimationEnd();
                });
        auto mst = beforeData->mstCard();
        // A card without master data counts as not nocta and so still gets a voice.
        isNocta = mst && mst->isNocta();
        if (!isNocta) {
            VoiceFileList files;
            VoiceMap voices;
            const int32_t chara = beforeData->chara_id();
            AppVoiceManager::instance().GetAvailable({chara}, "card", files, voices);
            // The cue is chosen now and only played on a level rise. A character with no entry
            // passes null to the picker, and when no voice comes back voiceCueName is not set.
            auto it = voices.find(chara);
            if (VoiceRecordPtr voice =
                    AppVoiceManager::Random(it == voices.end() ? nullptr : &it->second, "power_up", nullptr))
                voiceCueName = voice->cue_name;
        }
    }
    ModalController::ViewActionPrep();
}

void CardEnhanceResultModalController::ViewActionDidAppear() {
    ModalController::ViewActionDidAppear();
    // Locked until the first end signal.
    SetEnableButton(BTN_TYPE::CANCEL, false);
    SetEnableButton(BTN_TYPE::CURTAIN, false);
    // Back is blocked along with the two buttons, since it would otherwise be a third way to close
    // during the presentation.
    SetIgnoreOnBackCallback(true);
    Handle<CardEnhanceResultModalController> self(this);
    if (Performances::CardEnhancePerformer* performer = enhancePerformer.Get()) {
        auto done = performer->Initialize(std::make_shared<Performances::CardEnhanceModel>(successType));
        // Subscribed before Run so that even the zero-length wait of an unknown pattern reaches
        // AnimationEnd.
        performer->disposables.Add(done.Subscribe([self] {
            if (auto* c = self.Get()) c->AnimationEnd();
        }));
        performer->Run();
    }
    if (CardExpMeterAnimationDataView* meter = meterAnimDataView.Get()) meter->AnimationStart();
}

// Runs on the meter's first callback and replaces the old figures set in ViewActionPrep.
void CardEnhanceResultModalController::UpdateViewParameter() {
    if (!beforeData || !afterData) return;
    const Color increase{0, 218 / 255.0f, 171 / 255.0f, 1};
    using P = DEFINE_APP::COMMON::PARAMETER_TYPE;
    struct Row {
        Handle<CardParameterDataView>* view;
        P type;
        int32_t before, after;
    } rows[] = {{&hp, P::HP, beforeData->hp(), afterData->hp()},
                {&def, P::DEFENCE, beforeData->def(), afterData->def()},
                {&spd, P::SPEED, beforeData->spd(), afterData->spd()},
                {&atk, P::ATTACK, beforeData->atk(), afterData->atk()}};
    // Rows that did not rise are skipped and keep the plain white figures they already show.
    for (const Row& r : rows)
        if (r.after > r.before)
            if (CardParameterDataView* v = r.view->Get()) v->Init(r.type, r.before, r.after, Color::white(), increase);
    // The effect and voice play once per call, however many levels were gained: 10 to 12 plays
    // them once, 10 to 10 not at all.
    if (afterData->lv() > beforeData->lv()) {
        if (auto* performer = enhancePerformer.Get()) performer->LevelUp();
        if (!isNocta && !voiceCueName.empty()) FrameServices::Get().audio->PlayVoice(voiceCueName);
    }
}

// Reached from both the performer and the meter. The first call unlocks the buttons and back, and
// isReleased turns the later one into a no-op.
void CardEnhanceResultModalController::AnimationEnd() {
    if (isReleased) return;
    isReleased = true;
    SetEnableButton(BTN_TYPE::CANCEL, true);
    SetEnableButton(BTN_TYPE::CURTAIN, true);
    SetIgnoreOnBackCallback(false);
}

void CardEnhanceResultModalController::OnClickCloseBtn() { CloseAction(afterData, transitionCallBack); }

// Uses only its arguments, because the close action calls it after the modal is gone. At level 80
// of 80 the transition runs, at 79 it does not; a null record or an empty callback is simply
// skipped.
void CardEnhanceResultModalController::CloseAction(const std::shared_ptr<UserCardData>& after,
                                                   const std::function<void()>& transition) {
    if (after && after->lv() >= after->max_lv() && transition) transition();
}

const FieldTable& CardEnhanceResultModalController::Fields() {
    static const FieldTable table = FieldTableOf<CardEnhanceResultModalController>("CardEnhanceResultModalController")
                                        .Add("cardDataView", &CardEnhanceResultModalController::cardDataView)
                                        .Add("meterAnimDataView", &CardEnhanceResultModalController::meterAnimDataView);
    return table;
}

namespace {

using namespace CardViewKit;

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("CardEnhanceResultModal", parent);
    ModalCanvas(root);
    // Anchors at opposite corners with a zero size delta stretch the root over its whole parent.
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    auto* ctrl = root->AddComponent<CardEnhanceResultModalController>();
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    // The curtain is a button covering the backdrop. Without these two settings the dimmed area
    // would scale when pressed and change colour while closing is locked.
    curtain->button.Get()->isAutoTweenScale = false;
    curtain->greyWhenDisabled = false;
    Image* window = Panel("Window", root, 0, 0, 860, 640, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 280, 800, 70, "", 30, kInk);
    ctrl->txtTitle = title;
    ctrl->cardDataView = Nested<CardDataView>(CardDataView::kPrefabPath, w, -300, 150);
    // The rows stand 50 units apart in the order HP, attack, defence, speed, which differs from
    // the order in the controller's own tables.
    ctrl->hp = Nested<CardParameterDataView>(CardParameterDataView::kPrefabPath, w, 150, 210);
    ctrl->atk = Nested<CardParameterDataView>(CardParameterDataView::kPrefabPath, w, 150, 160);
    ctrl->def = Nested<CardParameterDataView>(CardParameterDataView::kPrefabPath, w, 150, 110);
    ctrl->spd = Nested<CardParameterDataView>(CardParameterDataView::kPrefabPath, w, 150, 60);
    ctrl->meterAnimDataView =
        Nested<CardExpMeterAnimationDataView>(CardExpMeterAnimationDataView::kPrefabPath, w, 0, -60);
    SceneObject* stage = Box("EnhancePerformer", w, 0, -170, 600, 70);
    auto* performer = stage->AddComponent<Performances::CardEnhancePerformer>();
    // Only the text is wired here. As long as animTextGroup is null, Run ends by its timer after
    // presentationSeconds.
    performer->txtResult = Label("Result", stage, 0, 0, 600, 70, "", 38, kAccent);
    ctrl->enhancePerformer = performer;
    PressModalButton* close =
        PressModalButton::Build("BtnClose", w, 0, -265, 260, 60, "閉じる", Color{0.45f, 0.45f, 0.52f, 1});
    // These keys must match those used for the option's actions and for SetEnableButton, or
    // locking and closing would miss the buttons.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

}  // namespace

void CardEnhanceResultModalController::RegisterTemplate(TemplateRegistry& templates) {
    // The parts that BuildModal nests are registered first. The check below keeps a repeated call
    // from registering the modal again.
    CardDataView::RegisterTemplate(templates);
    CardParameterDataView::RegisterTemplate(templates);
    CardExpMeterAnimationDataView::RegisterTemplate(templates);
    if (!templates.Contains(CardEnhanceResultModalDisplayOption::kPrefabPath))
        templates.Register(CardEnhanceResultModalDisplayOption::kPrefabPath, BuildModal);
}
