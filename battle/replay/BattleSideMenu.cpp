/*
 * Connects the three side buttons to the battle context. Speed clicks set the context's play
 * speed, and the label follows through a subscription to that value. A skip runs in steps:
 * RequestSkip pauses the command runner and opens a dialog, cancelling resumes the runner, and
 * confirming starts Wipe, which calls the context's Skip while the screen is covered. While wipe_
 * is set, further skip requests are refused.
 */
#include "battle/replay/BattleSideMenu.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/AppDebug.h"
#include "battle/replay/BattleContext.h"
#include "battle/replay/BattleSkillCutInNotice.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/ITutorial.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/modal/ModalMonoManager.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"
#include "ui/effect/FadeImage.h"

void BattleSideMenu::Init(BattleContext* context, std::function<void()> onOpenMenu) {
    context_ = context;
    onOpenMenu_ = std::move(onOpenMenu);
    // The callbacks hold a Handle instead of a raw this and check it on use, because they can fire
    // after the menu has been destroyed.
    Handle<BattleSideMenu> self(this);
    if (btnOpenMenu)
        btnOpenMenu->BtnInit([self] {
            if (auto* m = self.Get(); m && m->onOpenMenu_) m->onOpenMenu_();
        });
    if (btnBattleSkip)
        btnBattleSkip->BtnInit([self] {
            if (auto* m = self.Get()) m->RequestSkip();
        });
    // Turns the speed into the button's state index: 1 gives 0, 2 gives 1. Fractions are cut off,
    // so 1.5 gives 0, and the lower bound keeps a speed below 1 from giving a negative index.
    const float speed = context_ ? context_->playSpeedValue() : 1.0f;
    if (btnChangePlaySpeed)
        btnChangePlaySpeed->Init(std::max(0, static_cast<int32_t>(speed - 1)),
                                 [self](int32_t index, const std::string& argument) {
                                     if (auto* m = self.Get()) m->OnChangePlaySpeed(index, argument);
                                 });
    if (context_)
        context_->playSpeed().AsObservable().TakeUntilDestroy(this).Subscribe([self](const float&) {
            if (auto* m = self.Get()) m->ShowSpeed();
        });
    // The tutorial state is read once here, so the buttons keep this setting until Init runs again
    // or something else changes it.
    const bool enabled = !ITutorialState::IsTutorialRunning();
    if (btnOpenMenu) btnOpenMenu->SetEnabled(enabled);
    if (btnBattleSkip) btnBattleSkip->SetEnabled(enabled);
    if (btnChangePlaySpeed) btnChangePlaySpeed->SetEnabled(enabled);
}

// The whole text must be a number: "2" gives 2 and "0.5" is raised to 1, while "2x" stops before
// the end and gives none. The finite check is needed because from_chars also accepts "inf" and
// "nan".
std::optional<float> BattleSideMenu::SpeedOf(std::string_view argument) {
    float value = 0;
    const char* begin = argument.data();
    const char* end = begin + argument.size();
    const auto [stop, ec] = std::from_chars(begin, end, value);
    if (argument.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return std::max(1.0f, value);
}

void BattleSideMenu::OnChangePlaySpeed(int32_t, const std::string& argument) {
    // The argument alone decides the speed; the state index is not used.
    const std::optional<float> speed = SpeedOf(argument);
    if (!speed) {
        AppDebug::LogWarning("[BattleSideMenu] the speed button's argument \"" + argument + "\" is no number; ignored",
                             AppDebug::LogType::Develop);
        return;
    }
    if (context_) context_->SetPlaySpeed(*speed);
}

void BattleSideMenu::ShowSpeed() {
    if (txtPlaySpeed == nullptr || context_ == nullptr) return;
    const float speed = context_->playSpeedValue();
    // A speed within 0.0001 of a whole number is shown without decimals, as "×2"; 1.5 goes through
    // to_string and reads "×1.500000".
    const float whole = std::round(speed);
    txtPlaySpeed->SetText(
        "×" + (std::abs(speed - whole) < 1e-4f ? std::to_string(static_cast<int>(whole)) : std::to_string(speed)));
}

void BattleSideMenu::RequestSkip() {
    if (context_ == nullptr || !context_->isPlaying || isWiping()) return;
    BattleCommandRunner* runner = context_->commandRunner();
    // Pausing comes before the dialog, so the battle does not run on behind the question.
    if (runner) runner->SetPause(true);
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) {
        AppDebug::LogError("[BattleSideMenu] no modal manager to ask about the skip", AppDebug::LogType::Develop);
        // With no dialog there is no cancel button to lift the pause, so it is lifted here.
        if (runner) runner->SetPause(false);
        return;
    }
    Handle<BattleSideMenu> self(this);
    // Confirming leaves the runner paused and passes straight on to Wipe.
    auto done = std::make_shared<ModalBtnOption>(
        SKIP_DONE, DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            if (auto* m = self.Get()) m->Wipe();
        },
        true);
    auto cancel = std::make_shared<ModalBtnOption>(
        SKIP_CANCEL, DEFINE_APP::SE_ID::CANCEL,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            auto* m = self.Get();
            // The runner is fetched again from the context, since the one paused earlier may be
            // gone by the time the player answers.
            if (!m || !m->context_) return;
            // A command held back while asking runs now.
            if (auto* r = m->context_->commandRunner()) r->SetPause(false);
        },
        true);
    modal->ShowTwoBtnModal(SKIP_TITLE, SKIP_MESSAGE, done, cancel, ModalDisplayOption::MODAL_TYPE::NORMAL, true);
}

// Runs the cover and the jump as one sequence: the range goes from 0 to 1 in 0.4 s, the skip
// happens under full cover, and the range returns to 0 in 0.3 s. With no fader the tweens merely
// keep time and the skip still takes place.
void BattleSideMenu::Wipe() {
    FadeImage* fade = context_ ? context_->fadeImage : nullptr;
    // Changes just the x scale; -1 mirrors the image and with it the mask ramp, which makes the
    // cover open from the other side.
    auto setScaleX = [](FadeImage* f, float x) {
        if (!f) return;
        Transform* t = f->object()->transform();
        Vector3 s = t->localScale();
        s.x = x;
        t->SetLocalScale(s);
    };
    auto range = [](FadeImage* f, float from, float to, float duration) {
        return Tweens::Float(from, to, duration, [handle = Handle<FadeImage>(f)](float r) {
            if (auto* img = handle.Get()) img->SetRange(r);
        });
    };
    setScaleX(fade, 1);
    Handle<BattleSideMenu> self(this);
    Handle<FadeImage> fadeLife(fade);
    auto sequence = Tweens::CreateSequence();
    sequence->Append(range(fade, 0, 1, WIPE_IN));
    // The mirroring has to happen here, at range 1, where the flip does not show because the
    // screen is fully covered.
    sequence->AppendCallback([self, fadeLife, setScaleX] {
        auto* m = self.Get();
        if (!m || !m->context_) return;
        // The replay stays paused: the skip jumps the runner to its result.
        m->context_->Skip();
        setScaleX(fadeLife.Get(), -1);
        if (m->context_->skillCutInNotice) m->context_->skillCutInNotice->DestroyNotices();
    });
    sequence->Append(range(fade, 1, 0, WIPE_OUT));
    // The scale is restored even if the menu has gone, so the shared fader is not left mirrored.
    // Clearing wipe_ allows skip requests again.
    sequence->AppendCallback([self, fadeLife, setScaleX] {
        setScaleX(fadeLife.Get(), 1);
        if (auto* m = self.Get()) m->wipe_ = nullptr;
    });
    wipe_ = sequence;
}
