/*
 * Checks the tray menu, the main window's menu commands and the ways of closing against real
 * windows and message loops. A modal dialog blocks the call that opens it, so a test sets up a
 * Later action first; that action looks at the state from inside the dialog's loop and then ends
 * the dialog. Most tests use the fixture's form, while those about leaving through a dialog or a
 * session end create their own form and run the application loop until it stops. Settings and help
 * files are looked for in the fixture's folder.
 */
#include <filesystem>
#include <fstream>

#include "Pump.h"
#include "mainform/ShellFixture.h"
#include "settings/DialogDriver.h"

namespace {

using Menus = ShellTest;

// A file that cannot be opened gives an empty string, which the help file test takes as "nothing
// recorded yet". Binary mode keeps the line ends as stored, so the settings test can search for
// "\r\n".
std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the text is on file before the
// next line runs. Earlier content is replaced.
void WriteText(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A file type for "HELP.CHM" in the classes of this test's own prefix, whose open command
// writes the file's name to the record; the file type's own entry comes back at the end.
struct HelpFileOpener {
    // The extension's default value names its file type, so it is read before SetValue overwrites
    // it. On input size is the room in the buffer.
    explicit HelpFileOpener(std::string recordFile) : record(std::move(recordFile)) {
        char old[256] = {};
        LONG size = sizeof old;
        if (::RegQueryValueA(HKEY_CLASSES_ROOT, ".chm", old, &size) == ERROR_SUCCESS) saved = old;
        SetValue(".chm", ProgId);
        // The shell puts the opened file's path in place of %1, and the redirection writes that
        // path to the record.
        SetValue(std::string(ProgId) + "\\shell\\open\\command",
                 "C:\\windows\\system32\\cmd.exe /c echo %1> \"" + record + "\"");
    }
    ~HelpFileOpener() {
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ProgId);
        // An empty name means no earlier file type was read, so the extension's key is removed
        // instead of being set back.
        if (saved.empty()) {
            ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ".chm");
        } else {
            SetValue(".chm", saved);
        }
    }
    // Creating the key also creates missing parents, such as shell and open above command. The
    // null value name addresses the key's default value, and the size counts the terminating zero,
    // as REG_SZ data needs.
    static void SetValue(const std::string& key, const std::string& value) {
        HKEY handle = nullptr;
        ::RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &handle, nullptr);
        ::RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>(value.size() + 1));
        ::RegCloseKey(handle);
    }
    std::string saved;
    static constexpr const char* ProgId = "TraceletTest.HelpFile";
    std::string record;
};

// The LPARAM carries the address of the caller's vector. Returning TRUE keeps the enumeration
// going, also past hidden windows.
BOOL CALLBACK CollectVisible(HWND window, LPARAM windows) {
    if (::IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// The handles keep the order of the enumeration, so comparing two lists notices a changed order as
// well as a new window.
std::vector<HWND> VisibleTopWindows() {
    std::vector<HWND> windows;
    ::EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Empty texts stand for the separators, and the ampersand marks the access key of an item.
const std::vector<std::string> Captions = {"&Main Window...",
                                           "&Preferences Window...",
                                           "&Enable Brenko Tracelet",
                                           "&Disable Brenko Tracelet",
                                           "",
                                           "&About...",
                                           "",
                                           "E&xit"};

// Reading by position takes in the separators too. Their buffer stays empty, so the result lines
// up with Captions entry by entry.
std::vector<std::string> MenuTexts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

// The tray menu as it is about to be shown.
std::vector<bool> PoppedUp(ShellMainForm& form) {
    // The enabling is read only after DoPopup, because the menu handle need not reflect a state
    // change before that.
    form.TrayMenu()->DoPopup();
    return MenuEnabled(form.TrayMenu()->Handle());
}

TEST_F(Menus, TrayMenuItemsNamesAndTheirEnablingInEachState) {
    ShellMainForm& form = *form_;
    ASSERT_NE(form.TrayMenu(), nullptr);
    EXPECT_EQ(form.TrayIcon->PopupMenu(), form.TrayMenu());
    form.TrayMenu()->DoPopup();
    EXPECT_EQ(MenuTexts(form.TrayMenu()->Handle()), Captions);
    const std::vector<std::string> names = {"Main", "Preferences", "Enable", "Disable",
                                            "",     "About",       "",       "Exit"};
    for (int i = 0; i < form.TrayMenu()->Count(); ++i) {
        EXPECT_EQ(form.TrayMenu()->Items(i).Name(), names[static_cast<size_t>(i)]);
    }

    // Main, Preferences, Enable, Disable, -, About, -, Exit.
    const bool T = true, F = false;
    EXPECT_EQ(PoppedUp(form), (std::vector<bool>{T, T, F, T, T, T, T, T})) << "hidden, enabled";
    form.DisableMouse();
    EXPECT_EQ(PoppedUp(form), (std::vector<bool>{T, T, T, F, T, T, T, T})) << "disabled";
    form.EnableMouse();
    form.TrayIcon->Restore();
    // Showing the main window turns off its own item, while Enable stays off because the hook is
    // still on.
    EXPECT_EQ(PoppedUp(form), (std::vector<bool>{F, T, F, T, T, T, T, T})) << "shown";
    form.Close1Click();
    EXPECT_EQ(PoppedUp(form), (std::vector<bool>{T, T, F, T, T, T, T, T})) << "closed";

    // While the Preferences dialog is shown, from inside its modal loop.
    std::vector<bool> during;
    // The states are collected while the dialog is up and compared after ClickItem has returned,
    // which happens only once Close has ended the modal loop.
    Later check([&] {
        during = PoppedUp(form);
        PreferenceF->Close();
    });
    form.ClickItem("Preferences");
    // The dialog blocks Main, Preferences and Enable, yet Disable stays available since the hook
    // is on.
    EXPECT_EQ(during, (std::vector<bool>{F, F, F, T, T, T, T, T})) << "Preferences shown";
    EXPECT_FALSE(PreferenceF->Visible());
}

TEST_F(Menus, EveryTrayCommandByItsNameExactly) {
    ShellMainForm& form = *form_;
    form.ClickItem("Disable");
    EXPECT_FALSE(form.FEnabled);
    EXPECT_EQ(form.Label_Control->Caption(), "Disabled");
    form.ClickItem("Enable");
    EXPECT_TRUE(form.FEnabled);
    EXPECT_EQ(form.Label_Control->Caption(), "Enabled");
    form.ClickItem("Main");
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Label_Clipboard->Caption(), "0 / 12");
    bool aboutShownModally = false;
    Later closeAbout([&] {
        aboutShownModally = AboutF->Visible();
        ::SendMessageA(AboutF->Button->Handle(), BM_CLICK, 0, 0);
    });
    form.ClickItem("About");
    EXPECT_TRUE(aboutShownModally);
    EXPECT_FALSE(AboutF->Visible());
    form.ClickItem("");  // a separator: nothing

    // Names are compared byte for byte: another letter case is no command.
    for (const char* name : {"exit", "EXIT", "Exit ", "main"}) {
        // The menu holds no items with these names, so a loose item is handed straight to the
        // click handler. "Exit " differs from the real name only by its trailing blank.
        platform::TMenuItem stranger;
        stranger.SetName(name);
        form.TrayMenuClick(stranger);
    }
    EXPECT_TRUE(form.Visible());
    // Had "exit", "EXIT" or "Exit " been taken for the command, this flag would be set, as it is
    // after the real Exit below.
    EXPECT_FALSE(form.FAllowClose);

    bool shownModally = false;
    Later close([&] {
        shownModally = PreferenceF->Visible();
        PreferenceF->Close();
    });
    form.ClickItem("Preferences");
    EXPECT_TRUE(shownModally);

    // Exit has to come last: it frees the tray menu and unloads the hook library, so no further
    // item could be clicked.
    form.ClickItem("Exit");
    EXPECT_TRUE(form.FAllowClose);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.FHookModule) << "the real close ran the shutdown";
    EXPECT_EQ(form.TrayMenu(), nullptr);
    EXPECT_EQ(form.TrayIcon->PopupMenu(), nullptr) << "the icon let go of the freed menu";
    EXPECT_FALSE(RestoreKeyHeld());
}

// Every way of closing the main window that is no exit only hides it.
TEST_F(Menus, ClosesThatAreNoExitOnlyHide) {
    ShellMainForm& form = *form_;
    using CloseWay = std::function<void()>;
    // Each way is sent as a message to the window and is fully handled when the call returns, so
    // the checks can follow at once.
    const std::vector<std::pair<const char*, CloseWay>> ways = {
        {"File, Close",
         [&] { ::SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(IDM_CLOSE1, 0), 0); }},
        {"close box", [&] { ::SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [&] { ::SendMessageA(form.Handle(), WM_CLOSE, 0, 0); }},
    };
    // Lists each name with its size, so a new, removed or resized file changes the result. Entries
    // that are not regular files count as size 0.
    auto files = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string() + " " +
                            std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
        }
        return names;
    };
    // One history entry gives a save something to write, and the listing is taken after it so that
    // the entry itself makes no difference.
    FillHistory(1);
    const auto filesBefore = files();
    for (const auto& [way, close] : ways) {
        // The previous way hid the window, so each round must show it again before closing can be
        // observed.
        form.TrayIcon->Restore();
        ASSERT_TRUE(form.Visible());
        close();
        EXPECT_FALSE(form.Visible()) << way;
        EXPECT_FALSE(form.MainShown()) << way;
        EXPECT_TRUE(form.FEnabled) << way << ": the hook stays enabled";
        EXPECT_TRUE(form.FHookModule) << way;
        EXPECT_NE(form.TrayMenu(), nullptr) << way;
        EXPECT_TRUE(form.TrayIcon->Added()) << way << ": the icon stays";
        EXPECT_TRUE(RestoreKeyHeld()) << way;
        EXPECT_EQ(files(), filesBefore) << way << ": no file is written or removed";
    }
    EXPECT_TRUE(shown_.empty());
}

TEST_F(Menus, CloseWhilePreferencesShownEndsItAsCancelAndTheProgramGoesOn) {
    ShellMainForm& form = *form_;
    const int savedAction = GestureActionDefine[gdUp];
    int result = -1;
    bool mainShownDuring = false;
    Later restoreAndClose([&] {
        // Alt+Z shows the main window above the dialog; its close box closes it.
        form.HotKey(HOTKEY_RESTORE);
        mainShownDuring = form.Visible();
        ::SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    form.Preferences1Click();
    // Preferences1Click returns after the dialog has ended. The dialog's own buttons were never
    // used, so mrCancel comes from closing the main window.
    result = PreferenceF->ModalResult();
    EXPECT_TRUE(mainShownDuring);
    EXPECT_EQ(result, platform::mrCancel);
    EXPECT_FALSE(PreferenceF->Visible());
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(form.FEnabled);
    EXPECT_NE(form.TrayMenu(), nullptr);
    EXPECT_EQ(GestureActionDefine[gdUp], savedAction);
}

// Exit while the Preferences dialog holds edits (a box ticked, another action for Up): the
// dialog ends as Cancel, and the end of the run writes the settings in force before.
TEST_F(Menus, ExitDuringTheModalDialogEndsTheDialogAndTheRun) {
    // The main window as the application's main form, so that its close ends the loop.
    platform::Application().Initialize();
    // The application owns this form and destroys it in DestroyForms, so the pointer is good only
    // until then.
    auto* form = platform::Application().CreateForm<ShellMainForm>();
    ASSERT_EQ(platform::Application().MainForm(), form);
    // These starting values differ from the edits made below, a ticked box and action 23, so
    // settings taken over by mistake would show.
    ASSERT_FALSE(g_b_ClearClipboard);
    ASSERT_EQ(GestureActionDefine[gdUp], 5);
    int dialogResult = -1;
    bool edited = false;
    // The actions are nested because the loops are: the outer one runs in the application loop and
    // blocks in Preferences1Click, the inner one runs in the dialog's loop.
    Later openPreferences([&] {
        Later editThenExit([&] {
            dialog_test::Click(*PreferenceF->CheckBox_Clear);
            dialog_test::Pick(*PreferenceF->ComboBox_Action, "Undo");
            // Confirms that the dialog really held both edits at the moment of Exit; otherwise
            // unchanged settings would say nothing about Cancel.
            edited =
                PreferenceF->CheckBox_Clear->Checked() && PreferenceF->GestureActions()[gdUp] == 23;
            // Exit is chosen two loops deep. The dialog's loop has to end first, so that
            // Preferences1Click can return and the application loop can stop.
            form->ClickItem("Exit");
        });
        form->Preferences1Click();
        dialogResult = PreferenceF->ModalResult();
    });
    RunApplication();
    EXPECT_TRUE(edited);
    EXPECT_EQ(dialogResult, platform::mrCancel);
    EXPECT_TRUE(platform::Application().Terminated());
    EXPECT_FALSE(form->FHookModule);
    EXPECT_FALSE(g_b_ClearClipboard);
    EXPECT_EQ(GestureActionDefine[gdUp], 5);
    // Everything read through form comes before this line, since the form is gone afterwards.
    platform::Application().DestroyForms();
    platform::Application().Initialize();
    PreferenceF->DoDestroy();
    // Read only after the forms and the dialog have been torn down, so the text is what the end of
    // the run left on disk.
    const std::string saved = ReadText(folder_ + "\\Setting.ini");
    // The line end is part of the search, since "Gesture1=5" alone would also match a value such
    // as 50.
    EXPECT_NE(saved.find("Gesture1=5\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ClearClipboard=0\r\n"), std::string::npos) << saved;
}

TEST_F(Menus, QueryEndSessionIsAnsweredYesAndEndsTheRunAtOnce) {
    // Windows sends 0 for a shutdown or restart and the logoff flag when the user signs out. Each
    // ends the run, so every round starts with a fresh form.
    for (LPARAM flags : {LPARAM{0}, static_cast<LPARAM>(ENDSESSION_LOGOFF)}) {
        platform::Application().Initialize();
        auto* form = platform::Application().CreateForm<ShellMainForm>();
        // Starts at -1, so the 1 expected below can only be the window's own answer.
        LRESULT answer = -1;
        bool hookOffBeforeAnswer = false;
        Later query([&] {
            answer = ::SendMessageA(form->Handle(), WM_QUERYENDSESSION, 0, flags);
            // Read straight after the answer, before the application loop gets another turn, so
            // later shutdown work cannot make this true.
            hookOffBeforeAnswer = !form->FHookModule;
        });
        RunApplication();
        EXPECT_EQ(answer, 1) << flags;
        EXPECT_TRUE(hookOffBeforeAnswer) << "the shutdown runs before the answer returns";
        EXPECT_TRUE(platform::Application().Terminated());
        platform::Application().DestroyForms();
    }
    platform::Application().Initialize();
}

TEST_F(Menus, HelpFileWithoutTheFileShowsNoMessage) {
    ShellMainForm& form = *form_;
    // A message box would be one more visible top-level window, so equal lists before and after
    // mean none was left open.
    const auto before = VisibleTopWindows();
    ::SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(IDM_HELPFILE1, 0), 0);
    platform::Application().ProcessMessages();
    EXPECT_EQ(VisibleTopWindows(), before);
    EXPECT_TRUE(shown_.empty());
}

// The help file is opened beside the executable, never from the current folder: the shell
// opens it with a command of this test's own, registered for the file type, that writes
// down the file it was given.
TEST_F(Menus, HelpFileIsOpenedFromTheExecutablesFolderOnly) {
    ShellMainForm& form = *form_;
    HelpFileOpener opener(folder_ + "\\opened.txt");
    const std::string current = folder_ + "\\current";
    std::filesystem::create_directories(current);
    // The current folder belongs to the whole process, so it is kept here and set back at the end
    // for the tests that follow.
    char saved[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, saved);
    ::SetCurrentDirectoryA(current.c_str());
    struct Case {
        const char* where;
        std::string folder;
        bool opened;
    };
    // The current folder is the same in both cases and only the place of the help file changes, so
    // the outcome depends on where the program looks.
    for (const Case& c : {Case{"only in the current folder", current, false},
                          Case{"only beside the executable", folder_, true}}) {
        // Clears what the round before left, above all the record. The error code keeps a file
        // that is not there from throwing.
        std::error_code ignored;
        std::filesystem::remove(current + "\\HELP.CHM", ignored);
        std::filesystem::remove(folder_ + "\\HELP.CHM", ignored);
        std::filesystem::remove(opener.record, ignored);
        WriteText(c.folder + "\\HELP.CHM", "help");
        ::SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(IDM_HELPFILE1, 0), 0);
        // The shell starts another process, so the record appears some time later. The positive
        // case stops waiting as soon as there is text, within 10 seconds; the negative one must
        // stay empty for its full 3 seconds.
        const bool opened =
            PumpUntil([&] { return !ReadText(opener.record).empty(); }, c.opened ? 10000 : 3000);
        EXPECT_EQ(opened, c.opened) << c.where;
        if (c.opened) {
            // The whole path is compared, so a file of the same name in another folder would not
            // pass.
            EXPECT_NE(ReadText(opener.record).find(EXEPath + "HELP.CHM"), std::string::npos)
                << ReadText(opener.record);
        }
    }
    ::SetCurrentDirectoryA(saved);
    EXPECT_TRUE(shown_.empty());
}

// Both "About..." items show the About box modally, and only while it is hidden:
// choosing one again while it is up starts no second showing.
TEST_F(Menus, TheAboutItemsShowTheAboutBoxOnlyWhileItIsHidden) {
    ShellMainForm& form = *form_;
    int shows = 0;
    // The handler already in place is kept and called from the counting one, so the box still does
    // its usual work on showing.
    const auto formShow = AboutF->OnShow;
    AboutF->OnShow = [&] {
        ++shows;
        formShow();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> items = {
        {"tray, About...", [&] { form.ClickItem("About"); }},
        {"Help, About...",
         [&] { ::SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(IDM_ABOUT1, 0), 0); }},
    };
    for (const auto& [item, choose] : items) {
        // Counted afresh for each item, so the expected number is 1 in both rounds.
        shows = 0;
        std::string version;
        Later again([&] {
            version = AboutF->Label_Version->Caption();
            // Both items are chosen again while the box is up. With the opening choice that makes
            // three requests, of which only the first may show it.
            for (const auto& [other, chooseOther] : items) chooseOther();
            ::SendMessageA(AboutF->Button->Handle(), BM_CLICK, 0, 0);
        });
        choose();
        EXPECT_EQ(shows, 1) << item;
        EXPECT_EQ(version, "Brenko Tracelet" + g_s_Version) << item;
        EXPECT_FALSE(AboutF->Visible()) << item;
    }
}

}  // namespace
