/*
 * Reads a test's JSON description into a fault, keeps faults by key and hands one out for each
 * answer that asks. FromJson rejects a bad description as a whole, so a caller never gets a
 * half-filled fault to pass to Set. Take picks the fault for a key and counts it down, and Mangle
 * then spoils the body of that answer. Set, Clear, ClearAll and Take share one map under one
 * mutex, so they may be called from several threads.
 */
#include "tools/standin/FaultBoard.h"

#include <set>
#include <stdexcept>

namespace {

int64_t IntMember(const std::string& name, const AppValue& v) {
    if (auto p = v.int64()) return *p;
    if (auto p = v.int32()) return *p;
    throw std::invalid_argument("fault member \"" + name + "\" must be an integer");
}

// An integer also counts, with 0 as false and anything else as true, so "drop": 1 works like
// "drop": true.
bool BoolMember(const std::string& name, const AppValue& v) {
    if (auto p = v.boolean()) return *p;
    if (auto p = v.int64()) return *p != 0;
    if (auto p = v.int32()) return *p != 0;
    throw std::invalid_argument("fault member \"" + name + "\" must be a boolean");
}

std::string TextMember(const std::string& name, const AppValue& v) {
    if (auto p = v.text()) return *p;
    // A code written as a number is still a code.
    if (v.int64() || v.int32()) return std::to_string(IntMember(name, v));
    throw std::invalid_argument("fault member \"" + name + "\" must be a string");
}

}  // namespace

StandinFault StandinFault::FromJson(const AppValue& object) {
    const AppMap* m = object.map();
    if (!m) throw std::invalid_argument("a fault must be a JSON object");
    StandinFault f;
    for (const auto& [name, v] : *m) {
        if (name == "key") continue;  // the control request names its key beside the fault
        if (name == "status") f.status = static_cast<int32_t>(IntMember(name, v));
        else if (name == "code") f.code = TextMember(name, v);
        else if (name == "is_stay") f.isStay = static_cast<int32_t>(IntMember(name, v));
        else if (name == "retry_flg") f.retryFlg = static_cast<int32_t>(IntMember(name, v));
        else if (name == "message") f.message = TextMember(name, v);
        else if (name == "url") f.url = TextMember(name, v);
        else if (name == "applying_flg") f.applyingFlg = static_cast<int32_t>(IntMember(name, v));
        else if (name == "common") {
            if (!v.map()) throw std::invalid_argument("fault member \"common\" must be an object");
            f.common = v;
        } else if (name == "http_status") f.httpStatus = static_cast<int>(IntMember(name, v));
        else if (name == "delay_ms") f.delayMs = static_cast<int>(IntMember(name, v));
        else if (name == "drop") f.drop = BoolMember(name, v);
        else if (name == "truncate") f.truncate = BoolMember(name, v);
        else if (name == "corrupt") f.corrupt = BoolMember(name, v);
        else if (name == "times") f.remaining = static_cast<int>(IntMember(name, v));
        else throw std::invalid_argument("unknown fault member \"" + name + "\"");
    }
    if (f.delayMs < 0) throw std::invalid_argument("fault member \"delay_ms\" must not be negative");
    // Without "times" the default -1 stays and passes here. 0 must not get through: Take counts
    // down only from positive numbers, so such a fault would never run out.
    if (f.remaining == 0 || f.remaining < -1) throw std::invalid_argument("fault member \"times\" must be positive");
    if (f.httpStatus && (*f.httpStatus < 100 || *f.httpStatus > 599))
        throw std::invalid_argument("fault member \"http_status\" must be an HTTP status");
    return f;
}

std::string StandinFault::Mangle(std::string body) const {
    // Halving comes first, so with both switches on the flipped bytes lie in the half that is
    // sent: 10 bytes become 5, flipped at 0, 1, 2 and 4.
    if (truncate) body.resize(body.size() / 2);
    if (corrupt && !body.empty()) {
        // Flip bits at a few spread positions so that any digest changes and
        // JSON stops parsing, while the length stays the same.
        std::set<size_t> positions{0, body.size() / 3, body.size() / 2, body.size() - 1};
        // The set drops equal positions, which matters for short bodies: one byte yields position
        // 0 four times, and flipping it an even number of times would restore it.
        for (size_t pos : positions) body[pos] = static_cast<char>(body[pos] ^ 0x5A);
    }
    return body;
}

void FaultBoard::Set(const std::string& key, StandinFault fault) {
    std::lock_guard lock(mutex_);
    faults_[key] = std::move(fault);
}

void FaultBoard::Clear(const std::string& key) {
    std::lock_guard lock(mutex_);
    faults_.erase(key);
}

void FaultBoard::ClearAll() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<StandinFault> FaultBoard::Take(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = faults_.find(key);
    if (it == faults_.end()) it = faults_.find("*");
    if (it == faults_.end()) return std::nullopt;
    // Copied before the countdown, since erase destroys the entry. With "times" 2 the first call
    // leaves 1, the second erases the fault, and the third falls back to "*" or finds nothing.
    StandinFault f = it->second;
    if (it->second.remaining > 0 && --it->second.remaining == 0) faults_.erase(it);
    return f;
}
