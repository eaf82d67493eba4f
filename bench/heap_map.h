#pragma once

#include <iosfwd>
#include <string_view>
#include <vector>

/// Where the process's resident memory lies, read from its own map: the allocator's main heap, the heaps of the
/// arenas that other threads allocate from, other anonymous memory (the allocator's blocks of pages of their own, the
/// drawing library's buffers, the threads' stacks) and files (programs, libraries, fonts). Beside each heap, what the
/// allocator says it holds in use there, so that the rest of it is its free memory that stays resident.
struct ResidentMap {
    struct Arena {
        double resident = 0;
        /// What the allocator took from the system for this arena, and what of it is free.
        double system = 0, free = 0;
    };

    double mainHeap = 0, threadHeaps = 0, anonymous = 0, files = 0;
    /// Of the files, the fonts' pages that the font library has read, which grow toward the fonts' sizes as glyphs
    /// never drawn before are.
    double fonts = 0;
    Arena main;
    /// The main heap walked chunk by chunk: the free chunks' bytes on pages that are resident, of chunks under a
    /// page and of larger ones (the allocator hands back the whole pages inside those once a second), and the bytes
    /// in use on pages that were never written, or were handed back while free and not written since.
    double freeResidentSmall = 0, freeResidentLarge = 0, inUseNotResident = 0;
    std::vector<Arena> threads;

    /// Reads the map now. Each thread arena is matched to its heap by the pages that the allocator took for it.
    static ResidentMap now();
};

std::ostream& operator<<(std::ostream& out, const ResidentMap& map);

/// With `TRILANE_HUB_HEAP` naming a file, appends to it the allocator's own report of every arena (its free chunks by
/// size, fast bins, the top chunk and its blocks of pages of their own) under the heading given.
void appendHeapReport(std::string_view heading);
