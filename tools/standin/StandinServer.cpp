/*
 * Answers the game client over HTTP on the loopback address, with a SampleWorld as the source of
 * content and players. Start binds the port, registers the routes and runs the listener on its own
 * thread; Stop wakes delayed answers and joins that thread. An API request passes through the
 * fault lookup, the envelope check and the auth key check before its handler runs, and the answer
 * is then completed with versions and player data. Content requests take a shorter path, from a
 * file of the world to SendBody. Faults set through the control routes can delay, replace, alter
 * or cut off answers on the API and content paths.
 */
#include "tools/standin/StandinServer.h"
#include "tools/standin/CardCommands.h"
#include "tools/standin/CharaCommands.h"
#include "tools/standin/DeckCommands.h"
#include "tools/standin/MissionCommands.h"
#include "tools/standin/QuestListCommands.h"
#include "tools/standin/QuestStartCommands.h"
#include "tools/standin/PresentCommands.h"
#include "tools/standin/StoryCommands.h"
#include "tools/standin/RoomCharaCommands.h"
#include "tools/standin/RoomCommands.h"
#include "tools/standin/RoomShopCommands.h"
#include "tools/standin/ShopCommands.h"
#include "tools/standin/HomeCommands.h"
#include "tools/standin/ExchangeCommands.h"
#include "tools/standin/LoginBonusCommands.h"
#include "tools/standin/DebugCommands.h"
#include "tools/standin/QuestBattleCommands.h"
#include "tools/standin/EventCommands.h"
#include "tools/standin/QuestRunCommands.h"
#include "tools/standin/NewsCommands.h"
#include "tools/standin/FriendCommands.h"
#include "tools/standin/TransferCommands.h"
#include "tools/standin/TutorialCommands.h"
#include "tools/standin/GachaCommands.h"
#include "tools/standin/StandinRows.h"

#include <httplib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/security/UtilSecurity.h"
#include "data/tree/AppJson.h"

namespace {

const char* const kJson = "application/json; charset=utf-8";
const char* const kBinary = "application/octet-stream";

using StandinRows::Member;

// Capital letters are refused, so a client that writes its digests in upper case fails the
// envelope check.
bool IsLowerHex(const std::string& s, size_t length) {
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Accepts 1 to 20 digits with no sign or space. The text is only checked and hashed, not
// converted, so its numeric size does not matter.
bool IsDigits(const std::string& s) {
    return !s.empty() && s.size() <= 20 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Stricter than StandinRows::Number: a float or a number sent as text does not pass.
bool IsInteger(const AppValue* v) { return v && (v->int32() || v->int64()); }

// A failed digest becomes empty text. CheckEnvelope tests the length of the received value first,
// so such a digest cannot match it.
std::string Md5(const std::string& text) { return UtilSecurity::GetMD5Value(std::string_view(text)).value_or(""); }

// Error answers carry only "common", with no "action" and no player data. A fault may still
// overwrite these fields before the body is sent.
AppValue ErrorEnvelope(int32_t status, const std::string& message, const std::string& serverTime) {
    AppValue common = AppValue::NewMap();
    common.map()->set("status", status);
    common.map()->set("retry_flg", 0);
    common.map()->set("message", message);
    common.map()->set("server_date_time", serverTime);
    AppValue body = AppValue::NewMap();
    body.map()->set("common", common);
    return body;
}

// The envelope fields a fault sets, each on its own.
void ApplyEnvelopeFault(const StandinFault& f, AppMap& common) {
    if (f.status) common.set("status", *f.status);
    if (f.code) common.set("code", *f.code);
    if (f.isStay) common.set("is_stay", *f.isStay);
    if (f.retryFlg) common.set("retry_flg", *f.retryFlg);
    if (f.message) common.set("message", *f.message);
    if (f.url) common.set("url", *f.url);
    if (f.applyingFlg) common.set("applying_flg", *f.applyingFlg);
    // Applied last, so members of the free-form object win over the single fields above. The round
    // trip through text gives the answer its own tree, apart from the one the fault holds.
    if (f.common)
        for (const auto& [k, v] : *f.common->map()) common.set(k, AppJson::Parse(AppJson::Serialize(v)));
}

}  // namespace

// Secrets passed in the options win over the file, so no file is read when they are given. The
// world is built before any handler is installed, and a problem in the fixtures ends construction
// with its exception.
StandinServer::StandinServer(Options options) : options_(std::move(options)) {
    if (options_.secrets) {
        secrets_ = *options_.secrets;
    } else {
        secrets_ =
            AppSecrets::LoadFile(options_.securityFile.empty() ? AppSecrets::DefaultPath() : options_.securityFile);
    }
    world_ = std::make_unique<SampleWorld>(
        SampleWorld::Options{options_.fixturesDir, secrets_, options_.encrypted, options_.newPlayerTutorialStep});
    handlers_["auth/login"] = [](StandinCommand& cmd) {
        StandinAnswer a;
        const AppValue* uuid = Member(cmd.action, "uuid");
        const AppValue* flag = Member(cmd.action, "new_uuid_flg");
        if (!uuid || !uuid->text() || uuid->text()->empty()) {
            a.status = 400;
            a.message = "uuid is missing";
            return a;
        }
        // The flag only has to be present as an integer. Whether the player is new is decided by
        // LoginDevice from the uuid.
        if (!IsInteger(flag)) {
            a.status = 400;
            a.message = "new_uuid_flg is missing";
            return a;
        }
        SampleWorld::Login login = cmd.world->LoginDevice(*uuid->text());
        // Login arrives without a usable key. Storing the new one in the command lets HandleApi
        // find the player afterwards and add the user data to this same answer.
        cmd.authKey = login.authKey;
        a.action.map()->set("auth_key", login.authKey);
        return a;
    };
    // The tables themselves travel in "user_table_data" for the names of the
    // request's "user_table", as for every command.
    handlers_["util/user"] = [](StandinCommand&) { return StandinAnswer{}; };
    StandinDeckCommands::Install(*this);
    StandinPresentCommands::Install(*this);
    StandinStoryCommands::Install(*this);
    StandinRoomCommands::Install(*this, options_.fixturesDir);
    StandinRoomCharaCommands::Install(*this);
    StandinRoomShopCommands::Install(*this);
    StandinShopCommands::Install(*this, secrets_.storeReceiptTestKey);
    StandinMissionCommands::Install(*this);
    StandinQuestListCommands::Install(*this);
    StandinQuestStartCommands::Install(*this);
    StandinCardCommands::Install(*this);
    StandinCharaCommands::Install(*this);
    StandinHomeCommands::Install(*this);
    StandinLoginBonusCommands::Install(*this);
    StandinExchangeCommands::Install(*this);
    StandinDebugCommands::Install(*this);
    StandinEventCommands::Install(*this);
    StandinQuestRunCommands::Install(*this, options_.fixturesDir);
    StandinQuestBattleCommands::Install(*this);
    StandinNewsCommands::Install(*this, options_.fixturesDir);
    StandinFriendCommands::Install(*this);
    StandinTransferCommands::Install(*this);
    StandinGachaCommands::Install(*this, options_.fixturesDir);
    StandinTutorialCommands::Install(*this, options_.fixturesDir);
    // Runs after the other installers and assigns into the same map, so its two commands would
    // replace handlers registered earlier under those names.
    InstallStartupCommands();
}

namespace {

// A file that cannot be opened gives an empty value, which callers see as having no members.
// Malformed JSON throws, and the exception leaves the constructor.
AppValue ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return AppValue();
    std::stringstream text;
    text << in.rdbuf();
    return AppJson::Parse(text.str());
}

}  // namespace

// The commands of the start-up flow: the documents to agree to and the
// agreement itself.
void StandinServer::InstallStartupCommands() {
    // fixtures/world/policy.json: one text per document key.
    auto documents = std::make_shared<AppValue>(ReadJsonFile(options_.fixturesDir + "/world/policy.json"));

    // The documents are read once, when the server is constructed, and shared by the handler's
    // copies. A change to the file shows up only in a new server.
    handlers_["util/policy/get"] = [documents](StandinCommand& cmd) {
        StandinAnswer a;
        const AppValue* targets = Member(cmd.action, "targets");
        if (!targets || !targets->list()) {
            a.status = 400;
            a.message = "targets is missing";
            return a;
        }
        for (const AppValue& t : *targets->list()) {
            if (!t.text()) continue;
            const AppValue* text = Member(*documents, t.text()->c_str());
            // A name without a text is answered with an empty string, so the client finds a member
            // for each string it asked for.
            a.action.map()->set(*t.text(), text && text->text() ? *text->text() : std::string());
        }
        return a;
    };
    handlers_["user/policy/agree"] = [this](StandinCommand& cmd) {
        StandinAnswer a;
        const AppValue* terms = Member(cmd.action, "agree_terms");
        const AppValue* policy = Member(cmd.action, "agree_policy");
        if (!terms || !terms->boolean() || !policy || !policy->boolean()) {
            a.status = 400;
            a.message = "agree_terms and agree_policy are needed";
            return a;
        }
        // Both versions are fetched before WithUser because they are calls into the world, which
        // its callback must not make while the lock is held.
        const int32_t termsVersion = world_->termsVersion();
        const int32_t policyVersion = world_->policyVersion();
        cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            // An answer of false leaves the stored version as it was; it does not withdraw an
            // earlier agreement.
            if (*terms->boolean()) user.param.map()->set("terms_version", termsVersion);
            if (*policy->boolean()) user.param.map()->set("policy_version", policyVersion);
        });
        return a;
    };
}

// The listener thread uses this object, so it must be joined before the members go away.
// Destroying a std::thread that is still joinable would also end the process.
StandinServer::~StandinServer() { Stop(); }

std::string StandinServer::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
std::string StandinServer::apiBase() const { return origin() + "/api"; }
// {0} takes "master" or "resources" and {1} the version, matching the /cdn/ route. Like the two
// addresses above, it holds the real port only after Start.
std::string StandinServer::resourceBaseFormat() const { return origin() + "/cdn/{0}/{1}/"; }

// A later call for the same command replaces the earlier handler. Requests already under way
// finish with the copy they took, so the old handler may still be running when this returns.
void StandinServer::SetCommandHandler(const std::string& command, CommandHandler handler) {
    std::lock_guard lock(handlersMutex_);
    handlers_[command] = std::move(handler);
}

void StandinServer::SetPlayerClock(PlayerClock clock) {
    std::lock_guard lock(handlersMutex_);
    playerClock_ = std::move(clock);
}

std::string StandinServer::ServerDateTime() const {
    // A fixed time is returned as it stands, so it must already have the form built below.
    // Otherwise the time is UTC, whatever the machine's time zone is.
    if (options_.fixedTime) return *options_.fixedTime;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Calling it on a started server changes nothing and returns the same port. On a failed bind it
// drops the HTTP object before throwing, so a later call can try again.
int StandinServer::Start() {
    if (http_) return port_;
    // Stop leaves this flag set. Without the reset, delays after a restart would end at once.
    stopping_ = false;
    http_ = std::make_unique<httplib::Server>();
    http_->set_keep_alive_timeout(2);
    // Small answers on a kept-alive connection would otherwise wait for the
    // peer's delayed acknowledgement (tens of milliseconds each).
    http_->set_tcp_nodelay(true);
    http_->set_read_timeout(10);
    // The routes are registered before the listener thread starts, so no request can meet a
    // half-filled table.
    Routes();
    // The library's default also sets SO_REUSEPORT, which lets a second
    // stand-in bind a port that one already listens on and take half of its
    // requests. Reusing an address in TIME_WAIT is all a restart needs.
    http_->set_socket_options([](int sock) {
        int yes = 1;
        if (setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0)
            std::fprintf(stderr, "stand-in: SO_REUSEADDR not set (errno %d)\n", errno);
    });
    // Loopback only: the stand-in is never reachable from another machine.
    if (options_.port == 0) {
        // Port 0 in the options lets the system choose a free one, which allows several servers to
        // run side by side. Binding here and not in the thread means the port is known and a
        // failure reaches the caller.
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = http_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        http_.reset();
        port_ = 0;
        throw std::runtime_error("stand-in: cannot bind 127.0.0.1:" + std::to_string(options_.port) +
                                 " (is another server listening there?)");
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // A stop before the loop runs would be lost and leave it accepting for
    // ever: return only once it is running.
    for (int i = 0; i < 5000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void StandinServer::Stop() {
    {
        // The flag changes under the mutex that Wait uses. Otherwise a waiter could test it, miss
        // the notification and then sleep for its full delay.
        std::lock_guard lock(waitMutex_);
        stopping_ = true;
    }
    waitCv_.notify_all();
    if (http_) http_->stop();
    // Delayed answers were woken first, so the join does not have to sit out their delays.
    // Clearing http_ afterwards is what allows Start to run again.
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

// Sleeps for a fault's delay but returns early when the server stops, also when the stop came
// before the call.
void StandinServer::Wait(int ms) {
    std::unique_lock lock(waitMutex_);
    waitCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

void StandinServer::Routes() {
    http_->Post(R"(/api/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::string command = req.matches[1];
        // The general pattern also matches this path, so master downloads are picked out here.
        // They carry no JSON envelope and would fail the check in HandleApi.
        if (command == "util/master/get") HandleMasterCommand(req, res);
        else HandleApi(req, res, command);
    });
    http_->Get("/api/util/master/get",
               [this](const httplib::Request& req, httplib::Response& res) { HandleMasterCommand(req, res); });
    http_->Get(R"(/cdn/(master|resources)/(-?[0-9]+)/(.+))",
               [this](const httplib::Request& req, httplib::Response& res) { HandleContent(req, res); });
    auto control = [this](const httplib::Request& req, httplib::Response& res) { HandleControl(req, res); };
    http_->Post(R"(/_standin/(.+))", control);
    http_->Delete(R"(/_standin/(.+))", control);
}

// Returns true when the answer is complete and the caller must send nothing more. A fault with
// only a delay returns false, so the normal answer follows late; with a status as well, the delay
// comes first.
bool StandinServer::ApplyTransport(const std::optional<StandinFault>& fault, httplib::Response& res) {
    if (!fault) return false;
    if (fault->delayMs > 0) Wait(fault->delayMs);
    if (fault->httpStatus) {
        res.status = *fault->httpStatus;
        res.set_content("", "text/plain");
        return true;
    }
    return false;
}

void StandinServer::SendBody(httplib::Response& res, std::string body, const char* contentType,
                             const std::optional<StandinFault>& fault) {
    // Altering comes before dropping, so the length announced for a dropped answer is that of the
    // altered body, and at least 1 even when the body is empty.
    if (fault) body = fault->Mangle(std::move(body));
    if (fault && fault->drop) {
        // Announce a body, then fail the write: the client sees the
        // connection close in the middle of the answer.
        res.set_content_provider(std::max<size_t>(body.size(), 1), contentType,
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    res.set_content(body, contentType);
}

// Returns the first problem found, or empty text when the request is in order. HandleApi relies on
// it: after a pass, "common" and "action" are maps and the names in "user_table" are strings, and
// it reads them without further checks.
std::string StandinServer::CheckEnvelope(const std::string& command, const AppValue& body) const {
    const AppValue* common = Member(body, "common");
    const AppValue* action = Member(body, "action");
    if (!body.map()) return "the body is not a JSON object";
    if (!common || !common->map()) return "the body has no \"common\" object";
    if (!action || !action->map()) return "the body has no \"action\" object";
    for (const char* key :
         {"token", "device_kbn", "device_os", "device_name", "device_model", "app_version", "ts", "v"}) {
        const AppValue* v = Member(*common, key);
        if (!v || !v->text()) return std::string("common.") + key + " is missing or not a string";
    }
    // These dereferences depend on the loop above, which has just shown that the three members
    // exist and are text.
    const std::string& token = *Member(*common, "token")->text();
    const std::string& ts = *Member(*common, "ts")->text();
    const std::string& v = *Member(*common, "v")->text();
    if (!IsLowerHex(token, 64)) return "common.token is not 64 lowercase hexadecimal digits";
    if (!IsDigits(ts)) return "common.ts is not a decimal number of seconds";
    // The expected value is the MD5 of the time, the salt and the token joined in that order
    // without separators. The client must send the same ts text it hashed; a leading zero more or
    // less changes the digest.
    if (!IsLowerHex(v, 32) || v != Md5(ts + secrets_.signatureSalt + token)) return "common.v does not match";
    const AppValue* masters = Member(*common, "update_masters");
    if (!masters || !masters->list()) return "common.update_masters is missing or not an array";
    for (const AppValue& m : *masters->list())
        if (!m.text()) return "common.update_masters holds a non-string";
    if (!IsInteger(Member(*common, "info_version"))) return "common.info_version is missing or not an integer";
    const AppValue* badge = Member(*common, "badge");
    if (!badge || !(badge->isNothing() || badge->map())) return "common.badge is missing or neither null nor an object";
    // Leaving "user_table" out is fine and means no tables are wanted. An empty array is refused,
    // so a client with nothing to ask for must omit the member.
    if (const AppValue* tables = Member(*common, "user_table")) {
        if (!tables->list() || tables->list()->empty()) return "common.user_table is present but not a non-empty array";
        for (const AppValue& t : *tables->list())
            if (!t.text()) return "common.user_table holds a non-string";
    }
    const AppValue* cmd = Member(*action, "cmd");
    if (!cmd || !cmd->text()) return "action.cmd is missing";
    if (*cmd->text() != command)
        return "action.cmd \"" + *cmd->text() + "\" does not match the path \"" + command + "\"";
    return "";
}

void StandinServer::HandleApi(const httplib::Request& req, httplib::Response& res, const std::string& command) {
    // Taken before the body is parsed, so a fault also meets requests that would be refused for
    // their content.
    std::optional<StandinFault> fault = faults_.Take(command);
    if (ApplyTransport(fault, res)) return;
    // Error answers go through here as well, so altering and dropping apply to them just as to
    // good ones.
    auto send = [&](const AppValue& body) { SendBody(res, AppJson::Serialize(body), kJson, fault); };

    AppValue body;
    try {
        body = AppJson::Parse(req.body);
    } catch (const JsonParseError& e) {
        send(ErrorEnvelope(400, std::string("malformed request body: ") + e.what(), ServerDateTime()));
        return;
    }
    if (std::string reason = CheckEnvelope(command, body); !reason.empty()) {
        send(ErrorEnvelope(400, reason, ServerDateTime()));
        return;
    }
    if (req.get_header_value("X-AppVersion").empty()) {
        send(ErrorEnvelope(400, "the X-AppVersion header is missing", ServerDateTime()));
        return;
    }
    StandinCommand cmd;
    cmd.command = command;
    cmd.common = *Member(body, "common");
    cmd.action = *Member(body, "action");
    cmd.world = world_.get();
    // Login is the one command that needs no key. For the others a missing key and an unknown one
    // get the same status 220, which is also what a player's older key gets after a new login.
    if (command != "auth/login") {
        cmd.authKey = req.get_header_value("X-AuthKey");
        // The documents to agree to are read before the first login.
        const bool beforeLogin = command == "util/policy/get" && cmd.authKey.empty();
        if (!beforeLogin && (cmd.authKey.empty() || !world_->IsAuthKey(cmd.authKey))) {
            send(ErrorEnvelope(220, "not logged in", ServerDateTime()));
            return;
        }
    }
    // A fault with a status other than 200 answers here, before the handler, so the command has no
    // effect on the player. Faults that set only other fields let it run and change the finished
    // envelope.
    if (fault && fault->status && *fault->status != 200) {
        AppValue answer = ErrorEnvelope(*fault->status, "", ServerDateTime());
        ApplyEnvelopeFault(*fault, *Member(answer, "common")->map());
        send(answer);
        return;
    }

    StandinAnswer answer;
    CommandHandler handler;
    PlayerClock playerClock;
    {
        // The handler is copied under the lock and called after it is released. A slow command
        // thus does not hold up others, and a handler may itself call SetCommandHandler without a
        // deadlock.
        std::lock_guard lock(handlersMutex_);
        auto it = handlers_.find(command);
        if (it != handlers_.end()) handler = it->second;
        playerClock = playerClock_;
    }
    try {
        if (handler) {
            // An installed handler goes before a canned answer of the same name; the canned ones
            // serve only commands without a handler.
            answer = handler(cmd);
        } else if (auto canned = world_->CannedAction(command)) {
            answer.action = *canned;
        } else {
            answer.status = 400;
            answer.message = "unknown command " + command;
        }
    } catch (const std::exception& e) {
        // An exception becomes an ordinary error envelope that names the cause, so the client
        // still gets JSON it can read. Changes the handler made to the player before throwing are
        // not undone.
        answer = StandinAnswer{};
        answer.status = 500;
        answer.message = std::string("stand-in command failed: ") + e.what();
    }
    if (answer.status != 200) {
        AppValue error = ErrorEnvelope(answer.status, answer.message, ServerDateTime());
        if (!answer.code.empty()) Member(error, "common")->map()->set("code", answer.code);
        if (fault) ApplyEnvelopeFault(*fault, *Member(error, "common")->map());
        send(error);
        return;
    }

    AppValue common = AppValue::NewMap();
    AppMap& c = *common.map();
    c.set("status", 200);
    // The versions are read after the handler has run, so an answer already shows what the command
    // itself may have raised.
    c.set("master_version", world_->masterVersion());
    c.set("resource_version", world_->resourceVersion());
    c.set("terms_version", world_->termsVersion());
    c.set("policy_version", world_->policyVersion());
    c.set("server_date_time", playerClock ? playerClock(cmd.authKey, ServerDateTime()) : ServerDateTime());
    const AppValue* wanted = Member(cmd.common, "user_table");
    // This also comes after the handler, so the data includes its changes. With no key, as for the
    // policy texts before login, the callback does not run and the answer has no user data.
    world_->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppValue userData = AppValue::NewMap();
        // The round trip through text builds a separate tree. The answer is sent after the world's
        // lock is released and must not share values that another request may be changing.
        userData.map()->set("user_param", AppJson::Parse(AppJson::Serialize(user.param)));
        c.set("user_data", userData);
        if (wanted && wanted->list()) {
            AppValue tables = AppValue::NewMap();
            const auto& known = SampleWorld::UserTableNames();
            for (const AppValue& name : *wanted->list()) {
                // Names outside the fixed list are skipped without an error, while a known table
                // that the player lacks is sent as an empty list.
                if (std::find(known.begin(), known.end(), *name.text()) == known.end()) continue;
                const AppValue* rows = user.tables.map()->find(*name.text());
                tables.map()->set(*name.text(), rows ? AppJson::Parse(AppJson::Serialize(*rows)) : AppValue::NewList());
            }
            c.set("user_table_data", tables);
        }
        // The rows of the tables the command changed, as the game server sends
        // them: merged into what the client holds already.
        if (!answer.updatedTables.empty()) {
            AppValue updates = AppValue::NewMap();
            for (const std::string& name : answer.updatedTables)
                if (const AppValue* rows = user.tables.map()->find(name))
                    updates.map()->set(name, AppJson::Parse(AppJson::Serialize(*rows)));
            c.set("user_table_data_update", updates);
        }
    });
    // Fields from the handler overwrite the standard ones, and a fault applied after them
    // overwrites both.
    if (const AppMap* extra = answer.common.map())
        for (const auto& [key, value] : *extra) c.set(key, value);
    if (fault) ApplyEnvelopeFault(*fault, c);
    AppValue out = AppValue::NewMap();
    out.map()->set("common", common);
    out.map()->set("action", answer.action);
    send(out);
}

void StandinServer::HandleMasterCommand(const httplib::Request& req, httplib::Response& res) {
    std::string table = req.get_param_value("table_name");
    // The same key is used for the download under /cdn/master, so one fault setting covers a table
    // on either route.
    std::optional<StandinFault> fault = faults_.Take("json/" + table + ".json");
    if (ApplyTransport(fault, res)) return;
    std::optional<std::string> file = table.empty() ? std::nullopt : world_->MasterFile(table);
    if (!file) {
        res.status = 404;
        res.set_content("no master table " + table, "text/plain");
        return;
    }
    SendBody(res, std::move(*file), world_->encrypted() ? kBinary : kJson, fault);
}

void StandinServer::HandleContent(const httplib::Request& req, httplib::Response& res) {
    std::string kind = req.matches[1];
    int64_t version = 0;
    try {
        version = std::stoll(std::string(req.matches[2]));
    } catch (const std::exception&) {
        // A version too large for 64 bits becomes -1, which the range check below turns into a 404
        // instead of an exception.
        version = -1;
    }
    std::string rest = req.matches[3];
    std::string key;
    std::optional<std::string> file;
    int32_t current = kind == "master" ? world_->masterVersion() : world_->resourceVersion();
    if (kind == "master") {
        // The production form "json/<table>.json" and the development form
        // "master/json/<table>.json" name the same file.
        std::string name = rest.rfind("master/", 0) == 0 ? rest.substr(7) : rest;
        // The prefix and the suffix take 5 characters each, so a size above 10 leaves at least one
        // for the name. "json/m_shop.json" has 16 characters, and the 6 from position 5 give
        // "m_shop".
        if (name.rfind("json/", 0) == 0 && name.size() > 10 && name.compare(name.size() - 5, 5, ".json") == 0) {
            key = name;
            std::string table = name.substr(5, name.size() - 10);
            if (table.find('/') == std::string::npos) file = world_->MasterFile(table);
        }
    } else {
        key = rest;
        file = world_->ResourceFile(rest);
    }
    // Looked up before the 404 check, so a fault can also be played for a file the world does not
    // have. A master path of the wrong form has no key and gets no fault.
    std::optional<StandinFault> fault = key.empty() ? std::nullopt : faults_.Take(key);
    if (ApplyTransport(fault, res)) return;
    // Every published version up to the current one is served with the
    // current content; unknown versions and files are absent.
    if (!file || version < 1 || version > current) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    SendBody(res, std::move(*file), kBinary, fault);
}

// Lets a test change the running server: faults, table revisions and published MD5 values. Success
// answers "ok", and a refusal gives its reason as plain text with status 400 or 404.
void StandinServer::HandleControl(const httplib::Request& req, httplib::Response& res) {
    std::string what = req.matches[1];
    auto fail = [&](int status, const std::string& reason) {
        res.status = status;
        res.set_content(reason, "text/plain");
    };
    try {
        if (what == "fault" && req.method == "DELETE") {
            // With a key only that key's faults are cleared; without one all of them are.
            if (req.has_param("key")) faults_.Clear(req.get_param_value("key"));
            else faults_.ClearAll();
            res.set_content("ok", "text/plain");
            return;
        }
        if (req.method != "POST") return fail(404, "unknown control " + what);
        AppValue body;
        try {
            body = AppJson::Parse(req.body);
        } catch (const JsonParseError& e) {
            return fail(400, std::string("malformed control body: ") + e.what());
        }
        if (what == "fault") {
            const AppValue* key = Member(body, "key");
            if (!key || !key->text() || key->text()->empty()) return fail(400, "a fault needs a \"key\"");
            faults_.Set(*key->text(), StandinFault::FromJson(body));
        } else if (what == "master/revision") {
            const AppValue* table = Member(body, "table");
            if (!table || !table->text()) return fail(400, "a revision change needs a \"table\"");
            std::optional<std::string> text;
            // The list is optional. When it is given, it is wrapped as {"list": ...}, the document
            // form BumpMasterRevision takes; without it, only the revision and the master version
            // go up.
            if (const AppValue* list = Member(body, "list")) {
                AppValue doc = AppValue::NewMap();
                doc.map()->set("list", *list);
                text = AppJson::Serialize(doc);
            }
            world_->BumpMasterRevision(*table->text(), text);
        } else if (what == "resource/md5") {
            const AppValue* name = Member(body, "file_name");
            if (!name || !name->text()) return fail(400, "an MD5 change needs a \"file_name\"");
            const AppValue* wrong = Member(body, "wrong");
            // Only an explicit false publishes the true MD5 again. A missing or non-boolean
            // "wrong" counts as true.
            world_->SetWrongMd5(*name->text(), !wrong || !wrong->boolean() || *wrong->boolean());
        } else {
            return fail(404, "unknown control " + what);
        }
        res.set_content("ok", "text/plain");
    } catch (const std::invalid_argument& e) {
        // Reports an std::invalid_argument thrown while a change is applied as a bad request, with
        // the exception's text as the reason.
        fail(400, e.what());
    }
}
