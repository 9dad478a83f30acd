#pragma once
// The one worker thread of the application. Jobs run one at a time, in the
// order they were queued; a job's callback runs on the thread that ran its
// action (the worker, when the thread is on). Callers never touch engine
// objects from the action or the callback: they compute into fields of their
// own and clear a busy flag of theirs in the callback, and a routine on the
// main thread polls that flag once per frame.
//
// A plain class for now: the root object owns one and calls Update() once per
// frame, and OnDestroy() when the application quits (or lets the destructor
// do it). `useThread` is the application switch (APP_CONFIG.IS_USE_THREAD).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class ThreadMonoManager {
public:
    class Job {
    public:
        using Callback = std::function<void(const std::shared_ptr<Job>&)>;

        std::function<void()> action;
        Callback callback;
        // True from creation until the job has ended (action and error
        // handling done, just before the callback).
        std::atomic<bool> isDoing{true};
        // What the action threw, or null.
        std::exception_ptr e;
        bool isError() const { return e != nullptr; }
        // The message of `e` ("" without an error).
        std::string errorMessage() const;
    };

    explicit ThreadMonoManager(bool useThread = true);
    // Stops the worker (as OnDestroy) and waits for the job it is running.
    ~ThreadMonoManager();
    ThreadMonoManager(const ThreadMonoManager&) = delete;
    ThreadMonoManager& operator=(const ThreadMonoManager&) = delete;

    // With the thread off, or `isUseThread` false: runs the action and then
    // the callback at once on the caller's thread; an exception of the action
    // reaches the caller (and the callback is not called). Otherwise queues
    // the job and returns at once.
    void RequestWork(std::function<void()> action, Job::Callback callback, bool isUseThread = true);

    // Once per frame on the main thread: copies the queue length.
    void Update();
    // The worker loop ends after the job that is running; jobs still queued
    // never run and their callbacks are never called. Does not wait.
    void OnDestroy();
    void OnApplicationQuit() { OnDestroy(); }

    int jobCount() const { return jobCount_; }
    bool isDoing() const { return isDoing_.load(); }
    bool useThread() const { return useThread_; }
    // Worker threads started in this process.
    static int count() { return count_.load(); }

private:
    void Loop();
    static void Run(const std::shared_ptr<Job>& job);

    bool useThread_;
    std::mutex myLock;
    std::deque<std::shared_ptr<Job>> jobList;  // guarded by myLock; the head runs next
    std::atomic<size_t> queued_{0};            // jobList.size(), for Update() outside the lock
    std::condition_variable wake_;             // a job was queued, or the worker must stop
    std::atomic<bool> isDoing_{true};
    int jobCount_ = 0;
    std::thread thread_;
    static std::atomic<int> count_;
};
