/*
 * Wraps a command and its callbacks in an access object and hands that to the current request
 * queue.
 */
#include "events/EventsApi.h"

#include <memory>

#include "base/AppDebug.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"

namespace EventsApi {

void Send(const std::string& command, AppValue params, OnSuccess onSuccess, std::function<void()> onGiveUp,
          std::vector<std::string> userTables) {
    auto success = [onSuccess](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
        // The callback still runs when the reply has no "action" block, and then receives null.
        if (onSuccess) onSuccess(Member(answer, "action"));
    };
    std::shared_ptr<ApiAccess> access =
        onGiveUp ? ApiAccess::Create(command, std::move(params), success,
                                     [onGiveUp](const std::shared_ptr<Access>&) { onGiveUp(); })
                 : ApiAccess::Create(command, std::move(params), success);
    // The table list exists only on ServerAccess, and has to be set before the access is queued.
    if (auto* server = dynamic_cast<ServerAccess*>(access.get())) server->userTableList = std::move(userTables);
    AccessMonoManager* queue = AccessMonoManager::Current();
    // Without a queue the command is dropped after logging, and neither callback runs.
    if (queue == nullptr) {
        AppDebug::LogError("no request queue for \"" + command + "\"", AppDebug::LogType::Develop);
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

AppDataPtr Member(const AppDataPtr& map, const char* key) {
    return map && map->isMap() && map->ContainsKey(key) ? map->Item(key) : nullptr;
}

}  // namespace EventsApi
