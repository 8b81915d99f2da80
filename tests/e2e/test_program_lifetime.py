"""The whole program as a user runs it: a second start while one runs exits with
code 0 and the running one shows its main window with a fresh usage text; Exit from
the tray menu writes "SaveDate.dat" and "Setting.ini", deletes "Temp.dat" and ends
with code 0; a text copied in one run is pasted after a restart; the session's end is
answered yes and writes the same files."""

import os
import time

import harness

EDIT = (220, 240)  # inside the target's edit box


def program_text(s, name):
    return s.program_file(name) or ""


def body(s):
    s.start_target()
    s.start_program()
    exe = os.path.join(s.program_folder, "Tracelet.exe")
    harness.clip(s, "set", "kept across runs")
    harness.wait_for(lambda: os.path.exists(os.path.join(s.program_folder, "Temp.dat")),
                     what="the copied text in Temp.dat")
    harness.check(not s.main_visible(), "the main window starts hidden")

    # A second start finds the first, asks it to show itself and ends at once.
    second = s.run_helper("runwait", harness.windows_path(exe), timeout=40).split()
    harness.check(second[:2] == ["exit", "0"], "the second start: %r" % second)
    print("second start ended after %s ms" % second[2])
    harness.wait_for(s.main_visible, what="the running program's main window")
    harness.wait_for(lambda: "1 / 12" in s.run_helper("windowtext", harness.MAIN_TITLE).splitlines(),
                     timeout=5, what="the usage text 1 / 12 after the restore")
    s.screenshot("restored-by-second-start")
    harness.check(len([l for l in s.run_helper("windowtext", harness.MAIN_TITLE).splitlines()
                       if l == "Mouse State :"]) == 1, "one main window")

    # Exit from the tray menu: the files of the end of the run, and exit code 0.
    out = os.path.join(s.folder, "waitexit.out")
    s.start(s.helper("waitexit"), harness.MAIN_TITLE, harness.windows_path(out))
    harness.wait_for(lambda: os.path.exists(out + ".ready"), what="the exit watcher")
    s.click_tray_item("Exit")
    harness.wait_for(lambda: os.path.exists(out) and os.path.getsize(out) > 0,
                     timeout=30, what="the program to end")
    with open(out) as f:
        result = f.read().strip()
    harness.check(result == "exit 0", "after Exit: " + result)
    harness.check("kept across runs" in program_text(s, "SaveDate.dat"),
                  "SaveDate.dat holds the text")
    harness.check("[Config]" in program_text(s, "Setting.ini"), "Setting.ini is written")
    harness.check(s.program_file("Temp.dat") is None, "Temp.dat is deleted at exit")
    harness.check(s.find_window(harness.MAIN_TITLE) == 0, "no main window is left")

    # A restart loads the history: both buttons paste the earlier run's text.
    s.start_program()
    harness.wait_for(lambda: os.path.exists(os.path.join(s.program_folder, "Temp.dat")),
                     what="the loaded text in Temp.dat")
    s.xdotool("mousemove", *EDIT)
    s.xdotool("click", 1)  # the user clicks into the edit box first
    time.sleep(0.3)
    harness.both_buttons(s, EDIT, 3, 1, 3, shot="paste-after-restart")
    harness.wait_for(lambda: harness.edit_text(s) == "kept across runs",
                     what="the paste of the text of the earlier run")

    # The session's end: answered yes, and the same files written.
    os.remove(os.path.join(s.program_folder, "SaveDate.dat"))
    s.close_program()
    harness.check("kept across runs" in program_text(s, "SaveDate.dat"),
                  "SaveDate.dat is written at the session's end")
    harness.check(s.program_file("Temp.dat") is None, "Temp.dat is deleted")


harness.main(body, "program_lifetime")
