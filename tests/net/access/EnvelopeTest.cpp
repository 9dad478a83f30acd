// The request as it leaves the client: body, signature, headers and URL;
// retries; the time-out.

#include <regex>

#include "AccessFixture.h"
#include "CaptureServer.h"
#include "base/AppSecrets.h"
#include "data/master/MasterDataPack.h"
#include "data/security/UtilSecurity.h"
#include "data/tree/AppJson.h"
#include "net/access/DebugApi.h"
#include "net/access/DefineAppApi.h"

namespace {

// Tutorial hook with a settable answer: every query returns `next` and both arguments are ignored,
// so a test decides which step the client is told to send.
class FixedTutorial : public StandinTutorialHook {
public:
    int32_t next = 0;
    int32_t GetNextTutorialStep(const std::string&, int32_t) override { return next; }
};

// A missing key and a value that is not text both come back as an empty string, so a failed lookup
// shows up as a mismatch in the comparison. The argument itself has to be a map, because the
// result of map() is dereferenced without a check.
std::string Text(const AppValue& map, const char* key) {
    const AppValue* v = map.map()->find(key);
    return v && v->text() ? *v->text() : "";
}

// The smallest answer these tests count as a success: a status of 200 and no action block.
const std::string kOkEnvelope = R"({"common":{"status":200}})";

class EnvelopeTest : public AccessFixture {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp so that it can take effect there. The tests here either talk
        // to a CaptureServer, which records what arrives, or build a body without sending it.
        startServer = false;
        AccessFixture::SetUp();
        // Pinned so that the expected text can be written out in full: the first four values
        // return as device_os, device_name, device_model and app_version, and the version also as
        // the X-AppVersion header.
        NetServices::Get().device = AccessDeviceInfo{"Linux 6.1", "box", "x86_64", "1.2.3", "maker"};
        SystemDataPack::instance().versionInfo = 7;
    }
    void TearDown() override {
        // The pack is shared state, so the version 7 from SetUp must be dropped here or it would
        // leak into later tests.
        SystemDataPack::Reset();
        AccessFixture::TearDown();
    }
};

}  // namespace

TEST_F(EnvelopeTest, BodyHasTheBlocksInOrderAndASignatureOverTsSaltAndToken) {
    // Needed only to have an address configured; the call is never queued, and
    // MakeRequestParamsData is run directly.
    UseApiBase("http://127.0.0.1:9/api");
    user().SetAuthKey(std::string(64, 'a'));
    AppStackManager::instance().UpdateTable("m_card");
    AppValue params = AppValue::NewMap();
    params.map()->set("page", 2);
    params.map()->set("kind", "card");
    auto call = ApiAccess::Create("present/list", params, nullptr);
    call->SetRequestUserTableList({"user_card"});

    AppValue body = call->MakeRequestParamsData();
    // A reference into `body`, which therefore has to stay alive as long as `common` is read.
    const AppValue& common = *body.map()->find("common");
    std::string token = Text(common, "token"), ts = Text(common, "ts"), v = Text(common, "v");
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}")));
    EXPECT_TRUE(std::regex_match(ts, std::regex("[0-9]+")));
    // The signature is the MD5 of time stamp, salt and token, joined in this order with nothing
    // between them.
    EXPECT_EQ(v, UtilSecurity::GetMD5Value(ts + AppSecrets::Get().signatureSalt + token).value());

    std::string json = AppJson::Serialize(body);
    // Token, time stamp and signature differ from run to run. With placeholders in their place the
    // rest can be compared as one string, which pins the order of the keys as well as their
    // values.
    json.replace(json.find(token), token.size(), "<token>");
    // The quotes belong to both the search text and the replaced length (hence + 2), so a whole
    // string value is matched and not a run of digits inside a longer one.
    json.replace(json.find("\"" + ts + "\""), ts.size() + 2, "\"<ts>\"");
    json.replace(json.find(v), v.size(), "<v>");
    // The caller's parameters keep the order in which they were set, page before kind, and cmd
    // follows them. The requested user tables come after the signature, at the end of the common
    // block.
    EXPECT_EQ(json,
              R"({"common":{"token":"<token>","device_kbn":"android","device_os":"Linux 6.1","device_name":"box",)"
              R"("device_model":"x86_64","app_version":"1.2.3","update_masters":["m_card"],"info_version":7,)"
              R"("badge":null,"ts":"<ts>","v":"<v>","user_table":["user_card"]},)"
              R"("action":{"page":2,"kind":"card","cmd":"present/list"}})");
}

// Three kinds of "nothing" are told apart: user_table is left out, badge is present but null, and
// update_masters is present as an empty list.
TEST_F(EnvelopeTest, UserTableIsAbsentAndBadgeNullWhenNothingIsRequestedOrRead) {
    UseApiBase("http://127.0.0.1:9/api");
    AppValue body = Call("user/home")->MakeRequestParamsData();
    const AppMap& common = *body.map()->find("common")->map();
    EXPECT_FALSE(common.contains("user_table"));
    ASSERT_TRUE(common.contains("badge"));
    EXPECT_TRUE(common.find("badge")->isNothing());
    EXPECT_EQ(common.find("update_masters")->list()->size(), 0u);
}

TEST_F(EnvelopeTest, TutorialStepGoesFirstUnlessTheCallerSetsIt) {
    UseApiBase("http://127.0.0.1:9/api");
    // The services keep a plain pointer to the hook, so this owner has to live while bodies are
    // being built.
    auto hook = std::make_shared<FixedTutorial>();
    hook->next = 105;
    NetServices::Get().tutorial = hook.get();
    // Differs from the hook's 105 on purpose: the expected 105 shows that the hook's answer is
    // sent and not the stored step.
    user().SetTutorialStep(100);
    struct Case {
        bool loggedIn;
        std::optional<int32_t> callerStep;
        std::string expectedAction;
    } cases[] = {
        {true, std::nullopt, R"({"tutorial_step_id":105,"cmd":"tutorial/step/update"})"},
        {true, 7, R"({"tutorial_step_id":7,"cmd":"tutorial/step/update"})"},
        {false, std::nullopt, R"({"cmd":"tutorial/step/update"})"},
    };
    for (const Case& c : cases) {
        // An empty key stands for a player who is not logged in. In that case no step is added at
        // all, as the third case expects.
        user().SetAuthKey(c.loggedIn ? std::string(64, 'b') : "");
        AppValue params = AppValue::NewMap();
        if (c.callerStep) params.map()->set("tutorial_step_id", *c.callerStep);
        auto call = ApiAccess::Create(DEFINE_APP::API::TUTORIAL, params, nullptr);
        AppValue body = call->MakeRequestParamsData();
        EXPECT_EQ(AppJson::Serialize(*body.map()->find("action")), c.expectedAction);
    }
}

TEST_F(EnvelopeTest, WireFormHeadersAndUrl) {
    // One scripted answer has to serve both passes of the loop, since each pass waits for its own
    // success.
    CaptureServer capture({{200, kOkEnvelope}});
    struct Case {
        bool development;
        bool loggedIn;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        if (c.development) {
            UseApiBase(capture.origin() + "/api");
        } else {
            DEFINE_APP::ACCESS::ConfigureProduction(capture.origin() + "/api", capture.origin() + "/cdn/{0}/{1}/");
            APP_CONFIG::SERVER_TYPE = DEFINE_APP::ACCESS::SERVER_TYPE::PRODUCT;
        }
        user().SetAuthKey(c.loggedIn ? std::string(64, 'c') : "");
        bool ok = false;
        // The server keeps its requests across the cases, so the count before the call shows that
        // exactly one was added.
        size_t before = capture.requests().size();
        queue->AccessSet(Call("present/list", &ok), DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        ASSERT_TRUE(RunUntil([&] { return ok; }));
        ASSERT_EQ(capture.requests().size(), before + 1);
        CapturedRequest r = capture.requests().back();
        EXPECT_EQ(r.path, "/api/present/list");
        EXPECT_EQ(r.format, "json");
        // Unix seconds, about 1.7e9 today, would fall far short of this bound; counted from year 1
        // the value is above 6.3e10.
        EXPECT_GT(std::stod(r.t), 6.0e10);  // seconds since year 1
        EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(r.Header("X-AppVersion"), "1.2.3");
        EXPECT_EQ(r.HasHeader("X-AuthKey"), c.loggedIn);
        if (c.loggedIn) {
            EXPECT_EQ(r.Header("X-AuthKey"), std::string(64, 'c'));
        }
        EXPECT_EQ(r.HasHeader("Env-Name"), c.development);
        if (c.development) {
            EXPECT_EQ(r.Header("Env-Name"), "dev-env");
        }
        // The header declares form data, yet the body is parsed directly as JSON, with no form
        // decoding in between.
        AppValue body = AppJson::Parse(r.body);
        EXPECT_EQ(Text(*body.map()->find("action"), "cmd"), "present/list");
    }
}

TEST_F(EnvelopeTest, RetrySendsTheSameTokenWithANewTimeStampAndSignature) {
    // The empty 503 brings up the retry dialog, and the second answer lets the repeated request
    // succeed.
    CaptureServer capture({{503, ""}, {200, kOkEnvelope}});
    UseApiBase(capture.origin() + "/api");
    bool ok = false;
    auto call = Call("present/list", &ok);
    queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    ASSERT_TRUE(RunUntil([&] { return modals().top() != nullptr; }));
    for (int i = 0; i < 4; ++i) engine->Step(1.0);  // the 3 s lock runs out
    ASSERT_TRUE(modals().Press(StandinModals::Slot::Done));
    ASSERT_TRUE(RunUntil([&] { return ok; }));
    auto requests = capture.requests();
    ASSERT_EQ(requests.size(), 2u);
    AppValue first = AppJson::Parse(requests[0].body), second = AppJson::Parse(requests[1].body);
    const AppValue& c1 = *first.map()->find("common");
    const AppValue& c2 = *second.map()->find("common");
    // The token belongs to the call and survives a retry, while the time stamp is taken again for
    // each send. As the signature covers the time stamp, it has to change too.
    EXPECT_EQ(Text(c1, "token"), Text(c2, "token"));
    EXPECT_NE(Text(c1, "ts"), Text(c2, "ts"));
    EXPECT_NE(Text(c1, "v"), Text(c2, "v"));
    // Each signature is recomputed from the fields of its own request, so an old signature sent
    // beside a new time stamp would be caught.
    for (const AppValue* c : {&c1, &c2})
        EXPECT_EQ(Text(*c, "v"),
                  UtilSecurity::GetMD5Value(Text(*c, "ts") + AppSecrets::Get().signatureSalt + Text(*c, "token")));
    // Counts sends, the first included: one for the 503 and one for the retry.
    EXPECT_EQ(call->tryCount, 2);
}

TEST_F(EnvelopeTest, AnAnswerAfterThirtySecondsIsATimeOutEvenWhenComplete) {
    CaptureServer capture({{200, kOkEnvelope}});
    UseApiBase(capture.origin() + "/api");
    bool ok = false;
    auto call = Call("present/list", &ok);
    queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    ASSERT_TRUE(WaitTransfer(call));  // complete, but not yet looked at
    // One step carries the clock past the limit while the finished answer is waiting. The time-out
    // can win only if elapsed time is checked before the result is taken.
    engine->Step(31.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(call->resultStatus, Access::ResultStatus::ErrorTimeOut);
    EXPECT_EQ(call->errMsg(), "通信がタイムアウトしました。");
    ASSERT_NE(modals().top(), nullptr);
    // A time-out can be retried, and the dialog's retry option carries the same text as the call's
    // own message.
    ASSERT_TRUE(modals().top()->modalSpec.retryOption);
    EXPECT_EQ(modals().top()->modalSpec.retryOption->message, "通信がタイムアウトしました。");
}

TEST_F(EnvelopeTest, AnAnswerWithinThirtySecondsIsTaken) {
    CaptureServer capture({{200, kOkEnvelope}});
    UseApiBase(capture.origin() + "/api");
    bool ok = false;
    auto call = Call("present/list", &ok);
    queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    ASSERT_TRUE(WaitTransfer(call));
    // The counterpart of the 31 s step above: just below the limit, a single step takes the answer
    // and runs the callback.
    engine->Step(29.0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(modals().top(), nullptr);
}

TEST_F(EnvelopeTest, TheDevelopmentTestLoginTravelsNestedInTheAction) {
    if (!DebugAccess::isAvailable) GTEST_SKIP() << "the test login exists only in development builds";
    CaptureServer capture({{200, R"({"common":{"status":200},"action":{}})"}});
    // Points away from the capture server, so a request that arrives there must have used the
    // origin given in the login setting.
    UseApiBase("http://127.0.0.1:9/api");
    DebugAccess debug;
    int preped = 0;
    debug.viewPreped = [&] { ++preped; };
    ASSERT_NE(debug.StartAccess(DebugLoginSetting{"1234567890", std::string(36, 'd'), capture.origin()}), nullptr);
    // This access does not go through the queue, so the test polls the transfers and updates it by
    // hand. With 4000 rounds of at least 500 microseconds, the wait gives up after two seconds or
    // a little more.
    for (int i = 0; i < 4000 && !preped; ++i) {
        WebRequestManager::Default().Poll();
        debug.Update();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_EQ(preped, 1);
    ASSERT_EQ(capture.requests().size(), 1u);
    EXPECT_EQ(capture.requests()[0].path, "/auth/login");
    AppValue body = AppJson::Parse(capture.requests()[0].body);
    // The outer action holds a complete common and action pair of its own, with cmd beside them.
    // The 36 letters d are the token from the setting.
    EXPECT_EQ(AppJson::Serialize(*body.map()->find("action")),
              R"({"common":{"user_id":"1234567890","token":"dddddddddddddddddddddddddddddddddddd"},)"
              R"("action":{"reset_flg":"0","uuid":"10"},"cmd":"auth/login"})");
}
