#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/amf.h"
#include "core/huge_pages.h"
#include "core/json.h"
#include "core/strings.h"

namespace {

/// Tables shaped like the game configuration's, about 2 MB as AMF for each part.
Value largeConfiguration(int parts = 1) {
    const int kRows = 16'400 * parts;
    const Value heroes = Value::object();
    const Value texts = Value::object();
    for (int i = 0; i < kRows; ++i) {
        heroes.set(concat("A_", 1000 + i / 6, '_', i % 6 + 1),
                   Value::object({{"name", concat("英雄", i / 6)},
                                  {"star", i % 6 + 1},
                                  {"hp", Value::array({900 + i, 41.5})},
                                  {"ap", Value::array({120 + i % 300, 7.25})},
                                  {"skill", Value::array({concat("S_", i % 400), concat("S_", i % 77)})},
                                  {"drop", Value::object({{"gold", i * 10}, {"exp", i % 900}})}}));
        texts.set(20000 + i, concat("恭喜获得@0，还差@1点经验 ", i));
    }
    return Value::object({{"avatar", heroes}, {"return_msg_config", texts}});
}

/// Tables of curves, mostly numbers that are no whole numbers, `megabytes` large as AMF: few values a byte, each of
/// nine bytes, so that the game's bound admits them at 20 MB.
Value curves(int megabytes) {
    constexpr int kPoints = 40;
    const int rows = megabytes * 2'700;
    const Value table = Value::object();
    for (int i = 0; i < rows; ++i) {
        const Value points = Value::array();
        for (int point = 0; point < kPoints; ++point) points.push(i * 0.5 + point * 0.25 + 0.125);
        table.set(concat("C_", i), Value::object({{"lv", i % 120}, {"curve", points}}));
    }
    return Value::object({{"growth", table}});
}

double secondsBetween(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

/// Apart, so that a profiler can count the freeing alone.
[[gnu::noinline]] void letGo(Value& tree) {
    tree = Value();
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

/// How a decoding finds the memory. A reply that comes alone, as the game's do, comes after the sweep of each second
/// has trimmed the heap and given back the huge pages kept from the trees let go before, so its tree is made on fresh
/// pages; replies decoded back to back reuse the pages of the tree let go just before.
enum class Start { alone, backToBack };

/// The game's sweep of each second, as far as memory goes.
void sweep() {
    malloc_trim(0);
    HugePages::giveBackKept();
}

/// The time is the decoding alone; `free_ms` is the freeing of the tree that it made, with the giving back of the
/// huge pages that the tree kept when a reply comes alone (which the game's sweep pays), and `free_share` that
/// against the decoding. `faults` counts the pages that a decoding touched for the first time, each a trip into the
/// kernel.
void decodeAndFree(benchmark::State& state, const Value& tree, std::size_t largest = Amf::kLargestValue,
                   Start start = Start::alone) {
    const std::string bytes = Amf::encode(tree, largest);
    double decoding = 0, freeing = 0;
    long faults = 0;
    for (auto _ : state) {
        if (start == Start::alone) sweep();
        const long faultsBefore = minorFaults();
        const auto begun = std::chrono::steady_clock::now();
        Value decodedTree = Amf::decode(bytes, largest);
        const auto decoded = std::chrono::steady_clock::now();
        faults += minorFaults() - faultsBefore;
        benchmark::DoNotOptimize(decodedTree);
        letGo(decodedTree);
        if (start == Start::alone) HugePages::giveBackKept();
        const auto freed = std::chrono::steady_clock::now();
        state.SetIterationTime(secondsBetween(begun, decoded));
        decoding += secondsBetween(begun, decoded);
        freeing += secondsBetween(decoded, freed);
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["free_ms"] = 1e3 * freeing / static_cast<double>(state.iterations());
    state.counters["free_share"] = freeing / decoding;
    state.counters["faults"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
}

/// The lines of the ratio, and those set beside them, run for seconds, not the library's half second: at 20 MB that was
/// three or four decodings, and one swing of the machine moved the line by half.
constexpr double kSteadySeconds = 3;

void amf_decode(benchmark::State& state) {
    decodeAndFree(state, largeConfiguration());
}
BENCHMARK(amf_decode)->UseManualTime()->MinTime(kSteadySeconds)->Unit(benchmark::kMillisecond);

/// The largest tables of that shape that the decoder admits, which must take no more than 4.2 times as long.
void amf_decode_8mb(benchmark::State& state) {
    decodeAndFree(state, largeConfiguration(4));
}
BENCHMARK(amf_decode_8mb)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Ten times as much, which must take no more than 10.5 times as long as `amf_decode`. The game refuses a reply of
/// that size, so it is read with a bound four times the game's.
void amf_decode_20mb(benchmark::State& state) {
    decodeAndFree(state, largeConfiguration(10), 4 * Amf::kLargestValue);
}
BENCHMARK(amf_decode_20mb)->UseManualTime()->MinTime(kSteadySeconds)->Unit(benchmark::kMillisecond);

/// The same two sizes decoded back to back, each on the pages of the tree let go just before.
void amf_decode_back_to_back_2mb(benchmark::State& state) {
    decodeAndFree(state, largeConfiguration(), Amf::kLargestValue, Start::backToBack);
}
BENCHMARK(amf_decode_back_to_back_2mb)->UseManualTime()->MinTime(kSteadySeconds)->Unit(benchmark::kMillisecond);

void amf_decode_back_to_back_20mb(benchmark::State& state) {
    decodeAndFree(state, largeConfiguration(10), 4 * Amf::kLargestValue, Start::backToBack);
}
BENCHMARK(amf_decode_back_to_back_20mb)->UseManualTime()->MinTime(kSteadySeconds)->Unit(benchmark::kMillisecond);

void amf_curves_20mb(benchmark::State& state) {
    decodeAndFree(state, curves(20));
}
BENCHMARK(amf_curves_20mb)->UseManualTime()->Unit(benchmark::kMillisecond);

void amf_curves_2mb(benchmark::State& state) {
    decodeAndFree(state, curves(2));
}
BENCHMARK(amf_curves_2mb)->UseManualTime()->Unit(benchmark::kMillisecond);

/// What decoding the curves cannot go below: their numbers read and written once, with nothing else. The input is
/// `megabytes` of nine-byte numbers (a marker, then eight bytes high first), and each is written as 16 bytes, the
/// size of a `Value`, into memory written before, as the decoder's regions are. At 2 MB both stay in the last-level
/// cache; at 20 MB they do not, so the ratio of the two is the memory's share of `amf_curves_20mb` over
/// `amf_curves_2mb`, whatever the decoder does between reading and writing.
void copyNumbers(benchmark::State& state, int megabytes) {
    constexpr std::size_t kEncoded = 9;
    const std::size_t count = static_cast<std::size_t>(megabytes) * 1'000'000 / kEncoded;
    std::vector<unsigned char> input(count * kEncoded);
    for (std::size_t i = 0; i < count; ++i) {
        input[i * kEncoded] = 0x05;
        const auto bits = __builtin_bswap64(std::bit_cast<std::uint64_t>(static_cast<double>(i) * 0.25 + 0.125));
        std::memcpy(&input[i * kEncoded + 1], &bits, sizeof bits);
    }
    struct Written {
        double number;
        std::uint64_t kind;
    };
    std::vector<Written> tree(count, Written{0, 1});
    for (auto _ : state) {
        const unsigned char* in = input.data();
        for (Written& out : tree) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, in + 1, sizeof bits);
            out = {std::bit_cast<double>(__builtin_bswap64(bits)), *in};
            in += kEncoded;
        }
        benchmark::DoNotOptimize(tree.data());
        benchmark::ClobberMemory();
    }
    state.counters["MB"] = static_cast<double>(input.size()) / 1e6;
    state.counters["written_mb"] = static_cast<double>(tree.size() * sizeof(Written)) / 1e6;
}

void amf_copy_floor_2mb(benchmark::State& state) {
    copyNumbers(state, 2);
}
BENCHMARK(amf_copy_floor_2mb)->Unit(benchmark::kMillisecond);

void amf_copy_floor_20mb(benchmark::State& state) {
    copyNumbers(state, 20);
}
BENCHMARK(amf_copy_floor_20mb)->Unit(benchmark::kMillisecond);

long residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

/// Writes as many words for each 64 bytes of input as the tree holds for them, each depending on what was read.
void writeTreeOf(const std::string& input, std::uint64_t* out, std::size_t wordsPerChunk) {
    constexpr std::size_t kChunk = 64;
    for (std::size_t chunk = 0; chunk < input.size() / kChunk; ++chunk) {
        std::uint64_t read[kChunk / sizeof(std::uint64_t)];
        std::memcpy(read, input.data() + chunk * kChunk, kChunk);
        std::uint64_t sum = 0;
        for (const std::uint64_t word : read) sum += word;
        for (std::size_t word = 0; word < wordsPerChunk; ++word) *out++ = sum + word;
    }
}

/// The memory that the tree decoded from `input` holds.
std::size_t treeBytesOf(const std::string& input, std::size_t largest) {
    // The tree alone: the blocks kept from what was let go before would hold it without growing the resident memory,
    // and what the reader let go once the tree was whole, kept or in the heap, is not the tree's.
    sweep();
    const long residentBefore = residentBytes();
    const Value tree = Amf::decode(input, largest);
    sweep();
    return static_cast<std::size_t>(std::max(residentBytes() - residentBefore, 0L));
}

/// Times `write` filling `treeBytes`, as much memory as a tree holds: as a reply that comes alone does, on fresh huge
/// pages taken for it after the sweep; back to back, over the same memory written before, as the decoder's blocks are
/// when they are those of the tree let go before.
template <class Write>
void timeWritingTree(benchmark::State& state, std::size_t treeBytes, Start start, Write write) {
    std::uint64_t* kept = nullptr;
    if (start == Start::backToBack) {
        kept = static_cast<std::uint64_t*>(HugePages::take(treeBytes));
        std::memset(kept, 0, treeBytes);
    }
    for (auto _ : state) {
        if (start == Start::alone) sweep();
        const auto begun = std::chrono::steady_clock::now();
        auto* tree = kept ? kept : static_cast<std::uint64_t*>(HugePages::take(treeBytes));
        write(tree);
        benchmark::DoNotOptimize(tree);
        benchmark::ClobberMemory();
        state.SetIterationTime(secondsBetween(begun, std::chrono::steady_clock::now()));
        if (!kept) HugePages::give(tree, treeBytes);
    }
    if (kept) HugePages::give(kept, treeBytes);
    state.counters["tree_mb"] = static_cast<double>(treeBytes) / 1e6;
}

/// What decoding the configuration's tables cannot go below: their input read once and as many bytes as their tree
/// holds (as much memory as one decoding takes) written once, a part of the tree for each part of the input. At 2 MB
/// the tree still fits in the last-level cache; at 20 MB neither it nor the input does, so what the 20 MB line takes
/// beyond ten times the 2 MB line is the memory's own, whatever the decoder does between reading and writing.
void copyTree(benchmark::State& state, int parts, std::size_t largest, Start start = Start::alone) {
    const std::string input = Amf::encode(largeConfiguration(parts), largest);
    const std::size_t treeBytes = treeBytesOf(input, largest);
    const std::size_t wordsPerChunk = treeBytes / (input.size() / 64) / sizeof(std::uint64_t);
    timeWritingTree(state, treeBytes, start, [&](std::uint64_t* tree) { writeTreeOf(input, tree, wordsPerChunk); });
    state.counters["MB"] = static_cast<double>(input.size()) / 1e6;
}

void amf_tree_floor_2mb(benchmark::State& state) {
    copyTree(state, 1, Amf::kLargestValue);
}
BENCHMARK(amf_tree_floor_2mb)->UseManualTime()->Unit(benchmark::kMillisecond);

void amf_tree_floor_20mb(benchmark::State& state) {
    copyTree(state, 10, 4 * Amf::kLargestValue);
}
BENCHMARK(amf_tree_floor_20mb)->UseManualTime()->Unit(benchmark::kMillisecond);

void amf_tree_floor_back_to_back_2mb(benchmark::State& state) {
    copyTree(state, 1, Amf::kLargestValue, Start::backToBack);
}
BENCHMARK(amf_tree_floor_back_to_back_2mb)->UseManualTime()->Unit(benchmark::kMillisecond);

void amf_tree_floor_back_to_back_20mb(benchmark::State& state) {
    copyTree(state, 10, 4 * Amf::kLargestValue, Start::backToBack);
}
BENCHMARK(amf_tree_floor_back_to_back_20mb)->UseManualTime()->Unit(benchmark::kMillisecond);

/// What a decoding that makes its tree on fresh pages cannot go below however it decodes: the kernel clearing those
/// pages. After the sweep, as many fresh huge pages as the tree holds are taken and each page is touched once, so that
/// the kernel clears it, and nothing else is written. At 2 MB the cleared pages stay in the last-level cache (and are
/// mostly those given back by the sweep just before, still there); at 20 MB they are written out to the memory.
void clearTree(benchmark::State& state, int parts, std::size_t largest) {
    constexpr std::size_t kPage = 4096;  // a huge page's first touch clears all of it; a last part may have small pages
    const std::size_t treeBytes = treeBytesOf(Amf::encode(largeConfiguration(parts), largest), largest);
    timeWritingTree(state, treeBytes, Start::alone, [treeBytes](std::uint64_t* tree) {
        auto* bytes = reinterpret_cast<unsigned char*>(tree);
        for (std::size_t page = 0; page < treeBytes; page += kPage) bytes[page] = 1;
    });
}

void amf_clear_floor_2mb(benchmark::State& state) {
    clearTree(state, 1, Amf::kLargestValue);
}
BENCHMARK(amf_clear_floor_2mb)->UseManualTime()->MinTime(kSteadySeconds)->Unit(benchmark::kMillisecond);

void amf_clear_floor_20mb(benchmark::State& state) {
    clearTree(state, 10, 4 * Amf::kLargestValue);
}
BENCHMARK(amf_clear_floor_20mb)->UseManualTime()->MinTime(kSteadySeconds)->Unit(benchmark::kMillisecond);

/// The game reading a decoded configuration, as its screens do: each row found by its key in the large table, its
/// members by name and its lists by position, and each message found by its number, a text made of it.
void value_reads(benchmark::State& state) {
    const Value tables = Amf::decode(Amf::encode(largeConfiguration()));
    const Value heroes = tables["avatar"], texts = tables["return_msg_config"];
    std::vector<std::string> keys;
    for (const auto& member : heroes.namedMembers()) keys.emplace_back(member.first);
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Value row = heroes[keys[i]];
            sum += row["star"].number() + row["hp"][0].number() + row["drop"]["gold"].number();
            const Value skill = row["skill"][1], text = texts[20000 + static_cast<int>(i)], name = row["name"];
            sum += static_cast<double>(skill.view().size() + text.view().size() + name.view().size());
            sum += row["missing"].isAbsent() ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(keys.size());
}
BENCHMARK(value_reads)->Unit(benchmark::kMillisecond);

/// Every member of every row seen where it lies, as a list's first opening does.
void value_iteration(benchmark::State& state) {
    const Value heroes = Amf::decode(Amf::encode(largeConfiguration()))["avatar"];
    for (auto _ : state) {
        std::size_t seen = 0;
        for (const auto& row : heroes.namedMembers()) {
            for (const auto& [name, value] : row.second.namedMembers()) {
                seen += std::string_view(name).size() + static_cast<std::size_t>(value.kind());
            }
        }
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(value_iteration)->Unit(benchmark::kMillisecond);

/// The yardstick: the JSON library building its own tree of the same tables.
void json_decode(benchmark::State& state) {
    const std::string text = Json::stringify(largeConfiguration());
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(json_decode)->Unit(benchmark::kMillisecond);

}  // namespace
