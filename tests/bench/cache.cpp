// Cache file figures: time per CacheWrite and CacheRead of a 1 KB and a 1 MB text, and per
// compaction of twelve 20 KB records (which includes the compaction's 20 ms wait).
#include <windows.h>

#include <cstdio>
#include <string>

#include "gesture/Actionlist.h"
#include "history/CacheFile.h"
#include "tests/bench/BenchSupport.h"

namespace {

void Report(const char* what, double seconds, int count) {
    std::printf("%-40s %10.1f us/op  (%d ops)\n", what, seconds / count * 1e6, count);
}

// Each store frees the index again, as a slot that replaces its text does; no compaction.
void BenchWrite(const char* what, const std::string& text, int count) {
    g_i_CacheFileSize = -1;
    const double start = Now();
    for (int i = 0; i < count; ++i) CacheFree(CacheWrite(text));
    Report(what, Now() - start, count);
    CloseAndDeleteTempFile();
}

void BenchRead(const char* what, const std::string& text, int count) {
    g_i_CacheFileSize = -1;
    const int index = CacheWrite(text);
    std::size_t total = 0;
    const double start = Now();
    for (int i = 0; i < count; ++i) total += CacheRead(index).size();
    Report(what, Now() - start, count);
    if (total != text.size() * count) std::printf("  wrong text read back\n");
    CloseAndDeleteTempFile();
}

void BenchCompact(int count) {
    g_i_CacheFileSize = -1;
    for (int i = 0; i < 12; ++i) CacheWrite(std::string(20 * 1024, static_cast<char>('a' + i)));
    double total = 0;
    for (int i = 0; i < count; ++i) {
        const double start = Now();
        CacheCompact();
        total += Now() - start;
    }
    Report("CacheCompact, twelve 20 KB records", total, count);
    CloseAndDeleteTempFile();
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
    BenchWrite("CacheWrite, 1 KB", kilobyte, 5000);
    BenchWrite("CacheWrite, 1 MB", megabyte, 100);
    BenchRead("CacheRead, 1 KB", kilobyte, 5000);
    BenchRead("CacheRead, 1 MB", megabyte, 100);
    BenchCompact(20);

    ::DeleteFileA((dir + "Temptp.dat").c_str());
    ::RemoveDirectoryA(dir.c_str());
    return 0;
}
