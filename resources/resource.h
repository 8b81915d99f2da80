// Resource IDs of the program's artwork (icons and bitmaps), 100 to 199.
#pragma once

#define IDI_APPICON 100        // the application icon: 48, 32 and 16 pixels
#define IDI_TRAY_ENABLED 101   // tray image 0: monitoring enabled
#define IDI_TRAY_DISABLED 102  // tray image 1: monitoring disabled

#define IDB_TEXTPAGE 110   // history slot holding a text: a page with lines, 42 x 48
#define IDB_EMPTYPAGE 111  // empty history slot: the blank page, 42 x 48
#define IDB_ARROW 112      // the copy and paste marker: a green arrow on magenta, 24 x 24
