#pragma once

#include <functional>
#include <memory>
#include <string>

class Host;

/// A stage as a drawn frame starts from, its first picture drawn: its host, the step between its pictures, and what
/// keeps both alive.
struct FreshStage {
    std::shared_ptr<void> owner;
    Host* host = nullptr;
    std::function<void()> next;
};

/// Registers `NAME_frame_drawn` and `NAME_floor`, which take turns: a run of the drawn side, then one of its floor,
/// each of `pictures` pictures from a fresh stage, five times over, so that both sides of a turn meet the same load and
/// a burst of it cannot land on one side alone. The floor draws again every picture that its own run's stage drew,
/// each once, and holds only if each draws the same calls and quads as the same picture of the drawn side's run of
/// that turn, and the same pixels as the host drew.
///
/// Each line's time is the median of the five turns' milliseconds a picture of its side, `main_thread_ms` the median
/// of its main thread's CPU time a picture (what the rasteriser's threads leave to it), `process_ms` that of the whole
/// process (the rasteriser's threads and those that paint and decode ahead included), and both give `over_floor`,
/// the median of the turns' ratios of the drawn side over its floor, which is the goal's figure; the floor's line also
/// gives the least and the most of those ratios. The drawn side's line runs the turns and leaves them for the floor's
/// line that follows it; a floor's line run alone takes its own.
void registerInTurns(const std::string& name, std::function<FreshStage()> fresh, int pictures);
