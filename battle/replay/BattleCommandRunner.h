#pragma once
// Plays a battle log back one command at a time. The runner times nothing:
// Next reads the next command, raises its event and stops; the battle panel
// shows the command and calls Next again when its presentation is over. A
// pause holds the next Next until the replay resumes; SkipToResult jumps to
// the end.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/replay/BattleLog.h"
#include "battle/sim/BattleLogShape.h"
#include "battle/sim/BattleUtility.h"
#include "data/tree/AppData.h"

// A list of listeners called in the order they were added.
template <class... Args>
class BattleEvent {
public:
    using Handler = std::function<void(Args...)>;
    // A token for Remove; an empty handler is not added (token 0).
    int32_t Add(Handler handler) {
        if (!handler) return 0;
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Remove(int32_t token) {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    bool empty() const { return handlers_.empty(); }
    void Invoke(Args... args) const {
        // A copy, so a handler may add or remove listeners while it runs.
        const auto handlers = handlers_;
        for (const auto& h : handlers) h.second(args...);
    }

private:
    std::vector<std::pair<int32_t, Handler>> handlers_;
    int32_t lastToken_ = 0;
};

// Every unit's hp at the start or at the end of the battle.
class BattleCommandDeckData {
public:
    struct SlotInfo {
        int32_t hp = -1;
    };
    using SlotDic = std::map<int32_t, SlotInfo>;

    BattleCommandDeckData() = default;
    explicit BattleCommandDeckData(const BattleLogDecks& deck);

    // The deck's slots; std::out_of_range when the deck is absent.
    const SlotDic& operator[](int32_t deckId) const { return deckDic.at(deckId); }
    // Null when the deck or the slot is absent.
    const SlotInfo* GetSlotInfo(int32_t deckId, int32_t slotId) const;

    std::map<int32_t, SlotDic> deckDic;
};

struct BattleCommandInfoData {
    BattleCommandInfoData() = default;
    explicit BattleCommandInfoData(const BattleLogInfo& info);

    int32_t total_command = -1;
    int32_t start_round_count = -1;
    int32_t end_round_count = -1;
    int32_t continue_count = -1;
    std::optional<BattleCommandDeckData> deck;
};

struct BattleCommandResultData {
    BattleCommandResultData() = default;
    explicit BattleCommandResultData(const BattleLogResult& result);

    int32_t win_deck_id = -1;
    int32_t result_command_index = -1;
    int32_t round_count = -1;
    std::optional<BattleCommandDeckData> deck;
};

// One "action" command.
struct BattleCommandActionData {
    BattleCommandActionData() = default;
    explicit BattleCommandActionData(const BattleLogCommand& command);

    bool isSkill() const { return isPassiveSkill() || isActiveSkill(); }
    bool isPassiveSkill() const { return actionType == BattleUtility::ACTION_TYPE::PASSIVE_SKILL; }
    bool isActiveSkill() const { return actionType == BattleUtility::ACTION_TYPE::ACTIVE_SKILL; }

    int32_t round_count = -1;
    int32_t deck_id = -1;
    int32_t slot_id = -1;
    std::string action_type;
    int32_t skill_index = -1;
    // The action type's name read ignoring case; ATTACK when it names none.
    BattleUtility::ACTION_TYPE actionType = BattleUtility::ACTION_TYPE::ATTACK;
    // ATTACK: the one hit.
    std::optional<BattleUtility::ActionExecuteInfo> attackExecuteInfo;
    // Skills: the hit lists, each shown at one time.
    std::optional<std::vector<std::vector<BattleUtility::ActionExecuteInfo>>> skillExecuteInfos;
};

class BattleCommandRunner {
public:
    // Reads the info, result and log nodes; a deck or slot key that is no
    // decimal integer throws std::invalid_argument.
    explicit BattleCommandRunner(AppDataPtr simulationData);

    // Raises the event of the next command that has one and a listener;
    // nothing after the last command. While paused the call is held.
    void Next();
    void SetPause(bool isPause);
    // Raises the result at once and leaves the cursor past the last command,
    // paused or not.
    void SkipToResult();

    BattleEvent<> onStart;
    BattleEvent<const BattleCommandActionData&> onAction;
    BattleEvent<> onPassiveSkillComplete;
    BattleEvent<int32_t> onRoundIncrement;
    BattleEvent<const BattleCommandResultData&> onResult;

    const AppDataPtr& simulationData() const { return reader_.document(); }
    int32_t cursor() const { return cursor_; }
    bool isPause() const { return isPause_; }
    bool isNextWhilePaused() const { return isNextWhilePaused_; }
    const std::optional<BattleCommandInfoData>& info() const { return info_; }
    const std::optional<BattleCommandResultData>& result() const { return result_; }
    const std::optional<BattleLog>& battleLog() const { return battleLog_; }

private:
    // What the reader hands over: the nodes at construction, one command per
    // step of Next.
    class Reading final : public BattleLogVisitor {
    public:
        explicit Reading(BattleCommandRunner& runner) : runner_(runner) {}
        void Info(const BattleLogInfo& info) override { runner_.info_.emplace(info); }
        void Result(const BattleLogResult& result) override { runner_.result_.emplace(result); }
        void Statistics(const BattleLog& log) override { runner_.battleLog_.emplace(log); }
        void Command(const BattleLogCommand& command) override { raised = runner_.Raise(command); }
        void Fail(Fault kind, std::string text) override;
        bool raised = false;

    private:
        BattleCommandRunner& runner_;
    };

    int32_t totalCommand() const { return info_ ? info_->total_command : 0; }
    // Raises the command's event; false when it was passed over.
    bool Raise(const BattleLogCommand& command);

    BattleLogReader reader_;
    int32_t cursor_ = 1;
    bool isPause_ = false;
    bool isNextWhilePaused_ = false;
    std::optional<BattleCommandInfoData> info_;
    std::optional<BattleCommandResultData> result_;
    std::optional<BattleLog> battleLog_;
};
