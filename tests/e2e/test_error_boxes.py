"""The program's error boxes are real message boxes that wait for the user, at start-up, at a
failed real close, at the end of a run and at a session's end; each stays above the window
that it disables, also when the main window is shown again while it is up."""

import os
import subprocess
import time

import harness
from toplevel import WS_EX_APPWINDOW, above, centre, find, top_windows, wait_for_box

RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
RUN_NAME = "Brenko Tracelet"
BAD_TYPE = "Invalid data type for 'Brenko Tracelet'"
RUN_BOX = "Run Brenko Tracelet when Windows starts."


def reg(s, *args):
    subprocess.run(["wine", "reg"] + list(args), env=s.env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def shown_box(s, wait=3.0):
    """The message box, read back a few seconds after it appeared: it is still there."""
    wait_for_box(s)
    time.sleep(wait)
    windows = top_windows(s)
    box = find(windows, "#32770")
    harness.check(box is not None, "the message box closed by itself")
    return box, windows


def main_window(windows):
    return find(windows, "TMainMouseF", visible_only=False)


def click_run_box(s):
    main = main_window(top_windows(s))
    box = main.child(RUN_BOX)
    s.xdotool("mousemove", *centre(box["rect"]))
    time.sleep(0.2)
    s.xdotool("click", 1)
    time.sleep(0.3)


def watch_exit(s):
    out = os.path.join(s.folder, "waitexit-%d.out" % time.monotonic_ns())
    s.start(s.helper("waitexit"), harness.MAIN_TITLE, harness.windows_path(out))
    harness.wait_for(lambda: os.path.exists(out + ".ready"), what="the exit watcher")
    return out


def result_of(out, timeout=60):
    harness.wait_for(lambda: os.path.exists(out) and os.path.getsize(out) > 0, timeout=timeout,
                     what="the program to end")
    with open(out) as f:
        return f.read().strip()


def startup_and_failed_close(s, exe):
    # A Run value that is no text: the start-up box, captioned with the executable's name.
    s.start(s.program_exe)
    box, windows = shown_box(s)
    s.screenshot("startup-box")
    harness.check(box.caption == "Tracelet", "the start-up box's caption: %r" % box.caption)
    harness.check(BAD_TYPE in box.texts(), "the start-up box says %r" % box.texts())
    harness.check(box.owner == main_window(windows).handle, "the start-up box is the main window's")
    harness.check(box.exstyle & WS_EX_APPWINDOW, "with its owner hidden, the box has its own button")
    harness.check(s.find_window(harness.MAIN_TITLE) == 0, "the titles are set after the forms")
    # A second start meanwhile finds the copy through its box, asks it to show itself and ends.
    second = s.run_helper("runwait", exe, timeout=40)
    harness.check(second.startswith("exit 0 "), "a second start during the box: %r" % second)
    harness.wait_for(lambda: main_window(top_windows(s)).visible,
                     what="the second start to restore the running copy's main window")
    mains = [w for w in top_windows(s) if w.cls == "TMainMouseF"]
    harness.check(len(mains) == 1, "one copy runs: %d main windows" % len(mains))
    s.xdotool("key", "Return")
    harness.wait_for(lambda: s.find_window(harness.MAIN_TITLE), what="the start-up to go on")

    # Tick the box, then Exit: the Run value cannot be written and the close is abandoned.
    s.xdotool("key", "alt+z")
    harness.wait_for(s.main_visible, what="the main window")
    click_run_box(s)
    s.click_tray_item("Exit")
    box, windows = shown_box(s)
    harness.check(box.caption == harness.MAIN_TITLE and BAD_TYPE in box.texts(),
                  "the failed close's box: %r %r" % (box.caption, box.texts()))
    main = main_window(windows)
    harness.check(not main.visible and box.owner == main.handle,
                  "the box is owned by the main window, hidden to the tray")

    # The main window shown again (Alt+Z, a second start) stays beneath the box it owns.
    s.xdotool("key", "alt+z")
    harness.wait_for(s.main_visible, what="Alt+Z during the box")
    s.run_helper("runwait", exe, timeout=40)
    time.sleep(0.5)
    windows = top_windows(s)
    box, main = find(windows, "#32770"), main_window(windows)
    s.screenshot("box-above-restored-main")
    harness.check(box is not None and main.visible and not main.enabled,
                  "the restored main window is disabled under the box")
    harness.check(above(windows, box, main), "the box lies above the restored main window")
    harness.check(box.foreground, "the box, not the disabled main window, is in front")
    s.xdotool("key", "Return")
    harness.wait_for(lambda: find(top_windows(s), "#32770") is None, what="Enter to close the box")
    harness.check(s.main_visible(), "the program runs on with its window")

    # Unticked again, Exit ends the run and deletes the value.
    click_run_box(s)
    out = watch_exit(s)
    s.click_tray_item("Exit")
    harness.check(result_of(out) == "exit 0", "the run after the failed close ends")


def refused_settings_at_exit(s, exe, setting):
    s.start(s.program_exe)
    harness.wait_for(lambda: s.find_window(harness.MAIN_TITLE), what="the program")
    out = watch_exit(s)
    s.click_tray_item("Exit")
    box, _ = shown_box(s)
    s.screenshot("exit-box")
    expected = "Unable to write to " + harness.windows_path(setting)
    harness.check(box.caption == harness.MAIN_TITLE and expected in box.texts(),
                  "the box at exit: %r %r" % (box.caption, box.texts()))
    harness.check(not os.path.exists(out) or os.path.getsize(out) == 0,
                  "the program waits for the box")
    harness.check(s.program_file("SaveDate.dat") is not None, "the history is written before")
    s.xdotool("key", "Return")
    harness.check(result_of(out) == "exit 0", "after the box the program ends")
    harness.check(s.program_file("Temp.dat") is None, "the teardown went on after the box")


def refused_settings_at_session_end(s, exe, setting):
    s.start(s.program_exe)
    harness.wait_for(lambda: s.find_window(harness.MAIN_TITLE), what="the program")
    out = os.path.join(s.folder, "endsession.out")
    s.start(s.helper("closewindow"), harness.MAIN_TITLE, "endsession", harness.windows_path(out))
    box, _ = shown_box(s)
    s.screenshot("session-end-box")
    harness.check("Unable to write to " + harness.windows_path(setting) in box.texts(),
                  "the box at the session's end: %r" % box.texts())
    harness.check(not os.path.exists(out) or os.path.getsize(out) == 0,
                  "the program waits for the box")
    s.xdotool("key", "Return")
    harness.check(result_of(out) == "closed 1", "the session's end")


def body(s):
    folder = s.install_program()
    s.program_exe = os.path.join(folder, "Tracelet.exe")
    exe = harness.windows_path(s.program_exe)
    reg(s, "add", RUN_KEY, "/v", RUN_NAME, "/t", "REG_DWORD", "/d", "1", "/f")
    try:
        startup_and_failed_close(s, exe)
    finally:
        reg(s, "delete", RUN_KEY, "/v", RUN_NAME, "/f")
    # A folder standing where "Setting.ini" should be refuses every write.
    setting = os.path.join(folder, "Setting.ini")
    harness.check("[Config]" in (s.program_file("Setting.ini") or ""), "the first runs wrote it")
    os.remove(setting)
    os.mkdir(setting)
    refused_settings_at_exit(s, exe, setting)
    refused_settings_at_session_end(s, exe, setting)


harness.main(body, "error_boxes")
