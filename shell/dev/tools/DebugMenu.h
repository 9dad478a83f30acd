#pragma once
// The developer menu: a hidden menu object kept across scenes, its pages (a
// log viewer and a memory monitor) drawn through a small immediate-mode
// layer, and the log messages it is handed. In this application the menu
// stays hidden and nothing hands it messages; the pages work once something
// makes and shows them. Development builds only.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "frame/core/ContentsBehaviour.h"

class SceneObject;

namespace Corvane {

// The engine's log kinds as the menu receives them.
enum class EngineLogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Immediate mode: each draw pass records what it shows; a button answers
// true in the pass after the one whose item was pressed.
class DebugGui {
public:
    enum class Kind { Box, Label, Button, Space, BeginRow, EndRow, BeginScroll, EndScroll };
    struct Item {
        Kind kind = Kind::Label;
        std::string text{};
        Color color{1, 1, 1, 1};
        float width = 0, height = 0;
    };

    void Begin();  // a new pass
    void Box(const std::string& text, Color color = Color(1, 1, 1, 1));
    void Label(const std::string& text, Color color = Color(1, 1, 1, 1), float width = 0);
    bool Button(const std::string& text, Color color = Color(1, 1, 1, 1), float width = 0, float height = 0);
    void Space(float pixels);
    void BeginRow() { items_.push_back({Kind::BeginRow}); }
    void EndRow() { items_.push_back({Kind::EndRow}); }
    void BeginScroll() { items_.push_back({Kind::BeginScroll}); }
    void EndScroll() { items_.push_back({Kind::EndScroll}); }

    const std::vector<Item>& items() const { return items_; }
    // Presses the item at `index` of the last pass (a click on its view).
    void Press(size_t index) { pressed_ = index; }
    // Draws the last pass under `parent` (rows left to right, the rest top
    // down), replacing what it drew before.
    void Render(SceneObject* parent, Vector2 size);

private:
    std::vector<Item> items_;
    std::optional<size_t> pressed_, pressedNow_;
};

class DebugMenuContents {
public:
    virtual ~DebugMenuContents() = default;
    virtual std::string Name() const = 0;
    virtual int32_t Priority() const { return priority_; }
    virtual void SetPriority(int32_t p) { priority_ = p; }
    virtual bool Visible() const { return true; }
    virtual void Initialize() {}
    virtual void Select() {}
    virtual void DrawHeader(DebugGui& /*gui*/) {}
    virtual void DrawContents(DebugGui& /*gui*/, Rect /*area*/) {}

protected:
    int32_t priority_ = 0;
};

class DebugMenu : public ContentsBehaviour {
public:
    using LogHandler = std::function<void(const std::string& message, const std::string& stackTrace, EngineLogType)>;

    // The only menu: a hidden object "DebugMenu" kept across scenes.
    static DebugMenu* Instance();
    static int32_t AddLogCallback(LogHandler handler);
    static void RemoveLogCallback(int32_t id);
    // Hands one message to every page subscribed (nothing calls it here).
    static void RaiseLog(const std::string& message, const std::string& stackTrace, EngineLogType type);
    static bool IsVisible() { return false; }
    static bool IsContentsVisible() { return false; }
    static void ChangeVisible(bool /*menu*/, bool /*contents*/) {}

private:
    static std::map<int32_t, LogHandler>& Handlers();
};

class DebugMenuContents_Log : public DebugMenuContents {
public:
    enum class MyLogType : int32_t { Info = 0, Warning = 1, Error = 2, Num = 3 };
    struct LogData {
        MyLogType type = MyLogType::Info;
        std::string date, message, stackTrace;
    };
    static constexpr int32_t LOG_MAX = 100;
    static constexpr Color LOG_COLOR_INFO{1, 1, 1, 1};
    static constexpr Color LOG_COLOR_WARNING{1, 1, 0, 1};
    static constexpr Color LOG_COLOR_ERROR{1, 0, 0, 1};

    ~DebugMenuContents_Log() override;
    std::string Name() const override { return "Log"; }
    void Initialize() override;
    void DrawHeader(DebugGui& gui) override;
    void DrawContents(DebugGui& gui, Rect area) override;

    // One message as the menu hands it; the device time is read by `now`.
    void LogCallback(const std::string& message, const std::string& stackTrace, EngineLogType type);
    std::function<std::string()> now;  // "yyyy/MM/dd HH:mm:ss"; the device clock when empty

    const std::deque<LogData>& logList() const { return m_LogList; }
    const std::array<int32_t, 3>& logNum() const { return m_LogNum; }
    const LogData* selected() const { return m_SelectLogData ? &*m_SelectLogData : nullptr; }

private:
    static Color ColorOf(MyLogType type);
    void Clear();

    std::deque<LogData> m_LogList;  // oldest first
    std::array<int32_t, 3> m_LogNum{};
    Vector2 m_ScrollPosLogList, m_ScrollPosLogDetail;
    std::optional<LogData> m_SelectLogData;
    int32_t subscription_ = -1;
};

// The process's memory figures. The engine has no garbage collector: the
// collection figures stay 0.
class DebugMenuContents_SystemInfo : public DebugMenuContents {
public:
    struct Figures {
        int64_t systemMemory = 0;  // bytes of the device
        int64_t usedHeap = 0;      // the process's resident bytes
        int64_t reservedHeap = 0;  // the process's mapped bytes
        int64_t allocated = 0;     // bytes allocated now
        double time = 0;           // seconds, any fixed origin
        int32_t collectionCount = 0;
    };
    DebugMenuContents_SystemInfo() { priority_ = -5; }
    std::string Name() const override { return "Info"; }
    void DrawContents(DebugGui& gui, Rect area) override;
    // The figures one draw reads; the process's own when empty.
    std::function<Figures()> read;
    static Figures ReadProcess();

    int64_t m_CurrentMemory = 0, m_PeakMemory = 0, m_LastCheckMemory = 0, m_DiffMemory = 0, m_LastCollectMemory = 0;
    double m_LastMemoryCheckTime = 0, m_LastCollectTime = 0, m_CollectionDelta = 0;
    int32_t m_LastCollectCount = 0;

private:
    void Update(const Figures& f);
};

// "12" for whole MB, else one decimal.
std::string MegaBytes(int64_t bytes);

}  // namespace Corvane
