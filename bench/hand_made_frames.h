#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/render/draw_list.h"

class Host;
class Stage;

/// What a picture draws, counted as the renderer draws it: the calls of the batches that reach the picture, and every
/// quad handed over.
struct PictureCount {
    double drawCalls = 0;
    double quads = 0;
};
PictureCount countPicture(const DrawList& list);

/// The floor under a drawn frame: pictures recorded from the stage, drawn again by hand with no more GL calls than the
/// same quads in the same draw calls need. It draws into whatever target the host left bound.
class HandMadeFrames {
public:
    HandMadeFrames() = default;
    HandMadeFrames(const HandMadeFrames&) = delete;
    ~HandMadeFrames();

    /// Records what the stage shows now. The list keeps its pictures alive.
    void record(Stage& stage);
    /// Copies every page that the recordings use onto the card; call it once, after the last recording.
    void prepare();
    /// Draws the next recording, round and round, and waits for the pixels.
    void drawNext();

    /// Of the recordings, on average.
    PictureCount perPicture() const;
    /// Of each recording, in the order recorded.
    std::vector<PictureCount> eachPicture() const;

private:
    std::vector<DrawList> mLists;
    std::vector<std::vector<DrawList::Corners>> mQuads;
    /// A program and its uniforms, looked up once when it is linked, as the renderer does.
    struct Program {
        unsigned handle = 0;
        int colorFactors = -1;
        int colorOffsets = -1;
        int blur = -1;
    };

    std::map<const TexturePage*, unsigned> mTextures;
    Program mPrograms[8] = {};
    unsigned mVertexArray = 0;
    unsigned mBuffers[2] = {};
    std::size_t mNext = 0;
};

/// Five runs, of which the fastest is reported as `_min`: the software renderer's threads share the machine, and the
/// least disturbed run is the one that can be compared.
void fastestOfFive(benchmark::internal::Benchmark* benchmark);
/// The same, for a benchmark that times each iteration itself.
void fastestOfFiveTimedByHand(benchmark::internal::Benchmark* benchmark);

/// Times `next` and the host's picture of it, to the last pixel, as the drawn side beside a floor. A step after which
/// nothing on the stage changed draws no picture, while the floor draws one every time: only the steps that drew one
/// are timed, and `undrawn` counts those between that drew nothing, per step timed; a second of them fails the run.
/// `draw_calls` and `quads` are of the pictures drawn on average, counted as the floor counts its own. What each
/// picture drew is kept under `side`, for the floor of that side to compare its own recordings with.
void timeDrawnFrames(benchmark::State& state, const char* side, Host& host, const std::function<void()>& next);
/// Records the floor's pictures as the drawn side makes them: `next`, then the host's picture, and the stage recorded
/// once that picture is drawn, every label on it painted; a step that drew no picture is passed over, as the drawn side
/// passes over it. Stops at `pictures` recordings, or at a second of steps that drew none.
void recordDrawnFrames(HandMadeFrames& frames, Host& host, const std::function<void()>& next, int pictures);
/// Reports a floor's `draw_calls` and `quads`, of its recordings on average, and fails the run if a recording draws
/// other calls or quads than the same picture of the drawn side under `side`, when that side has run before it.
void reportFloor(benchmark::State& state, const char* side, const HandMadeFrames& frames);
