#pragma once
// The routine scheduler: a trampoline that resumes suspended routines once
// per pass, in start order, reading the wait instruction each one stored.
//
// Rules
// - Start runs the routine synchronously up to its first wait. A routine
//   cannot start on a host whose object is not active in the hierarchy (the
//   call is logged and the routine is dropped unrun).
// - A pass resumes the routines whose wait is over, in start order; a
//   routine started during a pass is first looked at in the next pass.
// - A nested routine (co_await of a Routine) runs on top of its parent in the
//   same record; when it ends, the parent continues at once, in the same
//   loop, never on a deeper stack.
// - Stop, StopAll and the host's deactivation or destruction only set a
//   flag; frames are destroyed between resumes, never under a running
//   routine. Routines awaiting a stopped routine see it as ended.
// - An exception escaping a routine is reported once to the error hook and
//   stops that routine where it is; it never reaches the caller of Start,
//   Pass or Step.
// - Routine frames come from a pool; a pass allocates nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

class Component;

// A failure that escaped a routine, or one of the engine's per-frame hooks
// (the engine reports those through the same hook).
struct RoutineError {
    RoutineId id;
    std::string hostName;  // name of the host's object
    std::string message;   // what() of the exception, or a fixed text
    std::exception_ptr exception;
    std::string source = "routine";  // "routine", "update", "late update", "fixed step", or a phase handler's name
};

// The times the scheduler's waits compare against; the engine's frame loop
// updates them each frame.
struct RoutineClock {
    int64_t frame = 0;
    double time = 0;      // scaled game time
    double realTime = 0;  // real time since start
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler routines created on this thread report to (the engine's).
    static RoutineScheduler* current();
    void MakeCurrent();

    RoutineClock& clock() { return clock_; }
    const RoutineClock& clock() const { return clock_; }

    // Error hook; when empty, failures are logged through EngineLog.
    void SetErrorHook(std::function<void(const RoutineError&)> hook) { errorHook_ = std::move(hook); }
    // Hands one failure to the hook (or the log); a hook that throws is
    // logged and ignored.
    void Report(const RoutineError& error) const;
    // The text of an exception for a report.
    static std::string DescribeException(const std::exception_ptr& error);

    // Starts a routine on a host (a component whose object is active in the
    // hierarchy). Answers an invalid id when it was refused.
    RoutineId Start(Component* host, Routine routine);

    void Stop(RoutineId id);
    void StopAll(const Component* host);
    void StopEverything();

    // Resumes now, whatever it waits on, up to its next wait. Answers whether
    // the routine has ended (or was not running).
    bool StepOnce(RoutineId id);
    // Drops the wait it stopped on: it resumes at the next pass that looks at
    // it (this one, when the pass has not reached it yet).
    void SkipWait(RoutineId id);
    // Resumes now and keeps going while each new wait is already over.
    bool ResumeNow(RoutineId id);

    bool IsDone(RoutineId id) const;
    bool IsRunning(RoutineId id) const { return !IsDone(id); }
    // The wait a running routine stopped on (its innermost nested routine's);
    // kind None for an ended one.
    WaitInstruction CurrentWait(RoutineId id) const;

    // The routine phase: every routine whose wait is over, in start order.
    void Pass();
    // The end-of-frame phase: the routines waiting for the end of the frame.
    void EndOfFramePass();

    size_t runningCount() const;
    size_t hostRoutineCount(const Component* host) const;

private:
    struct Record;
    enum class DriveMode { Step, UntilBlocked };

    Record* Find(RoutineId id) const;
    bool Ready(const Record& r, bool endOfFrame) const;
    void Drive(Record& r, DriveMode mode);
    void Cancel(Record& r);
    void ReapIfIdle();
    void Reap();
    void Finish(Record& r);
    void RunPass(bool endOfFrame);

    std::vector<std::unique_ptr<Record>> records_;
    std::vector<uint32_t> freeRecords_;
    std::vector<RoutineId> order_;  // start order; stale entries skipped and compacted
    std::vector<uint32_t> toReap_;
    RoutineClock clock_;
    std::function<void(const RoutineError&)> errorHook_;
    int depth_ = 0;
    int passes_ = 0;
    bool reaping_ = false;
    size_t running_ = 0;
    RoutineScheduler* previous_ = nullptr;
};
