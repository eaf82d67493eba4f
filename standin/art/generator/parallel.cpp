/*
 * Threads draw indexes from one shared counter, so `work` must bear being called from several at
 * once. The caller works too, which suffices even if the number of cores is reported as 0.
 */
#include "art/generator/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace art {

void inParallel(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    std::exception_ptr failure;
    std::once_flag failed;
    const auto run = [&] {
        try {
            for (size_t index = next++; index < count; index = next++) work(index);
        } catch (...) {
            std::call_once(failed, [&] { failure = std::current_exception(); });
            // No further indexes are handed out; calls already running finish.
            next = count;
        }
    };
    {
        // Joined at the end of this block, before `failure` is read.
        std::vector<std::jthread> helpers;
        const size_t threads = std::min<size_t>(count, std::thread::hardware_concurrency());
        for (size_t started = 1; started < threads; ++started) helpers.emplace_back(run);
        run();
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace art
