// Modals: the stack and its layers, the back key, hiding one or all, the
// button options with auto-hide and the animations, and the message-dialog
// shortcuts.

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/core/DeviceKeys.h"
#include "frame/error/AppErrorMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ReadableInk.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;
using MODAL_TYPE = ModalDisplayOption::MODAL_TYPE;

// SetUp registers this path with a template that has no animator. Tests use it when a modal has to
// open or close inside the call itself, without stepping frames.
constexpr const char* kPlainModal = "Prefabs/Test/PlainModal";
// This path is registered too, but its root object carries no ModalController. The template is
// found and still cannot be shown, which is a different failure from a path that was never
// registered.
constexpr const char* kNoController = "Prefabs/Test/NoController";

// Boots a scene for each test and gives access to the modal manager and to the toasts shown so
// far. Tests open modals through Show or the manager's shortcuts, then step frames until the state
// they wait for is reached. googletest builds a new fixture per test, so toasts_ starts empty.
class ModalTest : public FrameTest {
protected:
    void SetUp() override {
        // The base set-up comes first because engine_ and frameServices_, used right below, belong
        // to the base fixture.
        FrameTest::SetUp();
        engine_->templates().Register(kPlainModal, [](SceneObject* parent) {
            // No animator: opens and closes at once.
            SceneObject* o = SceneObject::CreateRect("PlainModal", parent);
            auto* c = o->AddComponent<ModalController>();
            c->txtTitle = SceneObject::CreateRect("Title", o)->AddComponent<ModalLabel>();
            // The label gets a text of its own so that a test can tell a template text that stayed
            // from one written by an option.
            c->txtTitle->SetText("template title");
            // Each button type maps to a list of buttons, which is why tests index the entry with
            // [0]. This template fills CANCEL only, so it has no curtain or done button to press.
            c->BtnCompTable[BTN_TYPE::CANCEL] = {SceneObject::CreateRect("Cancel", o)->AddComponent<ModalButton>()};
            return o;
        });
        engine_->templates().Register(kNoController,
                                      [](SceneObject* parent) { return SceneObject::CreateRect("Nothing", parent); });
        BootToScene();
        modal_ = AppMgrs::modal();
        // The recorder writes into toasts_, so a test can compare the exact list of toasts and
        // also notice one too many.
        frameServices_->toast = &frameServices_.Make<frame_test::RecordingToast>(toasts_);
    }
    // Goes through the scene root and reads the controller back from the option, where showing has
    // stored it. Pass waitOpen as false for a template that opens within the call, or where the
    // state right after the call matters. A timeout fails the test but still returns the
    // controller, which can be null, so callers check it before use where that matters.
    ModalController* Show(std::shared_ptr<ModalDisplayOption> option, bool waitOpen = true) {
        AppMgrs::scene()->ShowModal(option);
        if (waitOpen) {
            EXPECT_TRUE(StepUntil([&] {
                // The null test comes first so that an option without a controller lets the wait
                // time out instead of being dereferenced. Status and animation are both asked,
                // because a back key or an auto-hide press is dropped while an animation runs.
                auto* c = option->modalCtrl.Get();
                return c != nullptr && c->baseStatus == BASE_STATUS::DID_APPEAR && !c->isDoingAnimation();
            }));
        }
        return option->modalCtrl.Get();
    }
    // Queues one release of the key and steps a frame so that it is handled. The close animation
    // can take longer than this frame, so callers that expect a close wait for the stack
    // afterwards.
    void PressBack() {
        QueuedDeviceKeys::Default().Release(DeviceKey::Back);
        Step();
    }
    // A modal that is still playing its close animation counts as being on the stack, so waiting
    // for this means waiting until the close has finished.
    bool StackEmpty() { return modal_->currentModalCtrl().empty(); }
    ModalMonoManager* modal_ = nullptr;
    std::vector<std::string> toasts_;
};

TEST_F(ModalTest, OptionsMadeByPathCarryTheFourDefaultButtons) {
    auto byPath = ModalDisplayOption::Make("Prefabs/Modal/X");
    EXPECT_EQ(byPath->modalType, MODAL_TYPE::NORMAL);
    ASSERT_EQ(byPath->action->size(), 4u);
    const std::pair<BTN_TYPE, const char*> labels[] = {{BTN_TYPE::DONE, "決定"},
                                                       {BTN_TYPE::CANCEL, "閉じる"},
                                                       {BTN_TYPE::CURTAIN, "閉じる"},
                                                       {BTN_TYPE::NONE, "なし"}};
    for (const auto& [type, label] : labels) {
        const auto& b = byPath->action->at(type);
        EXPECT_EQ(b->name, label);
        EXPECT_TRUE(b->isAutoHide);
        // The button refers to its option through a weak pointer. The option holds the map and the
        // map holds the buttons, so a strong pointer back would form a cycle and none of them
        // would be freed.
        EXPECT_EQ(b->modalDispOpt.lock(), byPath);
    }
    EXPECT_TRUE(byPath->option->empty());  // the template's texts stay

    // The overload with a bool picks between MENU and SYSTEM only; NORMAL comes from the path
    // alone or from naming the type.
    EXPECT_EQ(ModalDisplayOption::Make("P", false)->modalType, MODAL_TYPE::MENU);
    EXPECT_EQ(ModalDisplayOption::Make("P", true)->modalType, MODAL_TYPE::SYSTEM);

    auto keys = std::make_shared<ModalOptionMap>();
    auto buttons = std::make_shared<ModalBtnMap>();
    // Auto-hide is off here, unlike in the defaults, and the pointer is kept so that the check
    // below can prove the entry itself survived.
    auto mine = std::make_shared<ModalBtnOption>("mine", DEFINE_APP::SE_ID::NONE, nullptr, false);
    (*buttons)[BTN_TYPE::DONE] = mine;
    auto full = ModalDisplayOption::Make("P", keys, buttons, MODAL_TYPE::SYSTEM);
    EXPECT_EQ(full->option, keys);  // the caller's map itself
    // With a key map given, the missing title and message are added to it as empty strings. The
    // option made by path alone has an empty map instead, and that difference decides whether the
    // template's texts stay.
    EXPECT_EQ(*full->GetString("title"), "");
    EXPECT_EQ(*full->GetString("message"), "");
    EXPECT_EQ(full->action->at(BTN_TYPE::DONE), mine);
    // The caller's DONE entry stays and the three missing types are filled with defaults: 1 + 3 =
    // 4.
    EXPECT_EQ(full->action->size(), 4u);
}

TEST_F(ModalTest, TitleAndMessageTexts) {
    struct Case {
        const char* in;
        const char* title;
        const char* message;
    };
    // In these literals "\\n" is a backslash followed by the letter n, as data files carry it. The
    // title wraps its first character in the tags and leaves the rest alone; "警" takes three bytes
    // in UTF-8 and is wrapped whole, so the cut is by character and not by byte. The message turns
    // the two-character mark into a real line break, while a single backslash at the end stays. An
    // empty title gets no tags.
    const Case cases[] = {
        {"", "", ""},
        {"警", "<size=38><color=red>警</color></size>", "警"},
        {"Error", "<size=38><color=red>E</color></size>rror", "Error"},
        {"one\\ntwo", "<size=38><color=red>o</color></size>ne\\ntwo", "one\ntwo"},
        {"a\\", "<size=38><color=red>a</color></size>\\", "a\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModalController::DecorateTitle(c.in), c.title) << c.in;
        EXPECT_EQ(ModalController::ReplaceLineBreaks(c.in), c.message) << c.in;
    }
}

TEST_F(ModalTest, TheStackKeepsRequestOrderAndTheBackKeyGoesToTheTop) {
    auto normal = ModalDisplayOption::Make(ModalMonoManager::kOneBtnModal, MODAL_TYPE::NORMAL);
    auto system = ModalDisplayOption::Make(ModalMonoManager::kOneBtnModal, MODAL_TYPE::SYSTEM);
    AppMgrs::scene()->ShowModal(normal);
    // The second modal is requested while the first is still opening, so the order on the stack
    // cannot depend on which animation ends first.
    AppMgrs::scene()->ShowModal(system);
    // Both are on the stack within the calls, in request order.
    ASSERT_EQ(modal_->currentModalCtrl().size(), 2u);
    EXPECT_EQ(modal_->topModal(), system->modalCtrl.Get());
    EXPECT_TRUE(modal_->IsProcess(true, false, false));
    // A back key while the top modal opens is swallowed.
    EXPECT_TRUE(modal_->BackModal());
    // BackModal returned true, meaning the key was taken, yet both modals remain. The key is used
    // up without closing anything, so it cannot reach whatever lies behind the modals.
    EXPECT_EQ(modal_->currentModalCtrl().size(), 2u);
    // Both animations have to end first, or the key press below would be swallowed like the one
    // above.
    ASSERT_TRUE(
        StepUntil([&] { return !system->modalCtrl->isDoingAnimation() && !normal->modalCtrl->isDoingAnimation(); }));
    // NORMAL and SYSTEM modals each have their own backdrop object, and with one modal of each
    // type on the stack both are active.
    EXPECT_TRUE(modal_->wrapNormalModal->activeSelf());
    EXPECT_TRUE(modal_->wrapSystemModal->activeSelf());

    PressBack();
    ASSERT_TRUE(StepUntil([&] { return modal_->currentModalCtrl().size() == 1; }));
    EXPECT_EQ(modal_->topModal(), normal->modalCtrl.Get());
    // The only SYSTEM modal has left, so its backdrop goes, while the one for the remaining NORMAL
    // modal stays.
    EXPECT_FALSE(modal_->wrapSystemModal->activeSelf());
    EXPECT_TRUE(modal_->wrapNormalModal->activeSelf());
    EXPECT_EQ(audio_.calls.back(), "se:2");  // the cancel sound
    PressBack();
    ASSERT_TRUE(StepUntil([&] { return StackEmpty(); }));
    EXPECT_FALSE(modal_->wrapNormalModal->activeSelf());
    // With an empty stack the result is false, which tells the caller that no modal took the key.
    EXPECT_FALSE(modal_->BackModal());
}

TEST_F(ModalTest, AMenuModalShowsNoBackdrop) {
    Show(ModalDisplayOption::Make(ModalMonoManager::kOneBtnModal, MODAL_TYPE::MENU));
    EXPECT_FALSE(modal_->wrapNormalModal->activeSelf());
    EXPECT_FALSE(modal_->wrapSystemModal->activeSelf());
}

TEST_F(ModalTest, HideAllClosesTopFirstOneAtATime) {
    // The options are kept after their modals close so that the handles inside them can be checked
    // at the end.
    std::vector<std::shared_ptr<ModalDisplayOption>> options;
    for (int i = 0; i < 3; ++i) {
        options.push_back(ModalDisplayOption::Make(ModalMonoManager::kOneBtnModal));
        Show(options.back());
    }
    int done = 0;
    std::vector<size_t> sizesSeen;
    AppMgrs::scene()->HideModalAll([&] { ++done; });
    bool lowerWaited = true;
    // The limit of 300 frames keeps a close that never ends from hanging the test; the check after
    // the loop then reports it.
    for (int i = 0; i < 300 && !StackEmpty(); ++i) {
        // The stack is not empty inside the loop, so n is at least 1. The condition k + 1 < n
        // leaves out the top modal: with n = 3, options 0 and 1 are checked.
        size_t n = modal_->currentModalCtrl().size();
        // A size is recorded only when it changes. The loop ends at size 0 before recording it, so
        // closing one at a time gives 3, 2, 1, and closing two together would leave a gap.
        if (sizesSeen.empty() || sizesSeen.back() != n) sizesSeen.push_back(n);
        // Only the top modal is closing; the ones below are still shown.
        for (size_t k = 0; k + 1 < n; ++k)
            if (options[k]->modalCtrl.Get() && options[k]->modalCtrl->baseStatus != BASE_STATUS::DID_APPEAR)
                lowerWaited = false;
        // The callback belongs to the whole operation, so it must not run while any modal is left.
        EXPECT_EQ(done, 0);
        Step();
    }
    EXPECT_TRUE(StackEmpty());
    EXPECT_TRUE(lowerWaited);
    EXPECT_EQ(sizesSeen, (std::vector<size_t>{3, 2, 1}));
    EXPECT_EQ(done, 1);
    // Each option outlives its controller, and the handle reports that the controller is gone.
    // Code holding an option has to ask the handle before using it.
    for (auto& o : options) EXPECT_FALSE(o->modalCtrl.IsAlive());
}

TEST_F(ModalTest, HidingNothingRunsTheCallbackAtOnce) {
    int calls = 0;
    // No frame is stepped between these calls and the check, so both callbacks must run inside the
    // calls. Work chained behind a hide therefore goes on even when there was nothing to hide.
    modal_->HideModal(nullptr, [&] { ++calls; });
    modal_->HideModalAll([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(ModalTest, BadTemplatesPushNothingAndLeaveTheSceneFree) {
    AppMgrs::scene()->ShowModal(ModalDisplayOption::Make("Prefabs/Modal/Missing"));
    AppMgrs::scene()->ShowModal(ModalDisplayOption::Make(kNoController));
    // Neither is pushed; the missing template's record is queued and the
    // error manager shows it at its next step: that dialog is all there is.
    EXPECT_TRUE(StackEmpty());
    // Two bad shows leave a single record, so the template without a controller adds none to the
    // queue.
    EXPECT_EQ(QueuedCodes(), std::vector<std::string>{"FE12201"});
    Step(2);
    ASSERT_EQ(modal_->currentModalCtrl().size(), 1u);
    auto shown = modal_->topModal()->modalDispOpt();
    EXPECT_EQ(shown->modalType, MODAL_TYPE::SYSTEM);
    EXPECT_NE(shown->GetString("message")->find("FE12201"), std::string::npos);
    // Showing the dialog has taken the record off the list, so the same error is not shown a
    // second time.
    EXPECT_TRUE(AppException::GetAppErrorList().empty());
}

TEST_F(ModalTest, AModalWithoutAnimatorClosesWithinTheHideCall) {
    auto option = ModalDisplayOption::Make(kPlainModal);
    // Show is told not to wait, and no frame is stepped before the status check. It would fail if
    // opening needed even one frame.
    ModalController* ctrl = Show(option, false);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->baseStatus, BASE_STATUS::DID_APPEAR);  // all steps ran within the call
    EXPECT_EQ(ctrl->txtTitle->text(), "template title");   // no keys: the template's text stays
    ctrl->HideModal();
    // The hide, the destruction and the removal from the stack are checked with no step in
    // between, which is what sets a modal without an animator apart from the animated ones.
    EXPECT_EQ(ctrl->baseStatus, BASE_STATUS::DID_DISAPPEARED);
    EXPECT_TRUE(ctrl->isDestroyed());
    EXPECT_TRUE(StackEmpty());
}

TEST_F(ModalTest, AutoHidePressesDuringTheAnimationsAreDropped) {
    int acted = 0;
    bool offStackWhenActed = false;
    modal_->ShowOneBtnModal("t", "m", [&] {
        ++acted;
        // The action runs after the modal has left the stack, so it sees the stack without that
        // modal.
        offStackWhenActed = StackEmpty();
    });
    ModalController* ctrl = modal_->topModal();
    ASSERT_NE(ctrl, nullptr);
    // One frame brings the modal into its open animation, which the check below needs for the
    // early tap to mean anything.
    Step();
    ASSERT_TRUE(ctrl->isDoingAnimation());
    ModalButton* cancel = ctrl->BtnCompTable[BTN_TYPE::CANCEL][0].Get();
    cancel->Tap();  // during the open animation: nothing
    ASSERT_TRUE(StepUntil([&] { return !ctrl->isDoingAnimation(); }));
    EXPECT_EQ(modal_->currentModalCtrl().size(), 1u);
    // The early tap was dropped and not kept for later: after the animation has ended the modal is
    // still open and nothing was called.
    EXPECT_EQ(acted, 0);
    // The first tap starts the close and the second falls into the closing animation, so a double
    // tap counts as one: acted ends at 1 and not at 2.
    cancel->Tap();
    cancel->Tap();  // closing: dropped
    ASSERT_TRUE(StepUntil([&] { return StackEmpty(); }));
    // The further frame gives the action time to run once the stack is empty, and would also
    // reveal a second run.
    Step();
    EXPECT_EQ(acted, 1);
    EXPECT_TRUE(offStackWhenActed);
}

TEST_F(ModalTest, OneButtonShortcutTextsAndCurtain) {
    // An empty callback is accepted, and the curtain press below still closes the modal.
    modal_->ShowOneBtnModal("注意", "line1\\nline2", std::function<void()>{});
    ModalController* ctrl = modal_->topModal();
    ASSERT_TRUE(StepUntil([&] { return !ctrl->isDoingAnimation(); }));
    auto option = ctrl->modalDispOpt();
    EXPECT_EQ(option->prefabPath(), ModalMonoManager::kOneBtnModal);
    // The backslash and n in the message became a real line break on the way to the label, as
    // ReplaceLineBreaks does.
    EXPECT_EQ(ctrl->txtMessage->text(), "line1\nline2");
    EXPECT_EQ(ctrl->BtnCompTable[BTN_TYPE::CANCEL][0]->label(), "閉じる");
    // The curtain is the cancel button itself, sound included.
    EXPECT_EQ(option->action->at(BTN_TYPE::CURTAIN), option->action->at(BTN_TYPE::CANCEL));
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN][0]->Tap();
    EXPECT_EQ(audio_.calls.back(), "se:2");
    ASSERT_TRUE(StepUntil([&] { return StackEmpty(); }));
}

// Dialog texts mark names in colours written for some plate: on the
// common dialog's plate every glyph must stay readable, the name must still
// stand out from the body, and readable accents (red) keep their colour.
TEST_F(ModalTest, EveryGlyphOfACommonDialogsMessageReadsOnItsPlate) {
    using RGB = std::tuple<int, int, int>;
    // These three values pin the formula before the dialog relies on it. White on black gives (1 +
    // 0.05) / (0 + 0.05) = 21, a colour on itself gives 1, and white on pure red, whose luminance
    // is 0.2126, gives 1.05 / 0.2626, or about 4.
    EXPECT_NEAR(ReadableInk::ContrastRatio(Color::white(), Color::black()), 21.0f, 0.01f);
    EXPECT_NEAR(ReadableInk::ContrastRatio(Color(1, 0, 0), Color(1, 0, 0)), 1.0f, 0.001f);
    EXPECT_NEAR(ReadableInk::ContrastRatio(Color(1, 0, 0), Color::white()), 4.0f, 0.01f);

    // The message mixes an accent that has to change on this plate, white, with one that may stay,
    // red.
    modal_->ShowOneBtnModal("交換結果", "「<color=#FFFFFF>白い名前</color>」と<color=red>赤</color>の字",
                            std::function<void()>{});
    ModalController* ctrl = modal_->topModal();
    ASSERT_TRUE(StepUntil([&] { return ctrl->baseStatus == BASE_STATUS::DID_APPEAR && !ctrl->isDoingAnimation(); }));
    // The label keeps the text as given; only the drawing adapts.
    EXPECT_EQ(ctrl->txtMessage->text(), "「<color=#FFFFFF>白い名前</color>」と<color=red>赤</color>の字");
    // The plate's colour is read from the Image on the child named "Window", so renaming that
    // child in the template stops the test here.
    SceneObject* window = ctrl->object()->FindChild("Window");
    ASSERT_NE(window, nullptr);
    const Color plate = window->GetComponent<Image>()->color();
    Text* text = ctrl->txtMessage->object()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    const std::vector<UIVertex>& mesh = text->GetMesh();
    ASSERT_FALSE(mesh.empty());
    std::set<RGB> drawn;
    // The mesh holds the colours that are really drawn, after the adapting, whereas the label's
    // text still names the given ones. The ratio is checked for every vertex, while the set
    // gathers the distinct colours without alpha.
    for (const UIVertex& v : mesh) {
        drawn.insert({v.color.r, v.color.g, v.color.b});
        EXPECT_GE(ReadableInk::ContrastRatio(Color::FromColor32(v.color), plate), 3.0f)
            << int(v.color.r) << "," << int(v.color.g) << "," << int(v.color.b);
    }
    // The body colour is brought to 8 bits per channel, the form the vertices use, so that it can
    // be compared exactly.
    const Color32 body = text->color().ToColor32();
    // If the name had been recoloured to the body's own colour it would be readable but no longer
    // stand out, and the set would hold two colours.
    EXPECT_EQ(drawn.size(), 3u);  // the body, the name and the red word
    EXPECT_TRUE(drawn.contains({body.r, body.g, body.b}));
    EXPECT_TRUE(drawn.contains({255, 0, 0}));
    EXPECT_FALSE(drawn.contains({255, 255, 255}));
}

// A finger on the veil around a common dialog acts as its close button; one
// on the window's plate does nothing.
TEST_F(ModalTest, AFingerOnTheCurtainOfACommonDialogClosesIt) {
    // The pointer path a window's mouse and a finger take.
    UIScreen::SetSize(1200, 750);
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    // Input is a shared instance, so a finger left over from elsewhere must not mix with the ones
    // sent here.
    Input::Reset();
    struct Case {
        bool twoButtons;
        Vector2 at;  // screen pixels, y upwards
        bool closes;
    };
    for (const Case& c : {Case{false, {30, 30}, true}, Case{true, {1170, 720}, true}, Case{false, {420, 375}, false},
                          Case{true, {420, 375}, false}}) {
        SCOPED_TRACE(testing::Message() << (c.twoButtons ? "two buttons" : "one button") << " at " << c.at.x << ","
                                        << c.at.y);
        int done = 0, cancel = 0;
        if (c.twoButtons)
            modal_->ShowTwoBtnModal(
                "t", "m", [&] { ++done; }, [&] { ++cancel; });
        else modal_->ShowOneBtnModal("t", "m", [&] { ++cancel; });
        ModalController* ctrl = modal_->topModal();
        ASSERT_TRUE(
            StepUntil([&] { return ctrl->baseStatus == BASE_STATUS::DID_APPEAR && !ctrl->isDoingAnimation(); }));
        // Press and release are sent in separate frames at the same point, so that they are seen
        // as a click. Unlike Tap, which goes straight to a button, this also depends on what the
        // pointer hits first.
        Input::instance().FingerDown(0, c.at);
        Step();
        Input::instance().FingerUp(0, c.at);
        Step();
        if (c.closes) {
            ASSERT_TRUE(StepUntil([&] { return StackEmpty(); }));
            Step();
            EXPECT_EQ(cancel, 1);
        } else {
            // A single frame would not prove much, so twenty are stepped to catch a close that
            // starts late.
            for (int i = 0; i < 20; ++i) Step();
            EXPECT_EQ(modal_->topModal(), ctrl);
            EXPECT_EQ(cancel, 0);
            // The modal is closed by hand so that the next case starts with an empty stack and
            // finds its own modal on top.
            ctrl->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
            ASSERT_TRUE(StepUntil([&] { return StackEmpty(); }));
            Step();
        }
        // The curtain stands for cancel and never for done, even in the dialog that has both.
        EXPECT_EQ(done, 0);
    }
}

TEST_F(ModalTest, TwoButtonShortcutRunsTheChosenCallback) {
    struct Case {
        BTN_TYPE press;
        int done;
        int cancel;
    };
    // Each row gives the pressed button and how often each callback should run. The curtain row
    // has the same counts as CANCEL, since a press beside the window must not confirm anything.
    for (const Case& c : {Case{BTN_TYPE::DONE, 1, 0}, Case{BTN_TYPE::CANCEL, 0, 1}, Case{BTN_TYPE::CURTAIN, 0, 1}}) {
        int done = 0, cancel = 0;
        modal_->ShowTwoBtnModal(
            "t", "m", [&] { ++done; }, [&] { ++cancel; });
        ModalController* ctrl = modal_->topModal();
        ASSERT_TRUE(StepUntil([&] { return !ctrl->isDoingAnimation(); }));
        ctrl->BtnCompTable[c.press][0]->Tap();
        ASSERT_TRUE(StepUntil([&] { return StackEmpty(); }));
        Step();
        EXPECT_EQ(done, c.done) << BtnTypeName(c.press);
        EXPECT_EQ(cancel, c.cancel) << BtnTypeName(c.press);
    }
}

TEST_F(ModalTest, ADisabledCancelRefusesTheBackKeyWithAToast) {
    auto option = ModalDisplayOption::Make(ModalMonoManager::kOneBtnModal);
    ModalController* ctrl = Show(option);
    // The back key acts for the cancel button, so disabling that button also blocks the key. The
    // player gets a toast instead of a close.
    ctrl->SetEnableButton(BTN_TYPE::CANCEL, false);
    EXPECT_FALSE(ctrl->BtnCompTable[BTN_TYPE::CANCEL][0]->isEnable());
    PressBack();
    // Thirty frames leave time for a late close or a repeated toast; one key press may give one
    // toast only.
    Step(30);
    EXPECT_EQ(toasts_, std::vector<std::string>{ModalController::kBackRefusedToast});
    EXPECT_EQ(modal_->currentModalCtrl().size(), 1u);
    ctrl->SetEnableButton(BTN_TYPE::CANCEL, true);
    PressBack();
    EXPECT_TRUE(StepUntil([&] { return StackEmpty(); }));
}

TEST_F(ModalTest, HidesThroughTheSceneRootWaitWhileAnErrorDialogIsHandled) {
    auto option = ModalDisplayOption::Make(ModalMonoManager::kOneBtnModal);
    ModalController* ctrl = Show(option);
    AppErrorMonoManager* errors = AppMgrs::error();
    // Marks an error as being handled. Until the matching decrement at the end, hides asked
    // through the scene root are held back.
    errors->ProcessIncrement();
    int calls = 0;
    AppMgrs::scene()->HideModalAll([&] { ++calls; });
    AppMgrs::scene()->HideModal(ctrl, [&] { ++calls; });
    Step(30);
    EXPECT_EQ(modal_->currentModalCtrl().size(), 1u);
    // The two requests through the scene root have neither closed the modal nor called back, so a
    // caller must not expect its callback while an error is being handled.
    EXPECT_EQ(calls, 0);
    // The option's own hide does not pass through the scene root.
    option->HideModal([&] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return StackEmpty(); }));
    // The one call comes from the option's own hide. The two held requests have not run, although
    // the modal they were about is gone.
    EXPECT_EQ(calls, 1);
    errors->ProcessDecrement();
}

// An option whose opening sound is set by overriding a virtual method rather than by a key, so
// that the test below can check both ways together.
class SoundModalOption : public ModalDisplayOption {
public:
    static std::shared_ptr<SoundModalOption> Make(std::shared_ptr<ModalOptionMap> keys) {
        // The constructor is private, which std::make_shared could not reach, so the object is
        // created with new and handed to the pointer at once.
        std::shared_ptr<SoundModalOption> o(new SoundModalOption());
        // Setup runs only after a shared_ptr owns the object. The buttons point back to their
        // option weakly, and no such pointer exists while the constructor is running.
        o->Setup(std::move(keys), std::make_shared<ModalBtnMap>());
        return o;
    }
    std::string openSEName() const override { return "se_open"; }

private:
    SoundModalOption() : ModalDisplayOption(ModalMonoManager::kOneBtnModal) {}
};

TEST_F(ModalTest, TheKeysSetTheLabelsSoundsAndBackKey) {
    auto keys = std::make_shared<ModalOptionMap>();
    (*keys)["title"] = std::string("");
    (*keys)["message"] = std::string("hello");
    (*keys)["fontSize"] = int32_t{28};
    (*keys)["message_color"] = Color(1, 0, 0, 1);
    (*keys)["voice_name"] = std::string("vo_001");
    (*keys)["is_ignore_android_callback"] = true;
    auto option = SoundModalOption::Make(keys);
    // Clears what the boot may have logged, so that the list compared below holds only the sounds
    // of this opening.
    audio_.calls.clear();
    auto* ctrl = dynamic_cast<CommonModalController*>(Show(option));
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->txtMessage->fontSize(), 28);
    EXPECT_EQ(ctrl->txtMessage->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(ctrl->txtTitle->text(), "");
    EXPECT_FALSE(ctrl->imgTitle->activeSelf());  // an empty title hides its decoration
    // The comparison is of the whole list, so it fixes the order, opening sound before voice, and
    // rules out any further sound.
    EXPECT_EQ(audio_.calls, (std::vector<std::string>{"seName:se_open", "voice:vo_001"}));
    // The cancel button was not disabled here; the key is_ignore_android_callback alone makes the
    // modal refuse the back key, with the same toast.
    PressBack();
    EXPECT_EQ(toasts_, std::vector<std::string>{ModalController::kBackRefusedToast});
    EXPECT_EQ(modal_->currentModalCtrl().size(), 1u);
}

TEST_F(ModalTest, AnAutoHideButtonWithoutItsOptionHidesEveryModal) {
    Show(ModalDisplayOption::Make(kPlainModal), false);
    Show(ModalDisplayOption::Make(kPlainModal), false);
    int acted = 0;
    // This button option was never put into a modal's action map, so it has no modal option to
    // refer to. Its callback adds 1 for a null option and 100 otherwise, so a total of 1 proves
    // both that it ran once and that it got null.
    ModalBtnOption loose(
        "x", DEFINE_APP::SE_ID::NONE,
        [&](const std::shared_ptr<ModalDisplayOption>& o) { acted += o == nullptr ? 1 : 100; }, true);
    loose.Done();
    // Without an option there is no telling which modal is meant, so both are hidden. They have no
    // animator, which is why the stack is empty without stepping.
    EXPECT_TRUE(StackEmpty());
    EXPECT_EQ(acted, 1);
    ModalBtnOption direct(
        "y", DEFINE_APP::SE_ID::NONE, [&](const std::shared_ptr<ModalDisplayOption>&) { ++acted; }, false);
    // With auto-hide off there is nothing to wait for, and the action runs within Done: 1 + 1 = 2.
    direct.Done();
    EXPECT_EQ(acted, 2);
}

TEST_F(ModalTest, QueuedOptionsShowOneAfterAnother) {
    int finished = 0;
    ModalHandler handler([&] { ++finished; }, false);
    handler.modalOptionList = {ModalDisplayOption::Make(kPlainModal), ModalDisplayOption::Make(kPlainModal)};
    // Each call shows the next option of the list. It does not hide the one before, so the second
    // modal lies on top of the first.
    handler.NextModal();
    handler.NextModal();
    EXPECT_EQ(modal_->currentModalCtrl().size(), 2u);
    EXPECT_EQ(finished, 0);
    // The list is used up after two calls, so the third shows nothing and runs the finish callback
    // instead.
    handler.NextModal();
    EXPECT_EQ(finished, 1);
}

// A modal built without a canvas of its own still lands in a drawn layer
// that takes pointer events.
TEST_F(ModalTest, AModalWithoutItsOwnCanvasIsDrawnAndPressable) {
    ModalController* c = Show(ModalDisplayOption::Make(kPlainModal));
    ASSERT_NE(c, nullptr);
    // The template adds no Canvas, so the search upwards has to find one belonging to the layer
    // the modal was put into.
    Canvas* canvas = c->object()->GetComponentInParent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isRootCanvas());
    // A canvas without a raycaster would draw the modal, but pointer events would not hit its
    // buttons.
    EXPECT_NE(canvas->object()->GetComponent<GraphicRaycaster>(), nullptr);
}

}  // namespace

// A button bound to an option without a name keeps the caption its template
// gave it; a named option replaces it, and a later unnamed one keeps that.
TEST_F(ModalTest, AButtonShowsItsOptionsNameAndKeepsItsCaptionWithoutOne) {
    SceneObject* o = SceneObject::CreateRect("Btn");
    auto* button = o->AddComponent<ModalButton>();
    // The caption is created after the button component, so the button cannot have found it when
    // it was added.
    Text* caption = SceneObject::CreateRect("Caption", o)->AddComponent<Text>();
    caption->SetText("template caption");
    button->BtnInit(std::make_shared<BtnOption>([] {}));
    EXPECT_EQ(caption->text(), "template caption");
    button->BtnInit(std::make_shared<BtnOption>("決定", DEFINE_APP::SE_ID::DONE, [] {}));
    EXPECT_EQ(caption->text(), "決定");
    EXPECT_EQ(button->label(), "決定");
    button->BtnInit(std::make_shared<BtnOption>([] {}));
    EXPECT_EQ(caption->text(), "決定");
    // The object was made without a parent and outside the modal manager, so the test destroys it
    // itself.
    o->Destroy();
}
