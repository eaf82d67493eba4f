#pragma once

#include <ctime>

/// CPU time, of this thread or of the whole process with the renderer's threads: less swayed by a busy machine than
/// the time on the wall.
inline double cpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}
