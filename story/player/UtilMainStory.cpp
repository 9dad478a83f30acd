/*
 * Turns CSV cells into typed record fields, and starts a story episode through a request that
 * opens the story page on success. The cell half reports a failure as a message, so the row loop
 * in ShapeListCsv can log it and carry on. The start half works in order: the type picks a
 * command, a key and a table row, the plan joins these with the way back, and AdventureStart
 * queues the request. The way back is captured while planning, before the story page replaces what
 * is showing.
 */
#include "story/player/UtilMainStory.h"

#include <charconv>
#include <list>
#include <memory>
#include <stdexcept>

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/PageController.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/nav/PanelController.h"
#include "frame/options/StoryOptions.h"
#include "model/master/story/MstStoryData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"

namespace UtilMain {

namespace CsvShape {

namespace {

// The whole cell must be consumed: "12a" fails because parsing stops before the end.
// std::from_chars takes no leading plus, hence the skip, and takes a minus only for signed types,
// so "-1" is not an integer for a uint32_t. `out` is written on success only, which keeps the
// field's default after a failure.
template <class N>
std::optional<std::string> ParseInteger(std::string_view cell, N& out) {
    const char* first = cell.data();
    const char* last = cell.data() + cell.size();
    if (first != last && *first == '+') ++first;
    N value{};
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) return "\"" + std::string(cell) + "\" is out of range";
    if (ec != std::errc() || end != last || first == last) return "\"" + std::string(cell) + "\" is not an integer";
    out = value;
    return std::nullopt;
}

// Plain and exponent forms both pass, so "1.5" and "15e-1" store the same value. A value out of
// range, such as "1e400" for a double, is reported as not a number.
template <class N>
std::optional<std::string> ParseReal(std::string_view cell, N& out) {
    const char* first = cell.data();
    const char* last = cell.data() + cell.size();
    if (first != last && *first == '+') ++first;
    N value{};
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || end != last || first == last) return "\"" + std::string(cell) + "\" is not a number";
    out = value;
    return std::nullopt;
}

// Folds only `a`, and only ASCII letters; `b` must already be lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

// The kind decides the cast, so `record` must be of the type that `field` was declared for.
std::optional<std::string> SetCell(const FieldInfo& field, void* record, std::string_view cell) {
    void* at = field.In(record);
    switch (field.kind()) {
        case FieldKind::Int32: return ParseInteger(cell, *static_cast<int32_t*>(at));
        case FieldKind::UInt32: return ParseInteger(cell, *static_cast<uint32_t*>(at));
        case FieldKind::Int64: return ParseInteger(cell, *static_cast<int64_t*>(at));
        case FieldKind::Float: return ParseReal(cell, *static_cast<float*>(at));
        case FieldKind::Double: return ParseReal(cell, *static_cast<double*>(at));
        case FieldKind::Bool:
            if (cell == "1" || EqualsNoCase(cell, "true")) {
                *static_cast<bool*>(at) = true;
                return std::nullopt;
            }
            if (cell == "0" || EqualsNoCase(cell, "false")) {
                *static_cast<bool*>(at) = false;
                return std::nullopt;
            }
            return "\"" + std::string(cell) + "\" is not a truth value";
        case FieldKind::String: static_cast<std::string*>(at)->assign(cell); return std::nullopt;
        case FieldKind::OptString:
            *static_cast<std::optional<std::string>*>(at) = std::string(cell);
            return std::nullopt;
        default: break;
    }
    return std::string("a ") + FieldKindName(field.kind()) + " field cannot be read from a cell";
}

// ShapeListCsv passes the zero-based row index with the header counted, so the first record is
// reported as row 2.
void ReportCell(const std::string& typeName, size_t row, const std::string& column, const std::string& message) {
    AppDebug::LogError(typeName + " row " + std::to_string(row) + " column " + column + ": " + message);
}

}  // namespace CsvShape

namespace {

struct StartTarget {
    const char* api;
    const char* key;
    std::shared_ptr<MstStoryBaseData> row;
};

// An absent table and an unknown id both give null, which the planner treats alike.
template <class Slot>
std::shared_ptr<MstStoryBaseData> FindRow(const Slot& table, int32_t id) {
    if (!table) return nullptr;
    const auto* row = table->Find(id);
    return row ? *row : nullptr;
}

std::optional<StartTarget> TargetOf(STORY_TYPE type, int32_t id) {
    StoryMasterTables& tables = StoryMasterTables::instance();
    switch (type) {
        case STORY_TYPE::MAIN:
            return StartTarget{DEFINE_APP::API::STORY_MAIN_START, "main_story_id", FindRow(tables.storyMain(), id)};
        case STORY_TYPE::CHARA:
            return StartTarget{DEFINE_APP::API::STORY_CHARA_START, "chara_story_id", FindRow(tables.storyChara(), id)};
        case STORY_TYPE::EVENT:
            return StartTarget{DEFINE_APP::API::STORY_EVENT_START, "event_story_id", FindRow(tables.storyEvent(), id)};
        case STORY_TYPE::CROSS:
        case STORY_TYPE::EXTRA: return std::nullopt;
    }
    // Reached only by a value outside the enum, since the switch handles its five members and has
    // no default.
    throw std::out_of_range("type");
}

// The way back to what shows now: the page and its panels, oldest first,
// rebuilt with a fade.
std::function<void()> CurrentPageReturn() {
    PageMonoManager* pages = AppMgrs::page();
    if (pages == nullptr || !pages->currentPageInfo) {
        AppDebug::LogWarning("story started without a current page: its end goes nowhere");
        return [] {};
    }
    std::shared_ptr<PageDisplayOption> page = pages->currentPageDispOpt();
    std::vector<std::shared_ptr<PanelDisplayOption>> panels;
    // Panels that are gone or have no display option are left out of the way back.
    for (const Handle<PanelController>& handle : pages->currentPageInfo->panelCtrlList)
        if (PanelController* panel = handle.Get())
            if (auto option = panel->panelDispOpt()) panels.push_back(option);
    // The options are held by value, while the scene manager is looked up when the story ends, as
    // it may be gone by then.
    return [page, panels] {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->NextMulti(page, panels, true);
    };
}

}  // namespace

std::optional<AdventureStartPlan> PlanAdventureStart(STORY_TYPE type, int32_t id, std::function<void()> endCallback) {
    std::optional<StartTarget> target;
    // std::out_of_range must be caught first: it is a std::exception too, and the second handler
    // would swallow the error promised to the caller. Other failures are logged and leave `target`
    // empty, so they end as a refused start.
    try {
        target = TargetOf(type, id);
    } catch (const std::out_of_range&) {
        throw;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the story table could not be read", e);
    }
    if (!target || !target->row) {
        AppDebug::Log("failed AdventureStart()", AppDebug::LogType::Develop);
        return std::nullopt;
    }
    if (!endCallback) endCallback = CurrentPageReturn();
    AdventureStartPlan plan;
    plan.api = target->api;
    plan.params = AppValue::NewMap();
    plan.params.map()->set(target->key, id);
    plan.page = std::make_shared<AdventurePageDisplayOption>(target->row, std::move(endCallback));
    return plan;
}

// For CHARA and id 12 the request carries chara_story_id = 12.
void AdventureStart(STORY_TYPE type, int32_t id, std::function<void()> endCallback) {
    std::optional<AdventureStartPlan> plan = PlanAdventureStart(type, id, std::move(endCallback));
    if (!plan) return;
    // The page opens from the success callback, so without a queue nothing opens either. The
    // lambda holds its own shared pointer because `plan` ends with this function.
    auto success = [page = plan->page](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(page, true);
    };
    auto access = ApiAccess::Create(plan->api, plan->params, success, false, {}, {});
    AccessMonoManager* queue = AccessMonoManager::Current();
    if (queue == nullptr) {
        AppDebug::LogWarning("no request queue: " + plan->api + " not sent");
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

}  // namespace UtilMain
