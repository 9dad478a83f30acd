#include "battle/sim/BattleLogCheck.h"

#include <string_view>

#include "base/util/EnumTable.h"
#include "battle/sim/BattleUtility.h"
#include "data/tree/ScalarText.h"

namespace {

class Checker {
public:
    explicit Checker(size_t limit) : limit_(limit) {}

    bool full() const { return problems.size() >= limit_; }
    void Fail(std::string text) {
        if (!full()) problems.push_back(std::move(text));
    }

    AppDataPtr Map(const AppDataPtr& node, std::string_view key, const std::string& where) {
        if (!node || !node->ContainsKey(key)) {
            Fail(where + ": \"" + std::string(key) + "\" is missing");
            return nullptr;
        }
        AppDataPtr child = node->Item(key);
        if (!child || !child->isMap()) {
            Fail(where + ": \"" + std::string(key) + "\" is not a map");
            return nullptr;
        }
        return child;
    }

    // Accepts a number or a numeric text, as the readers do.
    bool Int(const AppDataPtr& node, std::string_view key, const std::string& where, int32_t* out = nullptr) {
        if (!node || !node->IsInt(key)) {
            Fail(where + ": \"" + std::string(key) + "\" is not an integer");
            return false;
        }
        if (out) *out = node->GetInt(key, -1);
        return true;
    }

    void DeckHp(const AppDataPtr& node, const std::string& where) {
        AppDataPtr deck = Map(node, "deck", where);
        if (!deck) return;
        for (const AppDataItem& d : deck) {
            if (!ScalarText::ParseInt32(d.key) || !d.value || !d.value->isMap()) {
                Fail(where + ".deck: bad deck \"" + d.key + "\"");
                continue;
            }
            for (const AppDataItem& s : d.value) {
                if (!ScalarText::ParseInt32(s.key) || !s.value || !s.value->isMap())
                    Fail(where + ".deck." + d.key + ": bad slot \"" + s.key + "\"");
                else Int(s.value, "hp", where + ".deck." + d.key + "." + s.key);
            }
        }
    }

    void Hit(const AppDataPtr& hit, const std::string& where) {
        if (!hit || !hit->isMap()) {
            Fail(where + ": a hit is not a map");
            return;
        }
        Int(hit, "target_deck_id", where);
        Int(hit, "target_slot_id", where);
        Int(hit, "value", where);
    }

    void Action(const AppDataPtr& command, const std::string& where) {
        AppDataPtr action = Map(command, "action", where);
        if (!action) return;
        Int(action, "deck_id", where);
        Int(action, "slot_id", where);
        Int(action, "skill_index", where);
        const std::string type = action->GetString("action_type").value_or("");
        const auto actionType = EnumFromName<BattleUtility::ACTION_TYPE>(type);
        if (!actionType) {
            Fail(where + ": unknown action_type \"" + type + "\"");
            return;
        }
        if (!action->ContainsKey("execute")) {
            Fail(where + ": \"execute\" is missing");
            return;
        }
        AppDataPtr execute = action->Item("execute");
        if (*actionType == BattleUtility::ACTION_TYPE::ATTACK) {
            Hit(execute, where + ".execute");
            return;
        }
        if (!execute || !execute->isArray()) {
            Fail(where + ": a skill's \"execute\" is not a list");
            return;
        }
        for (const AppDataItem& group : execute) {
            if (!group.value || !group.value->isArray()) {
                Fail(where + ": a hit list is not a list");
                continue;
            }
            for (const AppDataItem& hit : group.value) Hit(hit.value, where + ".execute");
        }
    }

    std::vector<std::string> problems;

private:
    size_t limit_;
};

}  // namespace

std::vector<std::string> BattleLogCheck::Problems(const AppDataPtr& document, size_t limit) {
    Checker c(limit == 0 ? 1 : limit);
    if (!document || !document->isMap()) {
        c.Fail("the document is not a map");
        return c.problems;
    }
    AppDataPtr info = c.Map(document, "info", "log");
    AppDataPtr commands = c.Map(document, "command", "log");
    AppDataPtr result = c.Map(document, "result", "log");
    c.Map(document, "log", "log");

    int32_t total = -1;
    if (info) {
        c.Int(info, "start_round_count", "info");
        c.Int(info, "total_command", "info", &total);
        c.Int(info, "end_round_count", "info");
        c.Int(info, "continue_count", "info");
        c.DeckHp(info, "info");
    }
    int32_t resultIndex = -1;
    if (result) {
        c.Int(result, "win_deck_id", "result");
        c.Int(result, "result_command_index", "result", &resultIndex);
        c.Int(result, "round_count", "result");
        c.DeckHp(result, "result");
    }
    if (!commands || total < 0) return c.problems;

    if (commands->Count().value_or(0) != total)
        c.Fail("command: " + std::to_string(commands->Count().value_or(0)) + " commands for total_command " +
               std::to_string(total));
    int32_t resultKey = 0;
    for (int32_t i = 1; i <= total && !c.full(); ++i) {
        const std::string key = std::to_string(i);
        const std::string where = "command." + key;
        if (!commands->ContainsKey(key)) {
            c.Fail(where + " is missing");
            continue;
        }
        AppDataPtr command = commands->Item(key);
        if (!command || !command->isMap()) {
            c.Fail(where + " is not a map");
            continue;
        }
        const std::string type = command->GetString("type").value_or("");
        c.Int(command, "round_count", where);
        if (type == "action") c.Action(command, where);
        else if (type == "result") resultKey = resultKey == 0 ? i : resultKey;
        else if (type != "start" && type != "passive_skill_complete" && type != "round_increment")
            c.Fail(where + ": unknown type \"" + type + "\"");
    }
    if (result && resultIndex >= 0 && resultIndex != resultKey)
        c.Fail("result: result_command_index " + std::to_string(resultIndex) +
               (resultKey == 0 ? " but no \"result\" command"
                               : " but the \"result\" command is " + std::to_string(resultKey)));
    return c.problems;
}
