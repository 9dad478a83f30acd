// The released-chara notice: a row per id in order, an id the master does
// not know left blank, and an empty list giving an empty modal.

#include "teams/chara/ReleasedCharaNotice.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "net/notice/options/NoticeModalOptions.h"
#include "teams/CharaLongDataView.h"
#include "tests/cards/CardModalFixture.h"

namespace {

// Opens the notice modal from a JSON list of chara ids and compares each row with the expected
// name, icon state and icon id. Show turns the payload into a display option, puts the title on it
// and passes it to the fixture's Open, so SetUp has to register the modal's template first.
class ReleasedCharaNoticeTest : public card_modal_test::CardModalTest {
protected:
    void SetUp() override {
        CardModalTest::SetUp();
        ReleasedCharaNoticeModalController::RegisterTemplate(engine_->templates());
    }
    ReleasedCharaNoticeModalController* Show(const std::string& payload) {
        auto option = ReleasedCharaNoticeModalDisplayOption::Make(user_test::Json(payload), false);
        option->SetValue(ModalController::kTitleKey, std::string("キャラクター解放"));
        return Open<ReleasedCharaNoticeModalController>(option);
    }
};

TEST_F(ReleasedCharaNoticeTest, RowsFollowTheIdsAndUnknownIdsStayBlank) {
    ReleasedCharaNoticeModalController* modal = Show(R"({"chara_ids":[2,99,1]})");
    ASSERT_NE(modal, nullptr);
    ASSERT_EQ(modal->rows.size(), 3u);
    // Id 99 stands between two known ids on purpose: if its row were dropped instead of left
    // blank, 春野 ひな would move up to index 1 and the size check would fail as well.
    const struct {
        const char* name;
        bool icon;
        int32_t iconId;
    } want[] = {{"冬木 れい", true, 2}, {"", false, 0}, {"春野 ひな", true, 1}};
    for (size_t i = 0; i < 3; ++i) {
        ReleasedCharaDataView* row = modal->rows[i].Get();
        ASSERT_NE(row, nullptr);
        // The blank row itself stays active; only its icon is hidden.
        EXPECT_TRUE(row->object()->activeSelf());
        EXPECT_EQ(row->txtName.Get()->text(), want[i].name) << i;
        CharaIconDataView* icon = row->charaIconDataView.Get();
        EXPECT_EQ(icon->object()->activeSelf(), want[i].icon) << i;
        EXPECT_EQ(icon->CharaId(), want[i].iconId) << i;
    }

    ReleasedCharaNoticeModalController* empty = Show(R"({"chara_ids":[]})");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->rows.empty());
}

}  // namespace
