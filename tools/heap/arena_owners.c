/* What each arena of the allocator holds live, by the thread that asked for each block, and how many small blocks
   of the threads' arenas the process's first thread (the game's) has freed. Preloaded into a run:

       gcc -O2 -shared -fPIC -o /tmp/arena_owners.so tools/heap/arena_owners.c -ldl
       ARENA_OWNERS_OUT=/tmp/owners TRILANE_HUB_HEAP=/tmp/heap.xml LD_PRELOAD=/tmp/arena_owners.so \
           build/release/bin/trilane-bench --benchmark_filter='monkey_memory/minutes:240/'

   It writes to ARENA_OWNERS_OUT.PID whenever the process asks for the allocator's report (malloc_info, which the
   memory benchmark does at each visit with TRILANE_HUB_HEAP) and when the process ends: a line "cut SECONDS" (from
   its first allocation), then one line for each arena and thread that holds blocks, "arena N ADDRESS thread T tid
   TID: BYTES bytes BLOCKS blocks" (arena 0 is the main one, 63 the blocks on pages of their own), and the count
   of small blocks (up to 1,040 bytes, which a thread's cache of free blocks keeps) of each thread arena that the first
   thread freed. A block freed by another thread than the one that asked for it stays in the arena that it came
   from; a small one goes first to the freeing thread's cache, which hands it out again to that thread.

   Every call to the allocator takes one lock, so runs are slower; the figures are the allocator's, not resident
   memory. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

extern void* __libc_malloc(size_t);
extern void __libc_free(void*);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);

#define CAP (1u << 23)
#define ARENAS 64
#define THREADS 256
struct Entry {
    uintptr_t p;
    uint32_t size;
    uint8_t thread, arena;
};
static struct Entry* table;
static void* arenaPtr[ARENAS];
static int arenaCount = 1; /* 0: main, ARENAS-1: own pages */
static int threadTid[THREADS];
static int threadCount;
static long long liveBytes[ARENAS][THREADS], liveBlocks[ARENAS][THREADS];
static volatile int lock;
static __thread int mySlot __attribute__((tls_model("initial-exec"))) = -1;
static int fd = -1;
static struct timespec start;
static unsigned long firstThreadFreed[ARENAS], firstThreadFreedBytes[ARENAS];

static void take(void) {
    while (__atomic_exchange_n(&lock, 1, __ATOMIC_ACQUIRE)) {
        while (lock) __builtin_ia32_pause();
    }
}
static void give(void) {
    __atomic_store_n(&lock, 0, __ATOMIC_RELEASE);
}

static void init(void) {
    table = mmap(NULL, sizeof(struct Entry) * CAP, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                 -1, 0);
    clock_gettime(CLOCK_MONOTONIC, &start);
}

static int arenaOf(void* p) {
    size_t head = ((size_t*)p)[-1];
    if (head & 2) return ARENAS - 1;
    if (!(head & 4)) return 0;
    void* arena = *(void**)((uintptr_t)p & ~((uintptr_t)64 * 1024 * 1024 - 1));
    for (int i = 1; i < arenaCount; ++i)
        if (arenaPtr[i] == arena) return i;
    if (arenaCount < ARENAS - 1) {
        arenaPtr[arenaCount] = arena;
        return arenaCount++;
    }
    return ARENAS - 2;
}

static unsigned slotOf(uintptr_t p) {
    return (unsigned)((p >> 4) * 0x9E3779B97F4A7C15ull >> 41) & (CAP - 1);
}

static void add(void* p, size_t size) {
    if (!p || !table) return;
    if (mySlot < 0) {
        take();
        mySlot = threadCount < THREADS - 1 ? threadCount++ : THREADS - 1;
        threadTid[mySlot] = (int)syscall(SYS_gettid);
        give();
    }
    take();
    int a = arenaOf(p);
    unsigned i = slotOf((uintptr_t)p);
    while (table[i].p && table[i].p != (uintptr_t)p) i = (i + 1) & (CAP - 1);
    if (table[i].p == (uintptr_t)p) {
        liveBytes[table[i].arena][table[i].thread] -= table[i].size;
        --liveBlocks[table[i].arena][table[i].thread];
    }
    table[i].p = (uintptr_t)p;
    table[i].size = (uint32_t)size;
    table[i].thread = (uint8_t)mySlot;
    table[i].arena = (uint8_t)a;
    liveBytes[a][mySlot] += size;
    ++liveBlocks[a][mySlot];
    give();
}

static void removeEntry(void* p) {
    if (!p || !table) return;
    take();
    unsigned i = slotOf((uintptr_t)p);
    while (table[i].p && table[i].p != (uintptr_t)p) i = (i + 1) & (CAP - 1);
    if (table[i].p) {
        liveBytes[table[i].arena][table[i].thread] -= table[i].size;
        --liveBlocks[table[i].arena][table[i].thread];
        /* Backward shift. */
        unsigned hole = i, j = i;
        for (;;) {
            j = (j + 1) & (CAP - 1);
            if (!table[j].p) break;
            unsigned home = slotOf(table[j].p);
            if (((j - home) & (CAP - 1)) >= ((j - hole) & (CAP - 1))) {
                table[hole] = table[j];
                hole = j;
            }
        }
        table[hole].p = 0;
    }
    give();
}

void* malloc(size_t n) {
    if (!table) init();
    void* p = __libc_malloc(n);
    add(p, n);
    return p;
}
void free(void* p) {
    if (p && table && syscall(SYS_gettid) == getpid()) {
        size_t head = ((size_t*)p)[-1];
        if ((head & 6) == 4 && (head & ~(size_t)7) <= 1040) {
            take();
            int a = arenaOf(p);
            ++firstThreadFreed[a];
            firstThreadFreedBytes[a] += head & ~(size_t)7;
            give();
        }
    }
    removeEntry(p);
    __libc_free(p);
}
void* calloc(size_t a, size_t b) {
    if (!table) init();
    void* p = __libc_calloc(a, b);
    add(p, a * b);
    return p;
}
void* realloc(void* old, size_t n) {
    if (!table) init();
    removeEntry(old);
    void* p = __libc_realloc(old, n);
    if (p)
        add(p, n);
    else if (old && n)
        add(old, 0);
    return p;
}
void* memalign(size_t al, size_t n) {
    if (!table) init();
    void* p = __libc_memalign(al, n);
    add(p, n);
    return p;
}
void* aligned_alloc(size_t al, size_t n) {
    return memalign(al, n);
}
int posix_memalign(void** out, size_t al, size_t n) {
    void* p = memalign(al, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t n) {
    return memalign(4096, n);
}
void* pvalloc(size_t n) {
    return memalign(4096, (n + 4095) & ~(size_t)4095);
}

static void report(void) {
    if (fd < 0) {
        const char* path = getenv("ARENA_OWNERS_OUT");
        char name[512];
        snprintf(name, sizeof name, "%s.%d", path ? path : "/tmp/arena_owners", (int)getpid());
        fd = open(name, O_WRONLY | O_CREAT | O_APPEND, 0644);
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[256];
    take();
    int n = snprintf(line, sizeof line, "cut %.3f\n",
                     (double)(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) * 1e-9);
    write(fd, line, n);
    for (int a = 0; a < ARENAS; ++a) {
        for (int t = 0; t < threadCount; ++t) {
            if (!liveBlocks[a][t]) continue;
            n = snprintf(line, sizeof line, "arena %d %p thread %d tid %d: %lld bytes %lld blocks\n", a,
                         a == ARENAS - 1 ? (void*)0 : arenaPtr[a], t, threadTid[t], liveBytes[a][t], liveBlocks[a][t]);
            write(fd, line, n);
        }
        if (firstThreadFreed[a]) {
            n = snprintf(line, sizeof line, "arena %d %p: %lu small blocks, %lu bytes freed by the first thread\n", a,
                         arenaPtr[a], firstThreadFreed[a], firstThreadFreedBytes[a]);
            write(fd, line, n);
        }
    }
    give();
}

int malloc_info(int options, FILE* stream) {
    static int (*real)(int, FILE*);
    if (!real) real = (int (*)(int, FILE*))dlsym(RTLD_NEXT, "malloc_info");
    report();
    return real(options, stream);
}

__attribute__((destructor)) static void atEnd(void) {
    if (table) report();
}
