// Saving edited teams over a real socket: the stand-in changes the player's
// team rows, the answer's tables merge into the pack, and the working copies
// then match the stored teams.

#include <gtest/gtest.h>

#include <array>

#include "model/user/UserDataPack.h"
#include "standin/StandinWorldTest.h"
#include "teams/DeckEditApi.h"
#include "teams/DeckEditInfo.h"

using namespace standin_test;

namespace {

class DeckSaveStandinTest : public StandinWorldTest {
protected:
    void SetUp() override {
        StandinWorldTest::SetUp();
        // Login goes out with an empty key and asks for no tables, since the key for the later
        // calls comes from its answer.
        AppDataPtr login =
            Call("auth/login", Obj({{"uuid", UserDataPack::GetUuid()}, {"new_uuid_flg", UserDataPack::newUuidFlg()}}),
                 {}, "");
        ASSERT_TRUE(login);
        pack().authKey = login->Item("action")->GetString("auth_key", "").value_or("");
        Merge(Call("util/user", AppValue::NewMap(), {"user_chara", "user_card", "user_deck", "user_param_leader"},
                   pack().authKey),
              {"user_chara", "user_card", "user_deck", "user_param_leader"});
    }
    static UserDataPack& pack() { return UserDataPack::instance(); }
    // Returns the answer's status.
    static int32_t Merge(const AppDataPtr& answer, const std::vector<std::string>& tables) {
        // A missing answer and a missing status both come back as -1, so neither can be taken for
        // the 200 or 400 a test expects.
        if (!answer) return -1;
        AppDataPtr common = answer->Item("common");
        std::vector<std::string> need;
        // Only a 200 reaches the pack. After a refusal the pack keeps the rows it had, which the
        // checks after a 400 depend on.
        if (common->GetInt("status", -1) == 200) pack().ApplyCommon(common, tables, need);
        return common->GetInt("status", -1);
    }
    AppValue DeckArgs(const std::vector<std::shared_ptr<DeckEditInfo>>& edits) {
        AppValue params = AppValue::NewMap();
        // EditedDecks leaves out teams without an edit, so the full list of copies can be passed
        // in.
        params.map()->set("deck", DeckEditApi::EditedDecks(edits));
        return params;
    }
};

TEST_F(DeckSaveStandinTest, SavedTeamsLeaveNothingEdited) {
    std::vector<std::shared_ptr<DeckEditInfo>> edits;
    for (const auto& [no, deck] : pack().deck()) edits.push_back(std::make_shared<DeckEditInfo>(deck));
    ASSERT_GE(edits.size(), 2u);
    auto slot = edits[1]->editSlotInfoDic().at(1);
    // The chara goes first: SetChara empties both cards, so a card set before it would be lost.
    slot->SetChara(1002);
    slot->SetMainCard(10011003);
    ASSERT_TRUE(edits[1]->isEdit());
    EXPECT_FALSE(edits[0]->isEdit());
    // The stored slot object the team views hold is refilled in place.
    auto stored = pack().deck().at(2)->slotInfoDic().at(1);

    const std::vector<std::string> tables = {"user_deck", "user_param_leader"};
    // The answer's user_deck rows become the new stored team 2. Its ids then equal those in the
    // copy, so the copy no longer counts as edited.
    ASSERT_EQ(Merge(Call("deck/edit", DeckArgs(edits), tables, pack().authKey), tables), 200);
    EXPECT_FALSE(edits[1]->isEdit());
    EXPECT_EQ(stored->charaId(), 1002);
    EXPECT_TRUE(stored->isSet());

    // A card the player does not hold is refused and changes nothing.
    edits[0]->editSlotInfoDic().at(4)->SetChara(1001);
    edits[0]->editSlotInfoDic().at(4)->SetMainCard(424242);
    // Merge skips the refused answer, so the copy still differs from the stored team and slot 4 of
    // team 1 keeps chara 0.
    EXPECT_EQ(Merge(Call("deck/edit", DeckArgs(edits), tables, pack().authKey), tables), 400);
    EXPECT_TRUE(edits[0]->isEdit());
    EXPECT_EQ(pack().deck().at(1)->slotInfoDic().at(4)->charaId(), 0);
}

TEST_F(DeckSaveStandinTest, ATeamWithACardOrCharaTwiceIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        std::array<int32_t, 3> second;  // slot 2: chara, main, sub; slot 1 holds 1001 with 10011001
    };
    for (const Case& c : {Case{"the first slot's main card as a sub card", {1002, 10011003, 10011001}},
                          Case{"the first slot's chara again", {1001, 10011003, 0}}}) {
        SCOPED_TRACE(c.name);
        auto team = std::make_shared<DeckEditInfo>(pack().deck().at(2));
        team->editSlotInfoDic().at(1)->SetChara(1001);
        team->editSlotInfoDic().at(1)->SetMainCard(10011001);
        auto slot = team->editSlotInfoDic().at(2);
        slot->SetChara(c.second[0]);
        slot->SetMainCard(c.second[1]);
        slot->SetSubCard(c.second[2]);
        const std::vector<std::string> tables = {"user_deck"};
        EXPECT_EQ(Merge(Call("deck/edit", DeckArgs({team}), tables, pack().authKey), tables), 400);
        ASSERT_EQ(Merge(Call("util/user", AppValue::NewMap(), tables, pack().authKey), tables), 200);
        for (const auto& [n, stored] : pack().deck().at(2)->slotInfoDic()) EXPECT_EQ(stored->charaId(), 0) << n;
    }
}

TEST_F(DeckSaveStandinTest, ResetRenameAndLending) {
    auto args = [](std::initializer_list<std::pair<const char*, AppValue>> m) { return Obj(m); };
    ASSERT_EQ(Merge(Call("deck/edit/name", args({{"deck_no", 1}, {"name", "主力"}}), {"user_deck"}, pack().authKey),
                    {"user_deck"}),
              200);
    EXPECT_EQ(pack().deck().at(1)->name(), "主力");
    ASSERT_EQ(Merge(Call("deck/edit/friend", args({{"deck_no", 1}, {"chara_id", 1002}}), {"user_param_leader"},
                         pack().authKey),
                    {"user_param_leader"}),
              200);
    EXPECT_EQ(pack().leaderCardPram()->leaderCharaId(), 1002);
    EXPECT_EQ(pack().leaderCardPram()->leaderDeckNo(), 1);
    EXPECT_EQ(Merge(Call("deck/edit/friend", args({{"deck_no", 1}, {"chara_id", 4242}}), {}, pack().authKey), {}), 400);
    ASSERT_EQ(Merge(Call("deck/edit/reset", args({{"deck_no", 1}}), {"user_deck"}, pack().authKey), {"user_deck"}),
              200);
    for (const auto& [n, slot] : pack().deck().at(1)->slotInfoDic()) EXPECT_EQ(slot->charaId(), 0) << n;
}

}  // namespace
