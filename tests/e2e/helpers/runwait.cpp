// runwait PROGRAM [ARGS...] OUTFILE: starts the program on this desktop, waits for it
// to end (at most 30 s) and writes "exit <code> <milliseconds>" (or "running") to OUTFILE.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    std::string command;
    for (int i = 1; i < __argc - 1; ++i) {
        if (!command.empty()) command += ' ';
        command += '"';
        command += __argv[i];
        command += '"';
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const DWORD start = ::GetTickCount();
    char result[64] = "failed";
    if (::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &process)) {
        DWORD code = 0;
        if (::WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0 &&
            ::GetExitCodeProcess(process.hProcess, &code)) {
            std::snprintf(result, sizeof result, "exit %lu %lu", static_cast<unsigned long>(code),
                          static_cast<unsigned long>(::GetTickCount() - start));
        } else {
            std::snprintf(result, sizeof result, "running");
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    if (FILE* out = std::fopen(__argv[__argc - 1], "w")) {
        std::fprintf(out, "%s\n", result);
        std::fclose(out);
    }
    return 0;
}
