// The Preferences dialog: the gesture map and the nine options, edited on two
// pages and applied by OK. Its creation reads "Setting.ini" into the gesture map
// and the options, its destruction writes them back.
#pragma once

#include <memory>
#include <string>

#include "gesture/Actionlist.h"
#include "platform/ComboBox.h"
#include "platform/Controls.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Frames.h"
#include "platform/PageControl.h"
#include "platform/WordWrapLabel.h"

class TPreferenceF : public platform::TForm {
public:
    TPreferenceF();
    ~TPreferenceF() override;

    // The components of the form, built from its resource.
    std::unique_ptr<platform::TPageControl> PageControl;
    std::unique_ptr<platform::TTabSheet> TabSheet2;  // page 0, "Clipboard"
    std::unique_ptr<platform::TTabSheet> TabSheet3;  // page 1, "Gesture"
    std::unique_ptr<platform::TButton> Button_OK;
    std::unique_ptr<platform::TButton> Button_Cancel;
    std::unique_ptr<platform::TCheckBox> CheckBox_Draw;
    std::unique_ptr<platform::TCheckBox> CheckBox_Show;
    std::unique_ptr<platform::TLabel> Label1;
    std::unique_ptr<platform::TComboBox> ComboBox_Gesture;
    std::unique_ptr<platform::TLabel> Label2;
    std::unique_ptr<platform::TComboBox> ComboBox_Action;
    std::unique_ptr<platform::TWordWrapLabel> Label_Action;
    std::unique_ptr<platform::TCheckBox> CheckBox_Cache;
    std::unique_ptr<platform::TLabel> Label3;
    std::unique_ptr<platform::TEdit> Edit_CacheSize;
    std::unique_ptr<platform::TLabel> Label4;
    std::unique_ptr<platform::TCheckBox> CheckBox_Wheel;
    std::unique_ptr<platform::TCheckBox> CheckBox_Clear;
    std::unique_ptr<platform::TBevel> Bevel1;
    std::unique_ptr<platform::TCheckBox> CheckBox_Transparent;
    std::unique_ptr<platform::TGroupBox> GroupBox_Limit;
    std::unique_ptr<platform::TCheckBox> CheckBox_Save;
    std::unique_ptr<platform::TCheckBox> CheckBox_Load;

    // Move the gesture map and the nine options between the globals and the
    // settings file; they touch nothing of the dialog itself.
    static void LoadSettings();
    static void SaveSettings();
    // The same on a settings file named by the caller.
    static void LoadSettings(const std::string& fileName);
    static void SaveSettings(const std::string& fileName);
    // EXEPath + "Setting.ini".
    static std::string SettingsFileName();

    // The dialog's working copy of the gesture map, entry d for direction d.
    const int* GestureActions() const { return FGestureAction; }

private:
    void FormCreate();
    void FormDestroy();
    void ComboBox_GestureChange();
    void ComboBox_ActionChange();
    void FormShow();
    void Button_OKClick();
    void CheckBox_CacheClick();

    void InitializeDialog();
    void FillComboBoxes();
    void SettingsToForm();
    void FormToSettings();
    void FinalizeDialog();

    int FGestureAction[GestureDirectionCount] = {};
};

extern TPreferenceF* PreferenceF;
