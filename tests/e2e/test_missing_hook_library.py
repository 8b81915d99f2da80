"""Without Tracehook.dll beside it the program still starts, shows itself disabled,
lets a right click through as a right click, and ends in order, writing its files. A
Tracehook.dll in the current folder is not used: the library is loaded beside the
executable only."""

import os
import shutil
import time

import harness

EDIT = (220, 240)


def body(s):
    s.start_target()
    folder = s.install_program()
    os.remove(os.path.join(folder, "Tracehook.dll"))
    # The program's current folder is the scenario's folder, where a library now lies.
    shutil.copy2(os.path.join(s.bin, "Tracehook.dll"), s.folder)
    s.start_program()
    exe = os.path.join(folder, "Tracelet.exe")
    # A second start shows the main window: its status says disabled.
    s.run_helper("runwait", harness.windows_path(exe), timeout=40)
    harness.wait_for(s.main_visible, what="the main window")
    texts = s.run_helper("windowtext", harness.MAIN_TITLE).splitlines()
    harness.check("Disabled" in texts and "Enable" in texts,
                  "the status without the hook library: %r" % texts)
    s.screenshot("disabled-without-library")

    before = len(s.target_events())
    s.xdotool("mousemove", *EDIT)
    time.sleep(0.2)
    s.xdotool("click", 3)
    harness.wait_for(lambda: "RBUTTONUP" in " ".join(s.target_events()[before:]),
                     what="the right click at the target")

    s.close_program()
    harness.check("[Config]" in (s.program_file("Setting.ini") or ""), "Setting.ini is written")
    harness.check(s.program_file("SaveDate.dat") is not None, "SaveDate.dat is written")


harness.main(body, "missing_hook_library")
