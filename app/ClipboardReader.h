// Reads the clipboard on a thread of its own, so that a clipboard owner that pumps no
// messages, or never renders a text it promised, never holds up the thread that asked.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/ClipboardAccess.h"

class TClipboardReader {
public:
    TClipboardReader();
    ~TClipboardReader();
    TClipboardReader(const TClipboardReader&) = delete;
    TClipboardReader& operator=(const TClipboardReader&) = delete;

    // Starts a read; while one is under way, one more follows it, so that the last
    // change is always read. Each finished read reaches OnRead on this thread, through its
    // message loop; one that could not read the clipboard, or was given up, as not opened.
    void Request();
    // A read is under way or asked for.
    bool Busy() const { return current_ != nullptr || again_; }

    std::function<void(const TClipboardRead&)> OnRead;

    // How long a read may keep the clipboard open while its owner renders a text; then
    // the clipboard is closed again and that text is not read.
    static constexpr DWORD HoldLimit = 1000;

    struct Job;

private:
    static LRESULT CALLBACK SinkProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void Start();
    void Finished(LONG serial);
    void Watch();

    HWND sink_ = nullptr;
    std::shared_ptr<Job> current_;
    // Reads started and not yet reported: the current one and those given up.
    std::vector<std::shared_ptr<Job>> jobs_;
    bool again_ = false;
};
