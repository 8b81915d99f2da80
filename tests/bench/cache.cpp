// Cache file figures: a store (CacheWrite, and the CacheFree of the text it replaces) of a
// 1 KB and a 1 MB text without a limit and with the default limit (compaction included
// where the file passes it), a read of each, and a compaction of twelve 20 KB records,
// alone and as the store that passes the default limit runs it (with its 20 ms wait).
#include <windows.h>

#include <cstdio>
#include <string>

#include "gesture/Actionlist.h"
#include "history/CacheFile.h"
#include "tests/bench/BenchSupport.h"

namespace {

constexpr int Runs = 7;
const int g_defaultLimit = g_i_CacheFileSize;  // KB, as the program starts

// Microseconds per store: each store frees the index again, as a slot that replaces
// its text does.
double StorePerOp(const std::string& text, int limit, int count) {
    g_i_CacheFileSize = limit;
    const double start = Now();
    for (int i = 0; i < count; ++i) CacheFree(CacheWrite(text));
    const double us = (Now() - start) / count * 1e6;
    CloseAndDeleteTempFile();
    return us;
}

double ReadPerOp(const std::string& text, int count) {
    g_i_CacheFileSize = -1;
    const int index = CacheWrite(text);
    std::size_t total = 0;
    const double start = Now();
    for (int i = 0; i < count; ++i) total += CacheRead(index).size();
    const double us = (Now() - start) / count * 1e6;
    if (total != text.size() * count) std::printf("  wrong text read back\n");
    CloseAndDeleteTempFile();
    return us;
}

// Twelve slots of 20 KB each: 240 KB of live records.
void FillTwelve() {
    for (int i = 0; i < 12; ++i) CacheWrite(std::string(20 * 1024, static_cast<char>('a' + i)));
}

double CompactPerOp(int count) {
    g_i_CacheFileSize = -1;
    FillTwelve();
    const double start = Now();
    for (int i = 0; i < count; ++i) CacheCompact();
    const double us = (Now() - start) / count * 1e6;
    CloseAndDeleteTempFile();
    return us;
}

// With the default limit: one slot of twelve replaces its 20 KB text, the file passes
// the limit, and the store compacts it back to its live records.
double StorePassingLimitPerOp(int count) {
    g_i_CacheFileSize = g_defaultLimit;
    FillTwelve();
    int index = 11;
    const std::string text(20 * 1024, 'z');
    const double start = Now();
    for (int i = 0; i < count; ++i) {
        CacheFree(index);
        index = CacheWrite(text);
    }
    const double us = (Now() - start) / count * 1e6;
    CloseAndDeleteTempFile();
    return us;
}

}  // namespace

int main() {
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string dir =
        std::string(folder) + "tracelet-bench-" + std::to_string(::GetCurrentProcessId()) + "\\";
    ::CreateDirectoryA(dir.c_str(), nullptr);
    g_s_TempFileName = dir + "Temp.dat";

    const std::string kilobyte(1024, 'k');
    const std::string megabyte(1024 * 1024, 'm');
    char limitText[64];
    std::snprintf(limitText, sizeof limitText, "the default limit, %d KB: compaction included",
                  g_defaultLimit);
    std::printf("cache file, per operation (%d runs each):\n", Runs);
    PrintFigure("store of a 1 KB text, no limit",
                Repeat(Runs, [&] { return StorePerOp(kilobyte, -1, 5000); }), "us",
                "write and free only");
    PrintFigure("store of a 1 KB text, default limit",
                Repeat(Runs, [&] { return StorePerOp(kilobyte, g_defaultLimit, 5000); }), "us",
                limitText);
    PrintFigure("store of a 1 MB text, no limit",
                Repeat(Runs, [&] { return StorePerOp(megabyte, -1, 50); }), "us",
                "write and free only");
    PrintFigure("store of a 1 MB text, default limit",
                Repeat(Runs, [&] { return StorePerOp(megabyte, g_defaultLimit, 20); }), "us",
                limitText);
    PrintFigure("read of a 1 KB text", Repeat(Runs, [&] { return ReadPerOp(kilobyte, 5000); }),
                "us", "one seek and read");
    PrintFigure("read of a 1 MB text", Repeat(Runs, [&] { return ReadPerOp(megabyte, 50); }), "us",
                "one seek and read");
    PrintFigure("compaction of twelve 20 KB records", Repeat(Runs, [] { return CompactPerOp(10); }),
                "us", "includes its 20 ms wait");
    PrintFigure("20 KB store passing the default limit (twelve used)",
                Repeat(Runs, [] { return StorePassingLimitPerOp(10); }), "us",
                "store and its compaction, as the program runs it");

    ::DeleteFileA((dir + "Temptp.dat").c_str());
    ::RemoveDirectoryA(dir.c_str());
    return 0;
}
