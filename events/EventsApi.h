#pragma once
// How the events and rewards screens talk to the server: one command on the
// scene's request queue with loader type Normal, not forced, its success
// given the reply's "action" block; errors are the request layer's.

#include <functional>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "data/tree/AppValue.h"

namespace EventsApi {

using OnSuccess = std::function<void(const AppDataPtr& action)>;
// A give-up runs onGiveUp when given (else the request layer's default).
// `userTables` are the player's tables the command needs: the queue first
// fetches those the client does not hold yet.
void Send(const std::string& command, AppValue params, OnSuccess onSuccess, std::function<void()> onGiveUp = nullptr,
          std::vector<std::string> userTables = {});
// The value under a key of a reply's map; null when absent or not a map.
AppDataPtr Member(const AppDataPtr& map, const char* key);

}  // namespace EventsApi
