// The products' size, and the idle footprint: the private memory that Tracelet.exe
// (with its hook enabled) commits, beside a minimal window program built with the
// same toolchain, both started from a fresh folder and measured once their windows
// are up.
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Handle.h"
#include "tests/bench/BenchSupport.h"

namespace {

// Starts each program several times, waits for a top-level window and walks its address space from
// outside to add up committed private pages. CommittedPrivate() fills the total and the list of
// allocations; CountStacks() then matches that list against the stack bottoms read from each
// thread's TEB, so it has to run second and while the process lives. Measure() ties these steps
// together and ends the process. main() copies the programs into the current directory, prints
// their file sizes and compares the two footprints.
struct Region {
    const void* base;  // the allocation the committed pages belong to
    SIZE_T committed;
};

// stacks is a part of committed, not an addition to it: it is summed from the entries of
// allocations that belong to a thread.
struct Footprint {
    SIZE_T committed = 0;
    std::vector<Region> allocations;  // largest first
    int threads = 0;
    SIZE_T stacks = 0;  // committed in the threads' stacks
};

// Mirrors the structure that NtQueryInformationThread fills for information class 0, so the order
// and the sizes of the fields must stay. Only TebBaseAddress is used here.
struct ThreadBasicInformation {
    LONG ExitStatus;
    void* TebBaseAddress;
    void* ClientId[2];
    ULONG_PTR AffinityMask;
    LONG Priority;
    LONG BasePriority;
};
using NtQueryInformationThreadCall = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

// The bottom of each thread's stack allocation: the TEB's DeallocationStack (32-bit).
std::vector<const void*> StackAllocations(HANDLE process, DWORD processId) {
    std::vector<const void*> stacks;
    // Looked up at run time in ntdll. If it is not found the list stays empty, and the thread
    // count and the stack figure are printed as 0.
    const auto query = platform::ProcAddress<NtQueryInformationThreadCall>(
        ::GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread");
    // A thread snapshot ignores the process id and lists the threads of the whole system, hence
    // the comparison with the owner in the loop. Failure is reported as INVALID_HANDLE_VALUE, not
    // as null.
    platform::UniqueKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!query || snapshot.get() == INVALID_HANDLE_VALUE) return stacks;
    THREADENTRY32 entry{};
    // Thread32First fails if the size is not set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Thread32First(snapshot.get(), &entry); more;
         more = ::Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != processId) continue;
        platform::UniqueKernelHandle thread(
            ::OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID));
        ThreadBasicInformation basic{};
        // A non-zero status means failure. A thread that ended after the snapshot was taken is
        // skipped here and not counted.
        if (!thread || query(thread.get(), 0, &basic, sizeof(basic), nullptr) != 0) continue;
        void* bottom = nullptr;
        // The address is valid only in the other process, so it is computed here but never
        // dereferenced; ReadProcessMemory fetches the pointer. The offset fits a 32-bit TEB only.
        const char* field = static_cast<const char*>(basic.TebBaseAddress) + 0xE0C;
        if (::ReadProcessMemory(process, field, &bottom, sizeof(bottom), nullptr)) {
            stacks.push_back(bottom);
        }
    }
    return stacks;
}

// Committed MEM_PRIVATE pages of another process, summed and grouped by allocation.
Footprint CommittedPrivate(HANDLE process) {
    Footprint result;
    const char* address = nullptr;
    MEMORY_BASIC_INFORMATION info{};
    // Each call describes one run of pages with equal attributes, free ones included, so stepping
    // by RegionSize leaves no gap. The call returns 0 beyond the last user address, which ends the
    // walk.
    while (::VirtualQueryEx(process, address, &info, sizeof(info)) == sizeof(info)) {
        // Leaves out reserved pages, mapped files and the images of programs and DLLs.
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) {
            result.committed += info.RegionSize;
            // One allocation can come back as several regions, split where state or protection
            // changes. A stack with a 4 KB guard region and 12 KB in use becomes one entry of 16
            // KB.
            auto found =
                std::find_if(result.allocations.begin(), result.allocations.end(),
                             [&](const Region& r) { return r.base == info.AllocationBase; });
            if (found == result.allocations.end()) {
                result.allocations.push_back({info.AllocationBase, info.RegionSize});
            } else {
                found->committed += info.RegionSize;
            }
        }
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        // Stops if the next address wraps around at the top of the address space, which would
        // start the walk again from the bottom.
        if (next <= address) break;
        address = next;
    }
    std::sort(result.allocations.begin(), result.allocations.end(),
              [](const Region& a, const Region& b) { return a.committed > b.committed; });
    return result;
}

// A region is a stack if its allocation base equals the bottom of some thread's stack. Only its
// committed pages count, not the larger range reserved for growth.
void CountStacks(HANDLE process, DWORD processId, Footprint& footprint) {
    const std::vector<const void*> stacks = StackAllocations(process, processId);
    footprint.threads = static_cast<int>(stacks.size());
    for (const Region& region : footprint.allocations) {
        if (std::find(stacks.begin(), stacks.end(), region.base) != stacks.end()) {
            footprint.stacks += region.committed;
        }
    }
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string ThisFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOf(path);
}

struct FindContext {
    DWORD processId;
    bool found;
};

// Returning FALSE ends the enumeration, so it stops at the first window of the process. Visibility
// is not checked: a hidden top-level window counts too.
BOOL CALLBACK FindTopLevel(HWND window, LPARAM parameter) {
    auto& context = *reinterpret_cast<FindContext*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == context.processId) context.found = true;
    return !context.found;
}

// Starts the program, waits until it has a top-level window and has settled, and measures.
bool Measure(const std::string& program, Footprint& footprint) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    std::string commandLine = "\"" + program + "\"";
    const std::string folder = FolderOf(program);
    if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &info)) {
        std::printf("cannot start %s (error %lu)\n", program.c_str(), ::GetLastError());
        return false;
    }
    platform::UniqueKernelHandle process(info.hProcess);
    platform::UniqueKernelHandle thread(info.hThread);
    ::WaitForInputIdle(process.get(), 10000);
    FindContext context{info.dwProcessId, false};
    // At most 200 attempts 50 ms apart, about 10 seconds. Without a window the figures are still
    // taken, and the result is false.
    for (int i = 0; i < 200 && !context.found; ++i) {
        ::EnumWindows(&FindTopLevel, reinterpret_cast<LPARAM>(&context));
        if (!context.found) ::Sleep(50);
    }
    // Idle: whatever start-up does after its window exists is over by now.
    ::Sleep(1500);
    footprint = CommittedPrivate(process.get());
    CountStacks(process.get(), info.dwProcessId, footprint);
    ::TerminateProcess(process.get(), 0);
    ::WaitForSingleObject(process.get(), 10000);
    return context.found;
}

// The last argument lets the copy replace one left by an earlier run.
bool CopyInto(const std::string& from, const std::string& folder, const char* name) {
    return ::CopyFileA((from + name).c_str(), (folder + name).c_str(), FALSE) != FALSE;
}

double Megabytes(SIZE_T bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main() {
    // <build>/bench-bin: the products are in <build>/bin, the yardstick in <build>/bench-helpers.
    const std::string build = FolderOf(ThisFolder().substr(0, ThisFolder().size() - 1));
    char current[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, current);
    // The program writes its files beside itself: run a copy in the benchmark's folder.
    const std::string folder = std::string(current) + "\\";
    if (!CopyInto(build + "bin\\", folder, "Tracelet.exe") ||
        !CopyInto(build + "bin\\", folder, "Tracehook.dll") ||
        !CopyInto(build + "bench-helpers\\", folder, "minimalwindow.exe")) {
        std::printf("cannot copy the programs from %s\n", build.c_str());
        return 1;
    }
    std::printf("the products' size:\n");
    // The limit is in KB but the earlier size is in bytes: 500224 / 1024 prints as 488.5 KB,
    // 166400 / 1024 as 162.5 KB. A size that cannot be read prints as -1.0.
    for (const auto& [name, limit, before] :
         {std::tuple{"Tracelet.exe", 400, 500224}, std::tuple{"Tracehook.dll", 32, 166400}}) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        const bool known =
            ::GetFileAttributesExA((folder + name).c_str(), GetFileExInfoStandard, &data) != FALSE;
        std::printf("  %-56s %10.1f KB  [under %d KB; was %.1f KB]\n", name,
                    known ? data.nFileSizeLow / 1024.0 : -1.0, limit, before / 1024.0);
    }
    constexpr int Runs = 3;
    // Overwritten by each run, so after the repeats they hold the last one, which the closing
    // lines describe.
    Footprint minimal, tracelet;
    bool shown = true;
    std::vector<double> differences;
    const Spread minimalMb = Repeat(Runs, [&] {
        // Measure() stands before the && so that it runs even when an earlier run has failed; the
        // other order would skip it.
        shown = Measure(folder + "minimalwindow.exe", minimal) && shown;
        return Megabytes(minimal.committed);
    });
    const Spread traceletMb = Repeat(Runs, [&] {
        shown = Measure(folder + "Tracelet.exe", tracelet) && shown;
        return Megabytes(tracelet.committed);
    });
    if (!shown) {
        std::printf("a program showed no window\n");
        return 1;
    }
    std::printf("committed private memory, idle (%d runs each):\n", Runs);
    PrintFigure("minimal window", minimalMb, "MB", "the yardstick");
    PrintFigure("Tracelet", traceletMb, "MB", "");
    // The extremes are crossed: with Tracelet at 5 to 6 MB and the minimal window at 2 to 3 MB,
    // the gap runs from 5 - 3 = 2 to 6 - 2 = 4 MB.
    PrintFigure("Tracelet more than the minimal window (medians)",
                Spread{traceletMb.median - minimalMb.median, traceletMb.min - minimalMb.max,
                       traceletMb.max - minimalMb.min},
                "MB", "min and max: the widest gap either way");
    for (const auto& [name, footprint] :
         {std::pair{"minimal window", &minimal}, std::pair{"Tracelet", &tracelet}}) {
        std::printf(
            "  %s (last run): %d threads, %.2f MB in their stacks; largest allocations (KB):", name,
            footprint->threads, Megabytes(footprint->stacks));
        for (size_t i = 0; i < footprint->allocations.size() && i < 6; ++i) {
            std::printf(" %lu",
                        static_cast<unsigned long>(footprint->allocations[i].committed / 1024));
        }
        std::printf("\n");
    }
    return 0;
}
