#include "frame/thread/ThreadMonoManager.h"

#include "base/AppDebug.h"

#include <chrono>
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

void ThreadMonoManager::OnDestroy() { isDoing_ = false; }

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
    std::lock_guard lock(myLock);
    jobList.push_back(std::move(job));
    queued_.store(jobList.size());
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
    while (isDoing_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (queued_.load() == 0) continue;
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(myLock);
            if (jobList.empty()) continue;
            job = jobList.front();
        }
        // A stop requested during the sleep wins over the next job.
        if (!isDoing_.load()) break;
        Run(job);
        {
            std::lock_guard lock(myLock);
            jobList.pop_front();
            queued_.store(jobList.size());
        }
    }
}
