#pragma once
// Helpers for tests that talk to the stand-in server over its socket: a
// signed request body the way the client writes it, and bounded HTTP calls.

#include "BuildPaths.h"
#include <httplib.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/AppSecrets.h"
#include "data/security/UtilSecurity.h"
#include "data/tree/AppJson.h"
#include "data/tree/AppValue.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace standin_test {

// What a test's command handler records: written on the server's threads,
// read and cleared on the test's, so every use takes the lock.
class CallLog {
public:
    void push_back(std::string call) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.clear();
    }
    std::vector<std::string> all() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    size_t size() const { return all().size(); }
    bool empty() const { return size() == 0; }
    std::string operator[](size_t i) const { return all().at(i); }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

inline AppSecrets DevSecrets() { return AppSecrets::LoadFile(AppSecrets::DefaultPath()); }

inline std::string Fixtures() { return APP_SOURCE_DIR "/fixtures"; }

inline AppValue Obj(std::initializer_list<std::pair<const char*, AppValue>> members) {
    AppValue v = AppValue::NewMap();
    for (const auto& [k, m] : members) v.map()->set(k, m);
    return v;
}

inline AppValue Strings(const std::vector<std::string>& items) {
    AppValue v = AppValue::NewList();
    for (const auto& s : items) v.list()->push_back(AppValue(s));
    return v;
}

// The request envelope: "common" with a signature over ts, salt and token,
// "action" with the parameters and "cmd".
struct Envelope {
    std::string command;
    AppValue params = AppValue::NewMap();
    std::string token = std::string(64, 'a');
    std::string ts = "1798243200";
    std::string salt;
    std::vector<std::string> userTables;

    AppValue Body() const {
        AppValue common = Obj({{"token", token},
                               {"device_kbn", "android"},
                               {"device_os", "Linux"},
                               {"device_name", "stand-in test"},
                               {"device_model", "x86_64"},
                               {"app_version", "1.0.0"},
                               {"update_masters", AppValue::NewList()},
                               {"info_version", -1},
                               {"badge", AppValue()},
                               {"ts", ts},
                               {"v", UtilSecurity::GetMD5Value(ts + salt + token).value_or("")}});
        if (!userTables.empty()) common.map()->set("user_table", Strings(userTables));
        // No parameters is an empty object; any other kind is a fault of the
        // test, said at once rather than read through a null map.
        if (!params.isNothing() && !params.isMap())
            throw std::invalid_argument("envelope of " + command + ": params must be an object");
        AppValue action = AppValue::NewMap();
        if (params.isMap())
            for (const auto& [k, v] : *params.map()) action.map()->set(k, v);
        action.map()->set("cmd", command);
        return Obj({{"common", common}, {"action", action}});
    }
};

class Http {
public:
    explicit Http(int port) : cli_("127.0.0.1", port) {
        cli_.set_connection_timeout(2, 0);
        cli_.set_read_timeout(5, 0);
        cli_.set_write_timeout(5, 0);
    }
    httplib::Client& client() { return cli_; }

    // POSTs the body to the command the way the client does: JSON text with
    // an empty form's content type and the version and key headers.
    httplib::Result Post(const std::string& command, const std::string& body, const std::string& authKey = "") {
        httplib::Headers h{{"X-AppVersion", "1.0.0"}};
        if (!authKey.empty()) h.emplace("X-AuthKey", authKey);
        return cli_.Post(("/api/" + command + "?t=639000000000.5&format=json").c_str(), h, body,
                         "application/x-www-form-urlencoded");
    }
    httplib::Result Call(const Envelope& e, const std::string& authKey = "") {
        return Post(e.command, AppJson::Serialize(e.Body()), authKey);
    }
    httplib::Result Get(const std::string& path) { return cli_.Get(path.c_str()); }

private:
    httplib::Client cli_;
};

inline const AppValue* At(const AppValue& v, const char* key) { return StandinRows::Member(v, key); }
inline AppValue* At(AppValue& v, const char* key) { return StandinRows::Member(v, key); }

inline int64_t IntAt(const AppValue& v, const char* key) {
    const AppValue* p = At(v, key);
    if (!p) return -999;
    if (p->int64()) return *p->int64();
    if (p->int32()) return *p->int32();
    return -998;
}

inline std::string TextAt(const AppValue& v, const char* key) {
    const AppValue* p = At(v, key);
    return p && p->text() ? *p->text() : std::string("<none>");
}

inline std::string Md5Of(const std::string& bytes) {
    return UtilSecurity::GetMD5Value(std::string_view(bytes)).value_or("");
}

inline std::string DecryptWithKey(const std::string& cipher, const std::string& key) {
    RijndaelSettings s = UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, 128, key, "");
    Bytes out = UtilSecurity::DecryptionBytes(Bytes(cipher.begin(), cipher.end()), s);
    return std::string(out.begin(), out.end());
}

}  // namespace standin_test
