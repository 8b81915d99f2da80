/*
 * Edits the gesture map and the options on copies, so that after loading an edit reaches the
 * globals only through OK. Creation loads the settings file into the globals, each showing copies
 * them into the controls and FGestureAction, and OK copies them back. Destruction saves the
 * globals, so after a cancelled dialog the file gets the values from before the edits. Two tables
 * pair the option globals with their file keys and with their check boxes, and loops over them do
 * the copying.
 */
#include "settings/PreferenceForm.h"

#include "platform/ClientSize.h"
#include "platform/IniFile.h"
#include "platform/IniFileUpdate.h"
#include "settings/CacheSizeText.h"
#include "settings/SettingsIds.h"

TPreferenceF* PreferenceF = nullptr;

namespace {

constexpr int ClientWidth = 392;
constexpr int ClientHeight = 266;
constexpr int ClipboardPage = 0;

const char* const GestureSection = "Setting";
const char* const ConfigSection = "Config";

// Ties a key in the file to the global it fills, so that loading and saving run over one table and
// cannot disagree on a key. An option with a check box also needs a row in CheckBoxOptions.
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

// Loading and saving both build their keys here, for example "Gesture3" for direction 3.
std::string GestureKey(int direction) {
    return "Gesture" + std::to_string(direction);
}

using CheckBoxField = std::unique_ptr<platform::TCheckBox> TPreferenceF::*;

// The check box is a pointer to member, because the table is shared while the boxes belong to one
// dialog object. The pairing follows the table and not the names: CheckBox_Save edits
// g_b_AutoAddClipboard and CheckBox_Load edits g_b_SaveText.
struct CheckBoxOption {
    CheckBoxField CheckBox;
    bool* Global;
};

// The check boxes and the options they edit, in the order they are loaded and stored.
const CheckBoxOption CheckBoxOptions[] = {
    {&TPreferenceF::CheckBox_Transparent, &g_b_Transparent},
    {&TPreferenceF::CheckBox_Clear, &g_b_ClearClipboard},
    {&TPreferenceF::CheckBox_Wheel, &g_b_UseMouseWheel},
    {&TPreferenceF::CheckBox_Cache, &g_b_SaveToCache},
    {&TPreferenceF::CheckBox_Save, &g_b_AutoAddClipboard},
    {&TPreferenceF::CheckBox_Load, &g_b_SaveText},
    {&TPreferenceF::CheckBox_Show, &g_b_ShowHint},
    {&TPreferenceF::CheckBox_Draw, &g_b_DrawLine},
};

}  // namespace

TPreferenceF::TPreferenceF() {
    using namespace platform;
    // A dialog whose template names an unregistered window class fails to be created, so the page
    // control's class is registered before the template is used.
    TPageControl::RegisterClass();
    CreateFromTemplate(IDD_PREFERENCE, "TPreferenceF");
    SetClientSizeCentred(*this, ClientWidth, ClientHeight);

    PageControl = std::make_unique<TPageControl>(*this, IDC_PAGECONTROL);
    // The order of creation gives the page numbers; ClipboardPage relies on this sheet being page
    // 0.
    TabSheet2 = std::make_unique<TTabSheet>(*PageControl, IDD_PREFERENCE_CLIPBOARD, "Clipboard");
    TabSheet3 = std::make_unique<TTabSheet>(*PageControl, IDD_PREFERENCE_GESTURE, "Gesture");
    Button_OK = std::make_unique<TButton>(*this, IDC_BUTTON_OK);
    Button_Cancel = std::make_unique<TButton>(*this, IDC_BUTTON_CANCEL);
    CheckBox_Draw = std::make_unique<TCheckBox>(*TabSheet3, IDC_CHECKBOX_DRAW);
    CheckBox_Show = std::make_unique<TCheckBox>(*TabSheet3, IDC_CHECKBOX_SHOW);
    Label1 = std::make_unique<TLabel>(*TabSheet3, IDC_LABEL1);
    ComboBox_Gesture = std::make_unique<TComboBox>(*TabSheet3, IDC_COMBOBOX_GESTURE);
    Label2 = std::make_unique<TLabel>(*TabSheet3, IDC_LABEL2);
    ComboBox_Action = std::make_unique<TComboBox>(*TabSheet3, IDC_COMBOBOX_ACTION);
    Label_Action = std::make_unique<TWordWrapLabel>(*TabSheet3, IDC_LABEL_ACTION);
    CheckBox_Cache = std::make_unique<TCheckBox>(*TabSheet2, IDC_CHECKBOX_CACHE);
    Label3 = std::make_unique<TLabel>(*TabSheet2, IDC_LABEL3);
    Edit_CacheSize = std::make_unique<TEdit>(*TabSheet2, IDC_EDIT_CACHESIZE);
    Label4 = std::make_unique<TLabel>(*TabSheet2, IDC_LABEL4);
    CheckBox_Wheel = std::make_unique<TCheckBox>(*TabSheet2, IDC_CHECKBOX_WHEEL);
    CheckBox_Clear = std::make_unique<TCheckBox>(*TabSheet2, IDC_CHECKBOX_CLEAR);
    Bevel1 = std::make_unique<TBevel>(*TabSheet3, IDC_BEVEL1);
    CheckBox_Transparent = std::make_unique<TCheckBox>(*TabSheet2, IDC_CHECKBOX_TRANSPARENT);
    GroupBox_Limit = std::make_unique<TGroupBox>(*TabSheet2, IDC_GROUPBOX_LIMIT);
    CheckBox_Save = std::make_unique<TCheckBox>(*TabSheet2, IDC_CHECKBOX_SAVE);
    CheckBox_Load = std::make_unique<TCheckBox>(*TabSheet2, IDC_CHECKBOX_LOAD);
    // Scaled, a text can outgrow its box by a pixel or two.
    WidenCheckBoxesToText(*this, TabSheet2->Handle());
    WidenCheckBoxesToText(*this, TabSheet3->Handle());

    // As the resource holds them: the Gesture page in front, both stroke options ticked.
    PageControl->SetActivePageIndex(1);
    CheckBox_Show->SetChecked(true);
    CheckBox_Draw->SetChecked(true);
    Button_Cancel->SetModalResult(mrCancel);

    ComboBox_Gesture->OnChange = [this] { ComboBox_GestureChange(); };
    ComboBox_Action->OnChange = [this] { ComboBox_ActionChange(); };
    Button_OK->OnClick = [this] { Button_OKClick(); };
    CheckBox_Cache->OnClick = [this] { CheckBox_CacheClick(); };
    OnCreate = [this] { FormCreate(); };
    OnDestroy = [this] { FormDestroy(); };
    OnShow = [this] { FormShow(); };
}

TPreferenceF::~TPreferenceF() = default;

void TPreferenceF::FormCreate() {
    InitializeDialog();
}

void TPreferenceF::FormDestroy() {
    FinalizeDialog();
}

void TPreferenceF::InitializeDialog() {
    // Each entry starts as its own index. Showing the form replaces entries gdUp to gdLeftUp with
    // the loaded globals, while entry 0 stays 0.
    for (int d = 0; d < GestureDirectionCount; ++d) FGestureAction[d] = d;
    PageControl->SetActivePageIndex(ClipboardPage);
    FillComboBoxes();
    LoadSettings();
}

void TPreferenceF::FillComboBoxes() {
    // In table order, unsorted; "Default" and direction 0 are not listed.
    ComboBox_Action->Clear();
    // Starting at row 1 puts row r at item r - 1, so the change handlers add 1 to an item index to
    // get its row.
    for (int row = 1; row < MouseActionCount; ++row)
        ComboBox_Action->AddItem(MouseAction[row].Name);
    ComboBox_Gesture->Clear();
    for (int d = gdUp; d <= gdLeftUp; ++d) ComboBox_Gesture->AddItem(GestureString[d]);
    ComboBox_Gesture->SetItemIndex(0);
}

// Copies from the globals on each showing, so edits that were cancelled earlier do not reappear.
void TPreferenceF::FormShow() {
    PageControl->SetActivePageIndex(ClipboardPage);
    SettingsToForm();
}

void TPreferenceF::SettingsToForm() {
    for (int d = gdUp; d <= gdLeftUp; ++d) FGestureAction[d] = GestureActionDefine[d];
    ComboBox_Gesture->SetItemIndex(0);
    // Called directly, because a Windows combo box sends no change notification for a selection
    // made by code; without the call the action and its description could belong to another
    // direction.
    ComboBox_GestureChange();
    for (const CheckBoxOption& option : CheckBoxOptions) {
        (this->*option.CheckBox)->SetChecked(*option.Global);
    }
    Edit_CacheSize->SetText(std::to_string(g_i_CacheFileSize));
    Edit_CacheSize->SetEnabled(CheckBox_Cache->Checked());
}

void TPreferenceF::ComboBox_GestureChange() {
    const int d = ComboBox_Gesture->ItemIndex() + 1;
    // No selection is item -1, which gives d = 0 and ends here; item 2 gives direction 3.
    if (d < gdUp || d > gdLeftUp) return;
    // The number may come from the settings file and lie outside the table, hence the tests before
    // it is used as an index. Row 1 selects item 0.
    const int a = FGestureAction[d];
    // Row a is item a - 1; "Default" and values outside the table select nothing.
    ComboBox_Action->SetItemIndex(a >= 1 && a < MouseActionCount ? a - 1 : -1);
    Label_Action->SetCaption(IsMouseActionIndex(a) ? MouseAction[a].Description : "");
}

void TPreferenceF::ComboBox_ActionChange() {
    const int r = ComboBox_Action->ItemIndex() + 1;
    const int d = ComboBox_Gesture->ItemIndex() + 1;
    // With nothing selected in a list its index is -1, so r or d is 0 and the map stays untouched.
    // Otherwise only the working copy changes here; GestureActionDefine follows with OK.
    if (r < 1 || r >= MouseActionCount || d < gdUp || d > gdLeftUp) return;
    FGestureAction[d] = r;
    Label_Action->SetCaption(MouseAction[r].Description);
}

void TPreferenceF::CheckBox_CacheClick() {
    Edit_CacheSize->SetEnabled(CheckBox_Cache->Checked());
}

void TPreferenceF::Button_OKClick() {
    // This updates the globals only; the file is written when the dialog is destroyed.
    FormToSettings();
    Close();
}

void TPreferenceF::FormToSettings() {
    for (int d = gdUp; d <= gdLeftUp; ++d) GestureActionDefine[d] = FGestureAction[d];
    for (const CheckBoxOption& option : CheckBoxOptions) {
        *option.Global = (this->*option.CheckBox)->Checked();
    }
    // Read whether or not the box is enabled; a size outside 1 to 1024 is ignored.
    if (const auto size = CacheSizeFromText(Edit_CacheSize->Text())) g_i_CacheFileSize = *size;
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
    // The present value is passed as the default, so a key that the file lacks leaves its global
    // as it is.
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
    // Every key or none: the file is replaced only once all of them have reached the disk,
    // and a save that fails leaves it as it was.
    platform::IniFileUpdate ini(fileName);
    // Direction 0 is not written, since loading sets it to 0 without reading a key.
    for (int d = gdUp; d <= gdLeftUp; ++d) {
        ini.WriteInteger(GestureSection, GestureKey(d), GestureActionDefine[d]);
    }
    for (const BoolOption& option : BoolOptions) {
        ini.WriteBool(ConfigSection, option.Key, *option.Global);
    }
    ini.WriteInteger(ConfigSection, CacheFileSizeKey, g_i_CacheFileSize);
    // Nothing replaces the file before this call, so every key has to be written above it.
    ini.Commit();
}
