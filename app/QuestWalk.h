#pragma once
// A scripted walk over the quest board, from home: the board opens on a new
// run of the sample quest, the player chooses a mass of the front row by an
// injected touch through the board's camera (a picture while it is lifted),
// then the auto-play switch is turned on by a touch, and the party steps
// through the first zone's waves by itself until it leaves the first zone.
// Then the party meets an enemy as an enemy mass would open it: the battle
// plays, the trust overlay is tapped away by an injected touch and the run
// is back on the board. One picture per board state and per battle moment
// when asked.

#include <cstdint>
#include <memory>
#include <string>

class Engine;
class FrameOutput;
class PixelBuffer;
class QuestContext;
class QuestMainPanelController;

class QuestWalk {
public:
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;
        int32_t questId = 10101;
    };
    QuestWalk(Engine& engine, FrameOutput& output, Options options);
    ~QuestWalk();

    void Step();
    void OnScreenDrawn(const PixelBuffer& frame);

    bool finished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }

private:
    void Finish(bool ok, std::string failure);
    void Shot(const std::string& name);
    // A touch on a front-row mass the party may step on (not a battle):
    // false when none is in reach.
    bool TapMass(QuestMainPanelController& board);
    // The battle step; false once it has ended (back on the board).
    bool StepBattle(int64_t frame, double now);

    Engine& engine_;
    FrameOutput& output_;
    Options options_;
    std::shared_ptr<QuestContext> context_;
    bool opened_ = false;
    bool autoTapped_ = false;
    bool massTapped_ = false;
    int64_t liftShotFrame_ = -1;
    // 0 not yet, 1 opened, 2 the overlay tapped, 3 back on the board.
    int battleStep_ = 0;
    int64_t battleFrames_ = 0;
    int64_t cutInFrames_ = 0;  // -1 once the cut-in was shot
    int64_t modalFrames_ = 0;
    std::string lastKey_;
    double since_ = 0;
    int64_t settledFrames_ = 0;
    int64_t fingerUpFrame_ = -1;
    float fingerX_ = 0, fingerY_ = 0;
    int shotIndex_ = 0;
    bool shotPending_ = false;
    std::string shotName_;
    bool finished_ = false;
    bool succeeded_ = false;
    std::string failure_;
};
