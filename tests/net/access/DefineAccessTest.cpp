// Environments, paths and the small rules of the request layer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "data/define/AppConfig.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "net/access/DebugApi.h"
#include "net/access/DefineAppApi.h"
#include "net/access/DefineAppAccess.h"
#include "net/access/ServerAccess.h"

using namespace DEFINE_APP::ACCESS;

namespace {

class ResourceLike : public Access {
public:
    ServerPathKind kind = ServerPathKind::Resource;
    ServerPathKind serverPathKind() const override { return kind; }
};

class DefineAccessTest : public ::testing::Test {
protected:
    void SetUp() override { ResetServerPathList(); }
    void TearDown() override {
        APP_CONFIG::SERVER_TYPE = SERVER_TYPE::PRODUCT;
        ResetServerPathList();
    }
};

}  // namespace

TEST_F(DefineAccessTest, ServerPathPerKindOfAccess) {
    ConfigureProduction("https://api.example.test", "https://cdn.example.test/{0}/{1}/");
    SetContentVersions(12, 35);
    auto resource = Access::Make<ResourceLike>();
    EXPECT_EQ(GetServerPath(*resource), "https://cdn.example.test/resources/35/");
    resource->kind = Access::ServerPathKind::Master;
    EXPECT_EQ(GetServerPath(*resource), "https://cdn.example.test/master/12/");
    resource->kind = Access::ServerPathKind::None;
    EXPECT_EQ(GetServerPath(*resource), std::nullopt);
    auto api = ApiAccess::Create("present/list", AppValue(), nullptr);
    EXPECT_EQ(GetServerPath(*api), "https://api.example.test");
    EXPECT_EQ(api->serverUrl(), "https://api.example.test/present/list");

    // A development environment fetches master tables through the API.
    RegisterServerPathSetting(ServerPathSetting::Development(SERVER_TYPE::DEV02, "dev", "http://127.0.0.1:7/api",
                                                             "http://127.0.0.1:7/cdn/{0}/{1}/", std::string("d2")));
    APP_CONFIG::SERVER_TYPE = SERVER_TYPE::DEV02;
    resource->kind = Access::ServerPathKind::Master;
    EXPECT_EQ(GetServerPath(*resource), "http://127.0.0.1:7/api");
    EXPECT_FALSE(GetResourceSwitches().isResourceEncrypted);
    APP_CONFIG::SERVER_TYPE = SERVER_TYPE::PRODUCT;
    EXPECT_TRUE(GetResourceSwitches().isResourceEncrypted);
}

TEST_F(DefineAccessTest, OriginsMustBeHttpsOrLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://api.example.test", true},
        {"http://127.0.0.1:8080/api", true},
        {"http://localhost:1", true},
        {"http://[::1]:9/api", true},
        {"http://api.example.test", false},
        {"http://127.0.0.1.evil.test/", false},
        {"http://localhost@evil.test/", false},
        {"ftp://127.0.0.1/", false},
        {"", false},
        {"https://", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAllowedOrigin(c.url), c.allowed) << c.url;
    EXPECT_THROW(ConfigureProduction("http://api.example.test", "https://cdn.example.test/{0}/{1}/"),
                 std::invalid_argument);
    auto notDev = ServerPathSetting::Development(SERVER_TYPE::DEV01, "x", "http://127.0.0.1:1",
                                                 "http://127.0.0.1:1/{0}/{1}/", std::nullopt);
    notDev.isDev = false;
    EXPECT_THROW(RegisterServerPathSetting(notDev), std::invalid_argument);
    // A missing environment is a fault, never a fall-back to another's servers.
    APP_CONFIG::SERVER_TYPE = SERVER_TYPE::DEV09;
    EXPECT_THROW(serverPathSetting(), std::out_of_range);
}

TEST_F(DefineAccessTest, StoredDebugServerTypeReadsBackOnlyWhenKnown) {
    auto dir = std::filesystem::temp_directory_path() / ("net-prefs-" + std::to_string(::getpid()));
    AppPaths::Configure(dir.string());
    AppPreferences::ResetInstance();
    EXPECT_EQ(GetDebugServerType(), -1);
    SetDebugServerType(SERVER_TYPE::DEV01);
    EXPECT_EQ(GetDebugServerType(), -1);  // the table holds only PRODUCT
    RegisterServerPathSetting(ServerPathSetting::Development(SERVER_TYPE::DEV01, "d", "http://127.0.0.1:1",
                                                             "http://127.0.0.1:1/{0}/{1}/", std::nullopt));
    EXPECT_EQ(GetDebugServerType(), 21);
    DeleteDebugServerType();
    EXPECT_EQ(GetDebugServerType(), -1);
    AppPreferences::ResetInstance();
    AppPaths::Reset();
    std::filesystem::remove_all(dir);
}

TEST_F(DefineAccessTest, EventPathsAndTables) {
    EXPECT_EQ(DEFINE_APP::API::EventPath(DEFINE_APP::API::EVENT_TOP, 7), "event/007/top");
    EXPECT_EQ(DEFINE_APP::API::EventPath(DEFINE_APP::API::EVENT_QUEST_START, 1234), "event/1234/quest/start");
    const auto& types = LoaderTypesAscending();
    std::vector<int32_t> values;
    for (auto t : types) values.push_back(static_cast<int32_t>(t));
    EXPECT_EQ(values, (std::vector<int32_t>{-1, 0, 1, 2, 4, 5, 7, 8, 16, 32, 64, 128}));
}

TEST_F(DefineAccessTest, UserTableNamesSkipEmptyPiecesAndBringOlderNames) {
    auto call = ApiAccess::Create("user/home", AppValue(), nullptr);
    call->SetUserTableData("user_card,user_story_main_episode,,user_card,");
    call->SetUserTableData("user_episode,user_item");
    EXPECT_EQ(call->userTableList,
              (std::vector<std::string>{"user_card", "user_episode", "user_story_main_episode", "user_item"}));
}

TEST_F(DefineAccessTest, ConstructorValuesSitOnTopOfTheKindsDefaults) {
    int giveups = 0;
    auto call =
        ApiAccess::Create("present/list", AppValue(), nullptr, [&](const std::shared_ptr<Access>&) { ++giveups; });
    EXPECT_EQ(call->retryCount, 3);
    EXPECT_EQ(call->timeOut, 30.0f);
    EXPECT_TRUE(call->errorCallback);
    ASSERT_TRUE(call->giveupCallback);
    EXPECT_FALSE(call->isCash);
    // Cancelling twice gives up once; a call never sent forces no reboot.
    call->AccessCancel(true);
    call->AccessCancel(true);
    EXPECT_EQ(giveups, 1);
}

TEST(DebugAccessTest, TheTestLoginNeedsADevelopmentBuildAndASetting) {
    DebugAccess debug;
    if (!DebugAccess::isAvailable) {
        EXPECT_EQ(debug.StartAccess(DebugLoginSetting{"1234567890", std::string(36, 'x'), "http://127.0.0.1:1"}),
                  nullptr);
    }
    // Without the developer setting nothing is sent in any build.
    ::unsetenv("APP_DEBUG_LOGIN_FILE");
    EXPECT_EQ(debug.StartAccess(), nullptr);
    auto dir = std::filesystem::temp_directory_path();
    auto file = dir / ("net-debug-login-" + std::to_string(::getpid()));
    {
        std::ofstream out(file);
        out << "USER_ID=1234567890\nADDRESS=http://127.0.0.1:1\n";
    }
    EXPECT_EQ(DebugLoginSetting::Load(file.string()), std::nullopt);  // no token
    std::filesystem::remove(file);
    EXPECT_EQ(DebugApi::GetDebugApiResultAll("present/list"), nullptr);
}

TEST(FormParameterTest, FlattensMapsAndListsAndRefusesTheOtherShape) {
    AppValue map = AppValue::NewMap();
    map.map()->set("a", 1);
    map.map()->set("b c", "x&y");
    AppValue inner = AppValue::NewList();
    inner.list()->push_back("p");
    inner.list()->push_back(AppValue());
    map.map()->set("l", inner);
    EXPECT_EQ(ServerAccess::GetParamaeter(map, "q"),
              (std::vector<std::string>{"q[a]=1", "q[b c]=x%26y", "q[l][0]=p", "q[l][1]="}));
    EXPECT_EQ(ServerAccess::GetParameterList(inner, "ids"), (std::vector<std::string>{"ids[]=p", "ids[]="}));
    EXPECT_EQ(ServerAccess::GetParameterMap(inner, "m"), std::nullopt);
    EXPECT_EQ(ServerAccess::GetParameterList(map, "m"), std::nullopt);
}
