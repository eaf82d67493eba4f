#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "platform/render/draw_list.h"

class Stage;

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

    /// Of the recording drawn last.
    std::size_t drawCalls() const;
    std::size_t quads() const;

private:
    std::vector<DrawList> mLists;
    std::vector<std::vector<DrawList::Corners>> mQuads;
    std::map<const TexturePage*, unsigned> mTextures;
    unsigned mPrograms[8] = {};
    unsigned mVertexArray = 0;
    unsigned mBuffers[2] = {};
    std::size_t mNext = 0;
};

/// Five runs, of which the fastest is reported as `_min`: the software renderer's threads share the machine, and the
/// least disturbed run is the one that can be compared.
void fastestOfFive(benchmark::internal::Benchmark* benchmark);
