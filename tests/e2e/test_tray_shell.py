"""The program as a tray utility, with real clicks and keys: the tray icon's left
click shows the main window and its close box hides it; the tray menu turns
gestures off and on again; Alt+Z shows the window and Esc hides it; a plain Esc
reaches another application while the program has nothing to cancel, and Esc
during a stroke cancels it; Exit ends the process with exit code 0."""

import os
import time

import harness

AT = (220, 240)  # inside the target's edit box, clear of the main window
TRAY_CELL = (harness.DESKTOP_SIZE[0] - 40, harness.DESKTOP_SIZE[1] - 20, 40, 20)
CTRL_C = harness.chord_events(["11", "43"])


def stroke_up(s):
    """A real stroke Up over the target; returns the key messages that arrived."""
    before = len(s.target_events())
    s.stroke(AT, (0, -120))
    time.sleep(1.0)  # whatever the stroke sends has arrived by now
    return s.key_events_since(before)


def focus_target(s):
    s.xdotool("mousemove", *AT)
    s.xdotool("click", 1)
    time.sleep(0.3)


def body(s):
    s.start_target()
    s.start_program()
    focus_target(s)
    s.screenshot("tray-icon-enabled", TRAY_CELL)
    harness.check(not s.main_visible(), "the main window starts hidden")

    # A left click on the icon shows the main window; its close box hides it.
    s.xdotool("mousemove", *harness.TRAY_ICON)
    s.xdotool("click", 1)
    harness.wait_for(s.main_visible, what="the main window after a left click on the icon")
    s.screenshot("main-window-enabled")
    close_box = s.window_info(harness.MAIN_TITLE)["close"]
    s.xdotool("mousemove", *close_box)
    time.sleep(0.2)
    s.xdotool("click", 1)
    harness.wait_for(lambda: not s.main_visible(), what="the close box to hide the window")
    harness.check(s.find_window(harness.MAIN_TITLE) != 0, "the program goes on after its close box")
    harness.check(s.program_file("Setting.ini") is None and s.program_file("SaveDate.dat") is None,
                  "a close that is no exit writes none of the end-of-run files")
    focus_target(s)
    harness.check(stroke_up(s) == CTRL_C, "gestures work after the close box")

    # The tray menu, open; Disable turns gestures off.
    s.open_tray_menu()
    s.screenshot("tray-menu")
    # A click elsewhere closes it without a command.
    s.xdotool("mousemove", 900, 100)
    s.xdotool("click", 1)
    harness.wait_for(lambda: not (s.window_info(window_class="#32768") or {}).get("visible"),
                     what="a click elsewhere to close the menu")
    focus_target(s)
    s.click_tray_item("Disable")
    focus_target(s)
    harness.check(stroke_up(s) == [], "a stroke while disabled sends nothing")
    before = len(s.target_events())
    s.xdotool("mousemove", *AT)
    s.xdotool("click", 3)
    harness.wait_for(lambda: "RBUTTONUP 0" in s.target_events()[before:],
                     what="a right click while disabled")
    s.screenshot("tray-icon-disabled", TRAY_CELL)
    s.xdotool("mousemove", *harness.TRAY_ICON)
    s.xdotool("click", 1)
    harness.wait_for(s.main_visible, what="the main window")
    s.screenshot("main-window-disabled")
    s.xdotool("key", "Escape")
    harness.wait_for(lambda: not s.main_visible(), what="Esc to hide the main window")

    s.click_tray_item("Enable")
    focus_target(s)
    harness.check(stroke_up(s) == CTRL_C, "gestures work again after Enable")

    # Alt+Z shows the main window, Esc hides it.
    s.xdotool("key", "alt+z")
    harness.wait_for(s.main_visible, what="Alt+Z to show the main window")
    s.xdotool("key", "Escape")
    harness.wait_for(lambda: not s.main_visible(), what="Esc to hide the main window")

    # Idle: a plain Esc reaches the focused application.
    focus_target(s)
    before = len(s.target_events())
    s.xdotool("key", "Escape")
    harness.wait_for(lambda: "KEYDOWN 1B" in s.key_events_since(before),
                     what="a plain Esc to reach the target")

    # Esc during a stroke cancels it: the release sends nothing, and the Esc
    # press itself went to the program, not to the target (its release is the
    # focused window's, as with every hot key).
    before = len(s.target_events())
    s.xdotool("mousemove", *AT)
    time.sleep(0.1)
    s.xdotool("mousedown", 3)
    for step in range(1, 9):
        s.xdotool("mousemove", AT[0], AT[1] - 15 * step)
        time.sleep(0.03)
    time.sleep(0.3)
    s.xdotool("key", "Escape")
    time.sleep(0.3)
    s.xdotool("mouseup", 3)
    time.sleep(1.0)
    got = [e for e in s.key_events_since(before) if e != "KEYUP 1B"]
    harness.check(got == [], "Esc during a stroke: the target received %r" % got)

    # Exit ends the process with exit code 0.
    out = os.path.join(s.folder, "waitexit.out")
    s.start(s.helper("waitexit"), harness.MAIN_TITLE, harness.windows_path(out))
    harness.wait_for(lambda: os.path.exists(out + ".ready"), what="the exit watcher")
    s.click_tray_item("Exit")
    harness.wait_for(lambda: os.path.exists(out) and os.path.getsize(out) > 0, timeout=60,
                     what="the program to end")
    with open(out) as f:
        result = f.read().strip()
    harness.check(result == "exit 0", "after Exit: " + result)
    harness.check(s.program_file("Setting.ini") is not None, "the end of the run wrote its files")


harness.main(body, "tray_shell")
