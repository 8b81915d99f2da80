// The application object: owns the forms, runs the message loop and shows exceptions.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Form.h"

namespace platform {

class TApplication {
public:
    TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    void Initialize();

    // Creates a form owned by the application; the first becomes the main form.
    template <typename TFormClass>
    TFormClass* CreateForm() {
        auto form = std::make_unique<TFormClass>();
        TFormClass* raw = form.get();
        forms_.push_back(std::move(form));
        if (!mainForm_) mainForm_ = raw;
        raw->DoCreate();
        return raw;
    }
    // The same, with the form's global set before its creation handler runs.
    template <typename TFormClass>
    TFormClass* CreateForm(TFormClass*& reference) {
        auto form = std::make_unique<TFormClass>();
        reference = form.get();
        forms_.push_back(std::move(form));
        if (!mainForm_) mainForm_ = reference;
        reference->DoCreate();
        return reference;
    }
    // Hides each form and runs its OnDestroy, then destroys it; last created first.
    void DestroyForms();

    void Run();
    void ProcessMessages();
    // Ends the run: the message loops of ours end after the message they are handling.
    // No quit message is posted, since every message box of the teardown would meet it
    // and close at once; a null message wakes the loop.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // A modal loop of ours begins or ends: a modal form, a menu, an error box. The
    // window is the modal form's, or null for the others.
    void ModalStarted(HWND window = nullptr);
    void ModalFinished();
    int ModalLevel() const { return static_cast<int>(modalWindows_.size()); }
    std::function<void()> OnModalBegin;
    std::function<void()> OnModalEnd;

    // The executable's name without its extension until the start-up sets another.
    std::string Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    std::string ExeName() const;
    bool ShowMainForm = true;
    TForm* MainForm() const { return mainForm_; }

    // Shows the exception's text in a message box captioned with the title.
    void ShowException(const std::exception& error);
    // Called inside a catch block: shows whatever is being handled.
    void HandleException();

    // Replaces the message box, for tests that must not block on one.
    std::function<void(const std::string&)> OnException;

private:
    // The window that an error box stays above: the innermost shown modal form, else
    // the main form, hidden or not.
    HWND BoxOwner() const;

    std::vector<std::unique_ptr<TForm>> forms_;
    std::vector<HWND> modalWindows_;
    TForm* mainForm_ = nullptr;
    std::string title_;
    bool terminated_ = false;
};

// The one application object of the process.
TApplication& Application();

}  // namespace platform
