"""The Preferences dialog and the About box as real windows: owned by the main window, with
no task-bar button of their own, above the main window when that is shown again; Esc in
them and in the main menu belongs to them (Cancel, or closing the menu) and hides nothing;
Enter on a focused push button clicks it; and an Exit while the dialog holds edits writes
the settings in force before."""

import time

import harness
from toplevel import WS_EX_APPWINDOW, above, centre, find, top_windows

CLEAR_BOX = "Auto clear Windows clipboard."
# The first button of Wine's task bar, right of its Start button.
TASK_BUTTON = (140, harness.DESKTOP_SIZE[1] - 10)


def windows_of(s):
    windows = top_windows(s)
    return windows, find(windows, "TMainMouseF", visible_only=False)


def wait_shown(s, cls, shown=True):
    return harness.wait_for(
        lambda: (lambda w: (w or True) if (w is not None) == shown else None)(
            find(top_windows(s), cls)), what="%s %s" % (cls, "shown" if shown else "gone"))


def keys(s, *names):
    for name in names:
        s.xdotool("key", name)
        time.sleep(0.3)


def check_owned(s, cls, what):
    windows, main = windows_of(s)
    dialog = find(windows, cls)
    harness.check(dialog.owner == main.handle, what + " is owned by the main window")
    harness.check(not dialog.exstyle & WS_EX_APPWINDOW, what + " has no task-bar button")
    return dialog


def show_main(s):
    s.xdotool("key", "alt+z")
    harness.wait_for(s.main_visible, what="Alt+Z to show the main window")
    time.sleep(0.3)


def focused(window):
    return next((c for c in window.children if c["focused"]), None)


def body(s):
    s.start_program()

    # From the tray, with the main window hidden: the dialog is the main window's, without
    # a task-bar button of its own; Esc ends it.
    s.click_tray_item("Preferences")
    wait_shown(s, "TPreferenceF")
    check_owned(s, "TPreferenceF", "the Preferences dialog")
    s.screenshot("preferences-from-tray")
    keys(s, "Escape")
    wait_shown(s, "TPreferenceF", shown=False)
    show_main(s)

    # The main menu: Esc closes the dropped-down menu, then the menu; then it hides.
    keys(s, "F10", "Down")
    harness.wait_for(lambda: find(top_windows(s), "#32768"), what="the File menu")
    s.screenshot("file-menu")
    keys(s, "Escape", "Escape")
    harness.check(find(top_windows(s), "#32768") is None, "Esc closed the menu")
    harness.check(s.main_visible(), "Esc in the menu does not hide the main window")
    keys(s, "Escape")
    harness.wait_for(lambda: not s.main_visible(), what="Esc to hide the main window at last")

    # Edit, Preferences...: the dialog disables the shown main window and stays above it
    # when the main window is shown again (Alt+Z, a second start); a ticked box, then Esc
    # ends it as Cancel: nothing is applied, and the main window stays.
    show_main(s)
    keys(s, "F10", "Right", "Down", "Return")
    wait_shown(s, "TPreferenceF")
    dialog = check_owned(s, "TPreferenceF", "the Preferences dialog from Edit")
    box = dialog.child(CLEAR_BOX)
    s.xdotool("mousemove", *centre(box["rect"]))
    s.xdotool("click", 1)
    time.sleep(0.3)
    s.xdotool("key", "alt+z")
    time.sleep(0.5)
    s.run_helper("runwait", harness.windows_path(s.program_folder + "/Tracelet.exe"), timeout=40)
    time.sleep(0.5)
    windows, main = windows_of(s)
    dialog = find(windows, "TPreferenceF")
    s.screenshot("preferences-above-main")
    harness.check(main.visible and not main.enabled, "the main window is shown, disabled")
    harness.check(above(windows, dialog, main), "the dialog stays above the main window")
    harness.check(dialog.foreground, "the dialog, not the disabled main window, is in front")
    keys(s, "Escape")
    wait_shown(s, "TPreferenceF", shown=False)
    harness.check(s.main_visible(), "Esc in the dialog from Edit does not hide the main window")

    # Help, About...: owned too; Esc ends it, and Enter on its focused OK ends it.
    for key in ("Escape", "Return"):
        keys(s, "F10", "Right", "Right", "Down", "Down", "Return")
        wait_shown(s, "TAboutF")
        about = check_owned(s, "TAboutF", "the About box")
        if key == "Return":
            s.screenshot("about-box")
            harness.check((focused(about) or {}).get("text") == "OK", "the OK button has the focus")
        keys(s, key)
        wait_shown(s, "TAboutF", shown=False)
        harness.check(s.main_visible(), "%s in the About box does not hide the main window" % key)

    # Enter on the main window's focused Disable button clicks it.
    _, main = windows_of(s)
    for _ in range(3):
        if (focused(main) or {}).get("text") == "Disable":
            break
        keys(s, "Tab")
        _, main = windows_of(s)
    harness.check((focused(main) or {}).get("text") == "Disable", "the Disable button has the focus")
    keys(s, "Return")
    harness.wait_for(lambda: windows_of(s)[1].child("Disabled"), what="Enter to disable")
    s.screenshot("main-disabled-by-enter")
    keys(s, "Return")
    harness.wait_for(lambda: windows_of(s)[1].child("Enabled"), what="Enter to enable again")

    # Exit while the dialog holds an edit: the file gets the value in force before. On
    # the way, the task bar holds the main window's button only, and a click on it brings
    # the dialog, above the disabled main window.
    s.click_tray_item("Preferences")
    dialog = wait_shown(s, "TPreferenceF")
    box = dialog.child(CLEAR_BOX)
    s.xdotool("mousemove", *centre(box["rect"]))
    s.xdotool("click", 1)
    time.sleep(0.3)
    s.xdotool("mousemove", *TASK_BUTTON)
    time.sleep(0.2)
    s.xdotool("click", 1)
    time.sleep(1.0)
    windows, main = windows_of(s)
    dialog = find(windows, "TPreferenceF")
    s.screenshot("preferences-after-task-button")
    harness.check(main.visible and not main.enabled, "the main window is shown, disabled")
    harness.check(above(windows, dialog, main) and dialog.foreground,
                  "the main window's task-bar button brings the dialog, above the main window")
    s.click_tray_item("Exit")
    harness.wait_for(lambda: "[Config]" in (s.program_file("Setting.ini") or ""), timeout=30,
                     what="the settings written at the end")
    harness.wait_for(lambda: s.find_window(harness.MAIN_TITLE) == 0, what="the program to end")
    settings = s.program_file("Setting.ini")
    harness.check("ClearClipboard=0" in settings, "the edit was not applied: " + settings)


harness.main(body, "dialog_windows")
