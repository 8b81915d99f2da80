// The Preferences dialog. Its creation reads "Setting.ini" into the gesture map
// and the options, its destruction writes them back.
#pragma once

#include <string>

#include "gesture/Actionlist.h"
#include "platform/Form.h"

class TPreferenceF : public platform::TForm {
public:
    TPreferenceF();
    ~TPreferenceF() override;

    // Move the gesture map and the nine options between the globals and the
    // settings file; they touch nothing of the dialog itself.
    static void LoadSettings();
    static void SaveSettings();
    // The same on a settings file named by the caller.
    static void LoadSettings(const std::string& fileName);
    static void SaveSettings(const std::string& fileName);
    // EXEPath + "Setting.ini".
    static std::string SettingsFileName();

private:
    void FormCreate();
    void FormDestroy();
    void InitializeDialog();
    void FinalizeDialog();

    // The dialog's working copy of the gesture map, entry d for direction d.
    int FGestureAction[GestureDirectionCount] = {};
};

extern TPreferenceF* PreferenceF;
