"""The Preferences dialog and the About box in the real program, opened from the
tray icon's menu with real clicks: on the Gesture page Right becomes "Find" and
LeftUp "Undo", OK, and the next real strokes send Ctrl+F and Ctrl+Z to the target
while "Setting.ini" keeps the old map until the program ends. Screenshots of both
pages, of the About box and of the link's hint."""

import time

import harness

CENTER = (380, 320)  # inside the target's edit box
PREFERENCES = "Brenko Tracelet Preferences"
ABOUT = "About Brenko Tracelet"
# Dialog items of the two dialogs.
IDC_PAGECONTROL = 2100
IDC_BUTTON_OK = 2101
IDC_COMBOBOX_GESTURE = 2131
IDC_COMBOBOX_ACTION = 2133
IDC_ABOUT_BUTTON = 2204
IDC_ABOUT_LABEL_WEB = 2205
# The tray menu's items: the first four, a separator, "About...", a separator, "Exit".
TRAY_ITEMS = ["Main", "Preferences", "Enable", "Disable", "-", "About", "-", "Exit"]


def rect(s, *args):
    text = s.run_helper("screenrect", *args)
    return None if text == "none" else [int(v) for v in text.split()]


def center(r):
    return ((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)


def click(s, point, button=1):
    s.xdotool("mousemove", *point)
    time.sleep(0.2)
    s.xdotool("click", button)
    time.sleep(0.2)


def choose_from_tray_menu(s, name):
    """Right-clicks the tray icon and clicks the named item of its menu."""
    icon = harness.wait_for(lambda: rect(s, "tray", "TTrayIconWindow", 1), what="the tray icon")
    click(s, center(icon), button=3)
    menu = harness.wait_for(lambda: rect(s, "menu"), what="the tray menu")
    # Text items share the height that separators leave; the menu has a frame of 3 pixels.
    frame, separator = 3, 9
    texts = len([n for n in TRAY_ITEMS if n != "-"])
    height = (menu[3] - menu[1] - 2 * frame - separator * (len(TRAY_ITEMS) - texts)) / texts
    top = menu[1] + frame
    for item in TRAY_ITEMS:
        if item == name:
            click(s, ((menu[0] + menu[2]) // 2, int(top + height / 2)))
            return
        top += separator if item == "-" else height
    raise AssertionError("no tray item " + name)


def pick(s, list_id, index):
    """Opens the drop-down list with a click and clicks its item."""
    click(s, center(rect(s, "window", PREFERENCES, list_id)))
    dropped = harness.wait_for(lambda: rect(s, "droplist"), what="the dropped list")
    left, top, right, _, item_height, top_index = dropped
    click(s, ((left + right) // 2, top + (index - top_index) * item_height + item_height // 2))
    harness.wait_for(lambda: rect(s, "droplist") is None, what="the list to close")


def stroke_keys(s, offset, keys):
    s.xdotool("mousemove", *CENTER)
    s.xdotool("click", 1)
    time.sleep(0.3)
    before = len(s.target_events())
    s.stroke(CENTER, offset)
    expected = harness.chord_events(keys)
    harness.wait_for(lambda: len(s.key_events_since(before)) >= len(expected),
                     what="the chord " + "+".join(keys))
    time.sleep(0.2)
    got = s.key_events_since(before)
    harness.check(got == expected, "stroke %r sent %r, expected %r" % (offset, got, expected))


def body(s):
    s.start_target()
    s.install_program({"Setting.ini": "[Setting]\nGesture3=17\nGesture8=19\n"})
    s.start_program()

    choose_from_tray_menu(s, "Preferences")
    harness.wait_for(lambda: rect(s, "shown", PREFERENCES), what="the Preferences dialog")
    time.sleep(0.5)
    s.screenshot("clipboard-page")
    click(s, center(harness.wait_for(lambda: rect(s, "tab", PREFERENCES, IDC_PAGECONTROL, 1),
                                     what="the Gesture tab")))
    harness.wait_for(lambda: rect(s, "window", PREFERENCES, IDC_COMBOBOX_ACTION),
                     what="the Gesture page")
    pick(s, IDC_COMBOBOX_GESTURE, 2)   # Right
    pick(s, IDC_COMBOBOX_ACTION, 9)    # Find (row 10)
    pick(s, IDC_COMBOBOX_GESTURE, 7)   # LeftUp
    pick(s, IDC_COMBOBOX_ACTION, 22)   # Undo (row 23)
    time.sleep(0.3)
    s.screenshot("gesture-page")
    click(s, center(rect(s, "window", PREFERENCES, IDC_BUTTON_OK)))
    harness.wait_for(lambda: rect(s, "shown", PREFERENCES) is None, what="the dialog to close")

    stroke_keys(s, (120, 0), ["11", "46"])      # Right: Ctrl+F
    stroke_keys(s, (-90, -90), ["11", "5A"])    # LeftUp: Ctrl+Z
    saved = s.program_file("Setting.ini") or ""
    harness.check("Gesture3=17" in saved and "Gesture8=19" in saved,
                  "Setting.ini changed before the exit: %r" % saved)

    choose_from_tray_menu(s, "About")
    harness.wait_for(lambda: rect(s, "shown", ABOUT), what="the About box")
    link = rect(s, "window", ABOUT, IDC_ABOUT_LABEL_WEB)
    s.xdotool("mousemove", *center(link))
    time.sleep(2.0)  # the hint shows when the pointer rests on the link
    s.screenshot("about-box")
    click(s, center(rect(s, "window", ABOUT, IDC_ABOUT_BUTTON)))
    harness.wait_for(lambda: rect(s, "shown", ABOUT) is None, what="the About box to close")

    s.close_program()
    saved = s.program_file("Setting.ini") or ""
    harness.check("Gesture3=10" in saved and "Gesture8=23" in saved,
                  "Setting.ini after the exit: %r" % saved)


harness.main(body, "preferences_dialog")
