/*
 * Records each debug page as a flat list of items and rebuilds that list as scene views. A click
 * on a view stores the item's index, and the next pass that begins lets the button recorded at
 * that index answer true, so pages act on input while they draw. The log page fills its list from
 * handlers held in one static map and shared by every subscriber. The memory page samples its
 * figures when it is drawn, so its peak and growth cover only the moments at which it was on show.
 */
#include "shell/dev/tools/DebugMenu.h"

#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include <fmt/format.h>

#include "base/text/DateTime.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace Corvane {

namespace {

Handle<DebugMenu> gMenu;

// Text made only of whitespace comes back empty; past that check a last non-blank character must
// exist, so the length below cannot wrap.
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The call stack of the caller, without the innermost `skip` frames.
std::string CallStack(int skip) {
    // Stacks deeper than 64 frames lose their outermost callers.
    void* frames[64];
    const int n = backtrace(frames, 64);
    char** names = backtrace_symbols(frames, n);
    std::string out;
    for (int i = skip; i < n; ++i) {
        out += names != nullptr ? names[i] : fmt::format("{}", frames[i]);
        out += '\n';
    }
    // backtrace_symbols returns one malloc'd block that holds the strings too, so only the array
    // is freed. It may be null, which free accepts.
    std::free(names);
    return out;
}

// Joins the first two lines without the break between them, so a log entry fits on one button:
// "[Error]\nfoo\nbar" becomes "[Error]foo". Text with a single line is returned whole.
std::string FirstLines(const std::string& message) {
    size_t first = message.find('\n');
    if (first == std::string::npos) return message;
    size_t second = message.find('\n', first + 1);
    return message.substr(0, first) +
           message.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

// ---- immediate mode ----

void DebugGui::Begin() {
    items_.clear();
    // Moves the stored press into this pass and empties the slot, so one click is answered in one
    // pass only. A press made while this pass draws waits for the next Begin.
    pressedNow_ = pressed_;
    pressed_.reset();
}

void DebugGui::Box(const std::string& text, Color color) { items_.push_back({Kind::Box, text, color}); }
void DebugGui::Label(const std::string& text, Color color, float width) {
    items_.push_back({Kind::Label, text, color, width});
}
// The distance is stored as both width and height because only Render knows whether the gap lies
// inside a row.
void DebugGui::Space(float pixels) { items_.push_back({Kind::Space, "", Color(), pixels, pixels}); }

// A button is known by its position in the pass, not by its caption, so the index is taken before
// the item is added. Items recorded ahead of it must stay the same from pass to pass for a press
// to reach it.
bool DebugGui::Button(const std::string& text, Color color, float width, float height) {
    const size_t index = items_.size();
    items_.push_back({Kind::Button, text, color, width, height});
    return pressedNow_ && *pressedNow_ == index;
}

void DebugGui::Render(SceneObject* parent, Vector2 size) {
    if (parent == nullptr) return;
    // Everything under the parent goes, including children that Render did not make, so the parent
    // should be kept for this use alone.
    parent->DestroyChildren();
    namespace SV = StartupViews;
    // The origin is the parent's centre and y grows upwards. With a size of 400 by 300, y starts
    // at 130; a plain label 28 high is centred at 116 and the next item starts at 98.
    float y = size.y / 2 - 20, x = -size.x / 2;
    bool inRow = false;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        const float w = it.width > 0 ? it.width : (inRow ? 120 : size.x - 20);
        const float h = it.height > 0 ? it.height : 28;
        const Vector2 pos{inRow ? x + w / 2 : 0, y - h / 2};
        switch (it.kind) {
            // The continue belongs to the loop, so layout markers skip the advance at the bottom.
            // Inside a row y stands still, and the end of the row moves it down once by 34,
            // whatever the heights of the row's items.
            case Kind::BeginRow: inRow = true, x = -size.x / 2 + 10; continue;
            case Kind::EndRow: inRow = false, y -= 34; continue;
            case Kind::BeginScroll:
            case Kind::EndScroll: continue;
            case Kind::Space:
                if (inRow) x += it.width;
                else y -= it.height;
                continue;
            // A box is a half-transparent board with a label on top, hence the fall through; the
            // board has to be made first.
            case Kind::Box: SV::Board("Box", parent, pos, {w, h}, Color(0, 0, 0, 0.5f)); [[fallthrough]];
            case Kind::Label:
                SV::Label("Label", parent, it.text, 14, it.color, pos, {w, h}, TextAnchor::MiddleLeft);
                break;
            case Kind::Button: {
                // A dark face with the caption in the item's colour, as a
                // tinted immediate-mode button reads.
                SceneObject* o = SV::Rect("Button", parent, pos, {w, h});
                o->AddComponent<Image>()->SetColor(Color(0.22f, 0.22f, 0.27f, 0.9f));
                auto* b = o->AddComponent<ButtonComponent>();
                b->txtName =
                    SV::Label("Caption", o, it.text, 14, it.color, {0, 0}, {w - 10, h}, TextAnchor::MiddleLeft);
                // The view keeps a raw pointer to this object and the item's index, so the
                // DebugGui must outlive the views it drew.
                b->BtnInit([this, i] { Press(i); });
                break;
            }
        }
        if (inRow) x += w + 4;
        else y -= h + 4;
    }
}

// ---- menu ----

std::map<int32_t, DebugMenu::LogHandler>& DebugMenu::Handlers() {
    // Being local to the function, the map is built on first use, so a subscription made during
    // static initialisation finds it ready.
    static std::map<int32_t, LogHandler> handlers;
    return handlers;
}

DebugMenu* DebugMenu::Instance() {
    if (DebugMenu* m = gMenu.Get()) return m;
    SceneObject* node = SceneObject::Create("DebugMenu");
    node->SetKeepAcrossScenes(true);
    node->SetActive(false);
    DebugMenu* m = node->AddComponent<DebugMenu>();
    gMenu = m;
    return m;
}

int32_t DebugMenu::AddLogCallback(LogHandler handler) {
    // Ids start at 1 and are not handed out again after a removal, which leaves -1 free to mean
    // "not subscribed" in the log page.
    static int32_t next = 0;
    Handlers()[++next] = std::move(handler);
    return next;
}

void DebugMenu::RemoveLogCallback(int32_t id) { Handlers().erase(id); }

void DebugMenu::RaiseLog(const std::string& message, const std::string& stackTrace, EngineLogType type) {
    // Walks a copy of the map, since a handler may add or remove callbacks and would otherwise
    // invalidate the loop. A handler added meanwhile first hears the next message.
    for (auto& [id, handler] : std::map<int32_t, LogHandler>(Handlers())) handler(message, stackTrace, type);
}

// ---- log page ----

DebugMenuContents_Log::~DebugMenuContents_Log() {
    // The handler captured this page's address, so it must be gone before the page is.
    if (subscription_ >= 0) DebugMenu::RemoveLogCallback(subscription_);
}

void DebugMenuContents_Log::Initialize() {
    priority_ = -10;
    m_LogNum = {};
    // A second Initialize keeps the first subscription; without the test each message would be
    // listed twice.
    if (subscription_ < 0)
        subscription_ = DebugMenu::AddLogCallback(
            [this](const std::string& m, const std::string& s, EngineLogType t) { LogCallback(m, s, t); });
}

Color DebugMenuContents_Log::ColorOf(MyLogType type) {
    switch (type) {
        case MyLogType::Warning: return LOG_COLOR_WARNING;
        case MyLogType::Error: return LOG_COLOR_ERROR;
        default: return LOG_COLOR_INFO;
    }
}

void DebugMenuContents_Log::LogCallback(const std::string& message, const std::string& stackTrace,
                                        EngineLogType engineType) {
    // This frame, the handler's and the menu's dispatch are not the caller's.
    const std::string stack = stackTrace.empty() ? CallStack(4) : stackTrace;
    MyLogType type = MyLogType::Info;
    if (engineType == EngineLogType::Error || engineType == EngineLogType::Assert ||
        engineType == EngineLogType::Exception)
        type = MyLogType::Error;
    else if (engineType == EngineLogType::Warning) type = MyLogType::Warning;
    // Indexed by MyLogType, so the order must follow that enum.
    static const char* kNames[] = {"Info", "Warning", "Error"};
    LogData entry;
    entry.type = type;
    entry.date = "[" + (now ? now() : DateTime::Now().ToString("yyyy/MM/dd HH:mm:ss")) + "]";
    // The kind goes on a line of its own, which FirstLines later joins with the first line of the
    // text.
    entry.message = "[" + std::string(kNames[static_cast<int>(type)]) + "]\n" + Trim(message);
    entry.stackTrace = Trim(stack);
    m_LogList.push_back(std::move(entry));
    ++m_LogNum[static_cast<size_t>(type)];
    // The 101st entry pushes out the oldest one, and that entry's kind is taken off its counter
    // before the entry is popped.
    if (static_cast<int32_t>(m_LogList.size()) > LOG_MAX) {
        --m_LogNum[static_cast<size_t>(m_LogList.front().type)];
        m_LogList.pop_front();
    }
}

void DebugMenuContents_Log::Clear() {
    m_LogList.clear();
    m_LogNum = {};
    m_SelectLogData.reset();
}

void DebugMenuContents_Log::DrawHeader(DebugGui& gui) {
    const int32_t errors = m_LogNum[static_cast<size_t>(MyLogType::Error)];
    if (errors > 0) gui.Box(std::to_string(errors) + "個のエラーログ", LOG_COLOR_ERROR);
}

void DebugMenuContents_Log::DrawContents(DebugGui& gui, Rect /*area*/) {
    gui.BeginRow();
    // Clearing comes before the counters are drawn, so this same pass already shows zeros.
    if (gui.Button("クリア", LOG_COLOR_INFO, 55, 25)) Clear();
    gui.Space(5);
    gui.Label(fmt::format("I:{0:>2}", m_LogNum[0]), LOG_COLOR_INFO, 30);
    gui.Label(fmt::format("W:{0:>2}", m_LogNum[1]), LOG_COLOR_WARNING, 30);
    gui.Label(fmt::format("E:{0:>2}", m_LogNum[2]), LOG_COLOR_ERROR, 30);
    gui.EndRow();
    // The selection is a copy, so the open entry stays readable after the list has dropped the
    // original. While it is open the list is not recorded.
    if (m_SelectLogData) {
        gui.BeginScroll();
        gui.Box(m_SelectLogData->date + "\n" + m_SelectLogData->message, ColorOf(m_SelectLogData->type));
        gui.Box(m_SelectLogData->stackTrace, LOG_COLOR_INFO);
        gui.EndScroll();
        if (gui.Button("閉じる", LOG_COLOR_INFO, 0, 35)) m_SelectLogData.reset();
        return;
    }
    gui.BeginScroll();
    // Newest entries come first. The choice is kept aside until the list is complete, and the
    // detail view appears in the next pass.
    std::optional<LogData> chosen;
    for (auto it = m_LogList.rbegin(); it != m_LogList.rend(); ++it)
        if (gui.Button(FirstLines(it->message), ColorOf(it->type))) chosen = *it;
    gui.EndScroll();
    if (chosen) m_SelectLogData = std::move(chosen);
}

// ---- memory page ----

std::string MegaBytes(int64_t bytes) {
    const double mb = static_cast<double>(bytes) / 1048576.0;
    // Only an exact multiple prints without a decimal: 12582912 gives "12", while 1048577 gives
    // "1.0".
    if (bytes % 1048576 == 0) return fmt::format("{}", bytes / 1048576);
    return fmt::format("{:.1f}", mb);
}

DebugMenuContents_SystemInfo::Figures DebugMenuContents_SystemInfo::ReadProcess() {
    Figures f;
    f.systemMemory = static_cast<int64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE);
    std::ifstream status("/proc/self/status");
    std::string key;
    int64_t kb = 0;
    // Reads word by word; the number after a matching key is in kB. If the file cannot be opened
    // the loop never runs and both heap figures stay 0.
    while (status >> key) {
        if (key == "VmRSS:" && status >> kb) f.usedHeap = kb * 1024;
        else if (key == "VmSize:" && status >> kb) f.reservedHeap = kb * 1024;
    }
    struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately are not part of uordblks, so hblkhd is added.
    f.allocated = static_cast<int64_t>(info.uordblks + info.hblkhd);
    f.time = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return f;
}

void DebugMenuContents_SystemInfo::Update(const Figures& f) {
    // Runs before m_CurrentMemory is replaced, so the memory noted for a collection is that of the
    // previous draw.
    if (f.collectionCount != m_LastCollectCount) {
        m_CollectionDelta = f.time - m_LastCollectTime;
        m_LastCollectTime = f.time;
        m_LastCollectCount = f.collectionCount;
        m_LastCollectMemory = m_CurrentMemory;
    }
    m_CurrentMemory = f.allocated;
    m_PeakMemory = std::max(m_PeakMemory, m_CurrentMemory);
    // Growth is measured over steps longer than 0.3 seconds, so it does not flicker with each
    // draw. A fall moves the baseline but keeps the last growth on show: 10, 12, then 11 MB leaves
    // 2 MB displayed.
    if (f.time - m_LastMemoryCheckTime > 0.3) {
        const int64_t diff = m_CurrentMemory - m_LastCheckMemory;
        m_LastMemoryCheckTime = f.time;
        m_LastCheckMemory = m_CurrentMemory;
        if (diff >= 0) m_DiffMemory = diff;
    }
}

void DebugMenuContents_SystemInfo::DrawContents(DebugGui& gui, Rect /*area*/) {
    const Figures f = read ? read() : ReadProcess();
    gui.BeginScroll();
    gui.Box("端末メモリ: " + MegaBytes(f.systemMemory) + " MB");
    gui.Box("エンジンのメモリ（開発ビルドのみ）");
    gui.Label("使用ヒープ: " + MegaBytes(f.usedHeap) + " MB");
    gui.Label("確保ヒープ: " + MegaBytes(f.reservedHeap) + " MB");
    gui.Label("使用中の確保: " + MegaBytes(f.allocated) + " MB");
    // The labels above print the sample itself; those below print state that this call must
    // refresh first.
    Update(f);
    gui.Box("確保メモリ");
    gui.Label("現在: " + MegaBytes(m_CurrentMemory) + " MB");
    gui.Label("最大: " + MegaBytes(m_PeakMemory) + " MB");
    gui.Label("前回の回収時: " + MegaBytes(m_LastCollectMemory) + " MB");
    gui.Label(fmt::format("確保の速さ: {:.1f} MB", static_cast<double>(m_DiffMemory) / 1048576.0));
    gui.Label(fmt::format("回収の間隔: {:.2f} 秒", m_CollectionDelta));
    gui.EndScroll();
}

}  // namespace Corvane
