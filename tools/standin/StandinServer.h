#pragma once
// A loopback HTTP server that stands in for the game server and the content
// server, for integration tests and scripts/run. It is test infrastructure,
// not part of the client.
//
// Addresses (origin = "http://127.0.0.1:<port>"):
//   game server API     POST origin + "/api/<command>?t=...&format=json"
//                       (apiBase(); the body is the JSON envelope whatever
//                       the content type says)
//   master command      GET or POST origin + "/api/util/master/get?...&table_name=<table>"
//   content server      GET origin + "/cdn/master/<version>/json/<table>.json"
//                       GET origin + "/cdn/master/<version>/master/json/<table>.json"
//                       GET origin + "/cdn/resources/<version>/<file name>"
//                       (resourceBaseFormat() gives origin + "/cdn/{0}/{1}/")
//   control (tests in another process)
//                       POST   /_standin/fault         {"key": ..., fault members}
//                       DELETE /_standin/fault?key=... (no key: every fault)
//                       POST   /_standin/master/revision {"table": ..., "list": [...]?}
//                       POST   /_standin/resource/md5  {"file_name": ..., "wrong": true}
//
// Every answer of a game-server command is the response envelope:
//   {"common": {"status", "retry_flg", "message", "code", "master_version",
//               "resource_version", "terms_version", "policy_version",
//               "server_date_time", "user_data", "user_table_data"},
//    "action": {the command's result}}

#include "BuildPaths.h"
#include <atomic>
#include <vector>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/AppSecrets.h"
#include "data/tree/AppValue.h"
#include "tools/standin/FaultBoard.h"
#include "tools/standin/SampleWorld.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// What a command handler sees of one request.
struct StandinCommand {
    std::string command;  // "present/list"
    AppValue common;      // the request's "common" block
    AppValue action;      // the request's "action" block
    std::string authKey;  // empty for the login
    SampleWorld* world = nullptr;
};

// The result of a command: the "action" block of the answer, or an error
// status with its message (the command then changes nothing).
struct StandinAnswer {
    AppValue action = AppValue::NewMap();
    // Members added to the answer's "common" block ("notice", "badge").
    AppValue common = AppValue::NewMap();
    int32_t status = 200;
    std::string message;
    std::string code;
    // User tables the command changed; their rows travel in
    // "user_table_data_update" whether or not the request asked for them.
    std::vector<std::string> updatedTables;
};

class StandinServer {
public:
    struct Options {
        std::string fixturesDir = APP_SOURCE_DIR "/fixtures";
        // The settings file with the file key and the signature salt; empty
        // for AppSecrets::DefaultPath(). Ignored when secrets is given.
        std::string securityFile;
        std::optional<AppSecrets> secrets;
        bool encrypted = true;  // production setting; false plays a development server
        int port = 0;           // 0: any free port
        // The server's clock as "yyyy-MM-dd HH:mm:ss"; none: the real time (UTC).
        std::optional<std::string> fixedTime;
        // New players start at this tutorial step (none: past the tutorial).
        std::optional<int32_t> newPlayerTutorialStep;
    };
    using CommandHandler = std::function<StandinAnswer(StandinCommand&)>;

    explicit StandinServer(Options options);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; returns the port.
    // Throws std::runtime_error when the port cannot be bound.
    int Start();
    // Stops serving; pending delays end at once. Safe to call twice.
    void Stop();

    int port() const { return port_; }
    std::string origin() const;
    std::string apiBase() const;             // origin + "/api"
    std::string resourceBaseFormat() const;  // origin + "/cdn/{0}/{1}/"

    FaultBoard& faults() { return faults_; }
    const Options& options() const { return options_; }
    SampleWorld& world() { return *world_; }

    // Adds or replaces the handler of a command. The built-in commands are
    // "auth/login" and "util/user"; commands without a handler answer the
    // canned action of fixtures/api/<command>.json, else status 400.
    void SetCommandHandler(const std::string& command, CommandHandler handler);
    // The server time a player's answers carry, from the server's own
    // ("yyyy-MM-dd HH:mm:ss"); without one every player has the server's.
    using PlayerClock = std::function<std::string(const std::string& authKey, const std::string& serverTime)>;
    void SetPlayerClock(PlayerClock clock);

    // The envelope check, exposed for tests: empty when the body is a
    // well-formed, correctly signed request for the command, else the reason.
    std::string CheckEnvelope(const std::string& command, const AppValue& body) const;

    std::string ServerDateTime() const;

private:
    void InstallStartupCommands();
    void Routes();
    void HandleApi(const httplib::Request& req, httplib::Response& res, const std::string& command);
    void HandleMasterCommand(const httplib::Request& req, httplib::Response& res);
    void HandleContent(const httplib::Request& req, httplib::Response& res);
    void HandleControl(const httplib::Request& req, httplib::Response& res);
    // Applies a fault's transport part; true when the answer is already set.
    bool ApplyTransport(const std::optional<StandinFault>& fault, httplib::Response& res);
    void SendBody(httplib::Response& res, std::string body, const char* contentType,
                  const std::optional<StandinFault>& fault);
    void Wait(int ms);

    Options options_;
    AppSecrets secrets_;
    std::unique_ptr<SampleWorld> world_;
    FaultBoard faults_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;

    std::mutex handlersMutex_;
    std::map<std::string, CommandHandler> handlers_;
    PlayerClock playerClock_;

    std::mutex waitMutex_;
    std::condition_variable waitCv_;
    std::atomic<bool> stopping_{false};
};
