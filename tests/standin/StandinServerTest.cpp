// The stand-in server's own contract: what the client may rely on when its
// integration tests run against it.

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/sound/CueSheet.h"
#include "tests/standin/StandinCommandTest.h"

namespace fs = std::filesystem;
using namespace standin_test;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Text of white space alone returns early, because substr with a start of npos would throw. For "
// ab\n" b is 1 and e is 2, so two characters are kept.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

class StandinServerTest : public StandinCommandTest {
protected:
    // Calls StartServer directly in place of the base SetUp, which would start the server with
    // encryption off. The setting concerns the content files: API answers are parsed as plain JSON
    // here too. The inherited TearDown still stops the server.
    void SetUp() override { StartServer(true); }

    // Parses an answer body; a failed parse fails the test.
    AppValue Answer(const httplib::Result& r) {
        // EXPECT is used because gtest's fatal ASSERT macros only work in functions returning
        // void. The caller gets an empty value instead and goes on.
        EXPECT_TRUE(r) << "no answer";
        if (!r) return AppValue();
        // A refused command still comes with HTTP 200; its own status, such as 400 or 220, stands
        // in the common block of the body.
        EXPECT_EQ(r->status, 200);
        try {
            return AppJson::Parse(r->body);
        } catch (const JsonParseError& e) {
            ADD_FAILURE() << "answer is not JSON: " << e.what();
            return AppValue();
        }
    }

    std::string LoginKey(const std::string& uuid) {
        Envelope e = Request("auth/login");
        e.params = Obj({{"uuid", uuid}, {"new_uuid_flg", 1}, {"manufacturer", "test"}});
        AppValue a = Answer(http_->Call(e));
        const AppValue* action = At(a, "action");
        // An error answer has no action block, so a refused login yields an empty key instead of a
        // null dereference.
        return action ? TextAt(*action, "auth_key") : "";
    }

    // The result can still end in the filler that rounds a file up to whole blocks. Callers remove
    // it with StringShaping for tables, or cut to the known plain length for resources.
    std::string Decrypt(const std::string& cipher) { return DecryptWithKey(cipher, secrets_.fileKey); }
};

TEST_F(StandinServerTest, EnvelopeAndSignatureAreCheckedAsTheServerWould) {
    struct Case {
        const char* name;
        std::function<void(Envelope&)> change;
        int status;
        const char* reasonPart;
    };
    // Each refused case spoils one property, so the field named in the message must be the cause.
    // Sixty-four 'A's have the right length and only the wrong case; sixty-three 'a's have the
    // right letters and only the wrong length. The two cases expecting 200 show that the base
    // envelope is accepted.
    const std::vector<Case> cases = {
        {"well-formed", [](Envelope&) {}, 200, ""},
        {"signature over another salt", [](Envelope& e) { e.salt = "not-the-salt"; }, 400, "common.v"},
        {"upper-case token", [](Envelope& e) { e.token = std::string(64, 'A'); }, 400, "token"},
        {"short token", [](Envelope& e) { e.token = std::string(63, 'a'); }, 400, "token"},
        {"time stamp not digits", [](Envelope& e) { e.ts = "12.5"; }, 400, "ts"},
        {"tables asked for", [](Envelope& e) { e.userTables = {"user_card"}; }, 200, ""},
    };
    for (const Case& c : cases) {
        Envelope e = Request("util/user");
        c.change(e);
        std::string key = LoginKey("device-envelope");
        AppValue a = Answer(http_->Call(e, key));
        ASSERT_NE(At(a, "common"), nullptr) << c.name;
        EXPECT_EQ(IntAt(*At(a, "common"), "status"), c.status) << c.name;
        if (c.status != 200) {
            EXPECT_NE(TextAt(*At(a, "common"), "message").find(c.reasonPart), std::string::npos) << c.name;
            EXPECT_EQ(At(a, "action"), nullptr) << c.name << ": an error answer carries no result";
        }
    }

    // Changes that a well-formed Envelope cannot express: edit the body.
    struct BodyCase {
        const char* name;
        std::function<void(AppValue&)> change;
        const char* reasonPart;
    };
    // These edits are made on the finished body, after Body() has produced it. The replaced ts is
    // made of digits and so passes as a time stamp, but v was computed for another one, and the
    // refusal therefore names common.v.
    const std::vector<BodyCase> bodyCases = {
        {"v of a different ts", [](AppValue& b) { At(b, "common")->map()->set("ts", "1798243201"); }, "common.v"},
        {"cmd differs from the path", [](AppValue& b) { At(b, "action")->map()->set("cmd", "present/list"); }, "cmd"},
        {"no action block", [](AppValue& b) { b.map()->erase("action"); }, "action"},
        {"badge missing", [](AppValue& b) { At(b, "common")->map()->erase("badge"); }, "badge"},
        {"user_table empty array", [](AppValue& b) { At(b, "common")->map()->set("user_table", AppValue::NewList()); },
         "user_table"},
        {"update_masters not an array", [](AppValue& b) { At(b, "common")->map()->set("update_masters", "m_card"); },
         "update_masters"},
    };
    // A valid key is sent along, so that a refusal can only come from the body: a request without
    // a live key would get 220, not 400.
    std::string key = LoginKey("device-envelope");
    for (const BodyCase& c : bodyCases) {
        AppValue body = Request("util/user").Body();
        c.change(body);
        AppValue a = Answer(http_->Post("util/user", AppJson::Serialize(body), key));
        ASSERT_NE(At(a, "common"), nullptr) << c.name;
        EXPECT_EQ(IntAt(*At(a, "common"), "status"), 400) << c.name;
        EXPECT_NE(TextAt(*At(a, "common"), "message").find(c.reasonPart), std::string::npos)
            << c.name << ": " << TextAt(*At(a, "common"), "message");
    }

    // Not JSON at all: still an envelope the client can read.
    AppValue garbage = Answer(http_->Post("util/user", "uuid=1&cmd=util/user", key));
    EXPECT_EQ(IntAt(*At(garbage, "common"), "status"), 400);
}

TEST_F(StandinServerTest, LoginCreatesAPlayerThatLastsForTheServersLife) {
    Envelope login = Request("auth/login");
    login.params = Obj({{"uuid", "device-1"}, {"new_uuid_flg", 1}, {"manufacturer", "test"}});
    AppValue first = Answer(http_->Call(login));
    // This reference and param below point into first. The second login is therefore stored in a
    // variable of its own; assigning it to first would leave them dangling or changed.
    const AppValue& common = *At(first, "common");
    EXPECT_EQ(IntAt(common, "status"), 200);
    EXPECT_EQ(IntAt(common, "master_version"), 1);
    EXPECT_EQ(IntAt(common, "resource_version"), 1);
    EXPECT_EQ(TextAt(common, "server_date_time"), "2026-12-26 12:00:00");
    std::string key1 = TextAt(*At(first, "action"), "auth_key");
    EXPECT_EQ(key1.size(), 64u);
    const AppValue* param = At(*At(common, "user_data"), "user_param");
    ASSERT_NE(param, nullptr);
    std::string userId = TextAt(*param, "user_id");
    EXPECT_NE(userId, "-1");
    EXPECT_EQ(IntAt(*param, "login_count"), 1);

    // The same device logs in again: the same player, a new key; the old key is dead.
    login.params.map()->set("new_uuid_flg", 0);
    AppValue second = Answer(http_->Call(login));
    std::string key2 = TextAt(*At(second, "action"), "auth_key");
    EXPECT_NE(key2, key1);
    const AppValue* param2 = At(*At(*At(second, "common"), "user_data"), "user_param");
    EXPECT_EQ(TextAt(*param2, "user_id"), userId);
    EXPECT_EQ(IntAt(*param2, "login_count"), 2);
    // The count stays at 1 although two logins succeeded, since the player is found again by uuid.
    EXPECT_EQ(server_->world().UserCount(), 1u);

    Envelope user = Request("util/user");
    // Covers the three outcomes for a requested table: rows to return, a known table without rows,
    // and a name the server does not know.
    user.userTables = {"user_card", "user_deck", "user_room", "no_such_table"};
    AppValue stale = Answer(http_->Call(user, key1));
    EXPECT_EQ(IntAt(*At(stale, "common"), "status"), 220);
    // Sending no key is answered just like sending a dead one, with 220.
    AppValue none = Answer(http_->Call(user));
    EXPECT_EQ(IntAt(*At(none, "common"), "status"), 220);

    AppValue tables = Answer(http_->Call(user, key2));
    const AppValue* data = At(*At(tables, "common"), "user_table_data");
    ASSERT_NE(data, nullptr);
    AppValue player = AppJson::Parse(ReadFile(Fixtures() + "/world/player.json"));
    // The file's side is parsed and serialized again, so its spacing and line breaks do not count
    // in the comparison.
    EXPECT_EQ(AppJson::Serialize(*At(*data, "user_card")),
              AppJson::Serialize(*At(*At(player, "user_table"), "user_card")));
    ASSERT_NE(At(*data, "user_deck"), nullptr);
    ASSERT_NE(At(*data, "user_room"), nullptr) << "a known table the player has no rows of comes as []";
    EXPECT_TRUE(At(*data, "user_room")->list() && At(*data, "user_room")->list()->empty());
    // An unknown table is left out of the answer without an error, in contrast to user_room, which
    // is known and comes as an empty list.
    EXPECT_EQ(At(*data, "no_such_table"), nullptr);

    // A second device is a second player.
    EXPECT_FALSE(LoginKey("device-2").empty());
    EXPECT_EQ(server_->world().UserCount(), 2u);
}

TEST_F(StandinServerTest, LoginWithoutUuidIsRefusedAndCreatesNobody) {
    Envelope login = Request("auth/login");
    login.params = Obj({{"new_uuid_flg", 1}});
    AppValue a = Answer(http_->Call(login));
    EXPECT_EQ(IntAt(*At(a, "common"), "status"), 400);
    // The server is new for this test, so a count of 0 shows that the refusal came before any
    // player was made.
    EXPECT_EQ(server_->world().UserCount(), 0u);
}

TEST_F(StandinServerTest, EveryMasterTableDecryptsToItsPlainSource) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(Fixtures() + "/master")) {
        if (!entry.is_regular_file()) continue;  // a table's further rows (<table>.d), checked below
        std::string table = entry.path().stem().string();
        if (table == "admin_table_management") continue;  // generated from the authored rows
        std::string source = ReadFile(entry.path());
        // For a table split over several files the expected row count is added up from the disk: 3
        // rows in the table and parts of 2 and 4 must merge into 9. The merged text from the world
        // then replaces source, because that is what the HTTP answer has to match.
        if (fs::path extra = fs::path(Fixtures()) / "master" / (table + ".d"); fs::is_directory(extra)) {
            size_t rows = At(AppJson::Parse(source), "list")->list()->size();
            for (const auto& part : fs::directory_iterator(extra))
                rows += At(AppJson::Parse(ReadFile(part.path())), "list")->list()->size();
            source = server_->world().MasterText(table).value_or("");
            EXPECT_EQ(At(AppJson::Parse(source), "list")->list()->size(), rows) << table << " lacks its further rows";
        }
        auto r = http_->Get("/cdn/master/1/json/" + table + ".json");
        ASSERT_TRUE(r && r->status == 200) << table;
        // The cipher works on blocks of 16 bytes, so a served length that is no multiple of 16
        // could not be decrypted whole.
        EXPECT_EQ(r->body.size() % 16, 0u) << table;
        EXPECT_NE(r->body.substr(0, 8), source.substr(0, 8)) << table << " was served plain";
        std::string text = UtilSecurity::StringShaping(Decrypt(r->body));
        // The source is trimmed so that a newline at the end of the file makes no difference to
        // the shaped text.
        EXPECT_EQ(text, Trim(source)) << table;
        // The development path names the same file.
        auto dev = http_->Get("/cdn/master/1/master/json/" + table + ".json?t=1&format=json");
        ASSERT_TRUE(dev && dev->status == 200) << table;
        EXPECT_EQ(dev->body, r->body) << table;
        ++checked;
    }
    // A lower bound, because the loop would also pass on an empty directory, having compared
    // nothing.
    EXPECT_GE(checked, 30);

    // Unknown tables, versions that were never published, and paths outside the layout.
    for (const char* path :
         {"/cdn/master/1/json/m_nothing.json", "/cdn/master/2/json/m_card.json", "/cdn/master/0/json/m_card.json",
          "/cdn/master/1/json/../json/m_card.json", "/cdn/master/1/m_card.json"}) {
        auto r = http_->Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
    }
}

TEST_F(StandinServerTest, DevelopmentSettingServesPlainFilesAndTheMasterCommand) {
    // Replaces the encrypted server that SetUp started. StartServer also rebuilds http_ for the
    // new server, so requests after this line reach the plain one.
    StartServer(false);
    std::string source = ReadFile(Fixtures() + "/master/m_config.json");
    auto cdn = http_->Get("/cdn/master/1/master/json/m_config.json?t=1&format=json");
    ASSERT_TRUE(cdn && cdn->status == 200);
    // The body must equal the file byte for byte, a final newline included; nothing is shaped or
    // trimmed in plain mode.
    EXPECT_EQ(cdn->body, source);
    // This is a plain GET without envelope or key, so the table can be fetched before any login.
    auto api = http_->Get("/api/util/master/get?t=1.5&format=json&table_name=m_config");
    ASSERT_TRUE(api && api->status == 200);
    EXPECT_EQ(api->body, source);
    auto missing = http_->Get("/api/util/master/get?t=1.5&format=json&table_name=m_nothing");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    auto image = http_->Get("/cdn/resources/1/image/card/card_10011001_stand_1.png");
    ASSERT_TRUE(image && image->status == 200);
    EXPECT_EQ(image->body, ReadFile(Fixtures() + "/resources/image/card/card_10011001_stand_1.png"));
}

TEST_F(StandinServerTest, ResourceListSizesAndMd5ValuesMatchTheServedFiles) {
    auto list = http_->Get("/cdn/master/1/json/admin_resource.json");
    ASSERT_TRUE(list && list->status == 200);
    AppValue doc = AppJson::Parse(UtilSecurity::StringShaping(Decrypt(list->body)));
    ASSERT_NE(At(doc, "list"), nullptr);
    int files = 0;
    // These flags make sure that the sample list really holds a removed row and a row with os_type
    // 1. Without them the test could pass on data that never reaches those cases.
    bool sawRemoved = false, sawIos = false;
    for (const AppValue& row : *At(doc, "list")->list()) {
        std::string name = TextAt(row, "file_name");
        fs::path source = fs::path(Fixtures()) / "resources" / name;
        if (IntAt(row, "front_remove_flg") == 1) sawRemoved = true;
        if (IntAt(row, "os_type") == 1) sawIos = true;
        std::string plain;
        // Each listed name falls into one of three cases: a file on disk, a file the server made
        // itself, or neither. In the last case the row must be marked as removed, and there is
        // nothing to download and measure.
        if (fs::exists(source)) {
            plain = ReadFile(source);
        } else if (auto drawn = server_->world().ResourcePlain(name)) {
            plain = *drawn;  // made by the server when the world loads (the room item bundles)
        } else {
            EXPECT_EQ(IntAt(row, "front_remove_flg"), 1) << name << " is listed but not published";
            continue;
        }
        auto r = http_->Get("/cdn/resources/1/" + name);
        ASSERT_TRUE(r && r->status == 200) << name;
        // A row describes the file twice: size and MD5 of the plain bytes, and size and MD5 of the
        // bytes as served. For a type that is not encrypted both pairs have the same values.
        EXPECT_EQ(IntAt(row, "file_size"), static_cast<int64_t>(plain.size())) << name;
        EXPECT_EQ(TextAt(row, "md5_value"), Md5Of(plain)) << name;
        EXPECT_EQ(IntAt(row, "file_size_encrypt"), static_cast<int64_t>(r->body.size())) << name;
        EXPECT_EQ(TextAt(row, "md5_value_encrypt"), Md5Of(r->body)) << name;
        bool aes = false;
        // rfind with position 0 matches only at the start of the name. "image/card/x.png" begins
        // with "image/" and counts as encrypted, while "cri_acb/se_main.acb" begins with none of
        // these and must arrive unchanged.
        for (const char* dir : {"image/", "asset/android/", "music_json/", "music_clip/", "text/"})
            aes = aes || name.rfind(dir, 0) == 0;
        if (aes) {
            // The comparison is cut to the plain length, which drops the filler. Shaping is meant
            // for text; binary data may hold control bytes of its own.
            EXPECT_EQ(Decrypt(r->body).substr(0, plain.size()), plain) << name;
        } else {
            EXPECT_EQ(r->body, plain) << name << " is a type that is never encrypted";
        }
        ++files;
    }
    EXPECT_GE(files, 10);
    EXPECT_TRUE(sawRemoved);
    EXPECT_TRUE(sawIos);

    // The registry's sizes are those of the plain and the served table files.
    auto reg = http_->Get("/cdn/master/1/json/admin_table_management.json");
    ASSERT_TRUE(reg && reg->status == 200);
    AppValue rdoc = AppJson::Parse(UtilSecurity::StringShaping(Decrypt(reg->body)));
    bool sawUnbuilt = false;
    for (const AppValue& row : *At(rdoc, "list")->list()) {
        std::string table = TextAt(row, "table_name");
        EXPECT_GE(IntAt(row, "revision"), 1) << table;
        fs::path source = fs::path(Fixtures()) / "master" / (table + ".json");
        // Checked before the skip below, so that a registry row without a table file can still
        // supply the row without a build date.
        if (TextAt(row, "cache_create_date").empty()) sawUnbuilt = true;
        if (!fs::exists(source)) continue;
        // A table with further rows (<table>.d) is served as the merged text.
        EXPECT_EQ(IntAt(row, "file_size"),
                  static_cast<int64_t>(server_->world().MasterText(table).value_or(std::string()).size()))
            << table;
        // file_size was compared with the merged plain text; file_size_encrypt has to match the
        // bytes that travel, so the table is downloaded for it.
        auto t = http_->Get("/cdn/master/1/json/" + table + ".json");
        ASSERT_TRUE(t && t->status == 200);
        EXPECT_EQ(IntAt(row, "file_size_encrypt"), static_cast<int64_t>(t->body.size())) << table;
    }
    EXPECT_TRUE(sawUnbuilt) << "the sample registry holds a table without a build date";
}

TEST_F(StandinServerTest, MustCueSheetsAndTheirWaveBanksArePublished) {
    for (const char* sheet : {"preset_general", "bgm_general", "se_main"}) {
        auto acb = http_->Get(std::string("/cdn/resources/1/cri_acb/") + sheet + ".acb");
        auto awb = http_->Get(std::string("/cdn/resources/1/cri_acb/") + sheet + ".awb");
        ASSERT_TRUE(acb && acb->status == 200 && awb && awb->status == 200) << sheet;
        // The sheet parses without decryption although this server runs encrypted, because files
        // under cri_acb are served as they are.
        AppValue a = AppJson::Parse(acb->body);
        EXPECT_EQ(TextAt(a, "format"), "cue-sheet");
        EXPECT_EQ(TextAt(a, "wave_bank"), std::string(sheet) + ".awb");
        // The bank is served byte for byte: its index and every wave inside it.
        WaveBank w = WaveBank::Parse(awb->body);
        EXPECT_FALSE(w.silent()) << sheet;
        // Ties the pair together from both sides: the sheet names its bank file, and the bank
        // names its sheet. The equal counts below then rule out a cue without a wave or a wave
        // left over.
        EXPECT_EQ(w.cueSheet(), sheet);
        ASSERT_TRUE(At(a, "cues"));
        EXPECT_EQ(At(a, "cues")->list()->size(), w.waves().size()) << sheet;
    }
    // The names screens play must be in the sheets.
    AppValue se = AppJson::Parse(server_->world().ResourcePlain("cri_acb/se_main.acb").value());
    AppValue bgm = AppJson::Parse(server_->world().ResourcePlain("cri_acb/bgm_general.acb").value());
    auto has = [](const AppValue& sheet, const std::string& cue) {
        for (const AppValue& c : *At(sheet, "cues")->list())
            if (TextAt(c, "name") == cue) return true;
        return false;
    };
    EXPECT_TRUE(has(se, "se_main_0139"));
    EXPECT_TRUE(has(se, "se_main_0305"));
    EXPECT_TRUE(has(bgm, "bgm_general_0002"));
}

TEST_F(StandinServerTest, EnvelopeFaultsSetEachFieldOnItsOwn) {
    std::string key = LoginKey("device-faults");
    struct Case {
        const char* json;
        int64_t status;
        bool hasAction;
        const char* field;
        const char* text;  // expected text of field, or null for an integer check
        int64_t value;
    };
    // An error status set at the top of a fault removes the action block. The last case sets
    // status 230 inside "common" instead: those fields are laid over an otherwise normal answer,
    // so the action stays. A code given as the number 9000 reads back as the text "9000".
    const std::vector<Case> cases = {
        {R"({"status":210,"message":"メンテナンス中"})", 210, false, "message", "メンテナンス中", 0},
        {R"({"status":211,"url":"http://127.0.0.1/store"})", 211, false, "url", "http://127.0.0.1/store", 0},
        {R"({"status":230})", 230, false, "retry_flg", nullptr, 0},
        {R"({"status":500,"retry_flg":0})", 500, false, "retry_flg", nullptr, 0},
        {R"({"status":500,"retry_flg":1,"code":"8001"})", 500, false, "code", "8001", 0},
        {R"({"is_stay":1})", 200, true, "is_stay", nullptr, 1},
        {R"({"code":9000})", 200, true, "code", "9000", 0},
        {R"({"retry_flg":1})", 200, true, "retry_flg", nullptr, 1},
        {R"({"message":"hello"})", 200, true, "message", "hello", 0},
        {R"({"applying_flg":1})", 200, true, "applying_flg", nullptr, 1},
        {R"({"common":{"notice":"n","status":230}})", 230, true, "notice", "n", 0},
    };
    for (const Case& c : cases) {
        // Setting a fault for the same key replaces the one before. The is_stay case depends on
        // this, as it must answer 200 directly after a case that answered 500.
        server_->faults().Set("util/user", StandinFault::FromJson(AppJson::Parse(c.json)));
        AppValue a = Answer(http_->Call(Request("util/user"), key));
        const AppValue& common = *At(a, "common");
        EXPECT_EQ(IntAt(common, "status"), c.status) << c.json;
        EXPECT_EQ(At(a, "action") != nullptr, c.hasAction) << c.json;
        if (c.text) {
            EXPECT_EQ(TextAt(common, c.field), c.text) << c.json;
        } else {
            EXPECT_EQ(IntAt(common, c.field), c.value) << c.json;
        }
        // An answer that still succeeds must keep its normal content; the fault may add fields but
        // not displace user_data.
        if (c.status == 200) {
            EXPECT_NE(At(common, "user_data"), nullptr) << c.json;
        }
    }
    server_->faults().ClearAll();
    // The key from the start of the test still works, so the faulted answers did not end the
    // login.
    EXPECT_EQ(IntAt(*At(Answer(http_->Call(Request("util/user"), key)), "common"), "status"), 200);
}

TEST_F(StandinServerTest, FaultCountsKeysAndTheWildcard) {
    // A fault for a number of answers, then normal service again.
    StandinFault once;
    once.status = 500;
    // The loop below uses up both answers, and the third login reaches the real command. That the
    // player count goes from 0 to 1 only then shows that a faulted command is not carried out.
    once.remaining = 2;
    server_->faults().Set("auth/login", once);
    Envelope login = Request("auth/login");
    login.params = Obj({{"uuid", "device-count"}, {"new_uuid_flg", 1}});
    for (int i = 0; i < 2; ++i) EXPECT_EQ(IntAt(*At(Answer(http_->Call(login)), "common"), "status"), 500);
    EXPECT_EQ(server_->world().UserCount(), 0u) << "an error answer changes nothing";
    EXPECT_EQ(IntAt(*At(Answer(http_->Call(login)), "common"), "status"), 200);
    EXPECT_EQ(server_->world().UserCount(), 1u);

    // "*" covers every command without a fault of its own.
    StandinFault maintenance;
    maintenance.status = 210;
    server_->faults().Set("*", maintenance);
    // This fault sets a message and no status, so the login succeeds. It also shields auth/login
    // from the wildcard; without it the login would answer 210 and there would be no key for the
    // next check.
    StandinFault fine;
    fine.message = "own fault";
    server_->faults().Set("auth/login", fine);
    std::string key = TextAt(*At(Answer(http_->Call(login)), "action"), "auth_key");
    EXPECT_EQ(IntAt(*At(Answer(http_->Call(Request("util/user"), key)), "common"), "status"), 210);
    // Content has no envelope: an envelope-only fault leaves files alone.
    auto file = http_->Get("/cdn/resources/1/cri_acb/se_main.acb");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
}

TEST_F(StandinServerTest, TransportFaultsBreakTheAnswerAsTheySay) {
    const std::string path = "/cdn/resources/1/image/card/card_10011001_stand_1.png";
    // Faults on content are keyed by the file's name within the resources, without the
    // "/cdn/resources/1/" in front of it.
    const std::string file = "image/card/card_10011001_stand_1.png";
    // Fetched before any fault is set, as the reference for the broken answers below.
    std::string good = http_->Get(path)->body;

    StandinFault http500;
    http500.httpStatus = 500;
    server_->faults().Set(file, http500);
    auto r = http_->Get(path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
    EXPECT_TRUE(r->body.empty());

    StandinFault cut;
    cut.truncate = true;
    server_->faults().Set(file, cut);
    r = http_->Get(path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The cut is at half the served length, rounded down: of 48 bytes the first 24 arrive, still
    // with status 200.
    EXPECT_EQ(r->body, good.substr(0, good.size() / 2));

    StandinFault bad;
    bad.corrupt = true;
    server_->faults().Set(file, bad);
    r = http_->Get(path);
    ASSERT_TRUE(r);
    // The length is unchanged and only the digest differs, so a client that compares sizes alone
    // would accept this body.
    EXPECT_EQ(r->body.size(), good.size());
    EXPECT_NE(Md5Of(r->body), Md5Of(good));

    StandinFault drop;
    drop.drop = true;
    server_->faults().Set(file, drop);
    r = http_->Get(path);
    // A broken connection can show up as no result or as a partial one, depending on how far the
    // answer got. The check therefore only rules out the complete body.
    EXPECT_FALSE(r && r->status == 200 && r->body == good) << "a dropped answer must not arrive whole";

    // A corrupted API answer is no longer JSON: the client sees no envelope.
    server_->faults().Set("auth/login", bad);
    Envelope login = Request("auth/login");
    login.params = Obj({{"uuid", "device-corrupt"}, {"new_uuid_flg", 1}});
    // Calls http_ directly, because Answer would record a failure for the parse error that is
    // expected here. The HTTP exchange itself must still succeed.
    auto api = http_->Call(login);
    ASSERT_TRUE(api);
    EXPECT_THROW(AppJson::Parse(api->body), JsonParseError);

    // A delay past the client's time-out.
    server_->faults().ClearAll();
    StandinFault slow;
    slow.delayMs = 3000;
    server_->faults().Set(file, slow);
    // The arguments are seconds and microseconds, which makes 0.3 seconds against a delay of 3
    // seconds.
    http_->client().set_read_timeout(0, 300000);
    r = http_->Get(path);
    EXPECT_FALSE(r) << "the answer came before the client gave up";
}

TEST_F(StandinServerTest, StopEndsAPendingDelay) {
    StandinFault slow;
    // The delay is far above the ten-second limit checked at the end. If Stop waited for it to run
    // out, the test would take a minute and fail.
    slow.delayMs = 60000;
    server_->faults().Set("*", slow);
    std::thread caller([this] { http_->Get("/cdn/resources/1/cri_acb/se_main.acb"); });
    // Gives the request time to arrive and enter its delay. Stopping earlier could find nothing
    // pending and prove nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto begin = std::chrono::steady_clock::now();
    server_->Stop();
    // The join must come before caller goes out of scope, since destroying a joinable std::thread
    // ends the program. The caller's result is ignored, as only the time taken matters.
    caller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
}

TEST_F(StandinServerTest, WrongMd5AndChangedRevisionArePublishedAsNewVersions) {
    const std::string name = "image/card/card_10011003_stand_1.png";
    server_->world().SetWrongMd5(name);
    EXPECT_EQ(server_->world().resourceVersion(), 2);
    AppValue list = AppJson::Parse(server_->world().MasterText("admin_resource").value());
    std::string served = http_->Get("/cdn/resources/2/" + name)->body;
    for (const AppValue& row : *At(list, "list")->list()) {
        auto plain = server_->world().ResourcePlain(TextAt(row, "file_name"));
        if (!plain) continue;
        bool target = TextAt(row, "file_name") == name;
        // Compares two truth values: for the chosen file the listed MD5 must differ from the real
        // one, and for every other published file it must agree.
        EXPECT_EQ(TextAt(row, "md5_value") == Md5Of(*plain), !target) << TextAt(row, "file_name");
        if (target) {
            // The digest of the served bytes is wrong too, so a client fails the check whichever
            // of the two it uses.
            EXPECT_NE(TextAt(row, "md5_value_encrypt"), Md5Of(served));
        }
    }
    auto old = http_->Get("/cdn/resources/1/" + name);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->status, 200) << "earlier versions stay published";

    const std::string newCard = R"({"list": [{"card_id": 10011001, "name": "new"}]})";
    server_->world().BumpMasterRevision("m_card", newCard);
    // The master version started at 1, so 2 after both calls shows that SetWrongMd5 raised only
    // the resource version.
    EXPECT_EQ(server_->world().masterVersion(), 2);
    AppValue reg = AppJson::Parse(server_->world().MasterText("admin_table_management").value());
    // The version counts for the whole set of tables, the revision for a single one. Only m_card
    // goes to 2, and the registry still gives 1 for the others.
    for (const AppValue& row : *At(reg, "list")->list())
        EXPECT_EQ(IntAt(row, "revision"), TextAt(row, "table_name") == "m_card" ? 2 : 1) << TextAt(row, "table_name");
    auto card = http_->Get("/cdn/master/2/json/m_card.json");
    ASSERT_TRUE(card && card->status == 200);
    // newCard has no white space at its ends, so the shaped text can be compared without trimming.
    EXPECT_EQ(UtilSecurity::StringShaping(Decrypt(card->body)), newCard);
    AppValue login = Answer(http_->Call([&] {
        Envelope e = Request("auth/login");
        e.params = Obj({{"uuid", "device-v"}, {"new_uuid_flg", 1}});
        return e;
    }()));
    EXPECT_EQ(IntAt(*At(login, "common"), "master_version"), 2);
    EXPECT_EQ(IntAt(*At(login, "common"), "resource_version"), 2);

    // Refused are a table that does not exist, a text without a "list", and a resource that is not
    // published. The caller gets an exception and not a new version with nothing changed in it.
    EXPECT_THROW(server_->world().BumpMasterRevision("m_nothing"), std::invalid_argument);
    EXPECT_THROW(server_->world().BumpMasterRevision("m_card", "{\"rows\": []}"), std::invalid_argument);
    EXPECT_THROW(server_->world().SetWrongMd5("image/none.png"), std::invalid_argument);
}

TEST_F(StandinServerTest, ControlEndpointsDriveTheSwitchboardFromAnotherProcess) {
    auto post = [&](const std::string& path, const std::string& body) {
        return http_->client().Post(path.c_str(), body, "application/json");
    };
    // "times" limits the fault to one answer, so of the two logins below the first gets 210 and
    // the second 200.
    auto r = post("/_standin/fault", R"({"key":"auth/login","status":210,"message":"m","times":1})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    Envelope login = Request("auth/login");
    login.params = Obj({{"uuid", "device-ctl"}, {"new_uuid_flg", 1}});
    EXPECT_EQ(IntAt(*At(Answer(http_->Call(login)), "common"), "status"), 210);
    EXPECT_EQ(IntAt(*At(Answer(http_->Call(login)), "common"), "status"), 200);

    // Among these, "stauts" shows that an unknown field is refused and not ignored; a misspelt
    // fault would otherwise do nothing without a word. A wrong type, a count of 0 and an
    // impossible HTTP status are refused as well, with a body that is not empty.
    for (const char* bad :
         {R"({"status":210})", R"({"key":"x","stauts":210})", R"({"key":"x","drop":"yes"})", R"({"key":"x","times":0})",
          R"({"key":"x","http_status":42})", R"({"key":"x","common":[1]})", "not json"}) {
        r = post("/_standin/fault", bad);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << bad;
        EXPECT_FALSE(r->body.empty()) << bad;
    }

    // The wildcard fault would turn every command into a 500, so the successful login after the
    // DELETE shows that the faults are gone.
    ASSERT_TRUE(post("/_standin/fault", R"({"key":"*","status":500})"));
    r = http_->client().Delete("/_standin/fault");
    ASSERT_TRUE(r);
    EXPECT_EQ(IntAt(*At(Answer(http_->Call(login)), "common"), "status"), 200);

    // Only the table is named and no new text is sent, which is enough to publish the next master
    // version.
    r = post("/_standin/master/revision", R"({"table":"m_config"})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(server_->world().masterVersion(), 2);
    r = post("/_standin/resource/md5", R"({"file_name":"cri_acb/se_main.acb"})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(server_->world().resourceVersion(), 2);
    r = post("/_standin/master/revision", R"({"table":"m_nothing"})");
    ASSERT_TRUE(r);
    // The same unknown table makes BumpMasterRevision throw when called in-process; over HTTP it
    // becomes a 400.
    EXPECT_EQ(r->status, 400);
}

TEST_F(StandinServerTest, CommandsBeyondTheBuiltInOnes) {
    std::string key = LoginKey("device-cmd");
    AppValue unknown = Answer(http_->Call(Request("example/nickname"), key));
    EXPECT_EQ(IntAt(*At(unknown, "common"), "status"), 400);

    server_->SetCommandHandler("example/nickname", [](StandinCommand& cmd) {
        StandinAnswer a;
        // WithUser runs the lambda on the player the key belongs to and returns false if there is
        // none. The lambda writes into a by reference, so the action is filled by the time the
        // call returns. The handler turns the false into 220, the status the built-in commands
        // give for a dead key.
        bool found = cmd.world->WithUser(
            cmd.authKey, [&](StandinUser& u) { a.action.map()->set("nickname", *u.param.map()->find("nickname")); });
        if (!found) a.status = 220;
        return a;
    });
    AppValue ok = Answer(http_->Call(Request("example/nickname"), key));
    EXPECT_EQ(IntAt(*At(ok, "common"), "status"), 200);
    EXPECT_EQ(TextAt(*At(ok, "action"), "nickname"), "プレイヤー");

    // Registering the same name again replaces the handler. The return type is written out because
    // a lambda that only throws would be deduced as returning void. An exception from a handler
    // must reach the client as status 500 with its text in the message.
    server_->SetCommandHandler("example/nickname",
                               [](StandinCommand&) -> StandinAnswer { throw std::runtime_error("boom"); });
    AppValue failed = Answer(http_->Call(Request("example/nickname"), key));
    EXPECT_EQ(IntAt(*At(failed, "common"), "status"), 500);
    EXPECT_NE(TextAt(*At(failed, "common"), "message").find("boom"), std::string::npos);
}

TEST(StandinFixtures, CommittedListsAndEncryptedCopiesAreUpToDate) {
    StandinServer::Options o;
    o.fixturesDir = Fixtures();
    o.secrets = DevSecrets();
    // The server is never started: its constructor loads the world, and the comparison with the
    // generated directory needs no port.
    StandinServer server(o);
    auto stale = server.world().StaleExports(Fixtures() + "/generated");
    // The first stale name is read only when the list has one, since the message is built from
    // stale[0].
    EXPECT_TRUE(stale.empty()) << "run scripts/make-fixtures; first stale file: " << (stale.empty() ? "" : stale[0]);
}

TEST(StandinFixtures, BadFixturesFailNamingTheFile) {
    // The process id in the name keeps test runs at the same time from deleting each other's
    // directory.
    fs::path root = fs::temp_directory_path() / ("standin-bad-" + std::to_string(::getpid()));
    // Builds the copy anew for each case, so damage from one cannot carry over to the next. The
    // root must exist before the copies, as fs::copy creates only the last directory of its
    // target. The canned-answer test below loads a copy of the same two directories, so a failure
    // here comes from the spoiled file.
    auto make = [&](const std::function<void(const fs::path&)>& spoil) {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* d : {"master", "world"})
            fs::copy(fs::path(Fixtures()) / d, root / d, fs::copy_options::recursive);
        spoil(root);
    };
    // Creates the parent directories first, because resources and api are not part of the copy.
    // The temporary stream closes at the end of its statement, so the text is on disk before a
    // server reads it.
    auto write = [](const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* mention;
    };
    const std::vector<Case> cases = {
        {"malformed table", [&](const fs::path& r) { write(r / "master/m_card.json", "{\"list\": [}"); },
         "m_card.json"},
        {"table without list", [&](const fs::path& r) { write(r / "master/m_card.json", "{\"rows\": []}"); },
         "m_card.json"},
        {"table without registry row", [&](const fs::path& r) { write(r / "master/m_extra.json", "{\"list\": []}"); },
         "m_extra"},
        {"resource outside the layout", [&](const fs::path& r) { write(r / "resources/secret/x.bin", "x"); }, "x.bin"},
        {"player without user_param", [&](const fs::path& r) { write(r / "world/player.json", "{}"); }, "player.json"},
        {"player with an unknown table",
         [&](const fs::path& r) {
             write(r / "world/player.json", R"({"user_param":{},"user_table":{"user_nope":[]}})");
         },
         "user_nope"},
        {"bad extra row",
         [&](const fs::path& r) { write(r / "world/resource_rows.json", R"({"list":[{"file_name":"../x"}]})"); },
         "../x"},
        {"missing server file", [&](const fs::path& r) { fs::remove(r / "world/server.json"); }, "server.json"},
        {"canned answer not an object", [&](const fs::path& r) { write(r / "api/user/home.json", "[1]"); },
         "home.json"},
        {"registry names a table twice",
         [&](const fs::path& r) {
             write(r / "master/admin_table_management.json",
                   R"({"list":[{"table_name":"m_card"},{"table_name":"m_card"}]})");
         },
         "m_card"},
    };
    for (const Case& c : cases) {
        make(c.spoil);
        StandinServer::Options o;
        o.fixturesDir = root.string();
        o.secrets = DevSecrets();
        // Loading happens in the constructor, so ADD_FAILURE is reached only if the bad files were
        // accepted. An exception that is not a runtime_error is not caught here and fails the test
        // by itself.
        try {
            StandinServer server(o);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << c.name << ": " << e.what();
        }
    }
    fs::remove_all(root);
}

TEST(StandinFixtures, CannedAnswersServeCommandsWithoutAHandler) {
    fs::path root = fs::temp_directory_path() / ("standin-canned-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* d : {"master", "world"}) fs::copy(fs::path(Fixtures()) / d, root / d, fs::copy_options::recursive);
    fs::create_directories(root / "api/user");
    // The path below api, without ".json", is the command: api/user/greeting.json answers
    // user/greeting. The object in the file becomes the answer's action, so it has no envelope of
    // its own.
    std::ofstream(root / "api/user/greeting.json") << R"({"home_message": "ようこそ", "banner_ids": [1, 2]})";
    StandinServer::Options o;
    o.fixturesDir = root.string();
    o.secrets = DevSecrets();
    StandinServer server(o);
    Http http(server.Start());
    // This test has no fixture class and so no Request helper; the salt must be set by hand or the
    // signature would be refused.
    Envelope login;
    login.command = "auth/login";
    login.salt = o.secrets->signatureSalt;
    login.params = Obj({{"uuid", "device-canned"}, {"new_uuid_flg", 1}});
    auto r = http.Call(login);
    ASSERT_TRUE(r);
    std::string key = TextAt(*At(AppJson::Parse(r->body), "action"), "auth_key");
    Envelope home = login;
    home.command = "user/greeting";
    home.params = AppValue::NewMap();
    r = http.Call(home, key);
    ASSERT_TRUE(r);
    AppValue a = AppJson::Parse(r->body);
    EXPECT_EQ(IntAt(*At(a, "common"), "status"), 200);
    EXPECT_EQ(TextAt(*At(a, "action"), "home_message"), "ようこそ");
    // The server is stopped before its directory is removed, so no request can be reading from it
    // meanwhile.
    server.Stop();
    fs::remove_all(root);
}

TEST(StandinFixtures, EncryptedFormIsWholeBlocksOfControlFiller) {
    // Lengths around the block size: the filler is 0..15 bytes of control characters.
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u}) {
        std::string padded = SampleWorld::PadToBlocks(std::string(n, '}'));
        EXPECT_EQ(padded.size() % 16, 0u) << n;
        EXPECT_LT(padded.size() - n, 16u) << n;
        // Without the cast, a byte of 128 or more would be negative where char is signed, and
        // would wrongly pass as being below 32.
        for (size_t i = n; i < padded.size(); ++i) EXPECT_LT(static_cast<unsigned char>(padded[i]), 32u) << n;
    }
}

#ifdef APP_STANDIN_EXE
TEST(StandinProcess, PrintsItsPortAndServesUntilTerminated) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, which is how the test learns
    // the port.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string exe = APP_STANDIN_EXE, fixtures = Fixtures();
    // posix_spawn takes non-const pointers and needs the null at the end. The pointers lead into
    // exe and fixtures, which must stay alive until the call. Port 0 lets the system pick a free
    // one, so no fixed port can be in use already.
    std::vector<char*> args = {exe.data(),
                               const_cast<char*>("--port"),
                               const_cast<char*>("0"),
                               const_cast<char*>("--fixtures"),
                               fixtures.data(),
                               nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, args.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its copy of the write end. While it held one, the pipe would never
    // report its end, and a child that died early would be noticed only after the full wait.
    close(out[1]);

    // The first line is the port alone; wait at most ten seconds for it.
    std::string first;
    for (int i = 0; i < 100 && first.find('\n') == std::string::npos; ++i) {
        pollfd p{out[0], POLLIN, 0};
        // One hundred waits of 100 milliseconds make the ten seconds. The line may arrive in
        // pieces, so the loop goes on until a newline has been collected.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[64];
        ssize_t n = read(out[0], buf, sizeof buf);
        // Zero means that the child closed its output, and a negative value is an error. Waiting
        // on would bring nothing in either case.
        if (n <= 0) break;
        first.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    ASSERT_NE(first.find('\n'), std::string::npos) << "no port line";
    std::string line = first.substr(0, first.find('\n'));
    EXPECT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;
    int port = std::atoi(line.c_str());
    EXPECT_GT(port, 0);
    if (port > 0) {
        Http http(port);
        auto r = http.Get("/cdn/master/1/json/m_front_panel.json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
    }
    kill(pid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        // With WNOHANG waitpid returns 0 while the child is running and its pid once it has ended.
        // Two hundred rounds of 50 milliseconds give it about ten seconds.
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The child is killed and then waited for without a limit, so that neither a running server
    // nor a zombie outlives the test.
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended) << "SIGTERM did not stop the server";
    // Requires a normal exit with code 0. A process ended by the signal itself, or by the SIGKILL
    // above, does not count as exited and fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
#endif

}  // namespace

// The start-up commands: the documents are readable before login, the
// agreement raises the player's agreed versions, and the step update moves
// to the sent step or the next one, keeping the name and character.
TEST_F(StandinServerTest, StartupCommandsPolicyAgreementAndStepUpdate) {
    // Sent without a key, as a client does before login. A name the server does not know among the
    // targets does not spoil the request, but leaving out the targets altogether gives 400.
    Envelope policy = Request("util/policy/get");
    policy.params = Obj({{"targets", Strings({"terms", "policy", "nothing_like_it"})}});
    AppValue docs = Answer(http_->Call(policy));
    ASSERT_EQ(IntAt(*At(docs, "common"), "status"), 200);
    EXPECT_NE(TextAt(*At(docs, "action"), "terms").find("第1条"), std::string::npos);
    EXPECT_EQ(TextAt(*At(docs, "action"), "nothing_like_it"), "");
    Envelope noTargets = Request("util/policy/get");
    EXPECT_EQ(IntAt(*At(Answer(http_->Call(noTargets)), "common"), "status"), 400);

    const std::string key = LoginKey("startup-device");
    // Asks the server again at each call and returns a copy, since the answer it reads from is
    // gone when the lambda ends.
    auto param = [&] {
        AppValue a = Answer(http_->Call(Request("util/user"), key));
        return *At(*At(*At(a, "common"), "user_data"), "user_param");
    };
    // Sets the player back directly in the world. Otherwise the new player might already hold the
    // current terms version, and the agreement would have nothing visible to raise.
    server_->world().WithUser(key, [](StandinUser& u) {
        u.param.map()->set("terms_version", 0);
        u.param.map()->set("tutorial_step", 1001);
    });
    Envelope agree = Request("user/policy/agree");
    agree.params = Obj({{"agree_terms", true}, {"agree_policy", true}});
    EXPECT_EQ(IntAt(*At(Answer(http_->Call(agree, key)), "common"), "status"), 200);
    EXPECT_EQ(IntAt(param(), "terms_version"), server_->world().termsVersion());

    // No step is sent, so the server moves on by itself, from 1001 to 1002.
    EXPECT_EQ(IntAt(*At(Answer(http_->Call(Request("tutorial/step/update"), key)), "common"), "status"), 200);
    EXPECT_EQ(IntAt(param(), "tutorial_step"), 1002);  // the next m_tutorial_step id
    Envelope named = Request("tutorial/step/update");
    // A step that is sent is stored as it is: the player goes from 1002 straight to 9999, and the
    // name is saved by the same command.
    named.params = Obj({{"tutorial_step_id", 9999}, {"nickname", "あたらしい名前"}});
    Answer(http_->Call(named, key));
    EXPECT_EQ(IntAt(param(), "tutorial_step"), 9999);
    EXPECT_EQ(TextAt(param(), "nickname"), "あたらしい名前");
    EXPECT_EQ(IntAt(*At(Answer(http_->Call(Request("tutorial/step/update"))), "common"), "status"), 220);
}
