// The continue offer's drawn modal: the balance before and after paying,
// the continues left when the quest limits them, the warning and the done
// button's caption when the crystals do not reach.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "frame/modal/ModalWidgets.h"
#include "quest/run/QuestContinueModal.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

// Opens the continue offer for three quests and reads what the modal shows. Every case builds a
// run with a number of used continues and a fixed balance, calls Continue, and catches the display
// option through showModal. The option is then loaded into a real modal on the canvas, and its
// texts, warning and button captions are compared with the case.
class QuestContinueModalTest : public QuestRunTest {
protected:
    void SetUp() override {
        QuestRunTest::SetUp();
        // Quests 101 to 103: their continue prices and limits.
        WriteTable("m_quest", R"({"list":[
            {"quest_id":101,"name":"a","start_mass":1,"continue_coin":5,"continue_count":3},
            {"quest_id":102,"name":"b","start_mass":1,"continue_coin":5,"continue_count":0},
            {"quest_id":103,"name":"c","start_mass":1,"continue_coin":5,"continue_count":5}]})");
    }

    // The display option points back at this run, so the run is kept here and stays alive while
    // the modal uses it.
    std::unique_ptr<QuestContext> run;
    std::vector<std::shared_ptr<ModalDisplayOption>> shown;
};

TEST_F(QuestContinueModalTest, TheOfferShowsTheBalanceTheContinuesLeftAndAWarning) {
    // Worked numbers: 12 - 5 leaves 7, and 3 - 1 used leaves 2 continues. Holding 3 against a
    // price of 5 shows 0, not -2, with the warning and the purchase caption. Holding exactly 5 is
    // enough, so there is no warning.
    struct Case {
        const char* name;
        int32_t questId, used;
        int64_t held;
        const char* before;
        const char* after;
        const char* message;
        bool caution;
        const char* done;
    } cases[] = {
        {"enough crystals, limited continues", 101, 1, 12, "12", "7",
         "星環石を使用してコンティニューしますか？\n残りコンティニュー回数2回", false, "コンティニュー"},
        {"too few crystals, no limit", 102, 4, 3, "3", "0", "星環石を使用してコンティニューしますか？", true, "購入"},
        {"exactly the price", 103, 4, 5, "5", "0",
         "星環石を使用してコンティニューしますか？\n残りコンティニュー回数1回", false, "コンティニュー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run = std::make_unique<QuestContext>(c.questId, 1, nullptr, -1);
        run->showModal = [this](std::shared_ptr<ModalDisplayOption> o) { shown.push_back(o); };
        run->continueCount = c.used;
        run->paidCurrency = [held = c.held] { return held; };
        shown.clear();
        run->Continue(nullptr, nullptr, nullptr, nullptr);
        ASSERT_EQ(shown.size(), 1u);
        auto option = std::dynamic_pointer_cast<QuestContinueModalDisplayOption>(shown[0]);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->questContext, run.get());
        auto* modal = PrefabBehaviour::Load<QuestContinueModalController>(option, canvasObject, true);
        ASSERT_NE(modal, nullptr);
        modal->InitializeModal();
        // Looks for the number inside the text, so any formatting around it is left open.
        EXPECT_NE(modal->txtBeforeNum->text().find(c.before), std::string::npos) << modal->txtBeforeNum->text();
        EXPECT_NE(modal->txtAfterNum->text().find(c.after), std::string::npos) << modal->txtAfterNum->text();
        EXPECT_EQ(*option->GetString("message"), c.message);
        EXPECT_EQ(modal->caution->activeSelf(), c.caution);
        EXPECT_EQ(option->action->at(BTN_TYPE::DONE)->name, c.done);
        EXPECT_EQ(option->action->at(BTN_TYPE::CANCEL)->name, "キャンセル");
        // The canvas is shared by the cases, so the modal is removed before the next one is
        // loaded.
        modal->object()->Destroy();
    }
}

}  // namespace
}  // namespace quest_test
