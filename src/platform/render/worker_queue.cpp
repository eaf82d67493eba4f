/*
 * Detached threads sleep until a job is pushed, then take one from the front or the back and run
 * it.
 */
#include "platform/render/worker_queue.h"

#include <thread>

WorkerQueue::WorkerQueue(int threads, Order order) : mOrder(order) {
    for (int i = 0; i < threads; ++i) std::thread([this] { work(); }).detach();
}

void WorkerQueue::push(std::function<void()> job) {
    {
        const std::scoped_lock lock(mMutex);
        mJobs.push_back(std::move(job));
    }
    mWaiting.notify_one();
}

void WorkerQueue::work() {
    while (true) {
        std::unique_lock lock(mMutex);
        mWaiting.wait(lock, [this] { return !mJobs.empty(); });
        const bool first = mOrder == Order::firstComeFirst;
        const std::function<void()> job = std::move(first ? mJobs.front() : mJobs.back());
        if (first) {
            mJobs.pop_front();
        } else {
            mJobs.pop_back();
        }
        // The job runs without the lock, so it may itself push, and other threads can take jobs
        // meanwhile.
        lock.unlock();
        job();
    }
}
