// Resource IDs of the platform tests' sample form.
#pragma once

#define IDD_SAMPLE 9000
#define IDM_SAMPLE 9001
#define IDD_SAMPLE_POPUP 9002
#define IDC_SAMPLE_LABEL 9101
#define IDC_SAMPLE_OK 9102
#define IDC_SAMPLE_CANCEL 9103
#define IDC_SAMPLE_CHECK 9104
#define IDC_SAMPLE_PANEL 9105
#define IDM_SAMPLE_FIRST 9201
#define IDM_SAMPLE_SECOND 9202
