/*
 * Runs the tutorial as a script read from a master table. Rows are grouped by action id;
 * NextCommand picks the row at the current position, prepares the overlay, runs the row's handler
 * and steps on, while answers and finished stories come back through callbacks that call
 * NextCommand, TryNextPage or TutorialEnd. The position is currentActionId_ with index_, and
 * currentCommand_ is the row that ran last. Which action and step apply is read from the user
 * data, so the position follows the player's progress. The remaining methods lift controls for the
 * overlay and keep the tutorial's choices in the preferences until the end deletes them.
 */
#include "story/tutorial/TutorialManager.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

#include "base/AppDebug.h"
#include "data/tree/AppJson.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppPreferences.h"
#include "engine/ui/Controls.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PanelController.h"
#include "frame/options/StoryOptions.h"
#include "model/master/front/FrontMasterTables.h"
#include "model/master/story/MstStoryData.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "net/access/DefineAppApi.h"

namespace {

using Row = MstFrontTutorialActionData;
using RowPtr = std::shared_ptr<const Row>;

// Accepts a text only if the whole of it is a number that fits. "12" gives 12 and "-3" gives -3,
// while "12a", " 12", "+12", an empty text and a value beyond 32 bits give nothing.
std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Command paths an "api" row may send: the client's own requests, never a
// path taken from the table as it stands.
bool IsKnownApiPath(const std::string& path) {
    namespace A = DEFINE_APP::API;
    // Built once, at the first call. A request that a table row should be able to send has to be
    // listed here, or RequestApi logs the row and drops it.
    static const std::set<std::string, std::less<>> known = {A::API_INDEX,
                                                             A::HOME,
                                                             A::MASTER,
                                                             A::RESUME,
                                                             A::USER,
                                                             A::POLICY_GET_MESSAGE,
                                                             A::POLICY_REGISTER,
                                                             A::AUTH_LOGIN,
                                                             A::INFO_LIST,
                                                             A::BADGE_REMOVE,
                                                             A::TUTORIAL,
                                                             A::TUTORIAL_GACHA_LIST,
                                                             A::TUTORIAL_QUEST_SUPPORTER,
                                                             A::TUTORIAL_QUEST_START,
                                                             A::TUTORIAL_QUEST_BATTLE,
                                                             A::DECK_EDIT,
                                                             A::DECK_NAME_EDIT,
                                                             A::DECK_LENDING_SELECT,
                                                             A::DECK_RESET,
                                                             A::CARD_ENHANCE,
                                                             A::CARD_ILLUST_CHANGE,
                                                             A::CARD_EVOLVE,
                                                             A::CARD_OVERLIMIT,
                                                             A::CHARA_CHANGE_COSTUME,
                                                             A::CHARA_GIFT,
                                                             A::GROWBOARD_LIST,
                                                             A::GROWBOARD_RELEASE_PANEL,
                                                             A::GROWBOARD_RELEASE_SHEET,
                                                             A::GACHA_LIST,
                                                             A::GACHA_LIST_DETAIL,
                                                             A::GACHA_EXEC,
                                                             A::PROFILE_CHANGE,
                                                             A::PROFILE_BIRTHDAY,
                                                             A::PROFILE_IMG_CHANGE,
                                                             A::PROFILE_FAVORITE,
                                                             A::PROFILE_ILLUST_TYPE,
                                                             A::GET_OTHER_PROFILE,
                                                             A::QUEST_START,
                                                             A::QUEST_MAP,
                                                             A::QUEST_RESULT,
                                                             A::QUEST_SUPPORTER,
                                                             A::QUEST_CONTINUE,
                                                             A::QUEST_CHECK,
                                                             A::QUEST_LIST,
                                                             A::QUEST_BATTLE,
                                                             A::QUEST_SKIP,
                                                             A::QUEST_RETIRE,
                                                             A::FRIEND_TOP,
                                                             A::FRIEND_LIST,
                                                             A::FRIEND_APPLY_LIST,
                                                             A::FRIEND_APPROVE_LIST,
                                                             A::FRIEND_SEARCH_LIST,
                                                             A::FRIEND_REQUEST_SEND,
                                                             A::FRIEND_APPROVE,
                                                             A::FRIEND_REJECT,
                                                             A::FRIEND_DETAIL,
                                                             A::FRIEND_DELETE,
                                                             A::FRIEND_CANCEL,
                                                             A::FRIEND_SEARCH,
                                                             A::STAMINA_RECOVER_BY_CRYSTAL,
                                                             A::STAMINA_RECOVER_BY_ITEM,
                                                             A::PRESENT_LIST,
                                                             A::PRESENT_RECEIVE,
                                                             A::PRESENT_RECEIVE_LOG,
                                                             A::TRANSFER_TOP,
                                                             A::TRANSFER_CREATE,
                                                             A::TRANSFER_CONNECT,
                                                             A::TRANSFER_CHANGE_PASSWORD,
                                                             A::SHOP_BIRTHDAY_UPDATE,
                                                             A::SHOP_TRANSACTION_LIST,
                                                             A::SHOP_TRANSACTION_CHECK,
                                                             A::SHOP_TRANSACTION_FINISH,
                                                             A::EXCHANGE_LIST,
                                                             A::EXCHANGE_EXEC,
                                                             A::LOGIN_BONUS_CHECK,
                                                             A::MISSION_LIST,
                                                             A::MISSION_RECEIVE,
                                                             A::MISSION_RECEIVE_ALL,
                                                             A::STORY_MAIN_START,
                                                             A::STORY_CHARA_START,
                                                             A::STORY_EVENT_START,
                                                             A::STORY_CROSS_START,
                                                             A::STORY_EXTRA_START,
                                                             A::ROOM_STATUS,
                                                             A::UPDATE_ROOM,
                                                             A::ROOM_STATUS_CHANGE_CHARA,
                                                             A::ROOM_CHANGE_CHARA_COSTUME,
                                                             A::ROOM_SHOP_BUY,
                                                             A::ROOM_SHOP_SELL,
                                                             A::ROOM_EXTEND_CAPACITY,
                                                             A::EVENT_RANKING};
    return known.count(path) > 0;
}

}  // namespace

// Gives nothing when the row has no parameters or lacks the key, so callers can tell a missing key
// from an empty value.
std::optional<std::string> TutorialParam(const MstFrontTutorialActionData& row, const std::string& key) {
    const AppDataPtr& map = row.parameterData();
    if (!map || !map->ContainsKey(key)) return std::nullopt;
    return map->GetString(key);
}

TutorialManager::TutorialManager(ITutorialWorld& world) : world_(world) {}

int32_t TutorialManager::playerStep() const { return UserDataPack::instance().param().tutorialStep(); }

bool TutorialManager::isTutorial() {
    UserDataPack& user = UserDataPack::instance();
    // Login is checked first, so the tutorial state is not consulted for a player who is not
    // logged in.
    return user.isLogined() && user.param().isTutorial();
}

// ---- command table ----

TutorialCommand::Handler TutorialManager::GetCommandAction(const std::string& word) {
    // The handlers capture the manager itself. They are stored in its own commands_, so they must
    // not be copied to a place that outlives it.
    if (word == "mask")
        return [this](const RowPtr& row) {
            if (ITutorialOverlay* o = world_.Overlay()) o->Mask(*row);
        };
    if (word == "modal")
        return [this](const RowPtr& row) {
            if (ITutorialOverlay* o = world_.Overlay()) o->ShowModal(*row);
        };
    if (word == "adv") return [this](const RowPtr& row) { PlayAdv(*row); };
    // The handler only queues the request and returns; what follows is decided in SuccessApi when
    // the answer arrives.
    if (word == "api") return [this](const RowPtr& row) { RequestApi(*row); };
    if (word == "page_transition_next_step") return [this](const RowPtr&) { TryNextPage(); };
    if (word == "end") return [this](const RowPtr&) { TutorialEnd(); };
    if (word == "none")
        // Moves on at once. The position then ends two rows further on (this
        // handler's step and the outer call's); the action tables are written
        // against that.
        return [this](const RowPtr&) {
            // Traced with "none" at index 2 and ordinary rows after it: this step makes 3, the
            // nested call runs row 3 and leaves 4, and the outer call leaves 5. Row 3 is then the
            // last row that ran.
            ++index_;
            NextCommand(nullptr);
        };
    // An unknown word has no handler. CreateCommand stores its row all the same, so the positions
    // of the rows after it do not shift.
    return nullptr;
}

// Groups the table's rows by action id. The early returns for a table that throws, is missing or
// is empty leave commandsBuilt_ false, which is what lets commands() try again.
void TutorialManager::CreateCommand() {
    FrontMasterTables::Slot<FrontMasterTables::KV<int32_t, Row>> table;
    try {
        table = FrontMasterTables::instance().frontTutorialAction();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_front_tutorial_action could not be read", e, AppDebug::LogType::Tutorial);
        return;
    }
    if (!table || table->size() == 0) return;
    for (const auto& [id, row] : *table) {
        if (!row) continue;
        TutorialCommand command;
        command.Initialize(row, GetCommandAction(row->command));
        // Rows are appended in the order the table is walked, and that order is what index_
        // counts, starting at 0 for each action.
        commands_[row->front_tutorial_action_id].push_back(std::move(command));
    }
    commandsBuilt_ = true;
}

const std::map<int32_t, std::vector<TutorialCommand>>& TutorialManager::commands() {
    // Built once; a table that is not there yet is looked for again at the
    // next use rather than leaving the tutorial without rows for good.
    if (!commandsBuilt_) CreateCommand();
    return commands_;
}

// Brings the position in line with the player's action before a row is picked. If action 5 has 3
// rows and index_ is 1, a player still on 5 stays at row 1, while a player now on 6 starts at row
// 0 of 6 and the remaining rows of 5 are dropped.
void TutorialManager::ResetIndex(int32_t playerActionId) {
    auto current = commands_.find(currentActionId_);
    if (current != commands_.end()) {
        AppDebug::Log("ResetIndex commands " + std::to_string(currentActionId_) + "⇨" + std::to_string(playerActionId),
                      AppDebug::LogType::Tutorial);
        // All rows have run, so the count starts again at 0. This holds for an unchanged action id
        // too: its rows then run once more from the first.
        if (index_ >= static_cast<int32_t>(current->second.size())) {
            index_ = 0;
            currentActionId_ = playerActionId;
        }
    }
    // Also covers the first use and an old id without rows, where the lookup above found nothing
    // to compare with.
    if (currentActionId_ != playerActionId) {
        index_ = 0;
        currentActionId_ = playerActionId;
    }
}

void TutorialManager::NextCommand(PanelController* panel) {
    // Controls lifted for the previous row are dropped before the next row lifts its own.
    ReturnMaskAll2();
    // This call also builds the table on first use. ResetIndex and the lookup below read commands_
    // directly and rely on it.
    if (commands().empty()) return;
    ResetIndex(UserDataPack::instance().param().tutorialActionId());
    auto rows = commands_.find(currentActionId_);
    // An action without rows runs nothing and leaves currentCommand_ as it was.
    if (rows == commands_.end() || index_ >= static_cast<int32_t>(rows->second.size())) return;
    // A copy, because the handler may call NextCommand again and move index_ and currentCommand_
    // on before this call has finished.
    const TutorialCommand command = rows->second[static_cast<size_t>(index_)];
    currentCommand_ = command.actionData;
    AppDebug::Log("NextCommand:[" + std::to_string(currentActionId_) + "][" + std::to_string(index_) +
                      "]=" + currentCommand_->command + " param=" + currentCommand_->parameter,
                  AppDebug::LogType::Tutorial);
    ITutorialOverlay* overlay = world_.Overlay();
    // The overlay must be prepared before the handler runs: preparing hides the arrow, so in the
    // other order it would undo what a "mask" row has just shown.
    if (overlay) overlay->UpdateViewer(command.actionData);
    command.Expire();
    if (panel != nullptr && overlay != nullptr && overlay->usablePanelAction())
        panel->CallTutorialAction(*command.actionData);
    // Stepping on comes last, so an answer that arrives after this call continues with the
    // following row.
    ++index_;
}

// ---- steps ----

int32_t TutorialManager::GetNextTutorialStep(const std::string& apiName, int32_t currentTutorialStep) {
    // Tells which step the player is on after a request. The result is -1 outside the tutorial or
    // without a row for the current step, the next step if the request is the one that completes
    // this step, and otherwise the current step unchanged.
    if (!UserDataPack::instance().param().isTutorial()) return -1;
    FrontMasterTables& tables = FrontMasterTables::instance();
    std::shared_ptr<MstTutorialStepData> row;
    try {
        auto steps = tables.tutorialStep();
        const auto* found = steps ? steps->Find(currentTutorialStep) : nullptr;
        if (found) row = *found;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_tutorial_step could not be read", e, AppDebug::LogType::Tutorial);
    }
    if (!row) return -1;
    // The check for an empty name keeps a step without a completing request from matching an empty
    // apiName.
    if (!row->tutorial_step_increment_api.empty() && apiName == row->tutorial_step_increment_api) {
        // The next step is the next entry in the id list, not the id plus one. With the ids 10, 20
        // and 30, step 20 leads to 30, and 30, having no successor, stays 30.
        const std::vector<int32_t>& ids = tables.tutorialStepIds();
        auto at = std::find(ids.begin(), ids.end(), currentTutorialStep);
        if (at != ids.end() && at + 1 != ids.end()) return *(at + 1);
    }
    return currentTutorialStep;
}

// Opens the page that the player's current step names. True means that a step row was found, even
// if the step has no page or names an unknown one and nothing opens; false means no tutorial or no
// such row.
bool TutorialManager::TryNextPage() {
    if (!UserDataPack::instance().param().isTutorial()) return false;
    std::shared_ptr<MstTutorialStepData> row;
    try {
        auto steps = FrontMasterTables::instance().tutorialStep();
        const auto* found = steps ? steps->Find(playerStep()) : nullptr;
        if (found) row = *found;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_tutorial_step could not be read", e, AppDebug::LogType::Tutorial);
    }
    if (!row) return false;
    // Lifted controls are released before leaving, while the panel they belong to is still the
    // current one.
    ReturnMaskAll2();
    const AppDataPtr& page = row->pageParam();
    if (!page) return true;
    // Only pages and panels this client knows: a step naming another id is
    // logged and goes nowhere.
    try {
        // These calls are made only to see whether they throw; their results are not used. The
        // navigation itself gets the unchanged tree.
        if (page->ContainsKey("page")) ParamPageDisplayOption::GetPageOptByParam(page);
        else ParamPageDisplayOption::GetPanelsOptByParam(page);
    } catch (const std::exception& e) {
        AppDebug::LogError(
            "tutorial step " + std::to_string(row->tutorial_step_id) + " names no known page: " + e.what(),
            AppDebug::LogType::Tutorial);
        return true;
    }
    world_.Navigate(page);
    return true;
}

void TutorialManager::ApiTutorialBlank(std::function<void()> done, AppValue params) {
    // Without a callback of its own, a caller gets the next tutorial row once the request has
    // succeeded.
    if (!done) done = [this] { NextCommand(nullptr); };
    world_.Send(kStepUpdateApi, std::move(params), std::move(done));
}

// Runs when a story opened by PlayAdv has finished: the step update goes out first, and the page
// changes only after it has succeeded, so that TryNextPage can go by the new step.
void TutorialManager::CallbackAdv() {
    ApiTutorialBlank([this] { TryNextPage(); });
}

// Opens the main story episode that the row names under "main". A row without that key is passed
// over silently; a value that is no number or matches no episode is logged. In both cases no page
// opens, so CallbackAdv is not called either.
void TutorialManager::PlayAdv(const Row& row) {
    std::optional<std::string> main = TutorialParam(row, "main");
    if (!main) return;
    std::optional<int32_t> id = ParseInt(*main);
    std::shared_ptr<MstStoryMainEpisodeData> episode;
    // A text that is no number skips the table and ends in the same log entry as an unknown
    // episode.
    if (id) {
        try {
            auto table = StoryMasterTables::instance().storyMain();
            const auto* found = table ? table->Find(*id) : nullptr;
            if (found) episode = *found;
        } catch (const std::exception& e) {
            AppDebug::LogDropped("m_story_main could not be read", e, AppDebug::LogType::Tutorial);
        }
    }
    if (!episode) {
        AppDebug::LogError("tutorial row " + std::to_string(row.id) + ": no main story episode \"" + *main + "\"",
                           AppDebug::LogType::Tutorial);
        return;
    }
    // The page is given the follow-up along with the episode, so the tutorial continues from the
    // story's end and not from this handler's return.
    world_.OpenPage(std::make_shared<AdventurePageDisplayOption>(episode, [this] { CallbackAdv(); }));
}

void TutorialManager::RequestApi(const Row& row) {
    // A row without "api" sends the step update. The default passes the same check as a name from
    // the table.
    std::string api = TutorialParam(row, "api").value_or(kStepUpdateApi);
    if (!IsKnownApiPath(api)) {
        AppDebug::LogError("tutorial row " + std::to_string(row.id) + ": \"" + api + "\" is not a client request",
                           AppDebug::LogType::Tutorial);
        // Nothing is sent, so no answer comes and SuccessApi does not run for this row.
        return;
    }
    world_.Send(api, AppValue(), [this] { SuccessApi(); });
}

void TutorialManager::SuccessApi() {
    // The follow-up is read from the row that ran last when the answer came.
    std::optional<std::string> next = currentCommand_ ? TutorialParam(*currentCommand_, "next_call") : std::nullopt;
    // A missing "next_call" equals neither text, so it falls through to the next row, as does any
    // other value.
    if (next == "next_page") TryNextPage();
    else if (next == "next_end") TutorialEnd();
    else NextCommand(nullptr);
}

// The stored choices are deleted first, then the login bonus runs, and the way home starts only
// when the bonus reports that it is done.
void TutorialManager::TutorialEnd() {
    DeleteSaveData();
    world_.StartLoginBonus([this] { world_.GoHome(); });
}

// ---- overlay ----

void TutorialManager::ReturnMaskAll2() {
    // The overlay is loaded when first asked for, so this check also avoids loading it for a
    // player outside the tutorial.
    if (!isTutorial()) return;
    if (ITutorialOverlay* o = world_.Overlay()) o->ReturnMaskAll();
}

void TutorialManager::ChangePanel() { ReturnMaskAll2(); }

void TutorialManager::AddMaskObject(SceneObject* target, bool isShowArrow) {
    if (!isTutorial()) return;
    ITutorialOverlay* o = world_.Overlay();
    if (o == nullptr) return;
    // The arrow needs both the caller's wish and a row that has run; its parameters then describe
    // the arrow. Otherwise the overlay gets an empty pointer and lifts the control without one.
    o->MoveMaskObject(target, isShowArrow && currentCommand_ ? currentCommand_->parameterData() : AppDataPtr());
}

void TutorialManager::AddMaskObject(SceneObject* target, int32_t arrowDirection, Vector2 targetSize) {
    if (!isTutorial()) return;
    // This form takes the arrow from the caller and not from the current row, and always asks for
    // the tween.
    if (ITutorialOverlay* o = world_.Overlay()) o->MoveMaskObject(target, arrowDirection, targetSize, true);
}

// Puts a copy in the place of a control and hides the original. Nothing here shows the original
// again or removes the copy, so both are left to the caller. Null in gives null out.
SceneObject* TutorialManager::TutorialCopyObj(SceneObject* source) {
    if (source == nullptr) return nullptr;
    SceneObject* copy = nullptr;
    try {
        copy = ObjectCloner::Clone(source, source->parent());
    } catch (const std::exception& e) {
        AppDebug::LogDropped("a tutorial copy of " + source->name() + " could not be made", e,
                             AppDebug::LogType::Tutorial);
        // The original has not been hidden yet, so after a failed copy the screen still has its
        // control.
        return nullptr;
    }
    // The same place among the siblings keeps the copy's position in the drawing order.
    copy->SetSiblingIndex(source->GetSiblingIndex());
    source->SetActive(false);
    return copy;
}

Button* TutorialManager::TutorialCopyButton(SceneObject* source) {
    SceneObject* copy = TutorialCopyObj(source);
    if (copy == nullptr) return nullptr;
    Button* button = copy->GetComponent<Button>();
    // A source without a Button still gives a clickable copy; one that has a Button keeps the
    // cloned one and gets no second.
    return button ? button : copy->AddComponent<Button>();
}

void TutorialManager::ShowTutorialExplain(int32_t explainId, std::function<void()> done) {
    ITutorialOverlay* o = world_.Overlay();
    if (o == nullptr) {
        // With no overlay there are no pages to close, so the callback runs at once and the caller
        // can go on.
        if (done) done();
        return;
    }
    o->ShowTutorialExplain(explainId, static_cast<int32_t>(Row::CHARA_TYPE::THUMB_MIDDLE), std::move(done));
}

// ---- preferences ----

int32_t TutorialManager::favoriteId() {
    AppPreferences& p = AppPreferences::instance();
    // The first read writes the default, so from then on the key exists and later reads find a
    // stored value.
    if (!p.HasKey(kCharaIdKey)) SetFavoriteId(kDefaultFavoriteId);
    return p.GetInt(kCharaIdKey, kDefaultFavoriteId);
}

void TutorialManager::SetFavoriteId(int32_t charaId) {
    AppPreferences& p = AppPreferences::instance();
    p.SetInt(kCharaIdKey, charaId);
    // Saved at once, so the choice is still there if the app closes before the tutorial is
    // finished.
    p.Save();
}

// Unlike favoriteId, this returns the default without storing it.
int32_t TutorialManager::cardId() { return AppPreferences::instance().GetInt(kCardIdKey, kDefaultCardId); }

void TutorialManager::SetCardId(int32_t id) {
    AppPreferences& p = AppPreferences::instance();
    p.SetInt(kCardIdKey, id);
    p.Save();
}

// Returns null both when no supporter was stored and when the stored text cannot be read; the
// second case is logged.
std::shared_ptr<SupportUserParamData> TutorialManager::supportUserParamData() {
    AppPreferences& p = AppPreferences::instance();
    if (!p.HasKey(kSupportUserKey)) return nullptr;
    const std::string text = p.GetString(kSupportUserKey);
    try {
        std::shared_ptr<MiniJsonData> tree = MiniJsonData::Deserialize(text);
        // Valid JSON that is not an object, such as a list, is thrown into the same handler as
        // broken text.
        if (!tree || !tree->isMap()) throw std::invalid_argument("not an object");
        return std::make_shared<SupportUserParamData>(tree);
    } catch (const std::exception& e) {
        // A damaged stored supporter reads as none: the supporter selection
        // then asks again.
        AppDebug::LogDropped("the stored tutorial supporter could not be read", e, AppDebug::LogType::Tutorial);
        return nullptr;
    }
}

void TutorialManager::SetSupportUserParamData(const std::shared_ptr<SupportUserParamData>& user) {
    // A null user leaves the stored supporter as it is. It does not clear it; the key is removed
    // in DeleteSaveData.
    if (!user) return;
    TreeDataPtr data = user->GetBreakData();
    if (!data) return;
    AppPreferences& p = AppPreferences::instance();
    // Stored as JSON text, the form that supportUserParamData reads back.
    p.SetString(kSupportUserKey, AppJson::Serialize(*data));
    p.Save();
}

// Flags are stored as 1 or 0. A missing key reads as 0, so the movie is not skipped by default.
bool TutorialManager::skipWorldMovie() { return AppPreferences::instance().GetInt(kSkipWorldMovieKey, 0) == 1; }
bool TutorialManager::skipOpeningMovie() { return AppPreferences::instance().GetInt(kSkipOpeningMovieKey, 0) == 1; }

void TutorialManager::SetSkipWorldMovie(bool value) {
    AppPreferences& p = AppPreferences::instance();
    p.SetInt(kSkipWorldMovieKey, value ? 1 : 0);
    p.Save();
}

void TutorialManager::SetSkipOpeningMovie(bool value) {
    AppPreferences& p = AppPreferences::instance();
    p.SetInt(kSkipOpeningMovieKey, value ? 1 : 0);
    p.Save();
}

void TutorialManager::DeleteSaveData() {
    AppPreferences& p = AppPreferences::instance();
    // A preference added for the tutorial has to be listed here too, or its value remains after
    // the tutorial has ended. After this, favoriteId would store its default anew.
    for (const char* key : {kCharaIdKey, kCardIdKey, kSupportUserKey, kSkipWorldMovieKey, kSkipOpeningMovieKey})
        p.DeleteKey(key);
    // One save after the loop writes the removals together.
    p.Save();
}
