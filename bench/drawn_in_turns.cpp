#include "drawn_in_turns.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "core/strings.h"
#include "cpu_clock.h"
#include "hand_made_frames.h"
#include "platform/host/host.h"

namespace {

/// A step that draws no picture for a second of them fails the run.
constexpr int kMostUndrawn = 60;
/// The turns of a drawn side and its floor.
constexpr int kTurns = 5;

/// What a picture took, in milliseconds: to its last pixel; of the main thread's CPU, what the rasteriser's threads
/// leave to it; and of the whole process's CPU, the rasteriser's threads and those that paint and decode ahead
/// included.
struct PictureTime {
    double ms = 0;
    double mainMs = 0;
    double processMs = 0;
};

/// What the turns of one drawn frame and its floor gave.
struct Turns {
    /// A picture on average, turn by turn.
    std::vector<PictureTime> drawnTimes;
    std::vector<PictureTime> floorTimes;
    /// Of every picture of every turn, on average.
    PictureCount drawn;
    PictureCount floor;
    double undrawn = 0;
    double drawnPagesAnew = 0;
    double floorPagesAnew = 0;
    /// Why the turns could not be measured, or empty.
    std::string fault;
};

/// The turns that a drawn side's line ran and its floor's line has not reported yet, by the frame's name.
std::map<std::string, std::deque<Turns>, std::less<>>& turnsLeft() {
    static std::map<std::string, std::deque<Turns>, std::less<>> left;
    return left;
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// Takes `next` and the host's picture of it until a picture is drawn, and returns what that took; none if a second
/// of steps drew nothing. A step after which nothing on the stage changed draws no picture, while the floor draws one
/// every time: such steps are passed over, by both sides alike, and counted in `undrawn`.
std::optional<PictureTime> nextPicture(const FreshStage& stage, double& undrawn) {
    for (int steps = 0; steps < kMostUndrawn; ++steps) {
        const int before = stage.host->picturesDrawn();
        const double mainBefore = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double processBefore = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const auto start = std::chrono::steady_clock::now();
        stage.next();
        stage.host->render();
        glFinish();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (stage.host->picturesDrawn() != before)
            return PictureTime{took.count(), cpuMs(CLOCK_THREAD_CPUTIME_ID) - mainBefore,
                               cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processBefore};
        ++undrawn;
    }
    return std::nullopt;
}

/// Times the drawn side's pictures to the last pixel, each recorded again after it, untimed, to count what it drew.
/// Gives what a picture took on average, and adds each picture's count to `pictures`.
std::optional<PictureTime> timeDrawnSide(const FreshStage& stage, int count, std::vector<PictureCount>& pictures,
                                         Turns& turns) {
    PictureRecorder recorder;
    PictureTime sum;
    for (int picture = 0; picture < count; ++picture) {
        const std::optional<PictureTime> took = nextPicture(stage, turns.undrawn);
        if (!took) return std::nullopt;
        sum.ms += took->ms;
        sum.mainMs += took->mainMs;
        sum.processMs += took->processMs;
        pictures.push_back(countPicture(recorder.record(*stage.host)));
        turns.drawnPagesAnew += recorder.pagesNewToTheOneBefore();
    }
    return PictureTime{sum.ms / count, sum.mainMs / count, sum.processMs / count};
}

/// Records the floor's pictures as the drawn side makes them, then times the floor's drawing of them all, each once,
/// and checks them against the drawn side's `drawn`. Gives what a picture took on average, or leaves a fault.
std::optional<PictureTime> timeFloor(const FreshStage& stage, const std::vector<PictureCount>& drawn, Turns& turns) {
    HandMadeFrames frames;
    PictureRecorder recorder;
    double undrawn = 0;
    for (std::size_t picture = 0; picture < drawn.size(); ++picture) {
        if (!nextPicture(stage, undrawn)) return std::nullopt;
        frames.record(recorder.record(*stage.host), recorder.pagesNewToTheOneBefore());
    }
    // The floor puts each state of a page on the card once. A page drawn for one picture alone, such as the sheets of
    // its halos, the game draws again for every picture, which the floor would leave out.
    if (frames.pagesDrawnAnew() > 0) {
        turns.fault = "the floor would draw once what each picture draws anew";
        return std::nullopt;
    }
    // The floor's calls are its recording's, so this cannot catch a floor that draws differently; the pixel check
    // after the timing does. It holds that the floor's own fresh stage, passing over the same undrawn steps, made
    // the same pictures as the drawn side's, so that the two pair up picture for picture.
    if (frames.eachPicture() != drawn) {
        turns.fault = "the floor's stage made other pictures (calls or quads) than its drawn side's";
        return std::nullopt;
    }
    frames.prepare();
    // The first recording, drawn once untimed, so that the first timed picture meets the card warm as the others do;
    // the timed run then draws every recording once, the first last.
    frames.drawNext();
    const double mainBefore = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    const double processBefore = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t picture = 0; picture < drawn.size(); ++picture) frames.drawNext();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const double mainMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - mainBefore;
    const double processMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processBefore;

    // The floor stands for the game's pictures only if it draws them: every pixel the same.
    if (const std::optional<std::size_t> unlike = frames.firstUnlikePicture()) {
        turns.fault = concat("the floor's picture ", *unlike, " is not the game's, pixel for pixel");
        return std::nullopt;
    }
    const PictureCount count = frames.perPicture();
    turns.floor.drawCalls += count.drawCalls / kTurns;
    turns.floor.quads += count.quads / kTurns;
    turns.floorPagesAnew += frames.pagesDrawnAnew() / kTurns;
    const auto pictures = static_cast<double>(drawn.size());
    return PictureTime{took.count() / pictures, mainMs / pictures, processMs / pictures};
}

Turns takeTurns(const std::function<FreshStage()>& fresh, int pictures) {
    Turns turns;
    std::vector<PictureCount> drawn;
    for (int turn = 0; turn < kTurns; ++turn) {
        drawn.clear();
        // Each side's stage is let go of before the other's is made.
        const std::optional<PictureTime> drawnSide = timeDrawnSide(fresh(), pictures, drawn, turns);
        const std::optional<PictureTime> floor = drawnSide ? timeFloor(fresh(), drawn, turns) : std::nullopt;
        if (!drawnSide || !floor) {
            if (turns.fault.empty()) turns.fault = "a second of steps drew no picture";
            return turns;
        }
        turns.drawnTimes.push_back(*drawnSide);
        turns.floorTimes.push_back(*floor);
        for (const PictureCount& one : drawn) {
            turns.drawn.drawCalls += one.drawCalls / (kTurns * pictures);
            turns.drawn.quads += one.quads / (kTurns * pictures);
        }
    }
    const double timedPictures = static_cast<double>(kTurns) * pictures;
    turns.undrawn /= timedPictures;
    turns.drawnPagesAnew /= kTurns * std::max(pictures - 1, 1);
    return turns;
}

std::vector<double> ratiosOf(const Turns& turns) {
    std::vector<double> ratios;
    for (int turn = 0; turn < kTurns; ++turn) ratios.push_back(turns.drawnTimes[turn].ms / turns.floorTimes[turn].ms);
    return ratios;
}

/// Reports one side's line, its `times` of a picture in the turns.
void report(benchmark::State& state, const Turns& turns, const std::vector<PictureTime>& times,
            const PictureCount& count) {
    const auto medianOf = [&times](double PictureTime::*part) {
        std::vector<double> values;
        for (const PictureTime& time : times) values.push_back(time.*part);
        return median(std::move(values));
    };
    for (auto _ : state) state.SetIterationTime(medianOf(&PictureTime::ms) * 1e-3);
    state.counters["main_thread_ms"] = medianOf(&PictureTime::mainMs);
    state.counters["process_ms"] = medianOf(&PictureTime::processMs);
    state.counters["draw_calls"] = count.drawCalls;
    state.counters["quads"] = count.quads;
    state.counters["over_floor"] = median(ratiosOf(turns));
}

}  // namespace

void registerInTurns(const std::string& name, std::function<FreshStage()> fresh, int pictures) {
    benchmark::RegisterBenchmark(concat(name, "_frame_drawn").c_str(),
                                 [name, fresh, pictures](benchmark::State& state) {
                                     const Turns& turns = turnsLeft()[name].emplace_back(takeTurns(fresh, pictures));
                                     if (!turns.fault.empty()) return state.SkipWithError(turns.fault.c_str());
                                     report(state, turns, turns.drawnTimes, turns.drawn);
                                     state.counters["undrawn"] = turns.undrawn;
                                     state.counters["pages_drawn_anew"] = turns.drawnPagesAnew;
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark(concat(name, "_floor").c_str(),
                                 [name, fresh, pictures](benchmark::State& state) {
                                     std::deque<Turns>& left = turnsLeft()[name];
                                     const Turns turns = left.empty() ? takeTurns(fresh, pictures) : left.front();
                                     if (!left.empty()) left.pop_front();
                                     if (!turns.fault.empty()) return state.SkipWithError(turns.fault.c_str());
                                     report(state, turns, turns.floorTimes, turns.floor);
                                     state.counters["pages_drawn_anew"] = turns.floorPagesAnew;
                                     const std::vector<double> ratios = ratiosOf(turns);
                                     state.counters["least_over_floor"] = std::ranges::min(ratios);
                                     state.counters["most_over_floor"] = std::ranges::max(ratios);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
}
