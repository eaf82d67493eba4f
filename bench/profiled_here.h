#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

/// With `TRILANE_PERF_CONTROL` naming the control and answer pipes of a profiler started with its events off (`perf
/// record --delay=-1 --control=fifo:CONTROL,ANSWER`, as `CONTROL,ANSWER`), the events are on only while this lives:
/// the timed part of an opening. Each switch waits for the profiler's answer, so that nothing after it is counted.
class ProfiledHere {
public:
    ProfiledHere() { tell("enable\n"); }
    ~ProfiledHere() { tell("disable\n"); }
    ProfiledHere(const ProfiledHere&) = delete;
    ProfiledHere& operator=(const ProfiledHere&) = delete;

private:
    static void tell(std::string_view command) {
        struct Pipes {
            std::ofstream control;
            std::ifstream answer;
        };
        static Pipes pipes = [] {
            const std::string_view paths = std::getenv("TRILANE_PERF_CONTROL") ?: "";
            const std::size_t comma = paths.find(',');
            if (comma == std::string_view::npos) return Pipes{};
            Pipes opened{std::ofstream(std::string(paths.substr(0, comma))), {}};
            opened.answer.open(std::string(paths.substr(comma + 1)));
            return opened;
        }();
        if (!pipes.control.is_open()) return;
        pipes.control << command << std::flush;
        std::string answer;
        std::getline(pipes.answer, answer);
    }
};
