#pragma once
// The battle log document, described once. Its nodes, in the order written:
//
//   "info"     start_round_count, deck (hp before the battle), total_command,
//              end_round_count, continue_count
//   "command"  "1" to total_command, each: type, round_count, and for an
//              action "action": deck_id, slot_id, action_type, skill_index,
//              execute
//   "result"   win_deck_id, result_command_index, round_count, deck (hp after)
//   "log"      the statistics (BattleLog)
//
// A deck node maps deck ids to slot ids to {"hp"}. An ATTACK's execute is
// one hit map; a skill's is a list of hit lists, each shown at one time.
//
// Whoever writes or reads the document sees it as the nodes below, handed to
// a BattleLogVisitor in document order. The simulator's record feeds them to
// BattleLogTreeWriter, which builds the tree; BattleLogReader walks a stored
// document and hands the same nodes to the check, the replay and the battle
// context. A change of layout is made here, once for all of them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/replay/BattleLog.h"
#include "battle/sim/BattleUtility.h"
#include "data/tree/AppData.h"

enum class BattleCommandType : uint8_t { START, ACTION, PASSIVE_SKILL_COMPLETE, ROUND_INCREMENT, RESULT };
// "start", "action", "passive_skill_complete", "round_increment", "result".
std::string_view BattleCommandTypeName(BattleCommandType type);
std::optional<BattleCommandType> BattleCommandTypeFromName(std::string_view name);

struct BattleHpRecord {
    int32_t deckId = 0;
    int32_t slotId = 0;
    int32_t hp = 0;
};

// The views of the nodes below stay valid for the visitor call they are
// handed to, no longer.

// A deck node: every listed unit's hp, deck by deck.
struct BattleLogDecks {
    // Reading: the node was there.
    bool present = false;
    // Every deck in order, a deck without units too.
    std::span<const int32_t> deckIds;
    std::span<const BattleHpRecord> hp;
};

struct BattleLogInfo {
    int32_t start_round_count = -1;
    int32_t total_command = -1;
    int32_t end_round_count = -1;
    int32_t continue_count = -1;
    BattleLogDecks deck;
};

struct BattleLogResult {
    int32_t win_deck_id = -1;
    int32_t result_command_index = -1;
    int32_t round_count = -1;
    BattleLogDecks deck;
};

struct BattleLogAction {
    int32_t deck_id = -1;
    int32_t slot_id = -1;
    // As written; actionType is its reading ignoring case, ATTACK when it
    // names no member.
    std::string_view action_type;
    BattleUtility::ACTION_TYPE actionType = BattleUtility::ACTION_TYPE::ATTACK;
    int32_t skill_index = -1;
    bool hasExecute = false;
    // ATTACK: the one hit. Skills: the hits of every list in order, and the
    // size of each list.
    std::span<const BattleUtility::ActionExecuteInfo> hits;
    std::span<const uint32_t> groupSizes;
};

struct BattleLogCommand {
    // Its number, the key it is stored under.
    int32_t index = 0;
    // None for a type that is not one of the five.
    std::optional<BattleCommandType> type;
    int32_t round_count = -1;
    // Action commands that carry an "action" map.
    const BattleLogAction* action = nullptr;
};

class BattleLogVisitor {
public:
    // What a reader found wrong: a node of the wrong shape or kind, or a deck
    // or slot key that is no decimal integer.
    enum class Fault : uint8_t { Shape, BadKey };

    virtual ~BattleLogVisitor() = default;
    virtual void Info(const BattleLogInfo&) {}
    virtual void Command(const BattleLogCommand&) {}
    virtual void Result(const BattleLogResult&) {}
    virtual void Statistics(const BattleLog&) {}
    // Reading goes on after a fault with what could be read (-1 for a
    // number that is missing or no number).
    virtual void Fail(Fault, std::string) {}
    // True stops a walk before its next command.
    virtual bool done() const { return false; }
};

// One hit map: target_deck_id, target_slot_id, value.
AppValue BattleLogHitTree(const BattleUtility::ActionExecuteInfo& hit, TreeArena* arena = nullptr);

// Builds the document from the nodes it is handed, each command under its
// own index (a walk hands every index once). With arenas (while they are
// open) the commands go in the one, everything around them in the other,
// else on the heap: the commands are most of a log and carry only short
// keys, so an arena of their own is freed in one piece with the log.
class BattleLogTreeWriter final : public BattleLogVisitor {
public:
    explicit BattleLogTreeWriter(TreeArena* frameArena = nullptr, TreeArena* commandArena = nullptr)
        : frameArena_(frameArena), commandArena_(commandArena) {}

    void Info(const BattleLogInfo& info) override;
    void Command(const BattleLogCommand& command) override;
    void Result(const BattleLogResult& result) override;
    void Statistics(const BattleLog& log) override;
    // The document; a later node starts a new one.
    AppValue Take();

private:
    AppMap& Root();
    AppMap& Commands();
    AppValue ActionTree(const BattleLogAction& action);
    // A command's text: in the command arena once per document, however
    // many commands carry it (a log names only a few types).
    void AppendText(AppMap& map, std::string&& key, std::string_view text);

    TreeArena* frameArena_;
    TreeArena* commandArena_;
    AppValue root_;
    AppValue commands_;
    size_t reserve_ = 0;
    std::array<const ArenaText*, 12> texts_{};
    size_t textCount_ = 0;
};

// Walks a stored document, tolerant of every fault it reports: a node that
// is missing or of the wrong kind is reported and read as far as it can be.
class BattleLogReader {
public:
    explicit BattleLogReader(AppDataPtr document);

    // Everything in document order. The commands "1" to total_command come
    // after the info node, when it gives a total.
    void Walk(BattleLogVisitor& v);
    // The nodes around the commands: info, result and log.
    void Nodes(BattleLogVisitor& v);
    // One command; a command that is missing or no map is reported and not
    // handed on.
    void Command(int32_t index, BattleLogVisitor& v);

    const AppDataPtr& document() const { return document_; }

private:
    bool Root(BattleLogVisitor& v);
    void ReadInfo(BattleLogVisitor& v);
    // The result index when the node is a map, else -1.
    int32_t ReadResult(BattleLogVisitor& v);
    void ReadStatistics(BattleLogVisitor& v);
    std::optional<BattleCommandType> ReadCommand(int32_t index, BattleLogVisitor& v);
    BattleLogDecks ReadDecks(const AppDataPtr& node, std::string_view where, bool report, BattleLogVisitor& v);
    // False when the command has no "action" map.
    bool ReadAction(const AppDataPtr& command, const std::string& where, BattleLogAction& out, BattleLogVisitor& v);
    void ReadHit(const AppDataPtr& hit, const std::string& where, bool report, BattleLogVisitor& v);

    AppDataPtr document_;
    AppDataPtr commands_;
    int32_t total_ = -1;
    std::vector<int32_t> deckIds_;
    std::vector<BattleHpRecord> hp_;
    std::vector<BattleUtility::ActionExecuteInfo> hits_;
    std::vector<uint32_t> groupSizes_;
    std::string actionType_;
};
