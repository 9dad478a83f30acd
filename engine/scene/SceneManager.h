#pragma once
// Scenes by name. A scene's contents come from a registered builder. Loading
// a scene destroys every root object not kept across scenes and builds the new
// scene's contents; a background load does the same at the start of a later
// frame and then reports done.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class Engine;

// Raised for a scene name that no builder is registered for.
class SceneNotFound : public std::runtime_error {
public:
    explicit SceneNotFound(const std::string& name)
        : std::runtime_error("scene \"" + name + "\" is not registered"), name_(name) {}
    const std::string& sceneName() const { return name_; }

private:
    std::string name_;
};

// A background scene load; poll isDone once per frame.
class SceneLoad {
public:
    const std::string& sceneName() const { return name_; }
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }

private:
    friend class SceneManager;
    std::string name_;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(std::string name, Builder builder);
    bool Contains(const std::string& name) const { return builders_.count(name) != 0; }

    // Replaces the current scene at once. Throws SceneNotFound.
    void Load(const std::string& name);
    // Replaces it at the start of the next frame; the handle reports done from
    // then on. Throws SceneNotFound at once for an unknown name. A second
    // background load before the first completes runs after it, in order.
    std::shared_ptr<const SceneLoad> LoadAsync(const std::string& name);

    const std::string& currentName() const { return current_; }

    // Called by the frame loop at the start of a frame.
    void CompletePending();

private:
    Engine& engine_;
    std::unordered_map<std::string, Builder> builders_;
    std::vector<std::shared_ptr<SceneLoad>> pending_;
    std::string current_;
};
