/*
 * Writes messages to standard error through one shared logger and also keeps the faults among
 * them, under a mutex, until `takeFaults` collects them.
 */
#include "core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <utility>

namespace {

constexpr std::size_t kMostFaultsKept = 100;

// The stand-in server logs from several threads.
std::mutex faultMutex;
std::vector<std::string> faults;

spdlog::logger& logger() {
    static spdlog::logger instance = [] {
        spdlog::logger made("trilane", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        made.set_pattern("%H:%M:%S.%e %^%l%$ %v");
        return made;
    }();
    return instance;
}

spdlog::level::level_enum convert(Log::Level level) {
    // In the order of `Log::Level`, whose values serve as the indices.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                     spdlog::level::err};
    return kLevels[static_cast<int>(level)];
}

}  // namespace

void Log::write(Level level, std::string_view message) {
    // The message goes in as finished text, not as a format string, so braces in it print as they
    // are.
    logger().log(convert(level), message);
    if (level != Level::fault) return;
    const std::lock_guard lock(faultMutex);
    // Once the list is full, later faults are still logged but not kept, until `takeFaults`
    // empties it.
    if (faults.size() < kMostFaultsKept) faults.emplace_back(message);
}

void Log::setLevel(Level level) {
    logger().set_level(convert(level));
}

std::vector<std::string> Log::takeFaults() {
    const std::lock_guard lock(faultMutex);
    return std::exchange(faults, {});
}
