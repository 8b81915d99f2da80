// waitexit TITLE OUTFILE: opens the process of the top-level window of that
// title, writes "watching" to OUTFILE.ready, waits up to 60 s for the process to
// end and writes "exit CODE" (or "running", or "missing") to OUTFILE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void WriteFile(const std::string& name, const std::string& text) {
    if (FILE* out = std::fopen(name.c_str(), "w")) {
        std::fprintf(out, "%s\n", text.c_str());
        std::fclose(out);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    const std::string outFile = __argv[2];
    HWND window = ::FindWindowA(nullptr, __argv[1]);
    DWORD processId = 0;
    if (window) ::GetWindowThreadProcessId(window, &processId);
    HANDLE process = processId
                         ? ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId)
                         : nullptr;
    if (!process) {
        WriteFile(outFile + ".ready", "missing");
        WriteFile(outFile, "missing");
        return 0;
    }
    WriteFile(outFile + ".ready", "watching");
    std::string result = "running";
    if (::WaitForSingleObject(process, 60000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        ::GetExitCodeProcess(process, &code);
        result = "exit " + std::to_string(code);
    }
    ::CloseHandle(process);
    WriteFile(outFile, result);
    return 0;
}
