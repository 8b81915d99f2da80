"""Another program's window titled "Brenko Tracelet" (a folder window named after the
program's folder) is no running copy: the program starts beside it and really runs, the
other window is asked nothing, and a second start still restores the first copy."""

import os

import harness

FOLDER_CLASS = "CabinetWClass"  # Explorer's folder window


def main_info(s):
    return s.window_info(window_class=harness.MAIN_CLASS)


def body(s):
    folder = s.install_program()
    log = os.path.join(s.folder, "folder-window.log")
    s.start(s.helper("titledwindow"), FOLDER_CLASS, harness.MAIN_TITLE, harness.windows_path(log))
    harness.wait_for(lambda: os.path.exists(log) and open(log).read().startswith("READY"),
                     what="the folder window")
    harness.check(s.find_window(harness.MAIN_TITLE, FOLDER_CLASS) != 0,
                  "the folder window bears the program's title")

    def folder_messages():
        with open(log) as f:
            return [l.strip() for l in f if l.startswith("MESSAGE")]

    # The start is not taken in: the program runs, with its main window and tray icon.
    s.start(os.path.join(folder, "Tracelet.exe"))
    try:
        harness.wait_for(lambda: s.find_window(harness.MAIN_TITLE, harness.MAIN_CLASS), timeout=30,
                         what="the program's own main window beside the folder window")
    except AssertionError:
        s.screenshot("taken-for-a-copy")
        raise AssertionError("the start ended: the folder window was taken for a running copy "
                             "(it was sent %r)" % folder_messages())
    harness.check(not main_info(s)["visible"], "the main window starts hidden in the tray")
    harness.check(folder_messages() == [], "the folder window was sent %r" % folder_messages())

    # A second start finds the running copy, not the folder window, and ends with 0.
    second = s.run_helper("runwait", harness.windows_path(os.path.join(folder, "Tracelet.exe")),
                          timeout=40).split()
    harness.check(second[:2] == ["exit", "0"], "the second start: %r" % second)
    harness.wait_for(lambda: main_info(s)["visible"], what="the running copy's main window")
    s.screenshot("restored-beside-folder-window")
    harness.check(folder_messages() == [], "the folder window was sent %r" % folder_messages())

    # It ends as a running program does: Exit writes its settings.
    s.click_tray_item("Exit")
    harness.wait_for(lambda: main_info(s) is None, timeout=30, what="the program to end")
    harness.check("[Config]" in (s.program_file("Setting.ini") or ""), "Setting.ini is written")
    harness.check(s.find_window(harness.MAIN_TITLE, FOLDER_CLASS) != 0,
                  "the folder window is still there")


harness.main(body, "single_instance")
