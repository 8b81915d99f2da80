// Another process that changes the clipboard for the clipboard benchmark: at each "go"
// it puts a text of the size asked for on the clipboard from a window of its own, notes
// when the change began and ended, and signals "done". Its argument: the base name.
#include <windows.h>

#include <cstring>
#include <string>

#include "tests/bench/ClipboardWriter.h"

namespace {

LONGLONG Counter() {
    LARGE_INTEGER t{};
    ::QueryPerformanceCounter(&t);
    return t.QuadPart;
}

bool PutText(HWND owner, const std::string& text) {
    if (!::OpenClipboard(owner)) return false;
    ::EmptyClipboard();
    bool put = false;
    if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void* p = ::GlobalLock(block)) {
            std::memcpy(p, text.c_str(), text.size() + 1);
            ::GlobalUnlock(block);
            put = ::SetClipboardData(CF_TEXT, block) != nullptr;
        }
        if (!put) ::GlobalFree(block);
    }
    ::CloseClipboard();
    return put;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const std::string base = commandLine;
    HANDLE mapping =
        ::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, WriterMappingName(base).c_str());
    HANDLE go = ::OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, WriterGoName(base).c_str());
    HANDLE done = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, WriterDoneName(base).c_str());
    if (!mapping || !go || !done) return 1;
    auto* shared = static_cast<ClipboardWriterBlock*>(
        ::MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(ClipboardWriterBlock)));
    const HWND owner = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                         nullptr, nullptr);
    if (!shared || !owner) return 1;
    std::string text;
    // Its window's thread pumps messages while it waits, as a program's does: a clipboard
    // whose owner pumps none makes readers wait under Wine.
    for (;;) {
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &go, FALSE, 30000, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0 + 1) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
            continue;
        }
        if (woken != WAIT_OBJECT_0 || shared->quit) break;
        if (text.size() != shared->size) text.assign(shared->size, 'x');
        shared->changeStart = Counter();
        PutText(owner, text);
        shared->changeEnd = Counter();
        ::SetEvent(done);
    }
    ::DestroyWindow(owner);
    return 0;
}
