// Error dialogs: one at a time from the queue, what closing does per
// behaviour type, the texts, and the queue across a reboot.

#include <string>
#include <vector>

#include "base/DefineAppError.h"
#include "frame/error/AppErrorMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;

const AppError kResumeA("FE90001", "A", "first", AppError::Type::Resume);
const AppError kResumeB("FE90002", "B", "second", AppError::Type::ResumeModal);
const AppError kRebootA("FE90003", "C", "third", AppError::Type::RebootModal);
const AppError kRebootB("FE90004", "D", "fourth", AppError::Type::RebootModal);
const AppError kKvs("FE90005", "E", "fifth", AppError::Type::AppDataKvs);

class AppErrorTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        app_ = BootToScene();
        errors_ = AppMgrs::error();
        ASSERT_NE(errors_, nullptr);
    }
    ModalController* Dialog() {
        EXPECT_TRUE(StepUntil([] {
            ModalMonoManager* m = AppMgrs::modal();
            ModalController* top = m != nullptr ? m->topModal() : nullptr;
            return top != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation();
        }));
        return AppMgrs::modal()->topModal();
    }
    std::string MessageOf(ModalController* c) { return *c->modalDispOpt()->GetString("message"); }
    bool Rebooted(const Handle<SceneMonoManager>& old) {
        return !old.IsAlive() && AppMgrs::scene() != nullptr && !app_->isSceneSwitching();
    }
    AppMonoManager* app_ = nullptr;
    AppErrorMonoManager* errors_ = nullptr;
};

TEST_F(AppErrorTest, DialogTextsFollowTheBehaviourType) {
    const struct {
        AppError error;
        const char* text;
    } cases[] = {
        {DEFINE_APP::ERROR::FE21105,
         "ファイルダウンロードに失敗しました。\n（エラーコード：FE21105）\n※タップでゲーム画面に戻ります。"},
        {kResumeA, "first\n（エラーコード：FE90001）\n"},
        {kRebootA, "third\n（エラーコード：FE90003）\n※タップでゲームを再起動します。"},
    };
    for (const auto& c : cases) {
        auto option = errors_->BuildErrorOption(c.error);
        EXPECT_EQ(*option->GetString("message"), c.text) << c.error.code;
        EXPECT_EQ(*option->GetString("title"), c.error.title);
        EXPECT_EQ(option->modalType, ModalDisplayOption::MODAL_TYPE::SYSTEM);
        EXPECT_EQ(option->prefabPath(), "Prefabs/Modal/Common/OneBtnModal");
    }
    // A reboot-type dialog has only its close button and the backdrop.
    auto reboot = errors_->BuildErrorOption(kRebootA);
    EXPECT_EQ(reboot->action->size(), 2u);
    EXPECT_EQ(reboot->action->at(BTN_TYPE::CANCEL), reboot->action->at(BTN_TYPE::CURTAIN));
    EXPECT_EQ(reboot->GetInt("buttonType"), 1);
}

TEST_F(AppErrorTest, OneAtATimeAndAContinueTypeShowsTheNextAtOnce) {
    { AppException a(kResumeA); }
    { AppException b(kResumeB); }
    EXPECT_TRUE(AppMgrs::modal()->currentModalCtrl().empty());  // nothing before the manager's step
    ModalController* first = Dialog();
    EXPECT_NE(MessageOf(first).find("FE90001"), std::string::npos);
    Step(20);
    EXPECT_EQ(AppMgrs::modal()->currentModalCtrl().size(), 1u);  // the second waits
    EXPECT_EQ(QueuedCodes(), std::vector<std::string>{"FE90002"});

    Handle<ModalController> firstH(first);
    first->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
    // The frame in which the first dialog leaves the stack already shows the next.
    while (firstH.IsAlive() && AppMgrs::modal()->topModal() == first) Step();
    ModalController* second = AppMgrs::modal()->topModal();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, firstH.Peek());
    EXPECT_NE(MessageOf(second).find("FE90002"), std::string::npos);
    EXPECT_TRUE(AppException::GetAppErrorList().empty());
    EXPECT_EQ(errors_->processCount, 1);
}

TEST_F(AppErrorTest, ARebootTypeReleasesTheManagerBeforeRebooting) {
    for (BTN_TYPE press : {BTN_TYPE::CANCEL, BTN_TYPE::CURTAIN}) {
        Handle<SceneMonoManager> old(AppMgrs::scene());
        { AppException e(kRebootA); }
        ModalController* dialog = Dialog();
        EXPECT_EQ(errors_->processCount, 1);
        dialog->BtnCompTable[press][0]->Tap();
        ASSERT_TRUE(StepUntil([&] { return app_->isSceneSwitching(); }));
        EXPECT_EQ(errors_->processCount, 0) << BtnTypeName(press);
        ASSERT_TRUE(StepUntil([&] { return Rebooted(old); }));
        EXPECT_EQ(AppMonoManager::instance(), app_);
    }
}

TEST_F(AppErrorTest, TheQueueSurvivesAReboot) {
    Handle<SceneMonoManager> old(AppMgrs::scene());
    { AppException a(kRebootA); }
    { AppException b(kRebootB); }
    Dialog()->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
    ASSERT_TRUE(StepUntil([&] { return Rebooted(old); }));
    ModalController* next = Dialog();
    EXPECT_NE(MessageOf(next).find("FE90004"), std::string::npos);
}

TEST_F(AppErrorTest, ARemovedRecordShowsNoDialog) {
    AppException gone(kResumeA);
    gone.Remove();
    Step(5);
    EXPECT_TRUE(AppMgrs::modal()->currentModalCtrl().empty());
    EXPECT_EQ(errors_->processCount, 0);
    AppException none;  // carries no record
    Step(5);
    EXPECT_TRUE(AppMgrs::modal()->currentModalCtrl().empty());
}

TEST_F(AppErrorTest, TheKeyValueDialogReleasesTheManagerSoLaterErrorsStillShow) {
    Handle<SceneMonoManager> old(AppMgrs::scene());
    { AppException e(kKvs); }
    ModalController* dialog = Dialog();
    EXPECT_EQ(dialog->modalDispOpt()->action->at(BTN_TYPE::DONE)->name, "決定");
    dialog->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
    ASSERT_TRUE(StepUntil([&] { return Rebooted(old); }));
    EXPECT_EQ(errors_->processCount, 0);
    { AppException later(kResumeA); }
    ModalController* shown = Dialog();
    EXPECT_NE(MessageOf(shown).find("FE90001"), std::string::npos);
    // ...and ordinary hides are not refused any more.
    Dialog()->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
    EXPECT_TRUE(StepUntil([] { return AppMgrs::modal()->currentModalCtrl().empty(); }));
}

TEST_F(AppErrorTest, ADialogLostWithItsSceneReleasesTheManager) {
    Handle<SceneMonoManager> old(AppMgrs::scene());
    { AppException e(kResumeA); }
    Dialog();
    // Something else switches the scene while the dialog is open.
    app_->LoadLevel(std::make_shared<MainSceneDisplayOption>(), false);
    ASSERT_TRUE(StepUntil([&] { return Rebooted(old); }));
    Step(2);
    EXPECT_EQ(errors_->processCount, 0);
    { AppException later(kResumeB); }
    EXPECT_NE(MessageOf(Dialog()).find("FE90002"), std::string::npos);
}

TEST_F(AppErrorTest, WithoutASceneRootARecordWaits) {
    Handle<SceneMonoManager> scene(AppMgrs::scene());
    AppMgrs::setScene(nullptr);
    { AppException e(kResumeA); }
    Step(5);
    EXPECT_EQ(QueuedCodes(), std::vector<std::string>{"FE90001"});
    EXPECT_EQ(errors_->processCount, 0);
    AppMgrs::setScene(scene.Get());
    EXPECT_NE(MessageOf(Dialog()).find("FE90001"), std::string::npos);
}

}  // namespace
