// Voice choice: collection by play type, adding without duplicates, the
// home conditions, time zones, story voices, single picks and the random
// pick that avoids the last voice.

#include "frame/sound/AppVoiceManager.h"
#include "frame/core/FrameServices.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "frame/clock/AppDateTime.h"

namespace {

// Splits at each '&' and keeps empty pieces: "tap&&up" gives "tap", "" and "up". An empty string
// gives an empty list, not a list holding one empty piece. The add test depends on both results.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t p = s.find('&', start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

VoiceRecordPtr V(const std::string& id, int32_t chara, const std::string& play, const std::string& action,
                 const std::string& p1 = "", const std::string& p2 = "", const std::string& p3 = "",
                 const std::string& file = "") {
    auto v = std::make_shared<VoiceRecord>();
    v->chara_voice_id = id;
    v->chara_id = chara;
    v->play_type = play;
    v->playTypes = Split(play);
    v->action_type = action;
    v->actionTypes = Split(action);
    v->general_param1 = p1;
    v->general_param2 = p2;
    v->general_param3 = p3;
    v->file_name = file.empty() ? "VOICE_" + std::to_string(chara) + ".acb" : file;
    v->cue_name = "cue_" + id;
    return v;
}

// An in-memory voice source that tests fill through its public maps. An id without an entry gives
// an empty list or no value, which is how a card or character that is not held is played out.
class FakeVoices : public IVoiceSource {
public:
    std::map<int32_t, std::vector<VoiceRecordPtr>> rows;
    std::map<int32_t, Card> cards;
    std::map<int32_t, int32_t> trust;
    std::map<int32_t, int32_t> evolve;
    int32_t month = 1, day = 1;
    std::vector<VoiceRecordPtr> CharaVoices(int32_t id) override {
        auto it = rows.find(id);
        return it == rows.end() ? std::vector<VoiceRecordPtr>{} : it->second;
    }
    std::optional<Card> FindCard(int32_t id) override {
        auto it = cards.find(id);
        return it == cards.end() ? std::nullopt : std::optional<Card>(it->second);
    }
    std::optional<int32_t> TrustRank(int32_t id) override {
        auto it = trust.find(id);
        return it == trust.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
    std::optional<int32_t> CardEvolveCount(int32_t id) override {
        auto it = evolve.find(id);
        return it == evolve.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
    int32_t birthdayMonth() override { return month; }
    int32_t birthdayDay() override { return day; }
};

// The voice source, the random function and the clock are global, so the fixture sets them up for
// each test and puts them back afterwards. Real time is fixed at 0, so the app clock stays at the
// moment given to SetNow: noon on March 10 unless a test changes it.
class AppVoiceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppDateTime::ResetForTest();
        AppDateTime::SetRealTimeSource([] { return 0.0; });
        SetNow("2026/03/10 12:00:00");
        FrameServices::Get().voiceSource = &src;
    }
    void TearDown() override {
        // src is a member of the fixture, so the global pointer must be cleared before the fixture
        // is destroyed. The random function is dropped as well, since tests install lambdas that
        // refer to their own local variables.
        FrameServices::Get().voiceSource = nullptr;
        AppVoiceManager::SetRandom({});
        AppVoiceManager::Reset();
        AppDateTime::ResetForTest();
    }
    static void SetNow(const std::string& text) { AppDateTime::ResetAppDateTime(DateTime::Parse(text)); }
    // Returns the voice ids in stored order. A missing key and a missing action type both give an
    // empty list, so tests that must tell them apart check the map itself.
    static std::vector<std::string> Ids(const VoiceMap& map, int32_t key, const std::string& action) {
        std::vector<std::string> ids;
        auto k = map.find(key);
        if (k == map.end()) return ids;
        auto a = k->second.find(action);
        if (a == k->second.end()) return ids;
        for (const auto& v : a->second) ids.push_back(v->chara_voice_id);
        return ids;
    }
    AppVoiceManager& mgr() { return AppVoiceManager::instance(); }
    FakeVoices src;
};

// A row matches when one of its split play types equals the request, case included. Row 1 is
// therefore found under both home and story, while "Home" appears only when the request is empty.
// Character 99 has no rows and must not leave an empty entry.
TEST_F(AppVoiceManagerTest, CollectsByPlayTypeExactlyOrEverything) {
    src.rows[1] = {V("1", 1, "home&story", "tap"), V("2", 1, "story", "in"), V("3", 1, "Home", "tap"),
                   V("4", 1, "title", "in")};
    struct Case {
        std::string playType;
        std::vector<std::string> tap, in;
    };
    const Case cases[] = {
        {"home", {"1"}, {}},
        {"story", {"1"}, {"2"}},
        {"", {"1", "3"}, {"2", "4"}},
        {"quest", {}, {}},
    };
    for (const Case& c : cases) {
        VoiceMap map;
        VoiceFileList files;
        mgr().GetAvailable({1, 99}, c.playType, files, map);
        EXPECT_EQ(Ids(map, 1, "tap"), c.tap) << c.playType;
        EXPECT_EQ(Ids(map, 1, "in"), c.in) << c.playType;
        EXPECT_EQ(map.count(99), 0u);
    }
}

TEST_F(AppVoiceManagerTest, AddKeepsOneCopyAndStopsAtAnEmptyActionType) {
    VoiceMap map;
    VoiceFileList files;
    // The split gives "tap", "" and "up". Add files the voice under tap, stops at the empty piece
    // and never reaches up.
    auto a = V("a", 7, "home", "tap&&up", "", "", "", "x.acb");
    auto b = V("b", 7, "home", "tap", "", "", "", "x.acb");
    mgr().Add(a, files, map);
    mgr().Add(a, files, map);
    mgr().Add(b, files, map, 0);   // a key below 1: the character id
    mgr().Add(b, files, map, 70);  // under a card id
    // With no action types this record is filed nowhere, and its file VOICE_7.acb does not enter
    // the file list either.
    mgr().Add(V("c", 7, "home", ""), files, map);
    EXPECT_EQ(Ids(map, 7, "tap"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Ids(map, 7, "up").empty());
    EXPECT_EQ(Ids(map, 70, "tap"), (std::vector<std::string>{"b"}));
    EXPECT_EQ(files, (VoiceFileList{"x.acb"}));
}

// Each zone includes its first second and ends one second before the next begins. Midnight wraps
// around the day, from 23:00:00 to 4:59:59.
TEST_F(AppVoiceManagerTest, TimeZonesAtTheirEdges) {
    const std::pair<const char*, const char*> cases[] = {
        {"2026/01/01 0:00:00", "midnight"}, {"2026/01/01 4:59:59", "midnight"}, {"2026/01/01 5:00:00", "morning"},
        {"2026/01/01 10:59:59", "morning"}, {"2026/01/01 11:00:00", "noon"},    {"2026/01/01 16:59:59", "noon"},
        {"2026/01/01 17:00:00", "night"},   {"2026/01/01 22:59:59", "night"},   {"2026/01/01 23:00:00", "midnight"},
    };
    for (const auto& [when, zone] : cases) {
        EXPECT_EQ(AppVoiceManager::GetNowTimeZone(DateTime::Parse(when)), zone) << when;
        // The overload without an argument reads the app clock, so the same moment is set there
        // and must give the same zone.
        SetNow(when);
        EXPECT_EQ(AppVoiceManager::GetNowTimeZone(), zone) << when;
    }
}

TEST_F(AppVoiceManagerTest, HomeConditions) {
    // A card is given as its character and its rarity. Rarity 3 fails the "rare" condition of 4
    // and rarity 5 passes it, so the parameter is a minimum.
    src.cards[101] = {1, 3};
    src.cards[102] = {1, 5};
    src.trust[1] = 4;
    // The evolved condition names its own card and a count: card 101 has 2, which meets 2 but not
    // 3. It is judged on the named card, so evo2 passes in the entry for card 102 too. An
    // unreadable count becomes -1, which 2 always meets, while card 102 has no count at all and
    // fails even 0.
    src.evolve[101] = 2;
    src.month = 3;
    src.day = 10;  // today is the birthday
    src.rows[1] = {
        V("plain", 1, "home", "tap"),
        V("rare4", 1, "home", "tap", "rare", "4"),
        V("trust4", 1, "home", "tap", "trust", "4"),
        V("trust5", 1, "home", "tap", "trust", "5"),
        V("evo2", 1, "home", "tap", "evolved", "101", "2"),
        V("evo3", 1, "home", "tap", "evolved", "101", "3"),
        V("evoBad", 1, "home", "tap", "evolved", "101", "x"),  // unreadable count: -1
        V("evoNotHeld", 1, "home", "tap", "evolved", "102", "0"),
        V("noon", 1, "home", "tap", "time_zone", "noon"),
        V("night", 1, "home", "tap", "time_zone", "night"),
        V("birthday", 1, "home", "tap", "event_day", "birthday"),
        V("mar10", 1, "home", "tap", "event_day", "2001/03/10 0:00:00"),
        V("mar11", 1, "home", "tap", "event_day", "2026/03/11 0:00:00"),
        V("badDate", 1, "home", "tap", "event_day", "not a date"),
        V("card102", 1, "home", "tap", "card", "102"),
        V("other", 1, "home", "tap", "something", "1"),
        V("storyOnly", 1, "story", "tap"),
    };
    VoiceMap map;
    VoiceFileList files;
    // Dates compare month and day only, so the 2001 date passes in 2026. A condition type that is
    // not known, such as "something", lets the voice through. Card 999 cannot be found and gets no
    // entry.
    mgr().GetHomeVoice({101, 102, 999}, files, map);
    // Two cards of one character: two entries, each filtered by its card.
    EXPECT_EQ(Ids(map, 101, "tap"),
              (std::vector<std::string>{"plain", "trust4", "evo2", "evoBad", "noon", "birthday", "mar10", "other"}));
    EXPECT_EQ(Ids(map, 102, "tap"), (std::vector<std::string>{"plain", "rare4", "trust4", "evo2", "evoBad", "noon",
                                                              "birthday", "mar10", "card102", "other"}));
    EXPECT_EQ(map.count(999), 0u);
    EXPECT_EQ(files, (VoiceFileList{"VOICE_1.acb"}));
}

TEST_F(AppVoiceManagerTest, BirthdayVoiceInAnyYearOnlyOnTheDay) {
    src.cards[5] = {2, 1};
    src.month = 12;
    src.day = 24;
    src.rows[2] = {V("bd", 2, "home", "tap", "event_day", "birthday")};
    // One failing case changes only the day and the other only the month, so both have to match.
    const std::pair<const char*, bool> cases[] = {{"2026/12/24 9:00:00", true},
                                                  {"2031/12/24 23:59:59", true},
                                                  {"2026/12/25 0:00:00", false},
                                                  {"2026/11/24 9:00:00", false}};
    for (const auto& [when, passes] : cases) {
        SetNow(when);
        VoiceMap map;
        VoiceFileList files;
        mgr().GetHomeVoice({5}, files, map);
        EXPECT_EQ(!Ids(map, 5, "tap").empty(), passes) << when;
    }
}

TEST_F(AppVoiceManagerTest, TrustOfACharacterNotHeldFails) {
    src.cards[5] = {2, 1};
    // A required rank of 0 would be met by any rank from 0 up, so the failure comes from having no
    // rank at all. The rejected voice leaves neither a map entry nor a file name.
    src.rows[2] = {V("t", 2, "home", "tap", "trust", "0")};
    VoiceMap map;
    VoiceFileList files;
    mgr().GetHomeVoice({5}, files, map);
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(files.empty());
}

TEST_F(AppVoiceManagerTest, StoryTopVoicesSkipCharaStoryInAndOtherTimeZones) {
    src.cards[10] = {3, 1};
    src.rows[3] = {V("in", 3, "story", "in"), V("csi", 3, "story", "chara_story_in"),
                   V("both", 3, "story", "in&chara_story_in"), V("noon", 3, "story", "in", "time_zone", "noon"),
                   V("night", 3, "story", "in", "time_zone", "night")};
    VoiceMap map;
    VoiceFileList files;
    // The card leads to character 3, but the result is filed under card id 10. A row whose only
    // action type is chara_story_in is dropped, while one that also has "in" is kept and filed
    // under both. The clock stands at noon, so the night row is left out.
    mgr().GetStoryTopVoice(10, files, map);
    EXPECT_EQ(Ids(map, 10, "in"), (std::vector<std::string>{"in", "both", "noon"}));
    EXPECT_EQ(Ids(map, 10, "chara_story_in"), (std::vector<std::string>{"both"}));
    VoiceMap none;
    mgr().GetStoryTopVoice(11, files, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(AppVoiceManagerTest, QuestVoicesGoUnderTheCharacter) {
    src.rows[4] = {V("s", 4, "quest", "start"), V("h", 4, "home", "tap")};
    VoiceMap map;
    VoiceFileList files;
    // The keys here are character ids, unlike the card ids of the home voices. Character 5 has no
    // rows and gets no entry.
    mgr().GetQuestVoice({4, 5}, files, map);
    EXPECT_EQ(Ids(map, 4, "start"), (std::vector<std::string>{"s"}));
    EXPECT_EQ(map.size(), 1u);
}

TEST_F(AppVoiceManagerTest, SinglePicksTakeTheFirstOfTheirActionType) {
    // The maintenance row comes first on purpose: the title pick has to pass over it and take t1,
    // the first "in" row, rather than t3.
    src.rows[6] = {V("t2", 6, "title", "maintenance"), V("t1", 6, "title", "in"), V("t3", 6, "title", "in"),
                   V("o", 6, "option", "volume_check"), V("l", 6, "login_bonus", "in")};
    EXPECT_EQ(mgr().GetTitleVoiceData(6)->chara_voice_id, "t1");
    EXPECT_EQ(mgr().GetMaintenanceVoiceData(6)->chara_voice_id, "t2");
    EXPECT_EQ(mgr().GetConfigVoiceData(6)->chara_voice_id, "o");
    EXPECT_EQ(mgr().GetLoginBonusVoiceData(6)->chara_voice_id, "l");
    EXPECT_EQ(mgr().GetTitleVoiceData(7), nullptr);
    // Having title rows is not enough: without one of the wanted action type the pick is still
    // null.
    src.rows[8] = {V("x", 8, "title", "other")};
    EXPECT_EQ(mgr().GetTitleVoiceData(8), nullptr);
}

TEST_F(AppVoiceManagerTest, RandomAvoidsTheLastVoice) {
    // The fixed seed makes the draws repeatable. The random function is called with an upper bound
    // that is not included, while the standard distribution includes its own, hence the hi - 1.
    std::mt19937 gen(1234);
    AppVoiceManager::SetRandom(
        [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi - 1)(gen); });
    auto a = V("a", 1, "home", "tap"), b = V("b", 1, "home", "tap"), c = V("c", 1, "home", "tap");
    std::vector<VoiceRecordPtr> two{a, b};
    // With a avoided, b is the only candidate left, so each of the 50 picks must be b.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(AppVoiceManager::Random(&two, a), b);

    std::vector<VoiceRecordPtr> three{a, b, c};
    std::set<std::string> seen;
    // 200 draws over two remaining candidates are enough for both to turn up, and b must never be
    // among them.
    for (int i = 0; i < 200; ++i) {
        auto v = AppVoiceManager::Random(&three, b);
        ASSERT_NE(v, nullptr);
        seen.insert(v->chara_voice_id);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "c"}));

    std::set<std::string> any;
    // Without a last voice nothing is excluded, so all three ids appear.
    for (int i = 0; i < 200; ++i) any.insert(AppVoiceManager::Random(&three, nullptr)->chara_voice_id);
    EXPECT_EQ(any.size(), 3u);
}

TEST_F(AppVoiceManagerTest, RandomReturnsOneWhenEveryCandidateIsTheAvoidedLine) {
    // A draw that would always land on the avoided voice: a redraw loop
    // would never end.
    int draws = 0;
    AppVoiceManager::SetRandom([&](int32_t lo, int32_t) {
        ++draws;
        return lo;
    });
    // Two separate records share the id "a", so avoiding a1 leaves no other line to choose.
    auto a1 = V("a", 1, "home", "tap"), a2 = V("a", 2, "home", "tap");
    std::vector<VoiceRecordPtr> same{a1, a2};
    auto v = AppVoiceManager::Random(&same, a1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->chara_voice_id, "a");
    // Exactly one draw was made, so the pick does not work by drawing again until the result
    // differs.
    EXPECT_EQ(draws, 1);

    std::vector<VoiceRecordPtr> one{a1};
    // A lone candidate is returned even though it was the last voice; null is kept for an empty or
    // missing list.
    EXPECT_EQ(AppVoiceManager::Random(&one, a1), a1);
    std::vector<VoiceRecordPtr> empty;
    EXPECT_EQ(AppVoiceManager::Random(&empty, nullptr), nullptr);
    // The cast selects the overload, since a bare nullptr would fit both the list and the action
    // map versions.
    EXPECT_EQ(AppVoiceManager::Random(static_cast<const std::vector<VoiceRecordPtr>*>(nullptr), nullptr), nullptr);

    VoiceActionMap byAction{{"tap", same}};
    // The map version picks from the list of the given action type. A type that is not in the map
    // gives null, as does a null map.
    EXPECT_NE(AppVoiceManager::Random(&byAction, "tap", a1), nullptr);
    EXPECT_EQ(AppVoiceManager::Random(&byAction, "up", a1), nullptr);
    EXPECT_EQ(AppVoiceManager::Random(static_cast<const VoiceActionMap*>(nullptr), "tap", a1), nullptr);
}

}  // namespace
