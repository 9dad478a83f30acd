#include "engine/platform/LocalNotifications.h"
#include "engine/platform/UrlOpener.h"

#include "base/AppDebug.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/faq?site_domain=default&biz_nickname=a%20b", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/x", true},
        {"https://user:pw@example.org/", true},
        {"https://", false},
        {"https:///path", false},
        {"https://:443/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://example.org/", false},
        {"httpx://example.org/", false},
        {"//example.org/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {" https://example.org/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalUrlOpener::IsAllowedUrl(c.url), c.allowed) << c.url;

    LocalUrlOpener opener;
    EXPECT_TRUE(opener.OpenURL("https://example.org/faq?biz_game_id=123"));
    EXPECT_FALSE(opener.OpenURL("file:///etc/passwd"));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.org/faq?biz_game_id=123"}));
    EXPECT_EQ(opener.refusedCount(), 1);
}

TEST(UrlOpener, ARefusalIsLoggedWithoutTheQuery) {
    std::vector<std::string> lines;
    AppDebug::SetConsoleSink([&](const AppDebug::ConsoleLine& l) { lines.push_back(l.text); });
    LocalUrlOpener opener;
    EXPECT_FALSE(opener.OpenURL("myapp://pay/confirm?biz_game_id=900123&token=s3cr3t"));
    AppDebug::Reset();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("myapp://pay/confirm"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("900123"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("s3cr3t"), std::string::npos) << lines[0];
}

TEST(UrlOpener, LogFormDropsQueryFragmentAndCredentials) {
    struct Case {
        const char *url, *logged;
    } cases[] = {
        {"https://example.org/faq?biz_game_id=123&biz_nickname=x", "https://example.org/faq"},
        {"https://user:secret@example.org/p#frag", "https://example.org/p"},
        {"javascript:alert(document.cookie)?x", "javascript:alert(document.cookie)"},
        {"myapp://host/path?token=abc", "myapp://host/path"},
        {"x\ny", "x?y"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalUrlOpener::RedactForLog(c.url), c.logged) << c.url;
    EXPECT_EQ(LocalUrlOpener::RedactForLog("https://h/" + std::string(500, 'a')).size(), 203u);
}

TEST(LocalNotifications, RecordsCallsAndKeepsTheScheduledSet) {
    RecordingLocalNotifications n;
    LocalNotice stamina{
        "スタミナが全回復しました。", "スタミナ全回復", "スタミナが全回復しました。", "スタミナ回復", 1, 1, 3600};
    n.Schedule(stamina);
    LocalNotice daily{"t", "title", "m", "c", 2, 1, 2105};
    n.ScheduleRepeat(daily);
    ASSERT_EQ(n.scheduled().size(), 2u);
    EXPECT_FALSE(n.scheduled().at(1).repeat);
    EXPECT_TRUE(n.scheduled().at(2).repeat);
    EXPECT_EQ(n.scheduled().at(2).when, 2105);

    stamina.when = 60;  // the same id replaces the earlier one
    n.Schedule(stamina);
    EXPECT_EQ(n.scheduled().at(1).when, 60);
    n.Cancel(1);
    n.Cancel(99);  // nothing scheduled under it: no effect
    EXPECT_EQ(n.scheduled().count(1), 0u);
    EXPECT_EQ(n.scheduled().size(), 1u);
    n.CancelAll();
    EXPECT_TRUE(n.scheduled().empty());

    using K = RecordingLocalNotifications::Call::Kind;
    std::vector<K> kinds;
    for (const auto& c : n.calls()) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Schedule, K::ScheduleRepeat, K::Schedule, K::Cancel, K::Cancel, K::CancelAll}));
    EXPECT_EQ(n.calls()[3].notice.id, 1);
}

}  // namespace
