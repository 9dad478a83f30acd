#pragma once
// The walks that go on from home once the start-up walk has reached it, by
// their command-line names: each is stepped every frame after that, shown
// every drawn frame, and asked at the end whether it finished.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Engine;
class FrameOutput;
class PixelBuffer;

struct HomeWalk {
    std::function<void()> step;
    std::function<void(const PixelBuffer&)> onScreenDrawn;
    std::function<bool()> succeeded;
    std::function<std::string()> failure;

    // Any walk class with Step, OnScreenDrawn, succeeded and failure.
    template <class W>
    static HomeWalk Of(std::unique_ptr<W> owned) {
        std::shared_ptr<W> w(std::move(owned));
        return HomeWalk{[w] { w->Step(); }, [w](const PixelBuffer& frame) { w->OnScreenDrawn(frame); },
                        [w] { return w->succeeded(); }, [w] { return w->failure(); }};
    }
};

namespace HomeWalks {
struct Settings {
    std::string screenshotDir;
    std::string serverUrl;
    std::vector<int32_t> quests{};  // the first-play walk's choice; empty: every offered quest
};
// The walk of that name; none for the walks that end at home (startup,
// tutorial, home) and for names no walk has.
std::optional<HomeWalk> Make(const std::string& name, Engine& engine, FrameOutput& output, const Settings& settings);
}  // namespace HomeWalks
