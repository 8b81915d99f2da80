// What the benchmarks share: a clock in seconds, a count of every heap allocation of
// the process, and figures printed with their spread over repeated runs. Included by
// exactly one file of each benchmark program, since it replaces the global
// allocation functions.
#pragma once

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

inline std::atomic<long> g_allocations{0};

#ifdef __GNUC__
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

inline double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        ::QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t{};
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / frequency;
}

// One figure over repeated runs: its median, minimum and maximum.
struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
};

// Runs measure() `runs` times (at least once); each run returns one value of the figure.
template <typename Measure>
Spread Repeat(int runs, Measure measure) {
    std::vector<double> values;
    for (int i = 0; i < (runs > 0 ? runs : 1); ++i) values.push_back(measure());
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

// One line per figure: what it is, its spread in the unit given, and what to compare
// it with (the target, or the figure it replaces).
inline void PrintFigure(const char* what, const Spread& s, const char* unit,
                        const char* reference) {
    std::printf("  %-56s median %10.1f  min %10.1f  max %10.1f %s%s%s%s\n", what, s.median, s.min,
                s.max, unit, *reference ? "  [" : "", reference, *reference ? "]" : "");
}
