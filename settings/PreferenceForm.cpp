#include "settings/PreferenceForm.h"

#include "platform/IniFile.h"

TPreferenceF* PreferenceF = nullptr;

namespace {

// Fixed frame with a close box only; client area 392 x 266.
constexpr DWORD PreferenceStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr int ClientWidth = 392;
constexpr int ClientHeight = 266;

const char* const GestureSection = "Setting";
const char* const ConfigSection = "Config";

struct BoolOption {
    const char* Key;
    bool* Global;
};

// The option keys in the order both operations read and write them.
const BoolOption BoolOptions[] = {
    {"Transparent", &g_b_Transparent},
    {"ClearClipboard", &g_b_ClearClipboard},
    {"UseMouseWheel", &g_b_UseMouseWheel},
    {"SaveToCache", &g_b_SaveToCache},
    {"gAutoAddClipboard", &g_b_AutoAddClipboard},
    {"SaveText", &g_b_SaveText},
    {"ShowHint", &g_b_ShowHint},
    {"DrawLine", &g_b_DrawLine},
};
const char* const CacheFileSizeKey = "CacheFileSize";

std::string GestureKey(int direction) {
    return "Gesture" + std::to_string(direction);
}

}  // namespace

TPreferenceF::TPreferenceF() {
    RECT frame{0, 0, ClientWidth, ClientHeight};
    ::AdjustWindowRectEx(&frame, PreferenceStyle, FALSE, 0);
    platform::TWindowParams params{"TPreferenceF"};
    params.Style = PreferenceStyle;
    params.Width = frame.right - frame.left;
    params.Height = frame.bottom - frame.top;
    // Centred on the screen.
    params.Left = (::GetSystemMetrics(SM_CXSCREEN) - params.Width) / 2;
    params.Top = (::GetSystemMetrics(SM_CYSCREEN) - params.Height) / 2;
    CreateHandle(params);
    SetCaption("Brenko Tracelet Preferences");

    OnCreate = [this] { FormCreate(); };
    OnDestroy = [this] { FormDestroy(); };
}

TPreferenceF::~TPreferenceF() = default;

void TPreferenceF::FormCreate() {
    InitializeDialog();
}

void TPreferenceF::FormDestroy() {
    FinalizeDialog();
}

void TPreferenceF::InitializeDialog() {
    for (int d = 0; d < GestureDirectionCount; ++d) FGestureAction[d] = d;
    LoadSettings();
}

void TPreferenceF::FinalizeDialog() {
    SaveSettings();
}

std::string TPreferenceF::SettingsFileName() {
    return EXEPath + "Setting.ini";
}

void TPreferenceF::LoadSettings() {
    LoadSettings(SettingsFileName());
}

void TPreferenceF::SaveSettings() {
    SaveSettings(SettingsFileName());
}

void TPreferenceF::LoadSettings(const std::string& fileName) {
    platform::IniFile ini(fileName);
    // Direction 0 always runs "Default", whatever the file says.
    GestureActionDefine[gdDefault] = 0;
    for (int d = gdUp; d <= gdLeftUp; ++d) {
        GestureActionDefine[d] =
            ini.ReadInteger(GestureSection, GestureKey(d), GestureActionDefine[d]);
    }
    for (const BoolOption& option : BoolOptions) {
        *option.Global = ini.ReadBool(ConfigSection, option.Key, *option.Global);
    }
    g_i_CacheFileSize = ini.ReadInteger(ConfigSection, CacheFileSizeKey, g_i_CacheFileSize);
}

void TPreferenceF::SaveSettings(const std::string& fileName) {
    platform::IniFile ini(fileName);
    // The first refused write ends the save: no later key is written.
    for (int d = gdUp; d <= gdLeftUp; ++d) {
        ini.WriteInteger(GestureSection, GestureKey(d), GestureActionDefine[d]);
    }
    for (const BoolOption& option : BoolOptions) {
        ini.WriteBool(ConfigSection, option.Key, *option.Global);
    }
    ini.WriteInteger(ConfigSection, CacheFileSizeKey, g_i_CacheFileSize);
}
