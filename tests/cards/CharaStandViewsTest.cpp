// The chara picture and speech widgets: which card stands for a chara, what
// the balloon says and pre-downloads, silent and refused voices, and the
// typewriter's end action.

#include <gtest/gtest.h>

#include "cards/CharaStandViews.h"
#include "frame/sound/AppVoiceManager.h"
#include "tests/cards/CardViewFixture.h"

namespace {

// Adds voice calls to a list the caller owns, in call order, so a test can check which cue was
// played and also that nothing was. The list must outlive this object.
class VoiceLog : public RecordingAudio {
public:
    explicit VoiceLog(std::vector<std::string>* log) : RecordingAudio(log), log_(log) {}
    void PlayVoice(const std::string& cue) override { log_->push_back("voice:" + cue); }
    void StopVoice() override { log_->push_back("voice:stop"); }

private:
    std::vector<std::string>* log_;
};

// An in-memory voice source: tests fill it through Add, and the widgets read it through
// CharaVoices. The other queries give fixed answers, with no owned card, trust rank or evolve
// count, and a birthday on 1 January.
class Voices : public IVoiceSource {
public:
    std::map<int32_t, std::vector<VoiceRecordPtr>> rows;
    // operator[] creates an empty list for a chara without rows, so an unknown id yields no voices
    // instead of an error.
    std::vector<VoiceRecordPtr> CharaVoices(int32_t id) override { return rows[id]; }
    std::optional<Card> FindCard(int32_t) override { return std::nullopt; }
    std::optional<int32_t> TrustRank(int32_t) override { return std::nullopt; }
    std::optional<int32_t> CardEvolveCount(int32_t) override { return std::nullopt; }
    int32_t birthdayMonth() override { return 1; }
    int32_t birthdayDay() override { return 1; }
    // Ids count up per chara from "1". The cue name is the file and the action joined by an
    // underscore: "voice_chara_01" with "in" gives "voice_chara_01_in". The play type is fixed to
    // "card", which is why the tests pass "card" to Init.
    void Add(int32_t chara, const std::string& action, const std::string& file, const std::string& words) {
        auto v = std::make_shared<VoiceRecord>();
        v->chara_voice_id = std::to_string(rows[chara].size() + 1);
        v->chara_id = chara;
        v->play_type = "card";
        // The record is built by hand, so the plain text and the list form of each type are both
        // filled in here.
        v->playTypes = {"card"};
        v->action_type = action;
        v->actionTypes = {action};
        v->file_name = file;
        v->cue_name = file + "_" + action;
        v->voice_words = words;
        rows[chara].push_back(v);
    }
};

class CharaStandViewsTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        // Chara 2 is not owned here; its default card is 203.
        WriteTable("m_chara", R"({"list":[
            {"chara_id":1,"chara_sei":"春野","chara_mei":"ひな","default_image_card_id":101,"is_display":1},
            {"chara_id":2,"chara_sei":"冬木","chara_mei":"れい","default_image_card_id":203,"is_display":1}]})");
        // Chara 1 shows card 102 instead of its default 101, which lets a test tell the two
        // sources apart. In the favourite deck, slot 1 is empty and slot 2 holds 102.
        Apply(R"({"user_table_data":{"user_chara":[{"chara_id":1,"image_card_id":102}],
            "user_favorite_deck":[{"slot1_card_id":0,"slot2_card_id":102}]}})");
        // Has to follow the base SetUp, which installs its own audio recorder and would otherwise
        // replace this one.
        frameServices->audio = &voiceLog;
        frameServices->voiceSource = &voices;
        CharaStandDataView::RegisterTemplate(engine.templates());
        CharaStandBalloonDataView::RegisterTemplate(engine.templates());
        CharaMassageDataView::RegisterTemplate(engine.templates());
        CharaCostumeDataView::RegisterTemplate(engine.templates());
    }
    // Declared before voiceLog, which keeps its address, so it is built first and destroyed last.
    std::vector<std::string> voiceLines;
    VoiceLog voiceLog{&voiceLines};
    Voices voices;
};

TEST_F(CharaStandViewsTest, StandPictureIsTheOwnedCardOrTheDefaultOne) {
    auto* view = Make<CharaStandDataView>(CharaStandDataView::kPrefabPath);
    ASSERT_NE(view, nullptr);
    view->Init(1, DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL);
    EXPECT_EQ(view->cardId(), 102);
    ASSERT_NE(view->userCharaData, nullptr);
    // The same view is used again, so Init must also clear the user data left from chara 1, not
    // just change the card.
    view->Init(2, DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL);
    EXPECT_EQ(view->cardId(), 203);
    EXPECT_EQ(view->userCharaData, nullptr);
    ASSERT_GE(requested.size(), 2u);
    EXPECT_NE(requested.back().find("203"), std::string::npos) << requested.back();
}

TEST_F(CharaStandViewsTest, BalloonPicksTheFavouriteAndItsVoice) {
    voices.Add(1, "in", "voice_chara_01", "いらっしゃい");
    auto* view = Make<CharaStandBalloonDataView>(CharaStandBalloonDataView::kPrefabPath);
    ASSERT_NE(view, nullptr);
    CharaStandData data;
    // Init chooses the card and fills data with its chara and voice. The balloon stays hidden
    // until ShowStandChara is called with those values, which is also when the voice plays.
    view->Init("card", "in", data);  // only slot 2 holds a card
    EXPECT_EQ(data.charaId, 1);
    EXPECT_EQ(data.cardId, 102);
    EXPECT_EQ(data.fileName, "voice_chara_01");
    EXPECT_EQ(data.cueName, "voice_chara_01_in");
    EXPECT_EQ(TextOf(view->comment), "いらっしゃい");
    EXPECT_FALSE(view->balloon.Get()->activeSelf());
    view->ShowStandChara(data.charaId, data.cueName);
    EXPECT_TRUE(view->balloon.Get()->activeSelf());
    EXPECT_EQ(voiceLines, (std::vector<std::string>{"voice:voice_chara_01_in"}));
    // Leaves a picture in the build tree to look at; nothing is compared with it.
    WritePicture("chara_stand_balloon.png");
}

TEST_F(CharaStandViewsTest, SilentCharasSayNothingAndPlayNothing) {
    voices.Add(2, "in", "voice_chara_02", "こんばんは");
    voices.Add(1, "in", "../../outside", "外へ");
    auto* view = Make<CharaStandBalloonDataView>(CharaStandBalloonDataView::kPrefabPath);
    // One data object goes through all three Init calls, so a file or cue name left from an
    // earlier call would show up in the later checks.
    CharaStandData data;
    view->Init("card", "in", 2, 201, data);  // a nocta card
    EXPECT_EQ(TextOf(view->comment), "・・・");
    EXPECT_TRUE(data.fileName.empty() && data.cueName.empty());
    view->Init("card", "gift", 2, 203, data);  // no voice of that action
    EXPECT_EQ(TextOf(view->comment), "");
    EXPECT_TRUE(data.cueName.empty());
    view->Init("card", "in", 1, 102, data);  // a cue sheet name that leaves the store
    EXPECT_TRUE(data.fileName.empty());
    // An empty cue name must not reach PlayVoice.
    view->ShowStandChara(data.charaId, data.cueName);
    EXPECT_TRUE(voiceLines.empty());
}

TEST_F(CharaStandViewsTest, EmptyFavouriteTeamLeavesTheBalloonHidden) {
    Apply(
        R"({"user_table_data":{"user_favorite_deck":[{"slot1_card_id":0,"slot2_card_id":0,"slot3_card_id":0,"slot4_card_id":0,"slot5_card_id":0}]}})");
    auto* view = Make<CharaStandBalloonDataView>(CharaStandBalloonDataView::kPrefabPath);
    CharaStandData data;
    // A value set beforehand shows that Init writes 0 when no slot holds a card, instead of
    // leaving the field alone.
    data.charaId = 9;
    view->Init("card", "in", data);
    EXPECT_EQ(data.charaId, 0);
    EXPECT_TRUE(data.fileName.empty());
    // Chara 0 means there is nobody to show, so the balloon stays inactive even after the call
    // that normally reveals it.
    view->ShowStandChara(data.charaId, data.cueName);
    EXPECT_FALSE(view->balloon.Get()->activeSelf());
}

TEST_F(CharaStandViewsTest, TypewriterEndActionRunsOnce) {
    auto* view = Make<CharaMassageDataView>(CharaMassageDataView::kPrefabPath);
    ASSERT_NE(view, nullptr);
    int ends = 0;
    view->DisplaySerif("こんにちは", [&] { ++ends; });
    // Three frames of 1/60 second are 0.05 seconds, too short for the text to finish.
    Step(3);
    EXPECT_EQ(ends, 0);  // still typing
    view->ShowAllSerif();
    // Frames continue after the text is complete, so an end action that ran again on a later frame
    // would be counted.
    Step(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(TextOf(view->commentTex), "こんにちは");
    view->HideSerif();
    // The single entry comes from HideSerif: showing the text played no voice.
    EXPECT_EQ(voiceLines, (std::vector<std::string>{"voice:stop"}));
    EXPECT_FALSE(view->commentTex.Get()->object()->activeSelf());
}

}  // namespace
