#include "frame/thread/ThreadMonoManager.h"

#include "base/AppDebug.h"

#include <pthread.h>

std::atomic<int> ThreadMonoManager::count_{0};

namespace {

std::string MessageOf(const std::exception_ptr& e) {
    if (!e) return "";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

std::string ThreadMonoManager::Job::errorMessage() const { return MessageOf(e); }

ThreadMonoManager::ThreadMonoManager(bool useThread) : useThread_(useThread) {
    if (!useThread_) return;
    isDoing_ = true;
    thread_ = std::thread([this] { Loop(); });
    ::pthread_setname_np(thread_.native_handle(), "worker");
    ++count_;
}

ThreadMonoManager::~ThreadMonoManager() {
    OnDestroy();
    if (thread_.joinable()) thread_.join();
}

void ThreadMonoManager::OnDestroy() {
    {
        // Under the lock, so a worker between its test and its wait cannot miss the stop.
        std::lock_guard lock(myLock);
        isDoing_ = false;
    }
    wake_.notify_all();
}

void ThreadMonoManager::RequestWork(std::function<void()> action, Job::Callback callback, bool isUseThread) {
    auto job = std::make_shared<Job>();
    job->action = std::move(action);
    job->callback = std::move(callback);
    if (!useThread_ || !isUseThread) {
        if (job->action) job->action();  // an exception goes to the caller
        job->isDoing = false;
        if (job->callback) job->callback(job);
        return;
    }
    {
        std::lock_guard lock(myLock);
        jobList.push_back(std::move(job));
        queued_.store(jobList.size());
    }
    wake_.notify_one();
}

void ThreadMonoManager::Update() { jobCount_ = static_cast<int>(queued_.load()); }

void ThreadMonoManager::Run(const std::shared_ptr<Job>& job) {
    job->isDoing = true;
    try {
        if (job->action) job->action();
        job->e = nullptr;
    } catch (...) {
        job->e = std::current_exception();
        AppDebug::Console(AppDebug::LogLevel::Error, MessageOf(job->e));
    }
    job->isDoing = false;
    try {
        if (job->callback) job->callback(job);
    } catch (...) {
        AppDebug::Console(AppDebug::LogLevel::Error, MessageOf(std::current_exception()));
    }
}

void ThreadMonoManager::Loop() {
    // A queued job is taken as soon as the one before it has ended; the
    // worker sleeps only while the list is empty, until a job or a stop
    // arrives. The head stays in the list while it runs, so the queue length
    // the main thread reads counts the running job.
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(myLock);
            wake_.wait(lock, [this] { return !isDoing_.load() || !jobList.empty(); });
            // A stop requested while waiting, or during the last job, wins over the next job.
            if (!isDoing_.load()) break;
            job = jobList.front();
        }
        Run(job);
        {
            std::lock_guard lock(myLock);
            jobList.pop_front();
            queued_.store(jobList.size());
        }
    }
}
