/*
 * Answers the chara gift, room change and grow board commands by checking a request against master
 * rows and the player's rows, then editing the latter. Each handler reads ids from the action,
 * loads master lists and works on the player inside WithUser, where a failed check stores a
 * refusal and leaves early. Gifts become trust experience, and a rank rise can pay growth points,
 * which panels spend. The grow board handlers share one in-memory set of boards under a mutex. A
 * finished sheet is stored as a player row, which must exist before the next sheet can be
 * released.
 */
#include "tools/standin/CharaCommands.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinCharaCommands {

namespace {

using StandinRows::MasterList;
using StandinRows::Number;
using StandinRows::NumberField;
using StandinRows::Refuse;
using StandinRows::Rows;
using StandinRows::TextOf;

// Reads a number with 0 as the fallback for a null map, a missing key or a value that is no
// number. Callers can therefore pass the result of a row lookup straight in: an item the player
// has no row for counts as 0 held.
int64_t Get(const AppMap* m, const std::string& key) { return m ? Number(m->find(key)).value_or(0) : 0; }

// Finds the first row whose key field equals id. The pointer leads into the player's own table, so
// a set through it edits the player. A row without the field does not match, because an empty
// optional differs from every number.
AppMap* RowOf(StandinUser& user, const char* table, const std::string& key, int64_t id) {
    if (AppList* rows = Rows(user, table))
        for (AppValue& row : *rows)
            if (NumberField(row, key) == id) return row.map();
    return nullptr;
}

// Accepts both spellings of the id field: item_id is tried first and item_consume_id is used when
// a row lacks it.
AppMap* UserItem(StandinUser& user, int64_t itemId) {
    if (AppList* rows = Rows(user, "user_item"))
        for (AppValue& row : *rows)
            if (NumberField(row, "item_id").value_or(NumberField(row, "item_consume_id").value_or(-1)) == itemId)
                return row.map();
    return nullptr;
}

// The result points into the caller's vector and is valid only while that vector lives, so
// handlers keep the master list in a local variable for as long as they use the row.
const AppValue* FindRow(const std::vector<AppValue>& rows, const std::string& key, int64_t id) {
    for (const AppValue& row : rows)
        if (NumberField(row, key) == id) return &row;
    return nullptr;
}

// Compares whole numbers between the commas rather than searching the text, so "3, 12" names 3 and
// 12 but not 1 or 2.
bool Names(const std::string& ids, int64_t id) {
    std::stringstream in(ids);
    for (std::string part; std::getline(in, part, ',');) {
        // Leading blanks are cut before the number is read. A part without any other character has
        // no such position, so it is taken from 0, since substr would throw on npos.
        const AppValue v(
            part.substr(part.find_first_not_of(' ') == std::string::npos ? 0 : part.find_first_not_of(' ')));
        if (Number(&v) == id) return true;
    }
    return false;
}

// Adds an item of a group entry to the player (coins, growth points, items).
void Grant(StandinUser& user, int64_t type, int64_t id, int64_t qty) {
    // Type 4 adds coins, 11 adds growth points and 6 adds an item; other types change nothing
    // here.
    AppMap* param = user.param.map();
    if (type == 4 && param) param->set("game_coin", AppValue(Get(param, "game_coin") + qty));
    else if (type == 11 && param) param->set("growth_pt", AppValue(Get(param, "growth_pt") + qty));
    else if (type == 6) {
        // A held item grows in its existing row, which keeps one row per item; a new row is added
        // only when none is found.
        if (AppMap* held = UserItem(user, id)) {
            held->set("item_qty", AppValue(Get(held, "item_qty") + qty));
        } else if (AppList* rows = Rows(user, "user_item")) {
            AppValue row = AppValue::NewMap();
            row.map()->set("item_id", AppValue(id));
            row.map()->set("item_qty", AppValue(qty));
            rows->push_back(std::move(row));
        }
    }
}

// Builds one entry of the reward list in the answer. The quantity is called item_count here, while
// the player's rows call it item_qty.
AppValue ItemNode(int64_t type, int64_t id, int64_t qty) {
    AppValue node = AppValue::NewMap();
    node.map()->set("item_type", AppValue(type));
    node.map()->set("item_id", AppValue(id));
    node.map()->set("item_count", AppValue(qty));
    return node;
}

// ---- gifts -----------------------------------------------------------------

StandinAnswer Gift(StandinCommand& cmd) {
    // Works in three passes: check every gift and sum its experience, then spend the items and
    // store the new rank, then pay what the ranks passed give. Only the first pass can refuse, so
    // a refused gift leaves the player as before.
    const AppMap* action = cmd.action.map();
    const std::optional<int64_t> charaId = Number(action ? action->find("chara_id") : nullptr);
    const AppValue* itemIds = action ? action->find("item_ids") : nullptr;
    if (!charaId || !itemIds || !itemIds->map() || itemIds->map()->empty())
        return Refuse("chara_id or item_ids is missing");
    const std::vector<AppValue> items = MasterList(*cmd.world, "m_item_consume");
    std::vector<AppValue> ranks;
    for (const AppValue& row : MasterList(*cmd.world, "m_chara_trust_rank"))
        if (NumberField(row, "chara_id") == *charaId) ranks.push_back(row);
    // Ascending rank order matters twice: ranks.back() below is taken as the top rank, and rewards
    // are paid from the lowest new rank upward.
    std::sort(ranks.begin(), ranks.end(), [](const AppValue& a, const AppValue& b) {
        return NumberField(a, "trust_rank").value_or(0) < NumberField(b, "trust_rank").value_or(0);
    });
    if (ranks.empty()) return Refuse("the chara has no trust ranks");
    const std::vector<AppValue> groups = MasterList(*cmd.world, "m_item_group");
    const std::vector<AppValue> charas = MasterList(*cmd.world, "m_chara");
    StandinAnswer answer;
    // WithUser reports whether the key belongs to a player. A return inside the lambda only ends
    // the lambda, so refusals travel out through answer.
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppMap* chara = RowOf(user, "user_chara", "chara_id", *charaId);
        if (!chara) {
            answer = Refuse("the player does not own the chara");
            return;
        }
        // Every entry is checked before anything changes.
        std::map<int64_t, int64_t> use;
        int64_t gain = 0;
        // The request maps item ids, written as text keys, to the count given of each.
        for (const auto& [key, value] : *itemIds->map()) {
            const AppValue keyValue(key);
            const std::optional<int64_t> id = Number(&keyValue);
            const std::optional<int64_t> n = Number(&value);
            const AppValue* item = id ? FindRow(items, "item_consume_id", *id) : nullptr;
            AppMap* held = id ? UserItem(user, *id) : nullptr;
            // An item must be a known one of category 2, with a count above 0 and at least that
            // many held. One bad entry refuses the whole gift.
            if (!n || *n <= 0 || !item || NumberField(*item, "item_category") != 2 || !held ||
                Get(held, "item_qty") < *n) {
                answer = Refuse("item " + key + " cannot be given");
                return;
            }
            use[*id] = *n;
            // A chara listed in the item's special_ids gets the special value. With an
            // effect_value of 10 and a special_effect_value of 15, giving 3 adds 30 for most
            // charas and 45 for a listed one.
            const bool favourite = Names(TextOf(*item, "special_ids"), *charaId);
            gain += *n * NumberField(*item, favourite ? "special_effect_value" : "effect_value").value_or(0);
        }
        const int64_t topExp = NumberField(ranks.back(), "trust_exp").value_or(0);
        const int64_t beforeExp = Get(chara, "trust_exp");
        // A chara stored without a rank, or with 0, counts as rank 1, so reaching rank 1 is not
        // reported as a rise.
        const int64_t beforeRank = std::max<int64_t>(1, Get(chara, "trust_rank"));
        // Experience stops at the threshold of the top rank: with a top of 1000, 950 plus a gain
        // of 100 is stored as 1000. The items are still spent in full.
        const int64_t afterExp = std::min(topExp, beforeExp + gain);
        // Starting from the old rank means a gift cannot lower it. With thresholds 0, 100 and 300
        // for ranks 1 to 3, going from 90 to 310 experience jumps from rank 1 to rank 3.
        int64_t afterRank = beforeRank;
        for (const AppValue& row : ranks)
            if (NumberField(row, "trust_exp").value_or(0) <= afterExp)
                afterRank = std::max(afterRank, NumberField(row, "trust_rank").value_or(0));
        // The checks above found a row for each id in use, so the lookup here needs no null test.
        for (const auto& [id, n] : use) {
            AppMap* held = UserItem(user, id);
            held->set("item_qty", AppValue(Get(held, "item_qty") - n));
        }
        chara->set("trust_exp", AppValue(afterExp));
        chara->set("trust_rank", AppValue(afterRank));

        AppValue change = AppValue::NewMap();
        change.map()->set("before_trust_exp", AppValue(beforeExp));
        change.map()->set("before_trust_rank", AppValue(beforeRank));
        change.map()->set("after_trust_exp", AppValue(afterExp));
        change.map()->set("after_trust_rank", AppValue(afterRank));
        // The flag is 1 for a rise and 2 for none; it is not a 0 or 1 boolean.
        change.map()->set("rankup_flg", AppValue(int64_t{afterRank > beforeRank ? 1 : 2}));
        AppValue trust = AppValue::NewMap();
        trust.map()->set(std::to_string(*charaId), std::move(change));
        AppValue result = AppValue::NewMap();
        result.map()->set("chara_trust", std::move(trust));
        answer.action.map()->set("result", std::move(result));
        answer.updatedTables = {"user_chara", "user_item"};
        // Without a rise the answer is complete and carries no notice block.
        if (afterRank <= beforeRank) return;

        // What the ranks passed gave.
        AppValue stories = AppValue::NewList(), voices = AppValue::NewList(), rewards = AppValue::NewList();
        for (const AppValue& row : ranks) {
            const int64_t rank = NumberField(row, "trust_rank").value_or(0);
            // Takes the ranks above the old one up to and including the new one, so a jump from 1
            // to 3 pays for both 2 and 3.
            if (rank <= beforeRank || rank > afterRank) continue;
            std::string type = TextOf(row, "type");
            // Upper case makes the type comparison ignore case. The unsigned char parameter
            // matters because toupper is undefined for negative char values.
            std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
            const int64_t target = NumberField(row, "target_id").value_or(0);
            // Story ids are sent as numbers but voice ids as text, so the two lists are not
            // interchangeable.
            if (type == "CHARA_STORY") stories.list()->push_back(AppValue(target));
            if (type == "CHARA_VOICE") voices.list()->push_back(AppValue(std::to_string(target)));
            const int64_t group = NumberField(row, "item_group_id").value_or(0);
            for (const AppValue& g : groups) {
                // Group 0 stands for a rank without items. It is tested explicitly so that a group
                // row with id 0 is not paid by mistake.
                if (group == 0 || NumberField(g, "item_group_id") != group) continue;
                // An entry without a type is treated as an item, type 6.
                const int64_t t = NumberField(g, "item_type").value_or(6), i = NumberField(g, "item_id").value_or(0),
                              q = NumberField(g, "item_qty").value_or(0);
                Grant(user, t, i, q);
                rewards.list()->push_back(ItemNode(t, i, q));
            }
        }
        AppValue node = AppValue::NewMap();
        node.map()->set("chara_story_ids", std::move(stories));
        node.map()->set("chara_voice_ids", std::move(voices));
        node.map()->set("before_trust_rank", AppValue(beforeRank));
        node.map()->set("after_trust_rank", AppValue(afterRank));
        node.map()->set("reward", std::move(rewards));
        AppValue rankUp = AppValue::NewMap();
        rankUp.map()->set(std::to_string(*charaId), std::move(node));
        AppValue notice = AppValue::NewMap();
        notice.map()->set("chara_trust_rank_up", std::move(rankUp));

        // The first rank 2 of any chara releases the charas not owned yet.
        if (beforeRank < 2 && afterRank >= 2) {
            bool firstRankTwo = true;
            // The chara's own row already holds its new rank at this point, so it has to be left
            // out of the search. Any other chara at rank 2 or above means the release has been
            // passed before.
            if (AppList* owned = Rows(user, "user_chara"))
                for (const AppValue& row : *owned)
                    if (NumberField(row, "chara_id") != *charaId && NumberField(row, "trust_rank").value_or(0) >= 2)
                        firstRankTwo = false;
            AppValue released = AppValue::NewList();
            if (firstRankTwo)
                for (const AppValue& c : charas) {
                    const int64_t id = NumberField(c, "chara_id").value_or(0);
                    // Owned charas are skipped so that none gets a second row, as are master rows
                    // without a usable id.
                    if (id == 0 || RowOf(user, "user_chara", "chara_id", id)) continue;
                    AppValue row = AppValue::NewMap();
                    row.map()->set("chara_id", AppValue(id));
                    row.map()->set("image_card_id", AppValue(NumberField(c, "default_image_card_id").value_or(0)));
                    row.map()->set("trust_rank", AppValue(int64_t{1}));
                    row.map()->set("trust_exp", AppValue(int64_t{0}));
                    row.map()->set("created_at", AppValue(std::string("2026-12-01 00:00:00")));
                    // The table is known to exist, because the gifted chara was found in it.
                    Rows(user, "user_chara")->push_back(std::move(row));
                    released.list()->push_back(AppValue(id));
                }
            // The released block is left out when every chara was owned already or another one had
            // reached rank 2 earlier.
            if (!released.list()->empty()) {
                AppValue block = AppValue::NewMap();
                block.map()->set("chara_ids", std::move(released));
                notice.map()->set("released_chara", std::move(block));
            }
        }
        answer.common.map()->set("notice", std::move(notice));
    });
    if (!known) return Refuse("unknown auth key");
    return answer;
}

// Sets the card whose image the chara shows. Holding the card is not enough: its chara_id must
// match too, so a card of chara 3 is refused for chara 5.
StandinAnswer ChangeRoom(StandinCommand& cmd) {
    const AppMap* action = cmd.action.map();
    const std::optional<int64_t> charaId = Number(action ? action->find("chara_id") : nullptr);
    const std::optional<int64_t> cardId = Number(action ? action->find("image_card_id") : nullptr);
    if (!charaId || !cardId) return Refuse("chara_id or image_card_id is missing");
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppMap* chara = RowOf(user, "user_chara", "chara_id", *charaId);
        AppMap* card = RowOf(user, "user_card", "card_id", *cardId);
        if (!chara || !card || Get(card, "chara_id") != *charaId) {
            answer = Refuse("the player holds no such card of the chara");
            return;
        }
        chara->set("image_card_id", AppValue(*cardId));
        answer.updatedTables = {"user_chara"};
    });
    if (!known) return Refuse("unknown auth key");
    return answer;
}

// ---- grow boards -----------------------------------------------------------

constexpr int64_t CLOSE = 1, OPEN = 2, DONE = 3;

// One chara's current sheet. Only positions that carry a panel have an entry, and the state is
// CLOSE, OPEN or DONE.
struct Board {
    int64_t sheetIndex = 1;
    std::map<int64_t, int64_t> panels;  // position -> state
};

// Open and done panels of an unfinished sheet are kept only here, while finished sheets also go to
// the player's rows. Handlers hold lock for as long as they use a Board reference; std::map keeps
// such references valid when other entries are added.
struct Boards {
    std::mutex lock;
    std::map<std::string, std::map<int64_t, Board>> byPlayer;  // auth key -> chara -> board
};

// The row is held by value because the master list it comes from is local to SheetOf and ends with
// that call.
struct Sheet {
    AppValue row;
    std::map<int64_t, int64_t> panelIds;  // position -> panel id
};

// Follows the master data from the chara to its growboard_id, from there to the sheet id in the
// column sheet1 to sheet8, and last to the sheet's panels. A break in that chain gives nullopt,
// which callers read as "no such sheet".
std::optional<Sheet> SheetOf(SampleWorld& world, int64_t charaId, int64_t sheetIndex) {
    const AppValue* chara = nullptr;
    const std::vector<AppValue> charas = MasterList(world, "m_chara");
    chara = FindRow(charas, "chara_id", charaId);
    // The range test lets BoardOf and the release handler ask for index 0 or 9 at the ends and
    // simply get no sheet.
    if (!chara || sheetIndex < 1 || sheetIndex > 8) return std::nullopt;
    const std::vector<AppValue> boards = MasterList(world, "m_growboard");
    const AppValue* board = FindRow(boards, "growboard_id", NumberField(*chara, "growboard_id").value_or(0));
    if (!board) return std::nullopt;
    const int64_t sheetId = NumberField(*board, "sheet" + std::to_string(sheetIndex)).value_or(0);
    const std::vector<AppValue> sheets = MasterList(world, "m_growboard_sheet");
    const AppValue* sheet = sheetId ? FindRow(sheets, "sheet_id", sheetId) : nullptr;
    if (!sheet) return std::nullopt;
    Sheet s{*sheet, {}};
    // Panel columns run from 1 to 24. A missing or 0 id is a gap in the grid and gets no entry, so
    // it does not count towards completing the sheet.
    for (int64_t i = 1; i <= 24; ++i)
        if (const int64_t id = NumberField(*sheet, "panel" + std::to_string(i)).value_or(0)) s.panelIds[i] = id;
    return s;
}

// Replaces the whole board state, so the previous sheet's panels are gone afterwards.
void StartSheet(Board& board, const Sheet& sheet, int64_t sheetIndex) {
    board.sheetIndex = sheetIndex;
    board.panels.clear();
    int64_t start = NumberField(sheet.row, "start_panel_index").value_or(0);
    // A start position without a panel falls back to the lowest one, since otherwise nothing would
    // be open and the sheet could not be begun. Panels at 3, 8 and 9 with a start of 0 open 3.
    if (!sheet.panelIds.count(start) && !sheet.panelIds.empty()) start = sheet.panelIds.begin()->first;
    for (const auto& [position, id] : sheet.panelIds) board.panels[position] = position == start ? OPEN : CLOSE;
}

// Returns the cached board, or builds it on first use from the stored sheets. The caller must hold
// boards.lock. It enters WithUser itself, and the handlers call it before their own WithUser
// block.
Board& BoardOf(Boards& boards, StandinCommand& cmd, int64_t charaId) {
    auto& mine = boards.byPlayer[cmd.authKey];
    auto it = mine.find(charaId);
    if (it != mine.end()) return it->second;
    Board& board = mine[charaId];
    // The first sheet not stored as complete is the one in progress.
    int64_t index = 1;
    // The index ends one past the highest complete sheet: rows for sheets 1 and 2 give 3. With no
    // such rows, or an unknown key, it stays 1.
    cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        if (AppList* rows = Rows(user, "user_growboard_sheet"))
            for (const AppValue& row : *rows)
                if (NumberField(row, "chara_id") == charaId && NumberField(row, "is_complete").value_or(0) == 1)
                    index = std::max(index, NumberField(row, "sheet_index").value_or(0) + 1);
    });
    // When there is no sheet after the last complete one, that last sheet is shown with all its
    // panels done. A chara without any sheet keeps index 1 and an empty panel map.
    if (auto sheet = SheetOf(*cmd.world, charaId, index)) StartSheet(board, *sheet, index);
    else if (auto last = SheetOf(*cmd.world, charaId, index - 1)) {
        StartSheet(board, *last, index - 1);
        for (auto& [position, state] : board.panels) state = DONE;
    }
    return board;
}

// Writes the board into the action part of the answer, with positions as text keys and states as
// numbers.
void Answer(StandinAnswer& answer, const Board& board) {
    answer.action.map()->set("sheet_index", AppValue(board.sheetIndex));
    AppValue status = AppValue::NewMap();
    for (const auto& [position, state] : board.panels) status.map()->set(std::to_string(position), AppValue(state));
    answer.action.map()->set("panel_status", std::move(status));
}

// Maps a panel's effect type to the user_chara column it raises. Null means the panel raises no
// column; it can still be bought and still opens its neighbours.
const char* StatColumn(int64_t effectType) {
    switch (effectType) {
        case 1: return "up_hp";
        case 2: return "up_atk";
        case 3: return "up_def";
        case 4: return "up_spd";
        case 5: return "up_passive_skill_rate";
        case 6: return "up_active_skill_rate";
        default: return nullptr;
    }
}

// Each handler captures its own copy of the shared pointer, so the boards live as long as a
// handler does and all three see the same state.
void Install(StandinServer& server, const std::shared_ptr<Boards>& boards) {
    server.SetCommandHandler("growboard/list", [boards](StandinCommand& cmd) {
        const AppMap* action = cmd.action.map();
        const std::optional<int64_t> charaId = Number(action ? action->find("chara_id") : nullptr);
        if (!charaId) return Refuse("chara_id is missing");
        std::lock_guard<std::mutex> hold(boards->lock);
        StandinAnswer answer;
        Answer(answer, BoardOf(*boards, cmd, *charaId));
        answer.updatedTables = {"user_growboard_sheet"};
        return answer;
    });
    server.SetCommandHandler("growboard/release/panel", [boards](StandinCommand& cmd) {
        const AppMap* action = cmd.action.map();
        const std::optional<int64_t> charaId = Number(action ? action->find("chara_id") : nullptr);
        const AppValue* indexes = action ? action->find("panel_indexes") : nullptr;
        const AppList* list = indexes ? indexes->list() : nullptr;
        // Exactly one panel is accepted per request; an empty or longer list leaves position unset
        // and is refused.
        const std::optional<int64_t> position = list && list->size() == 1 ? Number(&list->front()) : std::nullopt;
        if (!charaId || !position) return Refuse("chara_id or panel_indexes is missing");
        std::lock_guard<std::mutex> hold(boards->lock);
        Board& board = BoardOf(*boards, cmd, *charaId);
        const auto sheet = SheetOf(*cmd.world, *charaId, board.sheetIndex);
        if (!sheet || board.panels[*position] != OPEN) return Refuse("the panel is not open");
        const std::vector<AppValue> panels = MasterList(*cmd.world, "m_growboard_panel");
        // Open positions were taken from this sheet's panelIds by StartSheet, so at() is expected
        // to find the id.
        const AppValue* panel = FindRow(panels, "panel_id", sheet->panelIds.at(*position));
        if (!panel) return Refuse("no such panel");
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppMap* param = user.param.map();
            AppMap* chara = RowOf(user, "user_chara", "chara_id", *charaId);
            const int64_t cost = NumberField(*panel, "need_growth_pt").value_or(0);
            // Cost and ownership are checked before the first change, so a refusal leaves both the
            // points and the board untouched.
            if (!param || !chara || Get(param, "growth_pt") < cost) {
                answer = Refuse("not enough growth points");
                return;
            }
            param->set("growth_pt", AppValue(Get(param, "growth_pt") - cost));
            // The effect is added to what earlier panels gave, so the column holds a running total
            // across panels and sheets.
            if (const char* column = StatColumn(NumberField(*panel, "effect_type").value_or(0)))
                chara->set(column, AppValue(Get(chara, column) + NumberField(*panel, "effect_value").value_or(0)));
            board.panels[*position] = DONE;
            const int64_t p = *position;
            // The grid is six panels wide, with positions 1 to 6 in the first row. The remainder
            // tests stop a step sideways from wrapping into another row, and give 0, which is no
            // grid position. Panel 7 reaches 1, 13 and 8 but not 6; panel 12 reaches 6, 18 and 11
            // but not 13. Only closed neighbours change, so finished ones stay done.
            for (int64_t n : {p - 6, p + 6, (p - 1) % 6 != 0 ? p - 1 : 0, p % 6 != 0 ? p + 1 : 0})
                if (auto it = board.panels.find(n); it != board.panels.end() && it->second == CLOSE) it->second = OPEN;
            const bool complete =
                std::all_of(board.panels.begin(), board.panels.end(), [](const auto& e) { return e.second == DONE; });
            // This row is what the sheet release checks, and what BoardOf counts when it has to
            // build the board anew.
            if (complete) {
                AppValue row = AppValue::NewMap();
                row.map()->set("chara_id", AppValue(*charaId));
                row.map()->set("sheet_index", AppValue(board.sheetIndex));
                row.map()->set("is_complete", AppValue(int64_t{1}));
                Rows(user, "user_growboard_sheet")->push_back(std::move(row));
            }
            Answer(answer, board);
            answer.updatedTables = {"user_chara", "user_deck", "user_growboard_sheet"};
        });
        if (!known) return Refuse("unknown auth key");
        return answer;
    });
    // Moves the chara to its next sheet once the current one is stored as complete, the trust rank
    // is high enough and the cost is paid.
    server.SetCommandHandler("growboard/release/sheet", [boards](StandinCommand& cmd) {
        const AppMap* action = cmd.action.map();
        const std::optional<int64_t> charaId = Number(action ? action->find("chara_id") : nullptr);
        if (!charaId) return Refuse("chara_id is missing");
        std::lock_guard<std::mutex> hold(boards->lock);
        Board& board = BoardOf(*boards, cmd, *charaId);
        const int64_t next = board.sheetIndex + 1;
        const auto sheet = SheetOf(*cmd.world, *charaId, next);
        if (!sheet) return Refuse("no next sheet");
        const std::vector<AppValue> spends = MasterList(*cmd.world, "m_item_group_spend");
        // The cost belongs to the sheet being opened, not to the one just finished. Group 0 leaves
        // costs empty, which makes the sheet free.
        const int64_t group = NumberField(sheet->row, "item_group_spend_id").value_or(0);
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppMap* param = user.param.map();
            AppMap* chara = RowOf(user, "user_chara", "chara_id", *charaId);
            bool previousDone = false;
            // Completion is read from the player's rows, not from the panel states in memory.
            if (AppList* rows = Rows(user, "user_growboard_sheet"))
                for (const AppValue& row : *rows)
                    if (NumberField(row, "chara_id") == *charaId && NumberField(row, "sheet_index") == next - 1 &&
                        NumberField(row, "is_complete").value_or(0) == 1)
                        previousDone = true;
            if (!param || !chara || !previousDone ||
                Get(chara, "trust_rank") < NumberField(sheet->row, "need_trust_rank").value_or(0)) {
                answer = Refuse("the sheet cannot be released yet");
                return;
            }
            std::vector<const AppValue*> costs;
            for (const AppValue& row : spends)
                if (group != 0 && NumberField(row, "item_group_spend_id") == group) costs.push_back(&row);
            // All costs are checked in this loop before the next one spends, so a shortage in a
            // later row does not leave earlier ones paid.
            for (const AppValue* c : costs) {
                const int64_t type = NumberField(*c, "item_type").value_or(6),
                              qty = NumberField(*c, "item_qty").value_or(0);
                // Type 4 is paid from the coins and every other type from the item rows, where an
                // item without a row counts as 0.
                const int64_t held = type == 4
                                         ? Get(param, "game_coin")
                                         : Get(UserItem(user, NumberField(*c, "item_id").value_or(0)), "item_qty");
                if (held < qty) {
                    answer = Refuse("not enough items for the sheet");
                    return;
                }
            }
            for (const AppValue* c : costs) {
                const int64_t type = NumberField(*c, "item_type").value_or(6),
                              qty = NumberField(*c, "item_qty").value_or(0);
                if (type == 4) param->set("game_coin", AppValue(Get(param, "game_coin") - qty));
                else if (AppMap* held = UserItem(user, NumberField(*c, "item_id").value_or(0)))
                    held->set("item_qty", AppValue(Get(held, "item_qty") - qty));
            }
            // The board switches only after payment; until then a refusal keeps the finished sheet
            // on show.
            StartSheet(board, *sheet, next);
            Answer(answer, board);
            answer.updatedTables = {"user_growboard_sheet", "user_item"};
        });
        if (!known) return Refuse("unknown auth key");
        return answer;
    });
}

}  // namespace

// Gift and room change keep no state between calls and are plain functions. The boards are created
// once per call here and handed to the overload above.
void Install(StandinServer& server) {
    server.SetCommandHandler("chara/gift", Gift);
    server.SetCommandHandler("chara/changeroom", ChangeRoom);
    Install(server, std::make_shared<Boards>());
}

}  // namespace StandinCharaCommands
