// The outside-service layers and the link utilities: the FAQ address as the
// support desk receives it, the settings file's refusals, the attribution
// events by tutorial state and token, the push registration, local
// notification times, and which characters the maintenance page may show.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "base/LayerServices.h"
#include "engine/platform/LocalNotifications.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ITutorial.h"
#include "frame/core/LocalNotificationManager.h"
#include "shell/services/LinkUtilities.h"
#include "shell/services/OutsideServices.h"
#include "shell/services/OutsideSettings.h"
#include "shell/startup/VoiceCandidates.h"

namespace {

// Compares the whole address, so the base, the fixed site_domain pair and the order of the five
// values all count. An empty value keeps its key, as in "biz_game_id=" at the end. In the last
// case the percent sign becomes %25 and the character after it one %XX for each of its three UTF-8
// bytes. Escaping a second time would turn %25 into %2525.
TEST(LinkUtilities, FaqAddressEscapesEachValueOnce) {
    struct Case {
        const char* name;
        // Filled by position: name, device, OS version, app version, game id. The values are plain
        // text, so swapping two members would still compile and put them under the wrong keys.
        UtilMain::FaqFields fields;
        const char* expected;
    } cases[] = {
        {"before any login: empty name and game id",
         {"", "Desk", "Linux 6", "1.0.0", ""},
         "https://faq.example.com/form?site_domain=default&biz_nickname=&biz_device_name=Desk"
         "&biz_os_version=Linux%206&biz_app_version=1.0.0&biz_game_id="},
        {"a space and an ampersand stay inside their value",
         {"Tom & Jerry", "My Phone", "OS", "2.1", "123456789"},
         "https://faq.example.com/form?site_domain=default&biz_nickname=Tom%20%26%20Jerry&biz_device_name=My%20Phone"
         "&biz_os_version=OS&biz_app_version=2.1&biz_game_id=123456789"},
        {"a percent sign and multi-byte text are escaped once",
         {"100%旅", "d", "o", "v", "1"},
         "https://faq.example.com/form?site_domain=default&biz_nickname=100%25%E6%97%85&biz_device_name=d"
         "&biz_os_version=o&biz_app_version=v&biz_game_id=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UtilMain::FaqUrl("https://faq.example.com/form", c.fields), c.expected) << c.name;
}

// Gives each test a real file to load, because LoadFile takes a path and not a text.
class SettingsFileTest : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time from writing over each other's
    // file. Tests within one process share the name, which works because they run one after
    // another and TearDown removes the file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("outside-" + std::to_string(::getpid()) + ".conf");
    // Opening the stream empties the file first, so each call replaces the earlier text. The
    // temporary stream closes at the end of the statement, which puts the text on disk before
    // LoadFile reads it.
    void Write(const std::string& text) { std::ofstream(path) << text; }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(SettingsFileTest, ReadsAddressesIdsAndTokens) {
    // Covers the forms a line may take: a comment, which is skipped, a plain NAME=value, and one
    // with spaces around the equals sign, which must not end up in the value.
    Write(
        "# comment\nOFFICIAL_SITE_URL=https://a.example.com/\nFAQ_URL = https://b.example.com/faq\n"
        "PUSH_APPLICATION_ID=app\nTUTORIAL_TOKEN_TUTORIAL_START=ab12cd\n");
    OutsideSettings s = OutsideSettings::LoadFile(path.string());
    EXPECT_EQ(s.officialSiteUrl, "https://a.example.com/");
    EXPECT_EQ(s.faqUrl, "https://b.example.com/faq");
    EXPECT_EQ(s.pushApplicationId, "app");
    // The TUTORIAL_TOKEN_ prefix is dropped, so TUTORIAL_TOKEN_TUTORIAL_START is stored under
    // TUTORIAL_START. Comparing the whole map also shows that the other settings added no entry to
    // it.
    EXPECT_EQ(s.tutorialTokens, (std::map<std::string, std::string>{{"TUTORIAL_START", "ab12cd"}}));
}

TEST_F(SettingsFileTest, RefusesBadLinesWithoutShowingTheirValues) {
    struct Case {
        const char* text;
        const char* reason;
        // The last row has no value to hide, so it uses a byte that the message will not contain.
        // An empty string would not do here, since find() reports it at position 0 of any text.
        const char* secret;  // never in the message
    } cases[] = {
        {"OFFICIAL_SITE_URL=http://plain.example.com/\n", "must be an https:// address", "plain.example.com"},
        {"FAQ_URL=https:///nohost\n", "must be an https:// address", "nohost"},
        {"TUTORIAL_TOKEN_TUTORIAL_END=ABC123\n", "six lower-case letters or digits", "ABC123"},
        {"TUTORIAL_TOKEN_TUTORIAL_NOPE=abc123\n", "unknown setting TUTORIAL_TOKEN_TUTORIAL_NOPE", "abc123"},
        {"PUSH_CREDENTIAL_ID\n", "expected NAME=value", "\x01"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        try {
            OutsideSettings::LoadFile(path.string());
            // Records the failure without leaving the loop, so the remaining rows are still tried.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::runtime_error& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.reason), std::string::npos) << m;
            // The message carries the line number between colons. Each text is a single line, so
            // the number is 1 every time.
            EXPECT_NE(m.find(":1:"), std::string::npos) << m;
            EXPECT_EQ(m.find(c.secret), std::string::npos) << m;
        }
    }
    // A file that does not exist is an error too and does not count as empty settings.
    EXPECT_THROW(OutsideSettings::LoadFile(path.string() + ".missing"), std::runtime_error);
}

TEST(OutsideSettings, TheDevelopmentFileNamesAllTwentyThreeTokens) {
    OutsideSettings s = OutsideSettings::LoadFile(OutsideSettings::DefaultPath());
    // The tokens are held in a map, so 23 entries mean 23 different keys. A token added to or
    // taken from the development file must change this number as well.
    EXPECT_EQ(s.tutorialTokens.size(), 23u);
    EXPECT_EQ(OutsideSettings::TutorialTokenKeys().front(), "TUTORIAL_START");
    EXPECT_EQ(OutsideSettings::TutorialTokenKeys().back(), "TUTORIAL_END");
    EXPECT_FALSE(s.officialSiteUrl.empty());
}

// Stands in for the tutorial, with a flag that the test can flip between calls.
class FixedTutorial : public ITutorialState {
public:
    bool running = false;
    bool isTutorial() override { return running; }
};

TEST(Attribution, TutorialEventsOnlyInTheTutorialAndPurchasesOnlyWithAToken) {
    ScopedServices<FrameServices> frame;
    FixedTutorial& tutorial = frame.Make<FixedTutorial>();
    frame->tutorial = &tutorial;
    OutsideSettings s;
    s.tutorialTokens = {{"TUTORIAL_START", "aaa111"}, {"TUTORIAL_END", "bbb222"}};
    // The settings are shared by the whole process, so they are set before the service is used and
    // reset at the end to keep these tokens out of later tests.
    OutsideSettings::Set(s);
    AttributionService a;

    a.EventTokenTutorial("TUTORIAL_START");  // outside the tutorial
    EXPECT_TRUE(a.events().empty());
    tutorial.running = true;
    a.EventTokenTutorial("TUTORIAL_START");
    a.EventTokenTutorial("TUTORIAL_START");           // each request of the step sends it again
    a.EventTokenTutorial("TUTORIAL_STEP_USER_NAME");  // a key without a token
    // Of the four calls above, the first comes outside the tutorial and the last has no token,
    // which leaves the two for TUTORIAL_START. The check is fatal because the next lines index
    // into the list.
    ASSERT_EQ(a.events().size(), 2u);
    EXPECT_EQ(a.events()[0].token, "aaa111");
    EXPECT_TRUE(a.events()[0].currency.empty());

    a.Clear();
    // The tutorial is still running here, so it is the empty token alone that drops this purchase.
    a.PurchaseEventToken("", "tx-1", 120);
    EXPECT_TRUE(a.events().empty());
    a.PurchaseEventToken("shop01", "tx-2", 480);
    ASSERT_EQ(a.events().size(), 1u);
    EXPECT_EQ(a.events()[0].revenue, 480);
    // The currency is filled in for purchases only; the tutorial event above leaves it empty.
    EXPECT_EQ(a.events()[0].currency, "JPY");
    EXPECT_EQ(a.events()[0].transactionId, "tx-2");
    OutsideSettings::Reset();
}

TEST(PushService, PermissionOffAfterOnRegistersOnce) {
    OutsideSettings::Set(OutsideSettings{});
    PushService push;
    push.SetPermission(true);
    push.SetPermission(false);
    // Turning the permission off only changes the tag, from ON's state to OFF. The registration
    // made by the first call stands and is not repeated.
    EXPECT_EQ(push.registrations(), 1);
    EXPECT_EQ(push.tags(), (std::map<std::string, std::string>{{"OS", "Android"}, {"PushPermittion", "OFF"}}));
    OutsideSettings::Reset();
}

TEST(SocialShare, FinishedRunsAtOnce) {
    SocialMonoManager social;
    bool finished = false;
    // The callback captures a local by reference and is checked right after the call with no frame
    // stepped, so it has to run before Share returns.
    social.Share([&] { finished = true; }, "/tmp/room.png", "部屋", "https://x.example.com/");
    EXPECT_TRUE(finished);
    ASSERT_EQ(social.shared().size(), 1u);
    EXPECT_EQ(social.shared()[0].text, "部屋");
}

TEST(LocalNotificationAndroid, SecondsRoundHalvesAwayFromZeroAndRepeatsAsHhmm) {
    const DateTime now(2026, 3, 1, 12, 0, 0);
    // The half values tell the rounding rules apart: 10.5 must give 11, where cutting off or
    // rounding to the even number would give 10. The negative rows mirror this for times already
    // past.
    struct Case {
        double offset;
        int64_t seconds;
    } cases[] = {{10.4, 10}, {10.5, 11}, {-10.5, -11}, {-10.4, -10}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LocalNotificationBase::RequiredSeconds(now.AddSeconds(c.offset), now), c.seconds) << c.offset;

    ScopedServices<FrameServices> frame;
    RecordingLocalNotifications recording;
    RecordingLocalNotifications* calls = &recording;
    // The recorder takes the place of the platform's notifications, so each call is kept in order
    // for the checks below.
    frame->notifications = calls;
    LocalNotificationAndroid n(DateTime(2026, 3, 1, 21, 5, 0), "title", "ticker", "message", "channel", 7);
    n.SetRepeatLocalNotification(2);
    // Cancelling is static and needs only the id, not the object that scheduled the notice.
    LocalNotificationAndroid::CancelLocalNotification(7);
    ASSERT_EQ(calls->calls().size(), 2u);
    const LocalNotice& repeat = calls->calls()[0].notice;
    // The time of day is packed as hour * 100 + minute: 21:05 gives 2100 + 5 = 2105.
    EXPECT_EQ(repeat.when, 2105);
    EXPECT_TRUE(repeat.repeat);
    EXPECT_EQ(repeat.title, "title");
    EXPECT_EQ(repeat.ticker, "ticker");
    // This is the 2 handed to SetRepeatLocalNotification.
    EXPECT_EQ(repeat.priority, 2);
    EXPECT_EQ(calls->calls()[1].kind, RecordingLocalNotifications::Call::Kind::Cancel);
    EXPECT_EQ(calls->calls()[1].notice.id, 7);
}

TEST(StartupVoices, OnlyCharactersWithTheirFilesStored) {
    auto voice = [](int32_t chara) {
        auto v = std::make_shared<VoiceRecord>();
        v->chara_id = chara;
        v->file_name = "chara_" + std::to_string(chara) + ".acb";
        v->cue_name = "maint_" + std::to_string(chara);
        return VoiceRecordPtr(v);
    };
    // Paths are relative to the store. A voice bank is "cri_acb/" plus the record's file name, and
    // a picture is named after the card id that the lookup gives for the character.
    std::set<std::string> stored = {
        "cri_acb/chara_1.acb",
        "image/card/card_10011001_stand_1.png",  // both: chosen
        "cri_acb/chara_2.acb",                   // bank without its picture
        "image/card/card_10031001_stand_1.png",  // picture without its bank
        "cri_acb/chara_5.acb",
        "image/card/card_10051001_stand_1.png",  // both, but no maintenance line
    };
    StartupVoices::Lookup lookup;
    // Character 5 has no voice record although both its files are stored, so it must be left out
    // for that reason alone.
    lookup.voice = [&](int32_t id) { return id == 5 ? nullptr : voice(id); };
    // Matches the card ids in the stored set: character 1 gives 10000 + 10001001 = 10011001, and
    // character 3 gives 10031001.
    lookup.pictureCard = [](int32_t id) { return id * 10000 + 10001001; };
    lookup.stored = [&](const std::string& rel) { return stored.count(rel) != 0; };
    // With true a picture is required as well. Character 2 fails for its picture, 3 for its bank
    // and 5 for its record, which leaves only 1.
    auto picked = StartupVoices::Candidates({1, 2, 3, 5}, lookup, true);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].charaId, 1);
    EXPECT_EQ(picked[0].voice->cue_name, "maint_1");
    EXPECT_TRUE(StartupVoices::Candidates({}, lookup, true).empty());
    // The title shows no picture: a stored bank is enough.
    auto title = StartupVoices::Candidates({1, 2, 3, 5}, lookup, false);
    // Without the picture rule character 2 passes too, while 3 still lacks its bank and 5 its
    // record. The result keeps the order of the ids passed in.
    ASSERT_EQ(title.size(), 2u);
    EXPECT_EQ(title[1].charaId, 2);
}

}  // namespace
