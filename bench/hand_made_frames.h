#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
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
/// same quads in the same draw calls need, into a picture of its own made as the game makes its off-screen picture.
class HandMadeFrames {
public:
    HandMadeFrames() = default;
    HandMadeFrames(const HandMadeFrames&) = delete;
    ~HandMadeFrames();

    /// Records what the host's stage shows now, as the host records its pictures, and the pixels of the picture that
    /// the host has just drawn of it, which the floor's own must match. The list keeps the pictures alive.
    void record(Host& host);
    /// Copies every page that the recordings use onto the card; call it once, after the last recording.
    void prepare();
    /// Draws the next recording, round and round, and waits for the pixels.
    void drawNext();
    /// Draws every recording once more, in order, and gives the first whose pixels are not those that the host drew
    /// of it, or none.
    std::optional<std::size_t> firstUnlikePicture();

    /// Of the recordings, on average.
    PictureCount perPicture() const;
    /// Of each recording, in the order recorded.
    std::vector<PictureCount> eachPicture() const;
    /// The pages made from a drawing of their own that a recording draws from and the one before it does not, on
    /// average: the game draws such a page for that picture.
    double pagesDrawnAnew() const;

private:
    std::vector<DrawList> mLists;
    std::vector<std::vector<DrawList::Corners>> mQuads;
    /// A digest of the pixels that the host drew of each recording.
    std::vector<std::uint64_t> mDrawnPixels;
    /// The game's own program and its uniforms, looked up once, as the renderer does.
    struct Program {
        unsigned handle = 0;
        int colorFactors = -1;
        int colorOffsets = -1;
        int blur = -1;
        /// What the renderer had given the game's program, given back when the floor is done.
        std::array<float, 4> gameProjection{};
    };

    std::map<const TexturePage*, unsigned> mTextures;
    Program mPrograms[8] = {};
    unsigned mVertexArray = 0;
    unsigned mBuffers[2] = {};
    unsigned mPicture = 0;
    unsigned mFramebuffer = 0;
    std::size_t mNext = 0;
};

/// Registers `NAME_frame_drawn` and `NAME_floor` in turns: a run of the drawn side, then one of its floor, each of
/// `pictures` pictures from a fresh stage, five times over, so that both sides of a turn meet the same load and a burst
/// of it cannot land on one side alone. Each floor's run gives `drawn_ms`, its turn's drawn side, and `over_floor`,
/// that over its own; the last turn's floor also gives the medians of the five: `median_drawn_ms`, `median_floor_ms`
/// and `median_over_floor`.
void registerInTurns(const std::string& name, void (*drawn)(benchmark::State&), void (*floor)(benchmark::State&),
                     int pictures);

/// Times `next` and the host's picture of it, to the last pixel, as the drawn side beside a floor. A step after which
/// nothing on the stage changed draws no picture, while the floor draws one every time: only the steps that drew one
/// are timed, and `undrawn` counts those between that drew nothing, per step timed; a second of them fails the run.
/// `draw_calls` and `quads` are of the pictures drawn on average, counted as the floor counts its own, and
/// `pages_drawn_anew` of the pages that a picture draws for itself alone, such as its halos' sheets. What each picture
/// drew is kept under `side`, for the floor of that side to compare its own recordings with.
void timeDrawnFrames(benchmark::State& state, const char* side, Host& host, const std::function<void()>& next);
/// Records the floor's pictures as the drawn side makes them: `next`, then the host's picture, and the stage recorded
/// once that picture is drawn, every label on it painted; a step that drew no picture is passed over, as the drawn side
/// passes over it. Stops at `pictures` recordings, or at a second of steps that drew none.
void recordDrawnFrames(HandMadeFrames& frames, Host& host, const std::function<void()>& next, int pictures);
/// Times the floor's pictures, and reports its `draw_calls`, `quads` and `pages_drawn_anew`, of its recordings on
/// average, and the turn's figures. Fails the run if a recording draws other calls or quads than the same picture of
/// the drawn side under `side` in this turn, if the recordings draw pages anew, which the floor would draw once, or if
/// a picture that the floor draws is not, pixel for pixel, the one that the host drew.
void timeFloor(benchmark::State& state, const char* side, HandMadeFrames& frames);
