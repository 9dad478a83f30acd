/*
 * Plays two cut-ins with a character stand and a message window: one waits for a choice between
 * two buttons, the other closes by itself. Both read their arguments by type through ReadCommon,
 * set their texts and fill a timeline from BeginSilentRun; ResetCommon puts the shared parts at
 * their starting values and starts the voice. The boss appearance emits the chosen button through
 * onPushComplete after Out has played the closing, the common cut-in reports through onComplete
 * when its single timeline ends. A null group, window or transform is left out of the timelines.
 */
#include "quest/run/effects/QuestEffectCutIn.h"

#include <stdexcept>

#include "cards/CharaStandDataView.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "model/master/MstCharaData.h"
#include "ui/basic/ButtonComponent.h"

namespace Performances {

namespace {

#if !defined(NDEBUG) || defined(APP_DEVELOPMENT_BUILD)
// True in a debug build and also in an NDEBUG build that defines APP_DEVELOPMENT_BUILD. When
// false, IsDebugPlay has no effect on which stand ResetCommon shows.
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

Transform* T(SceneObject* o) { return o->transform(); }
Transform* T(Component* c) { return c->object()->transform(); }

void SetText(Text* t, const std::string& s) {
    if (t != nullptr) t->SetText(s);
}

}  // namespace

// The action is stored even when btn is null; with a button present it is also wired to the click.
void FooterButtonInfo::SetPushBtnCallback(std::function<void()> action) {
    onPushBtn = std::move(action);
    if (btn != nullptr) btn->BtnInit(onPushBtn, ButtonComponent::Trigger::OnClick);
}

// ---- shared ----

void QuestEffectCutInBase::OnCreated() {
    // Transparent from creation on, so nothing shows before a run fades the group in.
    if (group != nullptr) group->SetAlpha(0);
}

// Arguments are matched by type, not by position, and the last one of a type wins. A null pointer
// is skipped and a missing type changes nothing, so the fields then keep what they held before the
// call.
void QuestEffectCutInBase::ReadCommon(const QuestEffectArgs& args) {
    for (const QuestEffectArg& arg : args.values()) {
        if (const auto* chara = std::get_if<std::shared_ptr<UserCharaData>>(&arg); chara && *chara) {
            userCharaData = *chara;
        } else if (const auto* voice = std::get_if<std::shared_ptr<MstCharaVoiceData>>(&arg); voice && *voice) {
            mstCharaVoiceData = *voice;
        } else if (const auto* face = std::get_if<FacialType>(&arg)) {
            // SURPRISE selects the surprised stand; any other value that passes the check gives
            // the normal one.
            imageType = CheckedQuestEnum(*face, 2, "FacialType") == FacialType::SURPRISE
                            ? IMAGE_TYPE::CARD_STAND_SURPRISE
                            : IMAGE_TYPE::CARD_STAND_NORMAL;
        }
    }
}

void QuestEffectCutInBase::ResetCommon() {
    if (charaTransform != nullptr) T(charaTransform)->SetLocalPosition({-1024, 0, 0});
    if (messageWindow != nullptr) {
        T(messageWindow)->SetLocalScale({defaultScale, defaultScale, defaultScale});
        messageWindow->SetAlpha(0);
    }
    // The voice belongs to the reset, not to a point on the timeline, so each reset with voice
    // data plays it.
    if (mstCharaVoiceData != nullptr) {
        if (IAppAudio* audio = FrameServices::Get().audio) audio->PlayVoice(mstCharaVoiceData->cue_name);
    }
    // The placeholder and the real stand exclude each other: when placeholder is true the debug
    // view is switched on and the stand off.
    const bool placeholder = IsDebugPlay && kDevelopmentBuild;
    if (charaStandDebugView != nullptr) charaStandDebugView->object()->SetActive(placeholder);
    if (charaStandDataView == nullptr) return;
    // Without a member the cut-in plays on without a picture: the stand
    // shown with nothing in it would be a blank plate.
    charaStandDataView->object()->SetActive(!placeholder && userCharaData != nullptr);
    if (placeholder || userCharaData == nullptr) return;
    charaStandDataView->Init(userCharaData, imageType);
    charaStandDataView->SetColor(Color::white());
}

void QuestEffectCutInBase::HidePicture() {
    if (charaStandDataView != nullptr) charaStandDataView->object()->SetActive(false);
}

// ---- the boss appearance ----

Observable<TypeOfDirectuon> QuestEffectBossAppearance::Initialize(const QuestEffectArgs& args) {
    // The list is read as name, body, left button, right button; the words of a voice, if one was
    // given, replace the body text. The size test comes before BeginSilentRun, so a short list
    // throws before a timeline has been started.
    ReadCommon(args);
    if (auto texts = args.Last<std::vector<std::string>>()) stringList = *texts;
    if (stringList.size() < 4)
        throw std::out_of_range("QuestEffectBossAppearance: the text list holds " + std::to_string(stringList.size()) +
                                " texts, not four");
    SetText(textName, stringList[0]);
    SetText(textBody, mstCharaVoiceData != nullptr ? mstCharaVoiceData->voice_words : stringList[1]);
    SetText(textLeft, stringList[2]);
    SetText(textRight, stringList[3]);

    Sequence& seq = BeginSilentRun();
    if (group != nullptr) seq.Append(GoFade(group, fadeIn));
    if (charaTransform != nullptr) seq.Join(GoLocalMoveX(T(charaTransform), moveIn));
    if (messageWindow != nullptr) {
        // Fixed times from the start of the timeline let the window, the background and the
        // buttons overlap the moves instead of queuing behind them.
        seq.Insert(0.2f, GoFade(messageWindow, fadeIn));
        seq.Insert(0.2f, GoScale(T(messageWindow), scaleIn));
    }
    if (background != nullptr) seq.Insert(0.4f, GoFade(background, fadeIn));
    for (size_t k = 0; k < buttons.size(); ++k) {
        // The buttons follow one another by 0.1 s: k = 0 starts at 0.5 s and k = 1 at 0.6 s.
        const float at = 0.4f + 0.1f * static_cast<float>(k + 1);
        seq.Insert(at, GoFade(buttons[k], fadeIn));
        seq.Insert(at, GoScale(T(buttons[k]), scaleIn));
    }
    // Until the faces have arrived a press does nothing.
    Handle<QuestEffectBossAppearance> self(this);
    seq.AppendCallback([self] {
        QuestEffectBossAppearance* p = self.Get();
        if (p == nullptr) return;
        p->buttonLeft.SetPushBtnCallback([self] {
            if (QuestEffectBossAppearance* q = self.Get()) q->OnButtonLeft();
        });
        p->buttonRight.SetPushBtnCallback([self] {
            if (QuestEffectBossAppearance* q = self.Get()) q->OnButtonRight();
        });
    });
    // This observable gets its value from Out after a choice, not when the opening timeline ends.
    return onPushComplete.AsObservable();
}

void QuestEffectBossAppearance::InitializeSettings() {
    for (CanvasGroup* g : {group, background})
        if (g != nullptr) g->SetAlpha(0);
    for (CanvasGroup* face : buttons) {
        T(face)->SetLocalScale({defaultScale, defaultScale, defaultScale});
        face->SetAlpha(0);
    }
    ResetCommon();
}

void QuestEffectBossAppearance::Out(TypeOfDirectuon selectedButton) {
    // A new timeline beside any closing already running: the first to end
    // reports, and the view's destruction ends the others.
    mainSequence = Tweens::CreateSequence();
    Sequence& seq = *mainSequence;
    seq.SetAutoKill(true);
    if (messageWindow != nullptr) {
        seq.Join(GoFade(messageWindow, fadeOut));
        seq.Join(GoScale(T(messageWindow), scaleOut));
    }
    if (charaTransform != nullptr) seq.Join(GoLocalMoveX(T(charaTransform), moveOut));
    if (group != nullptr) seq.Join(GoFade(group, fadeOut));
    Handle<QuestEffectBossAppearance> self(this);
    // Appended behind the joined tweens, so it runs when the longest has ended. The picture is
    // hidden before the choice goes out, so subscribers find it already gone.
    seq.AppendCallback([self, selectedButton] {
        QuestEffectBossAppearance* p = self.Get();
        if (p == nullptr) return;
        p->HidePicture();
        p->onPushComplete.OnNext(selectedButton);
    });
}

// ---- the common cut-in ----

Observable<Unit> QuestEffectCommonCutIn::Initialize(const QuestEffectArgs& args) {
    ReadCommon(args);
    if (auto text = args.Last<std::string>()) message = *text;
    SetText(messageText, mstCharaVoiceData != nullptr ? mstCharaVoiceData->voice_words : message);

    Sequence& seq = BeginSilentRun();
    if (group != nullptr) seq.Append(GoFade(group, fadeIn));
    seq.AppendCallback([] { PlaySe("se_main_0269"); });
    // Read here, the duration is the end of the group's fade, or 0 without a group. If that fade
    // takes 0.3 s, the character starts to move at 0.4 s. Reading it further down would include
    // the background's move as well.
    const float arrive = seq.duration();
    if (bgTransform != nullptr) seq.Join(GoLocalMoveX(T(bgTransform), moveIn));
    if (charaTransform != nullptr) seq.Insert(arrive + 0.1f, GoLocalMoveX(T(charaTransform), moveIn));
    if (messageWindow != nullptr) {
        seq.Append(GoFade(messageWindow, fadeIn));
        seq.Join(GoScale(T(messageWindow), scaleIn));
    }
    // The hold stands outside the window checks, so the cut-in lasts this long even without a
    // message window.
    seq.AppendInterval(intervalTime);
    if (messageWindow != nullptr) {
        seq.Append(GoFade(messageWindow, fadeOut));
        seq.Join(GoScale(T(messageWindow), scaleOut));
    }
    // Taken once the window has closed, as the common base for the exit. With leave at 2 s the
    // character goes at 2 s, the group fades from 2.2 s and the background moves from 2.3 s. The
    // later inserts need this stored value because the character's move lengthens the timeline.
    const float leave = seq.duration();
    if (charaTransform != nullptr) seq.Append(GoLocalMoveX(T(charaTransform), moveOut));
    if (group != nullptr) seq.Insert(leave + 0.2f, GoFade(group, fadeOut));
    if (bgTransform != nullptr) seq.Insert(leave + 0.3f, GoLocalMoveX(T(bgTransform), moveOut));
    Handle<QuestEffectCommonCutIn> self(this);
    seq.AppendCallback([self] {
        if (QuestEffectCommonCutIn* p = self.Get()) p->HidePicture();
    });
    seq.OnComplete(Report());
    return onComplete.AsObservable();
}

// Puts the background at the same x of -1024 that ResetCommon gives the character, so that both
// slide in from there.
void QuestEffectCommonCutIn::InitializeSettings() {
    if (group != nullptr) group->SetAlpha(0);
    if (bgTransform != nullptr) T(bgTransform)->SetLocalPosition({-1024, 0, 0});
    ResetCommon();
}

}  // namespace Performances
