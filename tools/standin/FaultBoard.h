#pragma once
// The stand-in's fault switchboard: tests tell the server, per command path
// ("auth/login") or per content path ("image/card/x.png", "json/m_card.json"),
// how its next answers go wrong. Every switch is independent of the others.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "data/tree/AppValue.h"

struct StandinFault {
    // Envelope fields of a game-server answer. A status other than 200 turns
    // the answer into an error answer: the command does not run.
    std::optional<int32_t> status;
    std::optional<std::string> code;  // sent as text, as the server does
    std::optional<int32_t> isStay;    // "is_stay"
    std::optional<int32_t> retryFlg;  // "retry_flg"
    std::optional<std::string> message;
    std::optional<std::string> url;      // store link of a version answer
    std::optional<int32_t> applyingFlg;  // "applying_flg": master data being applied
    // Further members merged into the answer's "common" block (replacing
    // members of the same name): notices, badges, row changes of user tables.
    std::optional<AppValue> common;

    // Transport faults, for commands and files alike.
    std::optional<int> httpStatus;  // this HTTP status with an empty body
    int delayMs = 0;                // wait this long before answering
    bool drop = false;              // send the headers, then close without a body
    bool truncate = false;          // send only the first half of the body, as if complete
    bool corrupt = false;           // flip bits inside the body, keeping its length

    // How many answers it still applies to; -1 until it is cleared.
    int remaining = -1;

    // From a JSON object with the members "status", "code", "is_stay",
    // "retry_flg", "message", "url", "applying_flg", "common" (an object),
    // "http_status", "delay_ms", "drop", "truncate", "corrupt" and "times". Throws std::invalid_argument on an
    // unknown member or a member of the wrong type.
    static StandinFault FromJson(const AppValue& object);

    // Applies truncate and corrupt to a body.
    std::string Mangle(std::string body) const;
};

class FaultBoard {
public:
    // The key "*" stands for every command and path without a fault of its own.
    void Set(const std::string& key, StandinFault fault);
    void Clear(const std::string& key);
    void ClearAll();

    // The fault that applies to this answer, counted as used.
    std::optional<StandinFault> Take(const std::string& key);

private:
    std::mutex mutex_;
    std::map<std::string, StandinFault> faults_;
};
