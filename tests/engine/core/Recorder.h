/*
 * Turns component hooks into words so that a test can compare a whole sequence with one string.
 * Recorder appends to a HookLog that it does not own and that must outlive it. Without a log
 * nothing is written, but the callbacks and the update counter still work.
 */
#pragma once
// A component that writes every hook it receives to a shared log.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

struct HookLog {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    std::string Joined() const {
        std::string out;
        for (const auto& l : lines) {
            if (!out.empty()) out += " ";
            out += l;
        }
        return out;
    }
    void Clear() { lines.clear(); }
};

class Recorder : public Component {
public:
    explicit Recorder(HookLog* log = nullptr, std::string tag = {}) : log_(log), tag_(std::move(tag)) {}
    // Callbacks run after the hook's own entry is logged, so hooks they trigger appear behind it.
    // On an active object, AddComponent has already sent created and enabled before a test can
    // assign these.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onCreated;
    std::function<void(Recorder&)> onEnabled;
    std::function<void(Recorder&)> onDisabled;
    int32_t updates = 0;

protected:
    void OnCreated() override {
        Add("created");
        if (onCreated) onCreated(*this);
    }
    void OnFirstFrame() override { Add("first"); }
    void OnEnabled() override {
        Add("enabled");
        if (onEnabled) onEnabled(*this);
    }
    void OnDisabled() override {
        Add("disabled");
        if (onDisabled) onDisabled(*this);
    }
    void OnDestroyed() override { Add("destroyed"); }
    void OnUpdate() override {
        // Counted before the callback, which therefore sees 1 during the first update.
        ++updates;
        Add("update");
        if (onUpdate) onUpdate(*this);
    }
    void OnLateUpdate() override { Add("late"); }
    void OnFixedStep() override { Add("fixed"); }
    void OnFocusChanged(bool f) override { Add(f ? "focus" : "blur"); }
    void OnPauseChanged(bool p) override { Add(p ? "pause" : "resume"); }
    void OnQuitting() override { Add("quit"); }

private:
    void Add(const char* what) {
        // Tag "a" with "update" gives "a:update"; without a tag the bare word is logged.
        if (log_ != nullptr) log_->Add(tag_.empty() ? std::string(what) : tag_ + ":" + what);
    }
    HookLog* log_;
    std::string tag_;
};
