// Resource IDs of the main window: its form template, menu bar and controls.
#pragma once

#define IDD_MAINFORM 1000
#define IDM_MAINMENU 1001

#define IDC_PANEL 1100
#define IDC_LABEL1 1101
#define IDC_LABEL_CONTROL 1102
#define IDC_LABEL2 1103
#define IDC_LABEL_CLIPBOARD 1104
#define IDC_BUTTON_CONTROL 1105
#define IDC_BUTTON_CLEAR 1106
#define IDC_CHECKBOX_RUN 1107

#define IDM_CLOSE1 1201
#define IDM_EXIT1 1202
#define IDM_PREFERENCES1 1203
#define IDM_HELPFILE1 1204
#define IDM_ABOUT1 1205
