#pragma once
// Runs a story script: one command per row, in file order, across frames.
// The story viewer registers the commands (functions from the row's ten
// arguments to a routine) and the tags usable in arguments; the runner adds
// subroutines (SubRoutineStart / SubRoutineEnd / SubRoutineCall), the tag
// {arg,N} that reads a subroutine's parameters, and a first pass over the
// script that lists what must be downloaded before the story starts.
//
// Commands that end in their first step cost no frame: a run of them
// applies in one frame. A command that waits is left its first wait and
// awaited to its end.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "model/master/story/MstStoryData.h"

class Component;
class ResourceDownLoad;

class AdventureCommandRunner {
public:
    // The ten arguments of a row; an empty entry is an absent argument.
    using ArgArray = std::array<std::string, 10>;
    using CommandFunction = std::function<Routine(ArgArray)>;
    using PreDownloadFunction = std::function<void(ResourceDownLoad*, const ArgArray&)>;
    class SceneRoutine;
    // A tag's replacement for the whole argument; none reads as empty.
    using TagReplacer =
        std::function<std::optional<std::string>(const SceneRoutine&, const std::vector<std::string>* params)>;

    // Calls nested deeper than this are refused like a subroutine calling
    // itself: scripts whose subroutines call each other in a ring would
    // otherwise never end.
    static constexpr int32_t kMaxSubRoutineDepth = 32;
    static constexpr std::string_view kMainRoutineName = "Main";

    struct InitializeSettings {
        std::vector<MstAdventureSceneData> sceneDataAll;  // common rows, then the episode's rows
        std::vector<MstAdventureSceneData> sceneData;     // the main routine
    };

    // One running instance of a list of rows.
    class SceneRoutine {
    public:
        SceneRoutine(AdventureCommandRunner& runner, std::string name, ArgArray args,
                     std::vector<const MstAdventureSceneData*> rows, int32_t depth);

        int32_t currentSequenceIndex = 0;
        const std::string routineName;
        const ArgArray args;
        const std::vector<const MstAdventureSceneData*> sceneData;
        const int32_t depth;  // 0 for the main routine

        bool isEnd() const { return currentSequenceIndex >= static_cast<int32_t>(sceneData.size()); }
        // Replaces the tags of each argument in this routine's context.
        void ReplaceTags(ArgArray& arguments) const;
        // Runs the rows to the end; commands start on `host`.
        static Routine Process(std::shared_ptr<SceneRoutine> self, Component* host);

    private:
        AdventureCommandRunner& runner_;
    };

    explicit AdventureCommandRunner(InitializeSettings settings);
    AdventureCommandRunner(const AdventureCommandRunner&) = delete;
    AdventureCommandRunner& operator=(const AdventureCommandRunner&) = delete;

    // A command name may be registered once; a second registration of the
    // same name, or a name whose hash another name holds, throws
    // std::logic_error.
    void RegistrationCommandFunction(const std::string& name, CommandFunction function);
    void RegistrationTagReplacer(const std::string& tag, TagReplacer replacer);
    void RegistrationPreDownloadFunction(const std::string& name, PreDownloadFunction function);

    // The pre-download pass over the main routine, subroutines depth-first.
    void PreDownloadAdd(ResourceDownLoad* list);
    // The whole story; commands run as routines of `host`.
    Routine Process(Component* host);
    bool isEnd() const { return isEnd_; }

    // Numeric arguments: 0 for an index outside the array or an empty
    // entry; an entry that is no number is logged and reads 0.
    static int32_t IntParse(const ArgArray& args, int32_t index);
    static float FloatParse(const ArgArray& args, int32_t index);

    // The routine a SubRoutineCall row asks for, or none (no such
    // subroutine, its start is the last row, it calls itself, or the calls
    // are nested too deep).
    std::shared_ptr<SceneRoutine> GetSubRoutine(const ArgArray& callArgs, int32_t depth);

    // Tag replacement of one argument: every {name,params} tag found in the
    // text, in order; a registered tag makes its result the whole argument,
    // so the last registered tag wins.
    std::string ReplaceTag(const std::string& argument, const SceneRoutine& routine) const;

    static uint32_t CommandHash(std::string_view name);

    const std::vector<MstAdventureSceneData>& sceneDataAll() const { return sceneDataAll_; }
    const std::vector<MstAdventureSceneData>& sceneData() const { return sceneData_; }

private:
    struct SubRoutineBody {
        bool found = false;
        bool circular = false;
        std::vector<const MstAdventureSceneData*> rows;
    };
    const SubRoutineBody& Body(const std::string& name);
    std::shared_ptr<SceneRoutine> MainRoutine();
    void PreDownloadRows(const SceneRoutine& routine, ResourceDownLoad* list);
    Routine SubRoutineCall(ArgArray args);
    void Register(std::unordered_map<uint32_t, std::string>& names, const std::string& name);

    std::vector<MstAdventureSceneData> sceneDataAll_;
    std::vector<MstAdventureSceneData> sceneData_;
    std::unordered_map<uint32_t, CommandFunction> commandEnumeratorFunctions_;
    std::unordered_map<uint32_t, PreDownloadFunction> preDownloadFunctions_;
    std::unordered_map<std::string, TagReplacer> tagReplacerFunctions_;
    std::unordered_map<uint32_t, std::string> commandNames_;
    std::unordered_map<uint32_t, std::string> preDownloadNames_;
    std::unordered_map<std::string, SubRoutineBody> bodies_;
    // The routine whose row is being run or pre-downloaded (subroutine
    // calls nest under it), and the host of the running story.
    const SceneRoutine* running_ = nullptr;
    Component* host_ = nullptr;
    bool isEnd_ = false;
};
