// Disposing a container must cost the same for each child however many it has.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/host/host.h"
#include "platform/scene/image.h"
#include "platform/scene/object_pool.h"

namespace {

/// The time is disposing and destroying alone, from the dispose to the end of the frame's releasing, without the
/// building of the children or the library's own pausing around it, which would add the same to both sizes. Also
/// gives the two passes apart, a child's share of each: disposing (`dispose_ns`) and destroying at the end of the
/// frame (`destroy_ns`). Linear work costs a child the same in each at both sizes. Every object made in a round must be
/// gone at its end, so that no work is left past the clock.
void disposeChildren(benchmark::State& state, int count) {
    using Clock = std::chrono::steady_clock;
    Host host({.stageSize = {640, 960}, .offscreen = true});
    const Texture texture = Texture::fromBitmap(Bitmap(8, 8, 0xFF203050));
    Clock::duration disposing{};
    Clock::duration destroying{};
    for (auto _ : state) {
        const int liveBefore = RefCounted::liveCount();
        auto* parent = host.stage()->add<Container>();
        for (int i = 0; i < count; ++i) parent->add<Container>()->add<Image>(texture);
        const Clock::time_point start = Clock::now();
        parent->dispose();
        const Clock::time_point disposed = Clock::now();
        RefCounted::releasePending();
        const Clock::time_point destroyed = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(destroyed - start).count());
        disposing += disposed - start;
        destroying += destroyed - disposed;
        if (RefCounted::liveCount() != liveBefore) {
            state.SkipWithError("objects outlived the frame that disposed them");
            break;
        }
    }
    const double children = static_cast<double>(state.iterations()) * count;
    state.counters["dispose_ns"] = std::chrono::duration<double, std::nano>(disposing).count() / children;
    state.counters["destroy_ns"] = std::chrono::duration<double, std::nano>(destroying).count() / children;
}

void dispose_2000(benchmark::State& state) {
    disposeChildren(state, 2000);
}

void dispose_20000(benchmark::State& state) {
    disposeChildren(state, 20000);
}

BENCHMARK(dispose_2000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(dispose_20000)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr std::size_t kCacheLine = 64;

/// Reads and writes a byte of every cache line of a block; gives the sum of what it read.
unsigned touch(std::byte* block, std::size_t size) {
    unsigned seen = 0;
    for (std::size_t line = 0; line < size; line += kCacheLine) {
        seen += static_cast<unsigned>(block[line]);
        block[line] = std::byte{1};
    }
    return seen;
}

/// Where a floor's blocks come from and go back to.
struct BlockSource {
    void* (*take)(std::size_t size);
    void (*give)(void* block, std::size_t size);
};

/// The two passes that disposing and destroying make, over as many blocks of a child's and a picture's size made in
/// the order the children are: one that goes forward and touches every line of each (as disposing each child does),
/// and one that goes back from the last, touching each again and giving it back (as destroying them at the end of the
/// frame does). No work is done on the blocks but touching them.
void touchedTwice(benchmark::State& state, int count, BlockSource source) {
    struct Child {
        std::byte* container;
        std::byte* image;
    };
    const auto made = [&source](std::size_t size) {
        return static_cast<std::byte*>(std::memset(source.take(size), 0, size));
    };
    std::vector<Child> children;
    children.reserve(static_cast<std::size_t>(count));
    unsigned seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) children.push_back({made(sizeof(Container)), made(sizeof(Image))});
        state.ResumeTiming();
        for (const Child& child : children) {
            seen += touch(child.container, sizeof(Container)) + touch(child.image, sizeof(Image));
        }
        while (!children.empty()) {
            const Child last = children.back();
            seen += touch(last.image, sizeof(Image)) + touch(last.container, sizeof(Container));
            source.give(last.image, sizeof(Image));
            source.give(last.container, sizeof(Container));
            children.pop_back();
        }
    }
    benchmark::DoNotOptimize(seen);
    state.counters["block_bytes"] = static_cast<double>(sizeof(Container) + sizeof(Image));
}

/// A comparison for disposing, not a bound under it: the blocks are allocated and freed through the C library, whose
/// own cost grows with the count, so its ratio can stand above or below the game's.
constexpr BlockSource kLibrary{[](std::size_t size) { return ::operator new(size); },
                               [](void* block, std::size_t size) { ::operator delete(block, size); }};

/// The blocks cut from the display objects' own pool, so that where they lie, and what giving them back costs, are
/// the children's: what the two lines of disposing spend beyond these is disposing's own work.
constexpr BlockSource kPool{ObjectPool::allocate,
                            [](void* block, std::size_t size) { ObjectPool::release(block, size); }};

void dispose_floor_2000(benchmark::State& state) {
    touchedTwice(state, 2000, kLibrary);
}

void dispose_floor_20000(benchmark::State& state) {
    touchedTwice(state, 20000, kLibrary);
}

BENCHMARK(dispose_floor_2000)->Unit(benchmark::kMillisecond);
BENCHMARK(dispose_floor_20000)->Unit(benchmark::kMillisecond);

void dispose_pool_floor_2000(benchmark::State& state) {
    touchedTwice(state, 2000, kPool);
}

void dispose_pool_floor_20000(benchmark::State& state) {
    touchedTwice(state, 20000, kPool);
}

BENCHMARK(dispose_pool_floor_2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(dispose_pool_floor_20000)->Unit(benchmark::kMicrosecond);

}  // namespace
