#pragma once
// Master rows that unlock something (a character, a story): the unlock
// message shown to the player comes from them.

#include <string>

class IMstUnlockInfo {
public:
    virtual ~IMstUnlockInfo() = default;
    // The row's own message; may be empty.
    virtual std::string releaseMessage() const = 0;
    virtual std::string description() const = 0;
};
