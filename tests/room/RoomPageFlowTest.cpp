// The room page's order of work against a recording host: what is sent, what
// is downloaded and preloaded, when the room's parts are built and launched,
// and the rules of back, leave and pinch.

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "engine/platform/AppFile.h"

#include <functional>
#include <string>
#include <vector>

#include "RoomPageFakes.h"
#include "frame/core/FrameServices.h"
#include "frame/options/GachaRoomOptions.h"
#include "model/user/UserDataPack.h"
#include "net/resource/ResourceFileData.h"
#include "room/life/RoomPageFlow.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomResourcesCache.h"
#include "tests/model/user/UserTestSupport.h"

namespace {

using room_page_test::FakeAvatars;
using Strings = std::vector<std::string>;

// Records every step in one log; requests and preload passes wait until the
// test answers them.
struct RecordingHost : IRoomPageHost {
    // A single log shows the order across different kinds of calls. Bundle names and the
    // isListedBundle() queries are not in it.
    Strings log;
    std::vector<std::pair<std::string, std::function<void()>>> requests;
    Strings requestTables;
    std::vector<std::pair<Strings, std::function<void()>>> preloads;
    std::vector<std::shared_ptr<ResourceFileData>> files;
    Strings bundles, sheets;
    // The one path isListedBundle() denies.
    std::string unlisted;
    bool preloading = false, busy = false, process = false, locked = false, menuOpen = false, roomPage = false;

    void SendRoomRequest(const std::string& api, const Strings& tables, std::function<void()> onSuccess) override {
        log.push_back("send " + api);
        for (const auto& t : tables) requestTables.push_back(t);
        requests.emplace_back(api, std::move(onSuccess));
    }
    const std::vector<std::shared_ptr<ResourceFileData>>* resourceFiles() override { return &files; }
    void AddPreDownloadBundle(const std::string& name) override { bundles.push_back(name); }
    void AddPreDownloadCueSheets(const Strings& names) override {
        log.push_back("cue sheets");
        sheets = names;
    }
    void Preload(const Strings& paths, std::function<void()> onEnded) override {
        log.push_back("preload");
        preloads.emplace_back(paths, std::move(onEnded));
    }
    bool isListedBundle(const std::string& path) const override { return path != unlisted; }
    bool isPreloading() const override { return preloading; }
    void DestroyPreloader() override { log.push_back("destroy preloader"); }
    void PrepareThumbnail() override { log.push_back("thumbnail"); }
    void PrepareRoomParts() override { log.push_back("room parts"); }
    void CreatePlaneAndBackground(std::function<void()> onCreated) override {
        log.push_back("coverings");
        // Reports back at once, so whatever follows the coverings runs before this call returns.
        onCreated();
    }
    void PrepareMainMenu() override { log.push_back("menu"); }
    void PrepareBackgroundInput() override { log.push_back("background input"); }
    void CreatePointingDevice() override { log.push_back("device"); }
    void PrepareIndicators() override { log.push_back("indicators"); }
    void CreateItems() override { log.push_back("items"); }
    void PrepareOffset() override { log.push_back("offset"); }
    void PrepareChaser() override { log.push_back("chaser"); }
    void UpdatePointingDevice() override { log.push_back("device update"); }
    void CopyScreenScale() override {}
    bool isMenuOpen() const override { return menuOpen; }
    void CloseMenu() override { log.push_back("close menu"); }
    bool isOffsetLocked() const override { return locked; }
    void BasePrep() override { log.push_back("base prep"); }
    void BaseInstantiate() override { log.push_back("base instantiate"); }
    void BaseWillAppear() override { log.push_back("base will appear"); }
    bool isPanelBusy() const override { return busy; }
    bool isAppBusy() const override { return process; }
    void GoHome() override { log.push_back("home"); }
    bool isCurrentPageRoom() const override { return roomPage; }

    // Answers the oldest request; there must be one. It is taken out of the list before its
    // callback runs, because the callback may send another request and so change the list.
    void Answer() {
        auto r = std::move(requests.front());
        requests.erase(requests.begin());
        r.second();
    }
    // Works like Answer(), and here the order is surely needed: the end of the first preload pass
    // queues the second from inside this callback.
    void EndPreload() {
        auto p = std::move(preloads.front());
        preloads.erase(preloads.begin());
        p.second();
    }
};

std::shared_ptr<ResourceFileData> File(const std::string& name, int type, int os) {
    auto f = std::make_shared<ResourceFileData>();
    f->file_name = name;
    f->resource_type = type;
    f->os_type = os;
    return f;
}

class RoomPageFlowTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        UserDataPack& pack = UserDataPack::instance();
        pack.param().setUserId("u1");
        // The main room is 2, not the first in the deck data, so code that took the first row
        // would pick character 9 instead of 3, 7 and 1.
        pack.room().SetUserRoomStatusData(user_test::Json(R"([{"main_room_id":2,"box_count":0}])"), true);
        pack.room().SetUserRoomDeckData(
            user_test::Json(R"([{"room_id":1,"slot_no1":9},{"room_id":2,"slot_no1":3,"slot_no2":7,"slot_no3":1}])"),
            true);
        // Characters 1 and 3 are held (costumes 101, 301); 7 is not.
        pack.SetUserCharaData(user_test::Json(R"([{"chara_id":1,"chara_costume_id":101},
                                                  {"chara_id":3,"chara_costume_id":301}])"),
                              true);
        // One placed piece whose edits the history can remember.
        WriteTable("m_room_item", AppFile::ReadAllText(APP_SOURCE_DIR "/fixtures/master/m_room_item.json"));
        UserDataPack::instance().room().SetUserRoomItemData(
            user_test::Json(R"([{"id":"90001","room_id":1,"room_item_id":"2001","x":1,"y":0,"z":1}])"), true);
        context.drawOrder = &drawOrder;
    }
    // Brings the page to its launched state. The calls depend on each other: the status request
    // must be there to answer, and the second preload pass exists only after the first has ended,
    // hence EndPreload() twice.
    void StartUp(const std::string& owner) {
        flow.Prep(owner);
        host.Answer();
        flow.Instantiate();
        host.EndPreload();
        host.EndPreload();
        flow.WillAppear();
    }

    RoomContext context;
    RoomContentDrawOrder drawOrder;
    RoomResourcesCache cache;
    RecordingHost host;
    FakeAvatars avatars;
    // Declared last because it keeps references to the members above, which must exist before it
    // and outlive it.
    RoomPageFlow flow{context, cache, host, avatars};
};

TEST_F(RoomPageFlowTest, StartUpRunsInOrderAndDownloadsOnlyTheRoomsBundles) {
    // Five of these ten files are wanted. The others fail for one reason each: the other platform,
    // a folder the room does not use, not a bundle, a path with "..", and a backslash in place of
    // a slash. Names are handed on without "asset/android/".
    host.files = {File("asset/android/room_item/2001.bundle", 30, 0),
                  File("asset/android/avatar/101.bundle", 30, 2),  // this platform
                  File("asset/android/avatar/102.bundle", 30, 1),  // the other platform
                  File("asset/android/card/card_1.bundle", 30, 0),
                  File("image/room_item/2001.png", 20, 0),  // not a bundle
                  File("asset/android/animation/avatar/001.bundle", 30, 0),
                  File("asset/android/animation/link_action/avatar/sofa_01.bundle", 30, 0),
                  File("asset/android/animation/effect/effect.bundle", 30, 0),
                  File("asset/android/room_item/../../secret.bundle", 30, 0),
                  File("asset/android/room_item\\2009.bundle", 30, 0)};
    avatars.sheets = {"voice_chara_01", "voice_chara_03"};

    flow.Prep("u1");
    EXPECT_EQ(context.ownerUserId, "u1");
    EXPECT_FALSE(context.isLaunched);
    EXPECT_EQ(host.log, (Strings{"thumbnail", "send room/status"})) << "nothing else before the answer";
    EXPECT_EQ(host.requestTables, RoomPageFlow::STATUS_USER_TABLES());

    host.Answer();
    EXPECT_EQ(host.bundles, (Strings{"room_item/2001.bundle", "avatar/101.bundle", "animation/avatar/001.bundle",
                                     "animation/link_action/avatar/sofa_01.bundle", "animation/effect/effect.bundle"}));
    // The sheets named by the avatars' PrepareSpeech() reach the host unchanged, already with the
    // answer to the status request.
    EXPECT_EQ(host.sheets, avatars.sheets);
    EXPECT_EQ(host.log.back(), "base prep");

    host.log.clear();
    // With this path denied, the deck of 3, 7 and 1 shrinks to one bundle: 3 wears 301, which is
    // not listed, 7 is not held, and 1 wears 101.
    host.unlisted = "avatar/301.bundle";
    flow.Instantiate();
    EXPECT_TRUE(cache.isOwner());
    ASSERT_EQ(host.preloads.size(), 1u);
    EXPECT_EQ(host.preloads[0].first, (Strings{"avatar/101.bundle"}))
        << "the main room's deck (3, 7, 1) in order, held characters only, bundles the server lists only";
    host.EndPreload();
    ASSERT_EQ(host.preloads.size(), 1u) << "the second pass starts when the first has ended";
    EXPECT_EQ(host.preloads[0].first, (Strings{"animation/effect/effect.bundle"}));
    EXPECT_EQ(host.log, (Strings{"preload", "preload"}));
    host.EndPreload();
    EXPECT_EQ(host.log, (Strings{"preload", "preload", "room parts", "coverings", "base instantiate"}));

    host.log.clear();
    // Still loading at launch, so that the draw order has a reason to stay precise.
    host.preloading = true;
    flow.WillAppear();
    EXPECT_EQ(host.log,
              (Strings{"menu", "background input", "device", "indicators", "items", "offset", "base will appear"}));
    // The first line dates from the status answer, the other three from WillAppear(). The avatars
    // exist before the first speech is asked for.
    EXPECT_EQ(avatars.log, (Strings{"prepare speech", "prepare", "create", "speech in"}));
    EXPECT_TRUE(context.isLaunched);
    EXPECT_TRUE(context.isSmoothItemEntry);
    EXPECT_TRUE(drawOrder.isPrecisely());

    // Precise until the preloader is first idle, from the frame after launch.
    host.preloading = false;
    // The preloader is idle here, yet the precise order stays. It ends two updates later, at the
    // first idle one after that.
    flow.Update();
    EXPECT_TRUE(drawOrder.isPrecisely()) << "the launch frame itself is not watched";
    host.preloading = true;
    flow.Update();
    EXPECT_TRUE(drawOrder.isPrecisely());
    host.preloading = false;
    flow.Update();
    EXPECT_FALSE(drawOrder.isPrecisely());
    // Switched on again by hand to show that the watch is over: another idle update leaves it
    // alone.
    drawOrder.SetPrecisely(true);
    flow.Update();
    EXPECT_TRUE(drawOrder.isPrecisely()) << "only once";
    // There have been four updates by now and one chaser. It is missing from the log of
    // WillAppear() above, so it is set up in an update and not repeated.
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "chaser"), 1);
}

TEST_F(RoomPageFlowTest, DeckCostumesFollowTheAskedRoomsDeckHeldCharactersOnly) {
    // The main menu's character editing asks for the room it edits, not
    // necessarily the main one.
    const struct {
        int32_t roomId;
        std::vector<int32_t> costumes;
    } cases[] = {{2, {301, 101}}, {1, {}}, {5, {}}};
    // Room 2 gives 301 and 101 in slot order, skipping 7, which is not held. Room 1 has only
    // character 9, also not held, and room 5 has no deck at all; both give an empty list, not an
    // error.
    for (const auto& c : cases) EXPECT_EQ(RoomPageFlow::DeckCostumeIds(c.roomId), c.costumes) << "room " << c.roomId;
}

TEST_F(RoomPageFlowTest, TheOwnerFlagComesFromTheIdButTheTablesAreAlwaysThePlayers) {
    ScopedServices<FrameServices> frame;
    // Supplies the player's own id through the frame services, which are replaced for this test
    // only.
    frame->ownUserId = [] { return UserDataPack::instance().param().userId(); };
    for (const std::string& id : {std::string(), std::string("u1")}) {
        // An option made without an id has to lead to the player's own room, just like one made
        // with "u1".
        flow.Prep(RoomPanelDisplayOption(id).userId);
        EXPECT_TRUE(context.isOwner()) << "'" << id << "'";
    }
    flow.Prep(RoomPanelDisplayOption(std::string("u2")).userId);
    EXPECT_FALSE(context.isOwner());
    // None of the three requests has been answered, so all are still in the list. They are the
    // same whoever owns the room.
    for (const auto& r : host.requests) EXPECT_EQ(r.first, "room/status");
    flow.Instantiate();
    EXPECT_FALSE(cache.isOwner());
}

TEST_F(RoomPageFlowTest, LeavingSavesOnlyAnOwnersChangedLayoutAndWaitsForIt) {
    struct Case {
        const char* owner;
        bool changed;
        bool sends;
    };
    // The third case is the telling one: a visitor's context may hold changes too, and still
    // nothing is sent.
    for (const Case& c : {Case{"u1", true, true}, Case{"u1", false, false}, Case{"u2", true, false}}) {
        SCOPED_TRACE(std::string(c.owner) + (c.changed ? " changed" : " unchanged"));
        RoomContext ctx;
        RecordingHost h;
        FakeAvatars a;
        // Each case gets its own context, host and flow, so the history of one case cannot count
        // as a change in the next.
        RoomPageFlow f{ctx, cache, h, a};
        f.Prep(c.owner);
        // Answering removes the status request, so any request found later comes from leaving the
        // page.
        h.Answer();
        if (c.changed) ctx.history().Add("90001", DEFINE_APP::ROOM::HISTORY_TYPE::ENTRY);
        int proceeded = 0;
        // Success adds 1 and failure 100, so a final 1 means exactly one call, with success. Two
        // successful calls would give 2.
        f.OnBeforeTransition([&](bool ok) { proceeded += ok ? 1 : 100; });
        EXPECT_EQ(a.log.back(), "speech out");
        if (c.sends) {
            ASSERT_EQ(h.requests.size(), 1u);
            EXPECT_EQ(h.requests[0].first, "room/status/update_room");
            EXPECT_EQ(proceeded, 0) << "the navigation waits for the save";
            h.Answer();
        } else {
            EXPECT_TRUE(h.requests.empty());
        }
        EXPECT_EQ(proceeded, 1);
    }
}

TEST_F(RoomPageFlowTest, BackClosesSelectModeThenTheMenuThenGoesHome) {
    StartUp("u1");
    host.log.clear();
    // Select mode is on as well, so a back press that got through would have something to close.
    host.busy = true;
    avatars.selectMode = true;
    flow.OnBack();
    EXPECT_TRUE(host.log.empty()) << "a busy panel ignores back";
    host.busy = false;
    // Select mode and menu are both open now, and one press closes only the first of them.
    host.menuOpen = true;
    flow.OnBack();
    EXPECT_EQ(avatars.log.back(), "close select mode");
    EXPECT_TRUE(host.log.empty());
    flow.OnBack();
    EXPECT_EQ(host.log, (Strings{"close menu"}));
    // The host only logs CloseMenu() and keeps its flag, so the test clears it by hand. Select
    // mode needs no such step, since the fake avatars end it themselves.
    host.menuOpen = false;
    flow.OnBack();
    EXPECT_EQ(host.log, (Strings{"close menu", "home"}));
}

TEST_F(RoomPageFlowTest, PinchIsClampedAndIgnoredWhileBusyOrLocked) {
    StartUp("u1");
    // The scale may go somewhat past these limits during a pinch. With 0.6 and 1.6 set, it stops
    // at 0.4 and 1.9, which is 0.2 below and 0.3 above.
    context.displayScale.roomMin = 0.6f;
    context.displayScale.roomMax = 1.6f;
    context.roomScale = 1.0f;
    flow.OnZoom(1.25f);
    EXPECT_FLOAT_EQ(context.roomScale, 1.25f);
    EXPECT_TRUE(context.isGesture);
    flow.OnZoom(5.0f);
    EXPECT_FLOAT_EQ(context.roomScale, 1.9f);
    // Back to 1.0, so that the lower end is reached from the middle and not from the upper stop.
    context.roomScale = 1.0f;
    flow.OnZoom(0.1f);
    EXPECT_FLOAT_EQ(context.roomScale, 0.4f);
    flow.Update();
    EXPECT_FALSE(context.isGesture) << "each frame starts without a gesture";
    // The two conditions are tried one after the other, never together, so each has to block the
    // pinch alone. The checks after both would show a change made by either.
    host.process = true;
    flow.OnZoom(1.5f);
    host.process = false;
    host.locked = true;
    flow.OnZoom(1.5f);
    EXPECT_FLOAT_EQ(context.roomScale, 0.4f);
    EXPECT_FALSE(context.isGesture);
}

TEST_F(RoomPageFlowTest, AnotherPanelOfTheRoomKeepsTheBundlesAnotherPageDropsThem) {
    StartUp("u1");
    host.log.clear();
    // The page that follows is still one of the room's, so the loaded bundles stay in use and the
    // preloader is left alone.
    host.roomPage = true;
    flow.WillDisappear();
    EXPECT_TRUE(host.log.empty());
    host.roomPage = false;
    flow.WillDisappear();
    EXPECT_EQ(host.log, (Strings{"destroy preloader"}));
    // A resume makes a new touch device.
    flow.OnResume();
    EXPECT_EQ(host.log.back(), "device");
}

}  // namespace
