#pragma once
// Whether a document is a battle log the replay can read: the four nodes, the
// commands "1" to total_command without a gap, each of a known type, action
// commands complete with their hits in the shape of their action type, and a
// result index that is 0 or names the "result" command. Used on logs read
// back from the break record before a battle is resumed from them.

#include <string>
#include <vector>

#include "data/tree/AppData.h"

struct BattleLogCheck {
    // What is wrong with the document, one line per fault (at most `limit`);
    // empty for a readable log.
    static std::vector<std::string> Problems(const AppDataPtr& document, size_t limit = 16);
    static bool IsReadable(const AppDataPtr& document) { return Problems(document, 1).empty(); }
};
