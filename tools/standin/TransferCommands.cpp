#include "tools/standin/TransferCommands.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>

#include "data/security/UtilSecurity.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinTransferCommands {

namespace {

constexpr int kIterations = 10000;

struct Account {
    std::string salt;
    std::string digest;
    int32_t passwordCount = 0;
    std::string ownerUserId;
    // The owner's latest session, through which a connect copies its data.
    std::string ownerAuthKey;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Account> byId;          // transfer id -> account
    std::map<std::string, std::string> idOfUser;  // user id -> transfer id
};

std::string Digest(const std::string& password, const std::string& salt) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kIterations, EVP_sha256(), sizeof out, out) != 1)
        return {};
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned char c : out) text += {hex[c >> 4], hex[c & 15]};
    return text;
}

bool Matches(const Account& a, const std::string& password) {
    const std::string d = Digest(password, a.salt);
    return !d.empty() && d.size() == a.digest.size() && CRYPTO_memcmp(d.data(), a.digest.data(), d.size()) == 0;
}

// The client's own rule: a lower-case and an upper-case letter, a digit,
// 8 to 12 characters.
bool Valid(const std::string& text) {
    static const std::regex lower("[a-z]"), upper("[A-Z]"), digit("[0-9]");
    return text.size() >= 8 && text.size() <= 12 && std::regex_search(text, lower) && std::regex_search(text, upper) &&
           std::regex_search(text, digit);
}

// Every take-over command names the calling device; a body naming another
// device is refused.
bool FromDevice(const StandinCommand& cmd, const StandinUser& user) {
    return StandinRows::TextOf(cmd.action, "uuid") == user.uuid;
}

std::string UserIdOf(const StandinUser& user) { return StandinRows::TextOf(user.param, "user_id"); }

AppValue Result(std::initializer_list<std::pair<const char*, AppValue>> pairs) {
    AppValue r = AppValue::NewMap();
    for (const auto& [k, v] : pairs) r.map()->set(k, v);
    return r;
}

StandinAnswer WithResult(AppValue result) {
    StandinAnswer a;
    a.action.map()->set("result", std::move(result));
    return a;
}

// Runs fn on the calling player with the registry held, once the body names
// the calling device; the refusals otherwise.
StandinAnswer OnCaller(StandinCommand& cmd, Registry& registry,
                       const std::function<StandinAnswer(StandinUser&, Registry&)>& fn) {
    std::optional<StandinAnswer> answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        if (!FromDevice(cmd, user)) {
            answer = StandinRows::Refuse("the uuid is not the caller's device");
            return;
        }
        std::lock_guard lock(registry.mutex);
        answer = fn(user, registry);
    });
    return known && answer ? *answer : StandinRows::Refuse("unknown auth key");
}

}  // namespace

void Install(StandinServer& server) {
    auto registry = std::make_shared<Registry>();

    server.SetCommandHandler("portal/manage/top", [registry](StandinCommand& cmd) {
        return OnCaller(cmd, *registry, [&cmd](StandinUser& user, Registry& r) {
            auto id = r.idOfUser.find(UserIdOf(user));
            if (id == r.idOfUser.end()) return WithResult(Result({{"status", AppValue(-1)}}));
            Account& account = r.byId[id->second];
            account.ownerAuthKey = cmd.authKey;
            return WithResult(Result({{"status", AppValue(1)},
                                      {"portal_id", AppValue(id->second)},
                                      {"password_count", AppValue(account.passwordCount)}}));
        });
    });

    server.SetCommandHandler("portal/manage/create", [registry](StandinCommand& cmd) {
        const std::string id = StandinRows::TextOf(cmd.action, "id");
        const std::string password = StandinRows::TextOf(cmd.action, "password");
        if (!Valid(id) || !Valid(password)) return StandinRows::Refuse("the id or the password breaks the input rules");
        return OnCaller(cmd, *registry, [&](StandinUser& user, Registry& r) {
            if (r.byId.count(id)) return StandinRows::Refuse("この引き継ぎIDは使用されています。");
            const std::string userId = UserIdOf(user);
            if (auto old = r.idOfUser.find(userId); old != r.idOfUser.end()) r.byId.erase(old->second);
            Account a;
            a.salt = UtilSecurity::CreateToken(16);
            a.digest = Digest(password, a.salt);
            a.passwordCount = static_cast<int32_t>(password.size());
            a.ownerUserId = userId;
            a.ownerAuthKey = cmd.authKey;
            r.byId[id] = std::move(a);
            r.idOfUser[userId] = id;
            return StandinAnswer{};
        });
    });

    server.SetCommandHandler("portal/manage/change_password", [registry](StandinCommand& cmd) {
        const std::string password = StandinRows::TextOf(cmd.action, "password");
        if (!Valid(password) || password != StandinRows::TextOf(cmd.action, "re_password"))
            return StandinRows::Refuse("the password breaks the input rules or differs from its confirmation");
        return OnCaller(cmd, *registry, [&](StandinUser& user, Registry& r) {
            // Only the caller's own transfer id, whatever the request names.
            auto id = r.idOfUser.find(UserIdOf(user));
            if (id == r.idOfUser.end()) return StandinRows::Refuse("引き継ぎIDが発行されていません。");
            Account& a = r.byId[id->second];
            a.salt = UtilSecurity::CreateToken(16);
            a.digest = Digest(password, a.salt);
            a.passwordCount = static_cast<int32_t>(password.size());
            a.ownerAuthKey = cmd.authKey;
            return StandinAnswer{};
        });
    });

    server.SetCommandHandler("portal/manage/connect", [registry](StandinCommand& cmd) {
        const std::string id = StandinRows::TextOf(cmd.action, "id");
        const std::string password = StandinRows::TextOf(cmd.action, "password");
        const auto refused = [] {
            return WithResult(Result({{"status", AppValue(-2)},
                                      {"message", AppValue(std::string("引き継ぎIDまたはパスワードが違います。"))}}));
        };
        std::string ownerKey;
        {
            std::lock_guard lock(registry->mutex);
            auto found = registry->byId.find(id);
            if (found == registry->byId.end() || !Matches(found->second, password)) return refused();
            ownerKey = found->second.ownerAuthKey;
        }
        // Copy the account out, then onto the caller (one world lock at a time).
        AppValue param, tables;
        if (!cmd.world->WithUser(ownerKey, [&](StandinUser& owner) {
                param = owner.param;
                tables = owner.tables;
            }))
            return WithResult(Result({{"status", AppValue(-2)},
                                      {"message", AppValue(std::string("引き継ぎ元のデータが見つかりません。"))}}));
        const std::string gameId = StandinRows::TextOf(param, "my_game_id");
        bool sameDevice = false;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            sameDevice = FromDevice(cmd, user);
            if (!sameDevice) return;
            user.param = param;
            user.tables = tables;
        });
        if (!known) return StandinRows::Refuse("unknown auth key");
        if (!sameDevice) return StandinRows::Refuse("the uuid is not the caller's device");
        return WithResult(Result({{"status", AppValue(1)}, {"my_game_id", AppValue(gameId)}}));
    });
}

}  // namespace StandinTransferCommands
