// The start-with-Windows value through the main window's start-up and real close,
// on the real HKEY_CURRENT_USER of the test's own Wine prefix.
#include <optional>

#include "app/RunValue.h"
#include "mainform/ShellFixture.h"

namespace {

std::optional<std::string> StoredRunValue() {
    char data[1024] = {};
    DWORD size = sizeof data - 1;
    if (::RegGetValueA(HKEY_CURRENT_USER, RunKeyPath, RunValueName, RRF_RT_ANY, nullptr, data,
                       &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(data);
}

void StoreRunValue(DWORD type, const std::string& data) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, RunKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(key, RunValueName, 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                     static_cast<DWORD>(data.size() + 1));
    ::RegCloseKey(key);
}

// The path as a start from a typed command gives it, in its own letter case.
std::string InOtherCase(std::string path) {
    for (char& c : path) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return path;
}

void RemoveRunValue() {
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, RunKeyPath, RunValueName);
}

// The Run key taken away for a test (this prefix's own), and put back afterwards.
class NoRunKey {
public:
    NoRunKey() {
        RemoveRunValue();
        ::RegDeleteKeyA(HKEY_CURRENT_USER, RunKeyPath);
    }
    ~NoRunKey() {
        HKEY key = nullptr;
        ::RegCreateKeyExA(HKEY_CURRENT_USER, RunKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &key, nullptr);
        ::RegCloseKey(key);
    }
};

class RunValue : public ::testing::Test {
protected:
    std::vector<std::string> shown_;

    void SetUp() override { RemoveRunValue(); }
    void TearDown() override {
        RemoveRunValue();
        platform::Application().OnException = nullptr;
    }

    // The main window as the program runs it: the application's main form.
    ShellMainForm* Start() {
        platform::Application().Initialize();
        platform::Application().OnException = [this](const std::string& text) {
            shown_.push_back(text);
        };
        return platform::Application().CreateForm<ShellMainForm>();
    }
    static void End() {
        platform::Application().DestroyForms();
        platform::Application().Initialize();
        // The quit that a real close posted is not left for the next test's loops.
        MSG quit;
        while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    static std::string Exe() { return platform::Application().ExeName(); }
};

}  // namespace

TEST_F(RunValue, StartUpTicksTheBoxWhenTheValueNamesThisProgram) {
    const struct {
        std::optional<std::string> value;
        bool ticked;
    } cases[] = {
        {std::nullopt, false},
        {Exe(), true},
        {RunValueText(Exe()), true},
        {InOtherCase(Exe()), true},
        {"C:\\Elsewhere\\Tracelet.exe", false},
        {"\"C:\\Elsewhere\\Tracelet.exe\"", false},
    };
    for (const auto& c : cases) {
        RemoveRunValue();
        if (c.value) StoreRunValue(REG_SZ, *c.value);
        ShellMainForm* form = Start();
        EXPECT_EQ(form->CheckBox_Run->Checked(), c.ticked) << c.value.value_or("(none)");
        End();
    }
    EXPECT_TRUE(shown_.empty());
}

TEST_F(RunValue, AValueNamingThisProgramInOtherLetterCaseIsTheUsersAndSurvivesExit) {
    const std::string value = RunValueText(InOtherCase(Exe()));
    ASSERT_NE(value, RunValueText(Exe()));
    StoreRunValue(REG_SZ, value);
    ShellMainForm* form = Start();
    EXPECT_TRUE(form->CheckBox_Run->Checked());
    form->ClickItem("Exit");
    EXPECT_TRUE(platform::Application().Terminated());
    EXPECT_EQ(StoredRunValue(), value) << "kept as the user set it";
    End();
    EXPECT_TRUE(shown_.empty());
}

TEST_F(RunValue, ANonTextValueIsReportedAtStartUpAndTheStartGoesOn) {
    const DWORD number = 1;
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, RunKeyPath, 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    ::RegSetValueExA(key, RunValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                     sizeof number);
    ::RegCloseKey(key);
    ShellMainForm* form = Start();
    EXPECT_EQ(shown_, std::vector<std::string>{"Invalid data type for 'Brenko Tracelet'"});
    EXPECT_FALSE(form->CheckBox_Run->Checked());
    EXPECT_TRUE(form->FEnabled) << "the start-up before the check has run";
    EXPECT_NE(form->TrayMenu(), nullptr);
    EXPECT_FALSE(form->FAllowClose);
    // Unticked, the real close deletes the value.
    form->ClickItem("Exit");
    EXPECT_TRUE(platform::Application().Terminated());
    EXPECT_EQ(StoredRunValue(), std::nullopt);
    End();
}

TEST_F(RunValue, TheRealCloseKeepsTheValueAsTheBoxSays) {
    // Ticked: the quoted path is written.
    ShellMainForm* form = Start();
    form->CheckBox_Run->SetChecked(true);
    form->ClickItem("Exit");
    EXPECT_TRUE(platform::Application().Terminated());
    EXPECT_EQ(StoredRunValue(), RunValueText(Exe()));
    End();
    // Found at the next start; unticked there, the close removes it.
    form = Start();
    EXPECT_TRUE(form->CheckBox_Run->Checked());
    form->CheckBox_Run->SetChecked(false);
    form->ClickItem("Exit");
    EXPECT_EQ(StoredRunValue(), std::nullopt);
    End();
    EXPECT_TRUE(shown_.empty());
}

TEST_F(RunValue, AFailedWriteAbandonsTheCloseUntilTheBoxIsUnticked) {
    NoRunKey noKey;
    ShellMainForm* form = Start();
    EXPECT_TRUE(shown_.empty()) << "a missing key is no error at start-up";
    EXPECT_FALSE(form->CheckBox_Run->Checked());
    form->CheckBox_Run->SetChecked(true);
    // Exit as the menu bar gives it, through the window's message map.
    ::SendMessageA(form->Handle(), WM_COMMAND, MAKEWPARAM(IDM_EXIT1, 0), 0);
    EXPECT_EQ(shown_, std::vector<std::string>{"Failed to set data for 'Brenko Tracelet'"});
    EXPECT_FALSE(platform::Application().Terminated()) << "the program stays in the tray";
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(form->FEnabled);
    EXPECT_TRUE(form->FHookModule);
    EXPECT_NE(form->TrayMenu(), nullptr);
    EXPECT_TRUE(form->TrayIcon->Added());
    EXPECT_TRUE(RestoreKeyHeld());
    // File > Close is a real close now, and fails the same way.
    ::SendMessageA(form->Handle(), WM_COMMAND, MAKEWPARAM(IDM_CLOSE1, 0), 0);
    EXPECT_EQ(shown_.size(), 2u);
    EXPECT_FALSE(platform::Application().Terminated());
    // Unticked, the next close ends the run.
    form->CheckBox_Run->SetChecked(false);
    ::SendMessageA(form->Handle(), WM_COMMAND, MAKEWPARAM(IDM_CLOSE1, 0), 0);
    EXPECT_TRUE(platform::Application().Terminated());
    EXPECT_FALSE(form->FHookModule);
    EXPECT_EQ(shown_.size(), 2u);
    End();
}

TEST_F(RunValue, TheSessionsEndSkipsAFailedWriteAndShutsDown) {
    NoRunKey noKey;
    ShellMainForm* form = Start();
    form->CheckBox_Run->SetChecked(true);
    const LRESULT answer = ::SendMessageA(form->Handle(), WM_QUERYENDSESSION, 0, 0);
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(shown_.empty()) << "no message box while the session ends";
    EXPECT_TRUE(platform::Application().Terminated());
    EXPECT_FALSE(form->FHookModule);
    EXPECT_EQ(form->TrayMenu(), nullptr);
    End();
}
