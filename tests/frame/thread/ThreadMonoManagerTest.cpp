/*
 * Runs jobs through ThreadMonoManager on its worker and inline, and checks their order, the thread
 * they run on, what becomes of exceptions and what shutdown does to queued jobs. A job is an
 * action followed by a callback, and in thread mode both run on the worker. What the worker shares
 * with the test is therefore guarded by a mutex or published through an atomic. Waits go through a
 * bounded poll, so a job that never finishes fails the test instead of hanging it.
 */
#include "frame/thread/ThreadMonoManager.h"

#include "base/AppDebug.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using JobPtr = std::shared_ptr<ThreadMonoManager::Job>;

// Waits as a main-thread routine would, a frame at a time (bounded).
template <class Pred>
bool WaitFor(Pred done) {
    // At least five seconds pass before this gives up. The predicate is asked again after the
    // loop, so it must stay true once it has been true.
    for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(1ms);
    return done();
}

TEST(ThreadMonoManager, JobsRunOneAtATimeInQueueOrderOnTheWorker) {
    ThreadMonoManager m;
    std::mutex mu;
    std::vector<std::string> log;
    std::atomic<int> running{0}, maxRunning{0}, callbacks{0};
    std::thread::id worker;
    const auto mainThread = std::this_thread::get_id();
    for (int i = 1; i <= 3; ++i) {
        m.RequestWork(
            [&, i] {
                int now = ++running;
                // The sleep that follows holds each action open, so a second one running at the
                // same time would find the counter at 2.
                maxRunning = std::max(maxRunning.load(), now);
                std::this_thread::sleep_for(5ms);
                {
                    std::lock_guard lock(mu);
                    log.push_back("action " + std::to_string(i));
                }
                --running;
            },
            [&, i](const JobPtr& job) {
                std::lock_guard lock(mu);
                log.push_back("callback " + std::to_string(i) + (job->isDoing ? " doing" : ""));
                worker = std::this_thread::get_id();
                // Raised last: once the test thread reads 3 here, the writes to log and worker
                // made before it are visible, so both can be read without the lock.
                ++callbacks;
            });
    }
    m.Update();
    EXPECT_GE(m.jobCount(), 1);
    ASSERT_TRUE(WaitFor([&] { return callbacks == 3; }));
    EXPECT_EQ(log,
              (std::vector<std::string>{"action 1", "callback 1", "action 2", "callback 2", "action 3", "callback 3"}));
    EXPECT_EQ(maxRunning, 1);
    EXPECT_NE(worker, mainThread);
    // Update is called inside the wait, as a frame loop would call it, until no job is counted any
    // more.
    ASSERT_TRUE(WaitFor([&] {
        m.Update();
        return m.jobCount() == 0;
    }));
}

TEST(ThreadMonoManager, AFailingJobStillCallsBackAndTheNextOneRuns) {
    std::mutex linesMutex;
    std::vector<std::string> lines;
    // The sink can be called from the worker, so the collected lines have a mutex of their own.
    AppDebug::SetConsoleSink([&](const AppDebug::ConsoleLine& l) {
        std::lock_guard lock(linesMutex);
        if (l.level == AppDebug::LogLevel::Error) lines.push_back(l.text);
    });
    ThreadMonoManager m;
    std::atomic<bool> firstDone{false}, secondRan{false}, thirdDone{false};
    JobPtr failed;
    std::mutex mu;
    // Three jobs in a row: the first throws in its action, the second in its callback, and the
    // third shows that the worker outlived both.
    m.RequestWork([] { throw std::runtime_error("cannot decrypt"); },
                  [&](const JobPtr& job) {
                      std::lock_guard lock(mu);
                      failed = job;  // the caller may keep the job to read it later
                      firstDone = true;
                  });
    m.RequestWork([&] { secondRan = true; }, [](const JobPtr&) { throw std::logic_error("callback fault"); });
    m.RequestWork([] {}, [&](const JobPtr& job) { thirdDone = !job->isError(); });
    ASSERT_TRUE(WaitFor([&] { return thirdDone.load(); }));
    std::lock_guard lock(mu);
    ASSERT_TRUE(firstDone);
    EXPECT_TRUE(failed->isError());
    EXPECT_FALSE(failed->isDoing);
    EXPECT_EQ(failed->errorMessage(), "cannot decrypt");
    EXPECT_TRUE(secondRan);
    m.OnDestroy();
    // The sink refers to locals of this test, so it is taken out while they still exist.
    AppDebug::Reset();
    std::lock_guard lines_lock(linesMutex);
    EXPECT_EQ(lines, (std::vector<std::string>{"cannot decrypt", "callback fault"}));
}

TEST(ThreadMonoManager, WithoutTheThreadTheJobRunsBeforeTheCallReturns) {
    // Two ways to go without the worker: a manager that has a thread but is told not to use it for
    // this job, and a manager built without one.
    for (bool managerThread : {true, false}) {
        SCOPED_TRACE(managerThread ? "isUseThread false" : "thread switched off");
        ThreadMonoManager m(managerThread);
        std::vector<std::string> order;
        std::thread::id ranOn;
        m.RequestWork([&] { order.push_back("action"); },
                      [&](const JobPtr& job) {
                          order.push_back(job->isDoing || job->isError() ? "bad state" : "callback");
                          ranOn = std::this_thread::get_id();
                      },
                      /*isUseThread=*/false);
        order.push_back("returned");
        EXPECT_EQ(order, (std::vector<std::string>{"action", "callback", "returned"}));
        EXPECT_EQ(ranOn, std::this_thread::get_id());

        bool calledBack = false;
        // Run inline, an exception goes straight to the caller and the callback is skipped. On the
        // worker it is kept in the job and the callback still runs.
        EXPECT_THROW(m.RequestWork([] { throw std::runtime_error("to the caller"); },
                                   [&](const JobPtr&) { calledBack = true; }, false),
                     std::runtime_error);
        EXPECT_FALSE(calledBack);
    }
    // A manager with the switch off starts no thread, even for thread jobs.
    int before = ThreadMonoManager::count();
    ThreadMonoManager off(false);
    bool ran = false;
    // The request asks for the thread, but the manager's own switch wins: the job has already run
    // when the call returns.
    off.RequestWork([&] { ran = true; }, nullptr, true);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ThreadMonoManager::count(), before);
}

TEST(ThreadMonoManager, AfterDestructionQueuedJobsNeverCallBack) {
    std::promise<void> release;
    // The first job blocks on this future, which keeps it running and the second one queued while
    // the manager is shut down.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> firstStarted{false}, firstCalledBack{false}, secondCalledBack{false}, secondRan{false};
    {
        int before = ThreadMonoManager::count();
        ThreadMonoManager m;
        EXPECT_EQ(ThreadMonoManager::count(), before + 1);
        m.RequestWork(
            [&] {
                firstStarted = true;
                released.wait();
            },
            [&](const JobPtr&) { firstCalledBack = true; });
        m.RequestWork([&] { secondRan = true; }, [&](const JobPtr&) { secondCalledBack = true; });
        ASSERT_TRUE(WaitFor([&] { return firstStarted.load(); }));
        m.OnDestroy();
        // Reads false although the first action is still blocked in its wait.
        EXPECT_FALSE(m.isDoing());
        // Has to come before the scope closes: the destructor waits for the running job, which
        // cannot end until this is set.
        release.set_value();
    }                              // waits for the running job
    EXPECT_TRUE(firstCalledBack);  // the running job ends normally
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(secondCalledBack);
}

TEST(ThreadMonoManager, ManyQuickJobsRunInOrderAndHandBackThroughTheirFlags) {
    // Callers poll a flag of their own that the callback clears; each job
    // computes into a slot of its own, as the file store's hashing jobs do.
    constexpr int kJobs = 3000;
    ThreadMonoManager m;
    std::vector<int> order;  // written only by the worker
    std::vector<int> result(kJobs, -1);
    std::vector<std::atomic<bool>> busy(kJobs);
    for (int round = 0; round < 2; ++round) {
        // The second round finds the worker idle, waiting on an empty list.
        if (round == 1) std::this_thread::sleep_for(5ms);
        for (int i = round * kJobs / 2; i < (round + 1) * kJobs / 2; ++i) {
            // Set before the job is queued. Set afterwards, it could overwrite the callback's
            // clear and the poll below would never succeed.
            busy[i] = true;
            // The callback's store to the flag comes after these writes, so a test thread that
            // sees the flag cleared also sees the result.
            m.RequestWork([&, i] { order.push_back(i), result[i] = i * 7; },
                          [&, i](const JobPtr& job) { busy[i] = job->isDoing.load(); });
        }
        ASSERT_TRUE(WaitFor([&] {
            for (int i = round * kJobs / 2; i < (round + 1) * kJobs / 2; ++i)
                if (busy[i]) return false;
            return true;
        }));
    }
    ASSERT_EQ(order.size(), static_cast<size_t>(kJobs));
    for (int i = 0; i < kJobs; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(result[i], i * 7);
    }
}

TEST(ThreadMonoManager, AnIdleWorkerWaitingOnAnEmptyListStopsAtShutdown) {
    for (bool explicitStop : {false, true}) {
        SCOPED_TRACE(explicitStop ? "OnDestroy, then destroyed" : "destroyed");
        // Shared and captured by value, because a detached owner thread may outlive this pass of
        // the loop.
        auto ended = std::make_shared<std::atomic<bool>>(false);
        std::thread owner([ended, explicitStop] {
            {
                ThreadMonoManager m;
                std::atomic<bool> ran{false};
                m.RequestWork([&] { ran = true; }, nullptr);
                WaitFor([&] { return ran.load(); });
                std::this_thread::sleep_for(5ms);  // the worker is waiting on the empty list now
                if (explicitStop) m.OnDestroy();
            }  // joins the worker
            *ended = true;
        });
        // Joining a stuck thread would hang the whole run, and destroying a std::thread that is
        // still joinable terminates the program, so a stuck owner is detached.
        if (WaitFor([&] { return ended->load(); })) {
            owner.join();
        } else {
            ADD_FAILURE() << "the idle worker did not stop";
            owner.detach();
        }
    }
}

}  // namespace
