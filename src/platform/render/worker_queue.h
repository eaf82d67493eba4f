#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <type_traits>

/// Runs tasks on threads of its own, first come first served, and hands each result back through a future. Only
/// what a task makes crosses threads, so a task must make the same whichever thread runs it and whenever.
///
/// Its threads are never joined: keep a queue for as long as the program, since what waits for it in static storage
/// may still do so while the program exits.
class WorkerQueue {
public:
    enum class Order {
        firstComeFirst,
        /// For work that a waiter may also take up itself from the front: the threads start from the other end.
        lastComeFirst,
    };

    explicit WorkerQueue(int threads, Order order = Order::firstComeFirst);
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    template <class Task>
    std::future<std::invoke_result_t<Task&>> run(Task task) {
        using Result = std::invoke_result_t<Task&>;
        auto job = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        std::future<Result> result = job->get_future();
        push([job] { (*job)(); });
        return result;
    }

private:
    void push(std::function<void()> job);
    void work();

    Order mOrder;
    std::mutex mMutex;
    std::condition_variable mWaiting;
    std::deque<std::function<void()>> mJobs;
};
