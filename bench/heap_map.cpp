#include "heap_map.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

namespace {

/// Each heap of an arena other than the main one lies at an address that is a multiple of its largest size, and
/// begins with the address of the arena it belongs to.
constexpr std::uintptr_t kThreadHeapSpan = std::uintptr_t{64} << 20;

double megabytes(double bytes) {
    return bytes / (1 << 20);
}

struct Mapping {
    std::uintptr_t from = 0, to = 0;
    bool writable = false, reserved = false;
    std::string name;
    double residentKb = 0;
};

std::vector<Mapping> readMappings() {
    std::vector<Mapping> mappings;
    std::ifstream smaps("/proc/self/smaps");
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "Rss:") {
            if (!mappings.empty()) words >> mappings.back().residentKb;
            continue;
        }
        const auto dash = first.find('-');
        if (dash == std::string::npos || first.back() == ':') continue;
        Mapping mapping;
        mapping.from = std::stoull(first.substr(0, dash), nullptr, 16);
        mapping.to = std::stoull(first.substr(dash + 1), nullptr, 16);
        std::string permissions, offset, device, inode;
        words >> permissions >> offset >> device >> inode;
        mapping.writable = permissions[1] == 'w';
        mapping.reserved = permissions.starts_with("---");
        std::getline(words >> std::ws, mapping.name);
        mappings.push_back(std::move(mapping));
    }
    return mappings;
}

/// A thread arena's heap: a writable start on the span's boundary, the rest of the span reserved after it.
bool isThreadHeap(const std::vector<Mapping>& mappings, std::size_t i) {
    const Mapping& heap = mappings[i];
    if (!heap.name.empty() || !heap.writable || heap.from % kThreadHeapSpan != 0) return false;
    if (heap.to - heap.from == kThreadHeapSpan) return true;
    if (i + 1 == mappings.size()) return false;
    const Mapping& rest = mappings[i + 1];
    return rest.reserved && rest.from == heap.to && rest.to == heap.from + kThreadHeapSpan;
}

double attribute(const std::string& text, std::size_t from, const char* tag) {
    const auto at = text.find(tag, from);
    if (at == std::string::npos) return 0;
    return std::strtod(text.c_str() + text.find("size=\"", at) + 6, nullptr);
}

/// The allocator's report of each arena, the main one first: what it took from the system, what of it is free (its
/// fast bins, its other bins and its top chunk), and the pages that its heaps may be written in.
struct ReportedArena {
    double system = 0, free = 0, writable = 0;
};

std::vector<ReportedArena> reportedArenas() {
    char* buffer = nullptr;
    std::size_t length = 0;
    FILE* stream = open_memstream(&buffer, &length);
    malloc_info(0, stream);
    std::fclose(stream);
    const std::string text(buffer, length);
    std::free(buffer);
    std::vector<ReportedArena> arenas;
    for (auto at = text.find("<heap nr="); at != std::string::npos; at = text.find("<heap nr=", at + 1)) {
        arenas.push_back({attribute(text, at, "<system type=\"current\""),
                          attribute(text, at, "<total type=\"fast\"") + attribute(text, at, "<total type=\"rest\""),
                          attribute(text, at, "<aspace type=\"mprotect\"")});
    }
    return arenas;
}

/// Each chunk of the main heap begins with its size, after the word that ends the one before it; the lowest bit of the
/// size tells whether the chunk before it is in use. Chunks follow each other from the heap's start to its top chunk.
void walkMainHeap(const Mapping& heap, ResidentMap& map) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((heap.to - heap.from) / page);
    if (mincore(reinterpret_cast<void*>(heap.from), heap.to - heap.from, resident.data()) != 0) return;
    const auto residentBytes = [&](std::uintptr_t from, std::uintptr_t to) {
        std::uintptr_t bytes = 0;
        for (std::uintptr_t at = from; at < to;) {
            const std::uintptr_t pageEnd = std::min(to, (at / page + 1) * page);
            if (resident[(at - heap.from) / page] & 1) bytes += pageEnd - at;
            at = pageEnd;
        }
        return static_cast<double>(bytes);
    };
    constexpr std::uintptr_t kSizeBits = ~std::uintptr_t{7}, kHeader = 2 * sizeof(std::size_t);
    const auto sizeAt = [](std::uintptr_t chunk) { return *reinterpret_cast<const std::size_t*>(chunk + 8); };
    for (std::uintptr_t chunk = heap.from;;) {
        const std::uintptr_t size = sizeAt(chunk) & kSizeBits;
        const std::uintptr_t next = chunk + size;
        // The top chunk, or what another thread is changing as it is read.
        if (size < kHeader || next + kHeader > heap.to) break;
        const bool inUse = sizeAt(next) & 1;
        const double onResidentPages = residentBytes(chunk + kHeader, next);
        if (inUse) {
            map.inUseNotResident += megabytes(static_cast<double>(size - kHeader) - onResidentPages);
        } else {
            (size < page ? map.freeResidentSmall : map.freeResidentLarge) += megabytes(onResidentPages);
        }
        chunk = next;
    }
}

}  // namespace

ResidentMap ResidentMap::now() {
    const std::vector<Mapping> mappings = readMappings();
    std::vector<ReportedArena> reported = reportedArenas();
    ResidentMap map;
    // The heaps of one arena, by the arena's address that each begins with: what they hold resident and how many
    // bytes may be written in them, which is what the allocator reports of it.
    std::map<std::uintptr_t, std::pair<double, double>> threadHeaps;
    for (std::size_t i = 0; i < mappings.size(); ++i) {
        const Mapping& mapping = mappings[i];
        const double resident = megabytes(mapping.residentKb * 1024);
        if (mapping.name == "[heap]") {
            map.mainHeap += resident;
            walkMainHeap(mapping, map);
        } else if (isThreadHeap(mappings, i)) {
            map.threadHeaps += resident;
            auto& [heapResident, writable] = threadHeaps[*reinterpret_cast<const std::uintptr_t*>(mapping.from)];
            heapResident += resident;
            writable += static_cast<double>(mapping.to - mapping.from);
        } else if (mapping.name.starts_with('/')) {
            map.files += resident;
            if (mapping.name.starts_with("/usr/share/fonts/")) map.fonts += resident;
        } else if (mapping.name.empty()) {
            map.anonymous += resident;
        }
    }
    if (!reported.empty()) {
        map.main = {map.mainHeap, megabytes(reported.front().system), megabytes(reported.front().free)};
        reported.erase(reported.begin());
    }
    for (const auto& [arena, heaps] : threadHeaps) {
        Arena read{heaps.first, 0, 0};
        // Arenas that took as many pages are told apart by nothing the report gives; each takes the next of them.
        for (auto match = reported.begin(); match != reported.end(); ++match) {
            if (match->writable != heaps.second) continue;
            read.system = megabytes(match->system);
            read.free = megabytes(match->free);
            reported.erase(match);
            break;
        }
        map.threads.push_back(read);
    }
    return map;
}

std::ostream& operator<<(std::ostream& out, const ResidentMap& map) {
    const auto arena = [&](const ResidentMap::Arena& one) -> std::ostream& {
        return out << one.resident << " resident, " << one.system - one.free << " in use, " << one.free << " free";
    };
    out << "resident: main heap " << map.mainHeap << " MB, threads' heaps " << map.threadHeaps << " MB, anonymous "
        << map.anonymous << " MB, files " << map.files << " MB (fonts " << map.fonts << " MB); main arena ";
    arena(map.main) << " (free on resident pages: " << map.freeResidentSmall << " in chunks under a page, "
                    << map.freeResidentLarge << " in larger ones; in use on pages not resident " << map.inUseNotResident
                    << "); " << map.threads.size() << " thread arenas:";
    for (const ResidentMap::Arena& one : map.threads) {
        out << " [";
        arena(one) << ']';
    }
    return out;
}

void appendHeapReport(std::string_view heading) {
    const char* path = std::getenv("TRILANE_HUB_HEAP");
    if (!path) return;
    FILE* file = std::fopen(path, "a");
    if (!file) return;
    std::fprintf(file, "<!-- %.*s -->\n", static_cast<int>(heading.size()), heading.data());
    malloc_info(0, file);
    std::fclose(file);
}
