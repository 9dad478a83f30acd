/*
 * Turns log nodes into a document tree and a stored tree back into the same nodes. WriteNode and
 * ReadNode run over shared field tables, which fix the names and order of the info, result and hit
 * members; commands and actions spell out theirs in each direction. The writer gathers commands in
 * a map of its own that Result moves into the root, so Result has to follow the last command. The
 * reader refills its own buffers from node to node and hands out views of them, so a visitor must
 * copy what it wants to keep.
 */
#include "battle/sim/BattleLogShape.h"

#include <cstdint>
#include <utility>

#include "base/util/EnumTable.h"
#include "base/util/UtilSystem.h"
#include "data/tree/ScalarText.h"

using ACTION_TYPE = BattleUtility::ACTION_TYPE;
using Fault = BattleLogVisitor::Fault;

namespace {

// Indexed by the value of BattleCommandType in both directions, so the order must match the enum.
constexpr std::string_view kTypeNames[] = {"start", "action", "passive_skill_complete", "round_increment", "result"};

// The members of a node in the order they are written: its numbers, and
// where it has one, its deck node (no member).
template <class Node>
struct Field {
    std::string_view key;
    // Null marks the deck entry, which WriteNode and ReadNode then treat apart from the numbers.
    int32_t Node::*number;
};

constexpr Field<BattleLogInfo> kInfoFields[] = {
    {"start_round_count", &BattleLogInfo::start_round_count}, {"deck", nullptr},
    {"total_command", &BattleLogInfo::total_command},         {"end_round_count", &BattleLogInfo::end_round_count},
    {"continue_count", &BattleLogInfo::continue_count},
};

constexpr Field<BattleLogResult> kResultFields[] = {
    {"win_deck_id", &BattleLogResult::win_deck_id},
    {"result_command_index", &BattleLogResult::result_command_index},
    {"round_count", &BattleLogResult::round_count},
    {"deck", nullptr},
};

using Hit = BattleUtility::ActionExecuteInfo;
constexpr Field<Hit> kHitFields[] = {
    {"target_deck_id", &Hit::targetDeckId},
    {"target_slot_id", &Hit::targetSlotId},
    {"value", &Hit::value},
};

// The member of a map node, or null when the node is no map or lacks it
// (reading an absent key of a parsed document would throw).
AppDataPtr Child(const AppDataPtr& node, std::string_view key) {
    if (!node || !node->isMap() || !node->ContainsKey(key)) return nullptr;
    return node->Item(key);
}

std::string Quoted(std::string_view where, std::string_view key, std::string_view what) {
    std::string text(where);
    text += ": \"";
    text += key;
    text += "\" ";
    text += what;
    return text;
}

// The member `key`, of whatever kind: it is read as far as it goes, and
// reported when it is missing or no map.
AppDataPtr MapMember(const AppDataPtr& node, std::string_view key, std::string_view where, bool report,
                     BattleLogVisitor& v) {
    // The child is returned even when it is no map, so callers test isMap() themselves. They pass
    // report as false below a node already found faulty, which keeps one fault from being repeated
    // for each member.
    AppDataPtr child = Child(node, key);
    if (report && !child) v.Fail(Fault::Shape, Quoted(where, key, "is missing"));
    else if (report && !child->isMap()) v.Fail(Fault::Shape, Quoted(where, key, "is not a map"));
    return child;
}

// A number or a numeric text, as the text form stores numbers; -1 for
// anything else.
int32_t Number(const AppDataPtr& node, std::string_view key, std::string_view where, bool report, BattleLogVisitor& v,
               bool* isNumber = nullptr) {
    const bool ok = node && node->IsInt(key);
    if (report && !ok) v.Fail(Fault::Shape, Quoted(where, key, "is not an integer"));
    if (isNumber) *isNumber = ok;
    return node ? node->GetInt(key, -1) : -1;
}

// Deck and slot keys come from the decks as given: a read document may
// name a deck twice ("1" and "01"), and setting keeps one entry for it.
AppValue DeckHpTree(const BattleLogDecks& decks, TreeArena* arena) {
    AppValue tree = AppValue::NewMap(arena);
    tree.map()->reserve(decks.deckIds.size());
    // Each deck id scans the whole hp list, so a deck without units still gets an empty map. If an
    // id is listed twice, both passes collect the same records and nothing is lost when one entry
    // remains.
    for (int32_t deckId : decks.deckIds) {
        AppValue slots = AppValue::NewMap(arena);
        for (const BattleHpRecord& r : decks.hp) {
            if (r.deckId != deckId) continue;
            AppValue slot = AppValue::NewMap(arena);
            slot.map()->reserve(1);
            slot.map()->append("hp", r.hp);
            slots.map()->set(std::to_string(r.slotId), std::move(slot));
        }
        tree.map()->set(std::to_string(deckId), std::move(slots));
    }
    return tree;
}

template <class Node, size_t N>
AppValue WriteNode(const Field<Node> (&fields)[N], const Node& node, TreeArena* arena) {
    AppValue out = AppValue::NewMap(arena);
    AppMap& map = *out.map();
    map.reserve(N);
    for (const Field<Node>& f : fields) {
        // The requires test drops the deck branch at compile time for hits, which have no deck
        // member.
        if (f.number) map.append(std::string(f.key), node.*f.number);
        else if constexpr (requires { node.deck; }) map.append(std::string(f.key), DeckHpTree(node.deck, arena));
    }
    return out;
}

// Reads the numbers of a node and hands its deck node to readDeck.
template <class Node, size_t N, class ReadDeck>
void ReadNode(const Field<Node> (&fields)[N], const AppDataPtr& node, std::string_view where, bool report, Node& out,
              BattleLogVisitor& v, ReadDeck&& readDeck) {
    // Faults come out in table order too: for the info node, those of the deck fall between
    // start_round_count and total_command.
    for (const Field<Node>& f : fields) {
        if (f.number) out.*f.number = Number(node, f.key, where, report, v);
        else readDeck(out);
    }
}

}  // namespace

AppValue BattleLogHitTree(const BattleUtility::ActionExecuteInfo& hit, TreeArena* arena) {
    return WriteNode(kHitFields, hit, arena);
}

std::string_view BattleCommandTypeName(BattleCommandType type) {
    const auto i = static_cast<size_t>(type);
    // A value past the last name gives an empty view instead of reading beyond the table.
    return i < std::size(kTypeNames) ? kTypeNames[i] : std::string_view();
}

std::optional<BattleCommandType> BattleCommandTypeFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kTypeNames); ++i)
        if (kTypeNames[i] == name) return static_cast<BattleCommandType>(i);
    return std::nullopt;
}

// ---- writing ----

AppMap& BattleLogTreeWriter::Root() {
    // The root is made on first use. Take leaves a value that is no map behind, so the next node
    // handed in begins a fresh document.
    if (!root_.isMap()) root_ = AppValue::NewMap(frameArena_);
    return *root_.map();
}

void BattleLogTreeWriter::Info(const BattleLogInfo& info) {
    Root().set("info", WriteNode(kInfoFields, info, frameArena_));
    // Only a size hint for the command map, so it helps only if Info comes before the first
    // command. A total of -1 or 0 reserves nothing.
    reserve_ = info.total_command > 0 ? static_cast<size_t>(info.total_command) : 0;
}

AppMap& BattleLogTreeWriter::Commands() {
    if (!commands_.isMap()) {
        commands_ = AppValue::NewMap(commandArena_);
        commands_.map()->reserve(reserve_);
    }
    return *commands_.map();
}

void BattleLogTreeWriter::AppendText(AppMap& map, std::string&& key, std::string_view text) {
    const bool open = commandArena_ && commandArena_->isOpen();
    // Without an open arena the text goes straight into the map. An open arena is told of it,
    // which happens only for a text whose length doesn't fit in 32 bits.
    if (!open || text.size() > UINT32_MAX) {
        if (open) commandArena_->keepsOutside();
        map.append(std::move(key), text);
        return;
    }
    const ArenaText* kept = nullptr;
    // A linear search is enough for so few texts: after the first "start", later ones share its
    // ArenaText.
    for (size_t i = 0; i < textCount_ && !kept; ++i)
        if (texts_[i]->view() == text) kept = texts_[i];
    if (!kept) {
        kept = ArenaText::Make(commandArena_, text);
        // Once the 12 places are taken, a new text is still stored in the arena but not
        // remembered, so each repeat of it makes another copy.
        if (textCount_ < texts_.size()) texts_[textCount_++] = kept;
    }
    map.append(std::move(key), kept);
}

AppValue BattleLogTreeWriter::ActionTree(const BattleLogAction& a) {
    AppValue action = AppValue::NewMap(commandArena_);
    AppMap& fields = *action.map();
    fields.reserve(5);
    fields.append("deck_id", a.deck_id);
    fields.append("slot_id", a.slot_id);
    AppendText(fields, "action_type", a.action_type);
    fields.append("skill_index", a.skill_index);
    // Without execute the map ends after four members, so a reader can tell a missing execute from
    // an empty one.
    if (!a.hasExecute) return action;
    if (a.actionType == ACTION_TYPE::ATTACK) {
        // An attack has one hit map and no list around it. If no hit was given, a default one is
        // written so that the member keeps its shape.
        fields.append("execute", BattleLogHitTree(a.hits.empty() ? Hit() : a.hits[0], commandArena_));
        return action;
    }
    AppValue lists = AppValue::NewList(commandArena_);
    lists.list()->reserve(a.groupSizes.size());
    // Runs on across the groups, as the hits lie flat: sizes {2, 0, 1} with hits a, b, c give [[a,
    // b], [], [c]]. The check against hits.size() stops the copying if the sizes add up to more
    // than there are hits.
    size_t next = 0;
    for (uint32_t size : a.groupSizes) {
        AppValue group = AppValue::NewList(commandArena_);
        group.list()->reserve(size);
        for (uint32_t h = 0; h < size && next < a.hits.size(); ++h, ++next)
            group.list()->push_back(BattleLogHitTree(a.hits[next], commandArena_));
        lists.list()->push_back(std::move(group));
    }
    fields.append("execute", std::move(lists));
    return action;
}

void BattleLogTreeWriter::Command(const BattleLogCommand& command) {
    // The action is written for ACTION commands only; a pointer set on another type is ignored.
    const BattleLogAction* a = command.type == BattleCommandType::ACTION ? command.action : nullptr;
    AppValue entry = AppValue::NewMap(commandArena_);
    AppMap& map = *entry.map();
    map.reserve(a ? 3 : 2);
    // A command whose type is unknown is still written, with an empty type text.
    AppendText(map, "type", command.type ? BattleCommandTypeName(*command.type) : std::string_view());
    map.append("round_count", command.round_count);
    if (a) map.append("action", ActionTree(*a));
    // The entry is appended under its index, which relies on the caller handing in each index
    // once.
    Commands().append(std::to_string(command.index), std::move(entry));
}

void BattleLogTreeWriter::Result(const BattleLogResult& result) {
    // The commands come before the result, also when there were none.
    Commands().indexAppended();
    // Has to happen before the move below, while commands_ still holds the map.
    if (commandArena_ && commandArena_->isOpen()) commandArena_->setRoot(std::as_const(commands_).map());
    // The only place where commands enter the document.
    Root().set("command", std::move(commands_));
    Root().set("result", WriteNode(kResultFields, result, frameArena_));
}

void BattleLogTreeWriter::Statistics(const BattleLog& log) { Root().set("log", log.GetTreeData(frameArena_)); }

AppValue BattleLogTreeWriter::Take() {
    // Makes sure there is a map to return even if no node was handed in.
    Root();
    // Commands that no Result call moved into the root are dropped here, so they can't leak into
    // the next document.
    commands_ = AppValue();
    reserve_ = 0;
    return std::exchange(root_, AppValue());
}

// ---- reading ----

BattleLogReader::BattleLogReader(AppDataPtr document)
    : document_(std::move(document)), commands_(Child(document_, "command")) {}

bool BattleLogReader::Root(BattleLogVisitor& v) {
    if (document_ && document_->isMap()) return true;
    v.Fail(Fault::Shape, "the document is not a map");
    return false;
}

void BattleLogReader::Walk(BattleLogVisitor& v) {
    if (!Root(v)) return;
    ReadInfo(v);
    // commands_ was looked up in the constructor under the same key, so it isn't null once
    // MapMember has found the node.
    const bool commandsMap = MapMember(document_, "command", "log", true, v) && commands_->isMap();
    int32_t firstResult = 0;
    if (commandsMap && total_ >= 0) {
        const int32_t count = commands_->Count().value_or(0);
        // The count alone doesn't prove the numbering: keys "1", "2", "4" with a total of 3 pass
        // here, and the loop below then reports command 3 as missing.
        if (count != total_)
            v.Fail(Fault::Shape,
                   "command: " + std::to_string(count) + " commands for total_command " + std::to_string(total_));
        // Only the first "result" command is remembered, as the result node can name just one.
        for (int32_t i = 1; i <= total_ && !v.done(); ++i)
            if (ReadCommand(i, v) == BattleCommandType::RESULT && firstResult == 0) firstResult = i;
    }
    const int32_t resultIndex = ReadResult(v);
    // With no "result" command firstResult is 0, so an index of 0 matches. If the command is
    // number 4, only 4 passes. A negative index skips the comparison, which covers one that
    // couldn't be read and was reported already.
    if (commandsMap && total_ >= 0 && resultIndex >= 0 && resultIndex != firstResult)
        v.Fail(Fault::Shape, "result: result_command_index " + std::to_string(resultIndex) +
                                 (firstResult == 0 ? " but no \"result\" command"
                                                   : " but the \"result\" command is " + std::to_string(firstResult)));
    ReadStatistics(v);
}

void BattleLogReader::Nodes(BattleLogVisitor& v) {
    // The commands aren't walked here, so neither their count nor the result index is checked
    // against them.
    if (!Root(v)) return;
    ReadInfo(v);
    ReadResult(v);
    ReadStatistics(v);
}

BattleLogDecks BattleLogReader::ReadDecks(const AppDataPtr& node, std::string_view where, bool report,
                                          BattleLogVisitor& v) {
    // Info and result share these buffers, so reading the second deck node overwrites what the
    // views of the first one showed.
    deckIds_.clear();
    hp_.clear();
    const std::string at = std::string(where) + ".deck";
    AppDataPtr deck = MapMember(node, "deck", where, report, v);
    if (!deck) return {};
    // A deck that is no map was reported just above, so the hp numbers below it are read without
    // further faults.
    report = report && deck->isMap();
    for (const AppDataItem& d : deck) {
        const std::optional<int32_t> deckId = ScalarText::ParseInt32(d.key);
        // A bad key outranks a bad value: "x" is a BadKey fault whatever it holds, while "1"
        // holding a number is a Shape fault.
        if (!deckId || !d.value || !d.value->isMap())
            v.Fail(deckId ? Fault::Shape : Fault::BadKey, at + ": bad deck \"" + d.key + "\"");
        if (!deckId) continue;
        // A deck with a good key is listed even if its value is no map. Keys "1" and "01" both add
        // the id 1.
        deckIds_.push_back(*deckId);
        for (const AppDataItem& s : d.value) {
            const std::optional<int32_t> slotId = ScalarText::ParseInt32(s.key);
            const bool slotMap = s.value && s.value->isMap();
            if (!slotId || !slotMap)
                v.Fail(slotId ? Fault::Shape : Fault::BadKey, at + "." + d.key + ": bad slot \"" + s.key + "\"");
            if (!slotId) continue;
            // A slot that is no map was reported above, so its hp isn't reported again, yet the
            // slot still gets a record.
            const int32_t hp = Number(s.value, "hp", at + "." + d.key + "." + s.key, report && slotMap, v);
            hp_.push_back(BattleHpRecord{*deckId, *slotId, hp});
        }
    }
    // The views are taken after the last push_back, since growing a vector could move its storage.
    return BattleLogDecks{true, deckIds_, hp_};
}

void BattleLogReader::ReadInfo(BattleLogVisitor& v) {
    // Forgets the total of an earlier call, so a missing info node leaves no commands to walk.
    total_ = -1;
    const AppDataPtr node = MapMember(document_, "info", "log", true, v);
    if (!node) return;
    const bool report = node->isMap();
    BattleLogInfo info;
    ReadNode(kInfoFields, node, "info", report, info, v,
             [&](BattleLogInfo& out) { out.deck = ReadDecks(node, "info", report, v); });
    // A total that is no number reads as -1: no command is walked.
    if (report) total_ = info.total_command;
    // Handed on even when the node is no map, so the visitor sees the node with the numbers that
    // could be read.
    v.Info(info);
}

int32_t BattleLogReader::ReadResult(BattleLogVisitor& v) {
    const AppDataPtr node = MapMember(document_, "result", "log", true, v);
    if (!node) return -1;
    const bool report = node->isMap();
    BattleLogResult result;
    ReadNode(kResultFields, node, "result", report, result, v,
             [&](BattleLogResult& out) { out.deck = ReadDecks(node, "result", report, v); });
    v.Result(result);
    return report ? result.result_command_index : -1;
}

void BattleLogReader::ReadStatistics(BattleLogVisitor& v) {
    // The node goes on whatever its kind; MapMember only reports one that is no map.
    if (const AppDataPtr node = MapMember(document_, "log", "log", true, v)) v.Statistics(BattleLog(node));
}

void BattleLogReader::Command(int32_t index, BattleLogVisitor& v) { ReadCommand(index, v); }

std::optional<BattleCommandType> BattleLogReader::ReadCommand(int32_t index, BattleLogVisitor& v) {
    // Quiet here, since Walk reports a command node that is missing or no map. A direct call to
    // Command gets neither a fault nor a node in that case.
    if (!commands_ || !commands_->isMap()) return std::nullopt;
    const std::string key = std::to_string(index);
    const std::string where = "command." + key;
    const AppDataPtr node = Child(commands_, key);
    if (!node) {
        v.Fail(Fault::Shape, where + " is missing");
        return std::nullopt;
    }
    if (!node->isMap()) {
        v.Fail(Fault::Shape, where + " is not a map");
        return std::nullopt;
    }
    BattleLogCommand command;
    command.index = index;
    const std::optional<std::string> type = node->GetString("type");
    if (type) command.type = BattleCommandTypeFromName(*type);
    command.round_count = Number(node, "round_count", where, true, v);
    if (!command.type) v.Fail(Fault::Shape, where + ": unknown type \"" + type.value_or("") + "\"");
    BattleLogAction action;
    // The action lives on this stack frame, so command.action is valid only during the visitor
    // call below. It stays null when ReadAction finds no map.
    if (command.type == BattleCommandType::ACTION && ReadAction(node, where, action, v)) command.action = &action;
    v.Command(command);
    return command.type;
}

bool BattleLogReader::ReadAction(const AppDataPtr& command, const std::string& where, BattleLogAction& out,
                                 BattleLogVisitor& v) {
    const AppDataPtr action = MapMember(command, "action", where, true, v);
    // An action that is no map reads as one without fields.
    if (!action || !action->isMap()) return false;
    out.deck_id = Number(action, "deck_id", where, true, v);
    out.slot_id = Number(action, "slot_id", where, true, v);
    out.skill_index = Number(action, "skill_index", where, true, v);
    // Kept in a member because out.action_type is only a view and must outlast this function.
    actionType_ = action->GetString("action_type").value_or("");
    out.action_type = actionType_;
    out.actionType = UtilSystem::ToEnum<ACTION_TYPE>(actionType_, StringComparison::OrdinalIgnoreCase);
    // An unknown name says enough: its hits are read as the replay reads
    // them, and not judged.
    const bool report = EnumFromName<ACTION_TYPE>(actionType_).has_value();
    if (!report) v.Fail(Fault::Shape, where + ": unknown action_type \"" + actionType_ + "\"");
    hits_.clear();
    groupSizes_.clear();
    const AppDataPtr execute = Child(action, "execute");
    out.hasExecute = execute != nullptr;
    if (!execute) {
        if (report) v.Fail(Fault::Shape, where + ": \"execute\" is missing");
        // Still true, so the visitor gets the action with hasExecute false and no hits.
        return true;
    }
    const std::string at = where + ".execute";
    // An unknown name was read as ATTACK, so its execute is taken as a single hit. groupSizes_
    // stays empty on this path.
    if (out.actionType == ACTION_TYPE::ATTACK) {
        ReadHit(execute, at, report, v);
    } else {
        const bool lists = execute->isArray();
        if (report && !lists) v.Fail(Fault::Shape, where + ": a skill's \"execute\" is not a list");
        for (const AppDataItem& group : execute) {
            const bool list = group.value && group.value->isArray();
            if (report && lists && !list) v.Fail(Fault::Shape, where + ": a hit list is not a list");
            uint32_t size = 0;
            for (const AppDataItem& hit : group.value) {
                // A fault in an outer list silences those of the hits inside it, so one wrong
                // level yields one message.
                ReadHit(hit.value, at, report && lists && list, v);
                ++size;
            }
            // Empty groups are kept as size 0, so the number of groups and their order survive.
            groupSizes_.push_back(size);
        }
    }
    // Set only now, because each hit added above may have moved the vector's storage.
    out.hits = hits_;
    out.groupSizes = groupSizes_;
    return true;
}

void BattleLogReader::ReadHit(const AppDataPtr& hit, const std::string& where, bool report, BattleLogVisitor& v) {
    if (report && (!hit || !hit->isMap())) {
        v.Fail(Fault::Shape, where + ": a hit is not a map");
        report = false;
    }
    // Adds an entry even for a hit that is missing or no map, so the group sizes keep matching the
    // flat list. The deck callback is empty because kHitFields has no deck entry.
    ReadNode(kHitFields, hit, where, report, hits_.emplace_back(), v, [](Hit&) {});
}
