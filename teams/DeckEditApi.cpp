/*
 * Builds the team editor's server requests and queues them. Each command fills a parameter map,
 * wraps it with its callbacks in an ApiAccess and passes it to Queue, which returns the request or
 * null. Nothing is kept here between calls.
 */
#include "teams/DeckEditApi.h"

#include "base/AppDebug.h"
#include "frame/core/ITutorial.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"

namespace DeckEditApi {

namespace {

// Without a current queue the request is dropped after the log line and its callbacks never run,
// so callers must check for null rather than wait for an answer.
std::shared_ptr<ApiAccess> Queue(std::shared_ptr<ApiAccess> access) {
    AccessMonoManager* queue = AccessMonoManager::Current();
    if (queue == nullptr) {
        AppDebug::LogError("[DeckEditApi] no request queue; the team command was not sent", "Develop");
        return nullptr;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    return access;
}

}  // namespace

// Null entries and unedited teams are left out: of three teams with only the second edited, one
// entry remains. With no edits the list is empty, and Save still sends it.
AppValue EditedDecks(const std::vector<std::shared_ptr<DeckEditInfo>>& edits) {
    AppValue list = AppValue::NewList();
    for (const auto& edit : edits)
        if (edit && edit->isEdit()) list.list()->push_back(edit->GetEditDeckData());
    return list;
}

std::shared_ptr<ApiAccess> Save(const std::vector<std::shared_ptr<DeckEditInfo>>& edits, ServerCallback onSuccess) {
    AppValue params = AppValue::NewMap();
    params.map()->set("deck", EditedDecks(edits));
    // Read once, so the command and the tables asked for below always match.
    const bool tutorial = ITutorialState::IsTutorialRunning();
    auto access = ApiAccess::Create(tutorial ? DEFINE_APP::API::TUTORIAL : DEFINE_APP::API::DECK_EDIT,
                                    std::move(params), std::move(onSuccess));
    access->SetUserTableData(tutorial ? "user_deck" : "user_deck,user_param_leader");
    return Queue(std::move(access));
}

// Unlike Save and Rename, this names no user tables on the request.
std::shared_ptr<ApiAccess> Reset(int32_t deckNo, ServerCallback onSuccess, PanelErrors errors) {
    AppValue params = AppValue::NewMap();
    params.map()->set("deck_no", AppValue(deckNo));
    return Queue(ApiAccess::Create(DEFINE_APP::API::DECK_RESET, std::move(params), std::move(onSuccess),
                                   std::move(errors.giveup), std::move(errors.statusError)));
}

std::shared_ptr<ApiAccess> Rename(int32_t deckNo, const std::string& name, ServerCallback onSuccess,
                                  PanelErrors errors) {
    AppValue params = AppValue::NewMap();
    params.map()->set("deck_no", AppValue(deckNo));
    params.map()->set("name", AppValue(name));
    auto access = ApiAccess::Create(DEFINE_APP::API::DECK_NAME_EDIT, std::move(params), std::move(onSuccess),
                                    std::move(errors.giveup), std::move(errors.statusError));
    access->SetUserTableData("user_deck");
    return Queue(std::move(access));
}

// Takes the chara's id, not a slot number, so the caller has to resolve the slot first.
std::shared_ptr<ApiAccess> LendChara(int32_t deckNo, int32_t charaId, ServerCallback onSuccess, PanelErrors errors) {
    AppValue params = AppValue::NewMap();
    params.map()->set("deck_no", AppValue(deckNo));
    params.map()->set("chara_id", AppValue(charaId));
    return Queue(ApiAccess::Create(DEFINE_APP::API::DECK_LENDING_SELECT, std::move(params), std::move(onSuccess),
                                   std::move(errors.giveup), std::move(errors.statusError)));
}

}  // namespace DeckEditApi
