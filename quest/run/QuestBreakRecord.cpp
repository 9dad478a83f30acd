// The suspend record "quest_main": written at each step that matters so a
// run survives the end of the application, and read back into an empty
// model when the player resumes it.

#include <algorithm>
#include <climits>
#include <string>

#include "base/AppDebug.h"
#include "base/util/EnumTable.h"
#include "battle/sim/BattleDeck.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/tree/AppJson.h"
#include "data/tree/ScalarText.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ITutorial.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestPerformerBase.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestTreasure.h"

using DEFINE_APP::COMMON::GAME_BREAK_TYPE;
using DEFINE_APP::QUEST::STATUS_EFFECT;
using DEFINE_APP::QUEST::TREASURE_BOX_TYPE;

namespace {

// The writer sets all five sections even when they have no entries, so a missing one means the
// record is not whole and Check refuses it.
constexpr const char* kSections[] = {"quest_data", "select_log", "status_effect_data", "treasure_data", "deck_data"};
// Limits applied on reading. A value beyond them refuses the whole record; it is not cut down to
// the limit.
constexpr int32_t kMaxTurns = 99;
constexpr int32_t kMaxTreasure = 9999;

// Reads a whole number however it was stored. A 64-bit value counts only if it fits 32 bits, so
// 3000000000 gives none instead of a wrapped number. Other values go through their text, which is
// how slot_index, written as a string, comes back as a number.
std::optional<int32_t> IntOf(const AppDataPtr& node) {
    if (!node) return std::nullopt;
    if (const AppValue* v = node->storedValue()) {
        if (const int32_t* i = v->int32()) return *i;
        if (const int64_t* l = v->int64())
            return *l >= INT32_MIN && *l <= INT32_MAX ? std::optional<int32_t>(static_cast<int32_t>(*l)) : std::nullopt;
    }
    return ScalarText::ParseInt32(node->String().value_or(std::string()));
}

// Gives none both for a missing key and for a value that is no number. Callers that accept a
// missing key therefore either test ContainsKey first or supply a default.
std::optional<int32_t> IntAt(const AppDataPtr& map, std::string_view key) {
    if (!map || !map->isMap() || !map->ContainsKey(key)) return std::nullopt;
    return IntOf(map->Item(key));
}

// The fallback covers only a missing map or key. A value that is present is tried as a boolean,
// then as a number, then as text: 1 and "True" give true, 0 and any other text give false.
bool BoolAt(const AppDataPtr& map, std::string_view key, bool fallback) {
    if (!map || !map->ContainsKey(key)) return fallback;
    AppDataPtr node = map->Item(key);
    if (const AppValue* v = node ? node->storedValue() : nullptr)
        if (const bool* b = v->boolean()) return *b;
    std::optional<int32_t> i = IntOf(node);
    if (i) return *i != 0;
    std::optional<std::string> t = AppData::ToString(node);
    return t && (*t == "true" || *t == "True");
}

template <class E>
E EnumByName(const AppDataPtr& node, E first, const char* what) {
    // An unknown or missing name does not stop the restore: it is logged and `first` is used, so
    // the entry is kept under that kind.
    std::optional<std::string> name = AppData::ToString(node);
    if (name) {
        if (std::optional<E> e = EnumFromName<E>(*name)) return *e;
    }
    AppDebug::Log(std::string("[QuestBreakRecord] unknown ") + what + " \"" + name.value_or("") + "\"; read as " +
                      std::string(EnumName(first)),
                  AppDebug::LogType::Develop);
    return first;
}

void LogRecord(const char* what, const AppDataPtr& record) {
    // Serializing may throw, and a log line must not stop the record from being written or read,
    // so the exception ends here.
    try {
        AppDebug::Log(std::string("[QuestBreakRecord] ") + what + " " + AppJson::Serialize(TreeData::getValue(record)),
                      AppDebug::LogType::Develop);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the suspend record could not be logged", e, AppDebug::LogType::Develop);
    }
}

// The board's shape for a quest, read from the master tables as the model
// reads it, so a record can be checked before anything is restored.
struct BoardShape {
    // Number of waves in each zone, in zone_index order. The position in this list is the zone
    // index that the record uses.
    std::vector<int32_t> waves;
    int32_t masses = 0;
};

BoardShape ShapeOf(int32_t questId) {
    BoardShape shape;
    const auto* zones = MasterTables::instance().quest().questMap()->Find(questId);
    if (zones == nullptr) return shape;
    // The sort works on a copy of the list, so the order in the master table stays as it is.
    std::vector<std::shared_ptr<MstQuestMapData>> sorted(*zones);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->zone_index < b->zone_index; });
    for (const auto& zone : sorted) {
        auto w = zone->GetZoneWaveData();
        // Only the first sorted zone can set the width, because the list of waves is still empty
        // then. This is the width BuildBoard uses too. Zones of 4 and 5 waves whose first wave has
        // 3 masses give waves {4, 5} and masses 3.
        if (shape.waves.empty() && !w.empty()) shape.masses = static_cast<int32_t>(w.front().size());
        shape.waves.push_back(static_cast<int32_t>(w.size()));
    }
    return shape;
}

// The first fault of a record's shape or ranges; none when it is sound.
std::optional<std::string> Check(const AppDataPtr& record) {
    // Runs before the model is touched. RestoreQuestContext dereferences the required numbers
    // without testing them again, so a test removed here must be replaced there.
    if (!record || !record->isMap()) return "no record";
    for (const char* section : kSections)
        if (!record->ContainsKey(section)) return std::string("section ") + section + " missing";
    AppDataPtr quest = record->Item("quest_data");
    if (!quest || !quest->isMap()) return "quest_data is no map";
    std::optional<int32_t> questId = IntAt(quest, "quest_id");
    if (!questId || MasterTables::instance().quest().quest()->Find(*questId) == nullptr) return "unknown quest";
    std::optional<int32_t> state = IntAt(quest, "quest_state");
    // The number is cast straight to QUEST_STATE on restore, so this range has to follow the enum
    // when states are added.
    if (!state || *state < 0 || *state > 15) return "quest_state outside 0 to 15";
    const BoardShape shape = ShapeOf(*questId);
    if (shape.waves.empty()) return "the quest has no board";
    // A missing zone counts as 0, the same default the restore takes. The wave is checked against
    // this zone's length, so the zone has to be settled first.
    const int32_t zone = IntAt(quest, "now_zone_index").value_or(0);
    if (zone < 0 || zone >= static_cast<int32_t>(shape.waves.size())) return "now_zone_index outside the board";
    std::optional<int32_t> wave = IntAt(quest, "now_wave");
    // The wave may equal the zone's length, since that value is the zone's end in IsZoneEnd. In a
    // zone of 5 waves, 0 to 5 pass and 6 is refused.
    if (!wave || *wave < 0 || *wave > shape.waves[static_cast<size_t>(zone)]) return "now_wave outside the zone";
    for (const char* key : {"select_pos", "prev_select_pos"}) {
        // A missing position is accepted because the restore then uses the quest's start mass. One
        // that is present must lie within the row.
        if (!quest->ContainsKey(key)) continue;
        std::optional<int32_t> pos = IntAt(quest, key);
        if (!pos || *pos < 0 || *pos >= shape.masses) return std::string(key) + " outside the row";
    }
    if (IntAt(quest, "continue_count").value_or(0) < 0) return "negative continue_count";

    AppDataPtr route = record->Item("select_log");
    // A null route passes as an empty one; anything else must be a map from zone to a map from
    // wave to mass.
    if (route && !route->isNull() && !route->isMap()) return "select_log is no map";
    for (const AppDataItem& z : route) {
        std::optional<int32_t> zn = ScalarText::ParseInt32(z.key);
        // Route keys count from 1, as SetSelectPos writes them, while the masses count from 0.
        // With zones of 4 and 5 waves and a row of 3, entry 2/5 with mass 2 passes; entry 2/6, or
        // mass 3, is refused.
        if (!zn || *zn < 1 || *zn > static_cast<int32_t>(shape.waves.size()) || !z.value || !z.value->isMap())
            return "route zone " + z.key + " outside the board";
        for (const AppDataItem& w : z.value) {
            std::optional<int32_t> wn = ScalarText::ParseInt32(w.key);
            std::optional<int32_t> mass = IntOf(w.value);
            // The zone key is already known to lie between 1 and the zone count, so zn - 1 is a
            // valid index here.
            if (!wn || *wn < 1 || *wn > shape.waves[static_cast<size_t>(*zn - 1)] || !mass || *mass < 0 ||
                *mass >= shape.masses)
                return "route entry " + z.key + "/" + w.key + " outside the board";
        }
    }
    for (const char* list : {"status_effect_data", "treasure_data"}) {
        AppDataPtr l = record->Item(list);
        if (l && !l->isNull() && !l->isArray()) return std::string(list) + " is no list";
    }
    for (const AppDataItem& e : record->Item("status_effect_data")) {
        // An entry that is null or no map also gives none here and is refused, so the restore can
        // read the turns directly.
        std::optional<int32_t> turns = IntAt(e.value, "remaining_turn");
        if (!turns || *turns < 0 || *turns > kMaxTurns) return "remaining_turn outside 0 to 99";
    }
    for (const AppDataItem& e : record->Item("treasure_data")) {
        std::optional<int32_t> count = IntAt(e.value, "count");
        // A count of 0 is valid but adds nothing on restore.
        if (!count || *count < 0 || *count > kMaxTreasure) return "treasure count outside 0 to 9999";
    }
    AppDataPtr deck = record->Item("deck_data");
    if (deck && !deck->isNull() && !deck->isMap()) return "deck_data is no map";
    // The slots are optional: a record written without a party has an empty deck_data map.
    if (deck && deck->isMap() && deck->ContainsKey("deck_slot")) {
        AppDataPtr slots = deck->Item("deck_slot");
        if (slots && !slots->isNull() && !slots->isArray()) return "deck_slot is no list";
        for (const AppDataItem& s : slots) {
            std::optional<int32_t> hp = IntAt(s.value, "slot_hp");
            // Only the form is checked. Whether the party still has the slot, and how many hit
            // points its unit can hold, is known only once the deck is set up, so the restore
            // deals with both.
            if (!IntAt(s.value, "slot_index") || !hp || *hp < 0) return "deck_slot entry without slot or hit points";
        }
    }
    return std::nullopt;
}

}  // namespace

// Builds the whole record anew from the model at each call. The dealt masses in questMap are not
// part of it; only the position, the route and the run's gains are. Keys and value forms must
// agree with Check and RestoreQuestContext, which read them back.
void QuestContext::CreateQuestBreakData() const {
    // Tutorial and local runs leave no record, and the call does not touch one that is already
    // stored.
    if (ITutorialState::IsTutorialRunning() || isLocalRun) return;
    TreeDataPtr record = TreeData::Map();

    TreeDataPtr quest = TreeData::Map();
    quest->SetItem("quest_id", AppValue(questId));
    // Stored as a number, unlike the effect and treasure types below, so reordering QUEST_STATE
    // changes what stored records mean.
    quest->SetItem("quest_state", AppValue(static_cast<int32_t>(questState_)));
    quest->SetItem("have_boss_key", AppValue(haveBossKey));
    quest->SetItem("now_wave", AppValue(nowWave));
    quest->SetItem("now_zone_index", AppValue(nowZoneIndex));
    quest->SetItem("continue_count", AppValue(continueCount));
    quest->SetItem("select_pos", AppValue(selectPos));
    quest->SetItem("prev_select_pos", AppValue(prevSelectPos));
    quest->SetItem("is_boss_battle", AppValue(isBossBattle));
    quest->SetItem("event_id", AppValue(eventId));
    record->SetItem("quest_data", AppDataPtr(quest));

    TreeDataPtr route = TreeData::Map();
    for (const auto& [zone, waves] : selectPosLogs) {
        TreeDataPtr w = TreeData::Map();
        // Map keys are text, so the numbers are written in decimal: zone 1, wave 3, mass 2 becomes
        // {"1": {"3": 2}}.
        for (const auto& [wave, mass] : waves) w->SetItem(std::to_string(wave), AppValue(mass));
        route->SetItem(std::to_string(zone), AppDataPtr(w));
    }
    record->SetItem("select_log", AppDataPtr(route));

    TreeDataPtr effects = TreeData::Array();
    // Without a controller the list stays empty, but it is still written below because Check asks
    // for the section.
    if (QuestStatusEffectController* c = questStatusEffectController.Get()) {
        for (QuestStatusEffectDataView* view : c->GetEnableStatusEffectList()) {
            TreeDataPtr e = TreeData::Map();
            // The name is stored, not the number, so the enum may be reordered; renaming a value
            // makes older entries fall back in EnumByName.
            e->SetItem("effect_type", AppValue(std::string(EnumName(view->effectType))));
            e->SetItem("remaining_turn", AppValue(view->turns()));
            effects->SetItem(-1, AppDataPtr(e));
        }
    }
    record->SetItem("status_effect_data", AppDataPtr(effects));

    TreeDataPtr treasure = TreeData::Array();
    if (QuestTreasureCounter* t = questTreasureCounter.Get()) {
        // Only the types listed here are stored. A new kind of box has to be added to the list, or
        // its count is lost when a run is resumed.
        for (TREASURE_BOX_TYPE type :
             {TREASURE_BOX_TYPE::BOX_WOOD, TREASURE_BOX_TYPE::BOX_SILVER, TREASURE_BOX_TYPE::BOX_GOLD}) {
            const int32_t count = t->GetTreasureCount(type);
            // Empty kinds are left out; on restore a kind that is not listed simply adds nothing.
            if (count <= 0) continue;
            TreeDataPtr e = TreeData::Map();
            e->SetItem("treasure_type", AppValue(std::string(EnumName(type))));
            e->SetItem("count", AppValue(count));
            treasure->SetItem(-1, AppDataPtr(e));
        }
    }
    record->SetItem("treasure_data", AppDataPtr(treasure));

    TreeDataPtr deck = TreeData::Map();
    // Without a bound deck the map stays empty. The restore then reads the deck number as -1 and
    // brings back no party, with no warning.
    if (BattleDeck* d = battleDeck.Get()) {
        deck->SetItem("deck_no", AppValue(deckNo));
        // The restore looks for this exact key, so the spelling has to stay the same on both
        // sides.
        if (supportUserParam) deck->SetItem("support_user_pram", AppDataPtr(supportUserParam->GetBreakData()));
        TreeDataPtr slots = TreeData::Array();
        for (const auto& [slot, unit] : d->slotInfoDic()) {
            TreeDataPtr s = TreeData::Map();
            s->SetItem("slot_index", AppValue(std::to_string(slot)));
            // A slot without a unit is written with 0 hit points, which satisfies the check that
            // each entry has a slot and a number.
            s->SetItem("slot_hp", AppValue(unit ? unit->currentHp() : 0));
            slots->SetItem(-1, AppDataPtr(s));
        }
        deck->SetItem("deck_slot", AppDataPtr(slots));
    }
    record->SetItem("deck_data", AppDataPtr(deck));

    LogRecord("write", record);
    AppKvsBreak::instance().SetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, record,
                                                      std::string(DEFINE_APP::QUEST::QUEST_MAIN_BREAK_DATA_KEY));
}

// Takes the place of InitializeContext for a resumed run. The order matters: the record is
// checked, then the quest and its progress are set, then the controllers and the party that depend
// on them, and the board comes last. Each object passed in may be null, and its part is then left
// out.
bool QuestContext::RestoreQuestContext(const AppDataPtr& breakData, BattleDeck* deck,
                                       QuestTreasureCounter* treasureCounter,
                                       QuestStatusEffectController* statusEffectController,
                                       QuestPerformerBase* performer) {
    LogRecord("read", breakData);
    // Nothing in the model has changed yet, so a refused record returns false with the context as
    // it was.
    if (std::optional<std::string> fault = Check(breakData)) {
        AppDebug::LogError("中断情報が不正: " + *fault, AppDebug::LogType::Develop);
        return false;
    }
    AppDataPtr quest = breakData->Item("quest_data");
    questId = *IntAt(quest, "quest_id");
    questState_ = static_cast<QUEST_STATE>(*IntAt(quest, "quest_state"));
    haveBossKey = BoolAt(quest, "have_boss_key", false);
    nowWave = *IntAt(quest, "now_wave");
    nowZoneIndex = IntAt(quest, "now_zone_index").value_or(0);
    continueCount = IntAt(quest, "continue_count").value_or(0);
    // mstQuest looks the quest up by questId, so this has to come after the id is restored.
    const std::shared_ptr<MstQuestData> mst = mstQuest();
    // Used for a position the record lacks; without a row in the quest table it is mass 0.
    const int32_t startMass = mst ? mst->start_mass : 0;
    prevSelectPos = IntAt(quest, "prev_select_pos").value_or(startMass);
    selectPos = IntAt(quest, "select_pos").value_or(startMass);
    isBossBattle = BoolAt(quest, "is_boss_battle", false);
    eventId = IntAt(quest, "event_id").value_or(-1);
    // Cleared first so that an event id without a row leaves no event behind from before. An id of
    // -1 means the run has none.
    mstEvent = nullptr;
    if (eventId != -1) {
        const std::shared_ptr<MstEvent>* row = EventMasterTables::instance().event()->Find(eventId);
        if (row != nullptr) mstEvent = *row;
    }

    // The route is replaced, not merged, so no choice from an earlier state of this model stays in
    // it.
    selectPosLogs.clear();
    for (const AppDataItem& z : breakData->Item("select_log"))
        for (const AppDataItem& w : z.value)
            selectPosLogs[*ScalarText::ParseInt32(z.key)][*ScalarText::ParseInt32(w.key)] = *IntOf(w.value);

    // Replaces any earlier handle, even when null is passed. The controller gets its context
    // through Init before the first effect is added.
    questStatusEffectController = Handle<QuestStatusEffectController>(statusEffectController);
    if (statusEffectController != nullptr) {
        statusEffectController->Init(this);
        for (const AppDataItem& e : breakData->Item("status_effect_data"))
            statusEffectController->AddStatusEffect(
                EnumByName(e.value ? e.value->Item("effect_type") : nullptr, STATUS_EFFECT::CONFUSION, "status effect"),
                *IntAt(e.value, "remaining_turn"));
    }

    questTreasureCounter = Handle<QuestTreasureCounter>(treasureCounter);
    if (treasureCounter != nullptr) {
        treasureCounter->Init();
        for (const AppDataItem& e : breakData->Item("treasure_data")) {
            const int32_t count = *IntAt(e.value, "count");
            // The stored number is an amount, added in one call per entry and not box by box.
            if (count > 0)
                treasureCounter->AddTreasure(EnumByName(e.value ? e.value->Item("treasure_type") : nullptr,
                                                        TREASURE_BOX_TYPE::BOX_WOOD, "treasure type"),
                                             speed(), count);
        }
    }

    // Left empty unless BindDeck sets it below, so a deck that is gone leaves the run without a
    // party.
    battleDeck = Handle<BattleDeck>();
    AppDataPtr deckData = breakData->Item("deck_data");
    // -1 stands for no deck and is also the result when the section is null or lacks the number.
    deckNo = deckData && deckData->isMap() ? IntAt(deckData, "deck_no").value_or(-1) : -1;
    const auto& decks = UserDataPack::instance().deck();
    auto found = decks.find(deckNo);
    if (found != decks.end() && found->second != nullptr) {
        // The support user has to be rebuilt before the deck is set up, because its slot is passed
        // to Init.
        if (deckData->ContainsKey("support_user_pram")) {
            AppDataPtr support = deckData->Item("support_user_pram");
            if (support && support->isMap()) supportUserParam = std::make_shared<SupportUserParamData>(support);
        }
        if (deck != nullptr) {
            std::shared_ptr<DeckSlotInfo> supportSlot = supportUserParam ? supportUserParam->slotInfo() : nullptr;
            deck->Init(*found->second, supportSlot);
            // The deck is already filled here, and the units that receive their hit points below
            // exist only after Init.
            BindDeck(deck, true);
            for (const AppDataItem& s : deckData->Item("deck_slot")) {
                BattleDeckSlotInfo* unit = deck->GetSlotInfo(*IntAt(s.value, "slot_index"));
                if (unit == nullptr) continue;  // a slot the party no longer has
                // The unit may hold fewer hit points now than when the record was written, so its
                // present maximum is the limit: a stored 500 with a maximum of 420 gives 420, a
                // stored 300 stays 300.
                unit->SetCurrentHp(std::min(*IntAt(s.value, "slot_hp"), unit->hp()));
            }
            deck->UpdateDataViews(true);
        }
    } else if (deckNo != -1) {
        // The restore still goes on and returns true. A deck number of -1 is not reported, because
        // the record then held no party to begin with.
        AppDebug::LogWarning("[QuestBreakRecord] deck " + std::to_string(deckNo) + " is gone; no party restored",
                             AppDebug::LogType::Develop);
    }

    if (performer != nullptr) BindPerformer(performer);
    questSound.Init(this);
    // Needs the restored questId. It rebuilds the master layout only and leaves the restored wave,
    // zone and positions alone.
    BuildBoard();
    isRestored = true;
    return true;
}
