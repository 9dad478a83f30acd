/*
 * Turns script rows into routines by looking up the hash of each row's command name. Playback goes
 * from Process through MainRoutine into SceneRoutine::Process, and a subroutine call enters that
 * same loop again with a new SceneRoutine one level deeper. The pre-download pass follows the same
 * nesting through PreDownloadRows, but calls plain functions instead of starting routines. Both
 * passes share running_, which must point at the routine of the current row when a function is
 * called, because nested calls take their depth from it. Names are looked up row by row, so a
 * function has to be registered before its row comes up.
 */
#include "story/player/AdventureCommandRunner.h"

#include <charconv>
#include <stdexcept>

#include "base/AppDebug.h"
#include "engine/core/Component.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

// The cast to uint8_t gives the same hash whether char is signed or not; without it a byte of 0x80
// or more could be sign-extended and change the upper bits too. The multiplication wraps modulo
// 2^32.
constexpr uint32_t Fnv1a(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

constexpr uint32_t kSubRoutineStart = Fnv1a("SubRoutineStart");
constexpr uint32_t kSubRoutineEnd = Fnv1a("SubRoutineEnd");
constexpr uint32_t kSubRoutineCall = Fnv1a("SubRoutineCall");
constexpr const char* kCircular = "[AdventureCommandRunner] Circular reference error.";

// The comma counts because it separates a tag's name from its parameters. A space does not, so
// "{arg, 1}" stays plain text.
bool IsTagChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ',';
}

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

Routine Finished() { co_return; }

// The script text of an argument for a log line.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// ---- SceneRoutine ----

AdventureCommandRunner::SceneRoutine::SceneRoutine(AdventureCommandRunner& runner, std::string name, ArgArray args,
                                                   std::vector<const MstAdventureSceneData*> rows, int32_t depth)
    : routineName(std::move(name)), args(std::move(args)), sceneData(std::move(rows)), depth(depth), runner_(runner) {}

void AdventureCommandRunner::SceneRoutine::ReplaceTags(ArgArray& arguments) const {
    for (std::string& a : arguments) a = runner_.ReplaceTag(a, *this);
}

// self is taken by value and lives in the coroutine frame, so the index, arguments and row
// pointers last until the final row even if the caller lets go of its pointer. Each path through
// the loop must advance the index, or the same row would come up again for ever.
Routine AdventureCommandRunner::SceneRoutine::Process(std::shared_ptr<SceneRoutine> self, Component* host) {
    AdventureCommandRunner& runner = self->runner_;
    while (!self->isEnd()) {
        const MstAdventureSceneData& row = *self->sceneData[static_cast<size_t>(self->currentSequenceIndex)];
        auto command = runner.commandEnumeratorFunctions_.find(CommandHash(row.command_name));
        if (command == runner.commandEnumeratorFunctions_.end()) {
            AppDebug::LogWarning("[AdventureCommandRunner] failed command. (" + row.command_name + ")",
                                 AppDebug::LogType::Develop);
            ++self->currentSequenceIndex;
            continue;
        }
        ArgArray args = row.argArray();
        self->ReplaceTags(args);
        // Set again for each row, because a nested subroutine leaves running_ pointing at itself.
        // SubRoutineCall reads it during the call below.
        runner.running_ = self.get();
        Routine step;
        try {
            step = command->second(std::move(args));
        } catch (const std::exception& e) {
            // A command that cannot even start is a script fault: the story
            // goes on with the next row rather than stopping half-way.
            AppDebug::LogDropped("[AdventureCommandRunner] " + row.command_name, e, AppDebug::LogType::Develop);
            ++self->currentSequenceIndex;
            continue;
        }
        RoutineId id = host->StartRoutine(std::move(step));
        RoutineScheduler* scheduler = RoutineScheduler::current();
        // A command that is already over is not awaited, so the next row follows in the same
        // frame. With no current scheduler nothing is awaited at all.
        if (scheduler != nullptr && !scheduler->IsDone(id)) {
            // The command goes on from where its first step stopped, without
            // waiting for what that step asked; the story waits for its end.
            scheduler->SkipWait(id);
            co_await id;
        }
        ++self->currentSequenceIndex;
    }
}

// ---- runner ----

AdventureCommandRunner::AdventureCommandRunner(InitializeSettings settings)
    : sceneDataAll_(std::move(settings.sceneDataAll)), sceneData_(std::move(settings.sceneData)) {
    RegistrationCommandFunction("SubRoutineStart", [](ArgArray) { return Finished(); });
    RegistrationCommandFunction("SubRoutineEnd", [](ArgArray) { return Finished(); });
    RegistrationCommandFunction("SubRoutineCall", [this](ArgArray args) { return SubRoutineCall(std::move(args)); });
    RegistrationTagReplacer(
        "arg", [](const SceneRoutine& routine, const std::vector<std::string>* params) -> std::optional<std::string> {
            // {arg,N}: the calling row's argument N (0 is the subroutine's name).
            const std::string text = params && !params->empty() ? (*params)[0] : std::string();
            int32_t n = -1;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // For "{arg,2}" the text is "2" and n becomes 2. A bare "{arg}" gives an empty text,
            // which fails to parse, and the end check refuses "2x"; both make the argument empty.
            if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n > 9) {
                AppDebug::LogError("[AdventureCommandRunner] arg tag without an index 0 to 9: " + Quoted(text),
                                   AppDebug::LogType::Develop);
                return std::nullopt;
            }
            return routine.args[static_cast<size_t>(n)];
        });
    RegistrationPreDownloadFunction("SubRoutineCall", [this](ResourceDownLoad* list, const ArgArray& args) {
        const int32_t depth = running_ != nullptr ? running_->depth + 1 : 1;
        if (auto sub = GetSubRoutine(args, depth)) PreDownloadRows(*sub, list);
    });
}

uint32_t AdventureCommandRunner::CommandHash(std::string_view name) { return Fnv1a(name); }

void AdventureCommandRunner::Register(std::unordered_map<uint32_t, std::string>& names, const std::string& name) {
    // emplace leaves an existing entry alone, so at->second is the earlier name and tells a repeat
    // from two names sharing a hash. Lookups go by hash alone, so an accepted collision would run
    // the wrong command.
    auto [at, added] = names.emplace(CommandHash(name), name);
    if (added) return;
    if (at->second == name) throw std::logic_error("command registered twice: " + name);
    throw std::logic_error("command name " + name + " has the hash of " + at->second);
}

void AdventureCommandRunner::RegistrationCommandFunction(const std::string& name, CommandFunction function) {
    // Register comes first because it throws; the function already stored under that hash then
    // stays in place.
    Register(commandNames_, name);
    commandEnumeratorFunctions_[CommandHash(name)] = std::move(function);
}

// Tags are keyed by their text, and a second registration replaces the first without an error.
void AdventureCommandRunner::RegistrationTagReplacer(const std::string& tag, TagReplacer replacer) {
    tagReplacerFunctions_[tag] = std::move(replacer);
}

void AdventureCommandRunner::RegistrationPreDownloadFunction(const std::string& name, PreDownloadFunction function) {
    Register(preDownloadNames_, name);
    preDownloadFunctions_[CommandHash(name)] = std::move(function);
}

std::string AdventureCommandRunner::ReplaceTag(const std::string& argument, const SceneRoutine& routine) const {
    if (argument.size() < 2) return argument;
    // Tags are "{" (one or more), then letters, digits, "_" and ",", then
    // "}". Every tag is found in the text as written; each registered one
    // replaces the whole argument with its result.
    std::string result = argument;
    const size_t n = argument.size();
    size_t i = argument.find('{');
    std::vector<std::string> params;
    while (i != std::string::npos && i < n) {
        size_t open = i;
        while (open < n && argument[open] == '{') ++open;
        size_t close = open;
        while (close < n && IsTagChar(argument[close])) ++close;
        if (close > open && close < n && argument[close] == '}') {
            // For "{arg,1}" open is 1 and close is 6, so inner is "arg,1", the name "arg" and
            // params holds "1".
            std::string_view inner(argument.data() + open, close - open);
            params.clear();
            std::string_view name;
            bool first = true;
            while (true) {
                size_t comma = inner.find(',');
                std::string_view part = Trim(inner.substr(0, comma));
                if (first) name = part;
                else params.emplace_back(part);
                first = false;
                if (comma == std::string_view::npos) break;
                inner.remove_prefix(comma + 1);
            }
            auto replacer = tagReplacerFunctions_.find(std::string(name));
            // An unregistered tag leaves the result as it was, while a registered one that returns
            // nothing empties it.
            if (replacer != tagReplacerFunctions_.end())
                result = replacer->second(routine, params.empty() ? nullptr : &params).value_or(std::string());
            i = argument.find('{', close + 1);
        } else {
            // In "{a{arg,1}" open is 1 and close is 2, so the search resumes at 2 and still finds
            // the inner tag.
            i = argument.find('{', std::max(open, close));
        }
    }
    return result;
}

const AdventureCommandRunner::SubRoutineBody& AdventureCommandRunner::Body(const std::string& name) {
    // Names that were not found are cached as well, so the rows are scanned once per name. The
    // returned reference survives later insertions, since unordered_map does not move its
    // elements, but the row pointers need sceneDataAll_ to stay unchanged.
    auto known = bodies_.find(name);
    if (known != bodies_.end()) return known->second;
    SubRoutineBody body;
    const size_t count = sceneDataAll_.size();
    size_t start = count;
    for (size_t i = 0; i < count; ++i) {
        const MstAdventureSceneData& row = sceneDataAll_[i];
        // The first match wins, so a common subroutine takes precedence over an episode's one of
        // the same name. The name is compared as written in the row, with no tags replaced.
        if (row.arg_0 == name && CommandHash(row.command_name) == kSubRoutineStart) {
            start = i;
            break;
        }
    }
    // With 5 rows, a start at index 4 gives 5 < 5 and counts as not found; so does no start at
    // all, where start is 5.
    if (start + 1 < count) {
        body.found = true;
        for (size_t i = start + 1; i < count; ++i) {
            const MstAdventureSceneData& row = sceneDataAll_[i];
            const uint32_t hash = CommandHash(row.command_name);
            // Without an end row the body runs to the last row of the data.
            if (hash == kSubRoutineEnd) break;
            // Catches a direct call to itself by its literal name. Rings of several subroutines,
            // and names that come from a tag, are left to the depth limit in GetSubRoutine.
            if (hash == kSubRoutineCall && row.arg_0 == name) body.circular = true;
            body.rows.push_back(&row);
        }
    }
    return bodies_.emplace(name, std::move(body)).first->second;
}

std::shared_ptr<AdventureCommandRunner::SceneRoutine> AdventureCommandRunner::GetSubRoutine(const ArgArray& callArgs,
                                                                                            int32_t depth) {
    const std::string& name = callArgs[0];
    const SubRoutineBody& body = Body(name);
    if (!body.found) return nullptr;
    if (body.circular || depth > kMaxSubRoutineDepth) {
        AppDebug::LogError(kCircular, AppDebug::LogType::Develop);
        return nullptr;
    }
    return std::make_shared<SceneRoutine>(*this, name, callArgs, body.rows, depth);
}

Routine AdventureCommandRunner::SubRoutineCall(ArgArray args) {
    // This is a plain function, not a coroutine, so the depth is read at once, while running_ is
    // still the calling routine. The main routine has depth 0, so its calls get 1.
    const int32_t depth = running_ != nullptr ? running_->depth + 1 : 1;
    std::shared_ptr<SceneRoutine> sub = GetSubRoutine(args, depth);
    if (!sub || host_ == nullptr) return Finished();
    return SceneRoutine::Process(std::move(sub), host_);
}

std::shared_ptr<AdventureCommandRunner::SceneRoutine> AdventureCommandRunner::MainRoutine() {
    std::vector<const MstAdventureSceneData*> rows;
    rows.reserve(sceneData_.size());
    for (const MstAdventureSceneData& row : sceneData_) rows.push_back(&row);
    return std::make_shared<SceneRoutine>(*this, std::string(kMainRoutineName), ArgArray{}, std::move(rows), 0);
}

void AdventureCommandRunner::PreDownloadRows(const SceneRoutine& routine, ResourceDownLoad* list) {
    for (const MstAdventureSceneData* row : routine.sceneData) {
        auto function = preDownloadFunctions_.find(CommandHash(row->command_name));
        if (function == preDownloadFunctions_.end()) continue;
        ArgArray args = row->argArray();
        routine.ReplaceTags(args);
        // Has to be set inside the loop: a nested PreDownloadRows clears running_ when it returns,
        // and the next row's call would then count its depth from 1 again.
        running_ = &routine;
        function->second(list, args);
    }
    running_ = nullptr;
}

void AdventureCommandRunner::PreDownloadAdd(ResourceDownLoad* list) {
    std::shared_ptr<SceneRoutine> main = MainRoutine();
    PreDownloadRows(*main, list);
}

Routine AdventureCommandRunner::Process(Component* host) {
    isEnd_ = false;
    host_ = host;
    Routine main = SceneRoutine::Process(MainRoutine(), host);
    co_await std::move(main);
    // running_ does not own its routine, so it is cleared once the main routine is over.
    running_ = nullptr;
    isEnd_ = true;
}

namespace {
template <class N>
N ParseArg(const AdventureCommandRunner::ArgArray& args, int32_t index, const char* what) {
    if (index < 0 || index >= static_cast<int32_t>(args.size())) return 0;
    const std::string& text = args[static_cast<size_t>(index)];
    if (text.empty()) return 0;
    N value{};
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<N>) r = std::from_chars(first, last, value, std::chars_format::general);
    else r = std::from_chars(first, last, value);
    // Both checks are needed: "12px" parses as 12 without an error but stops before the end, while
    // an integer too large for 32 bits reaches the end with an error. Either one reads 0.
    if (r.ec != std::errc() || r.ptr != last) {
        AppDebug::LogError(std::string("[AdventureCommandRunner] argument ") + std::to_string(index) + " is not " +
                               what + ": " + Quoted(text),
                           AppDebug::LogType::Develop);
        return 0;
    }
    return value;
}
}  // namespace

int32_t AdventureCommandRunner::IntParse(const ArgArray& args, int32_t index) {
    return ParseArg<int32_t>(args, index, "an integer");
}

float AdventureCommandRunner::FloatParse(const ArgArray& args, int32_t index) {
    return ParseArg<float>(args, index, "a number");
}
