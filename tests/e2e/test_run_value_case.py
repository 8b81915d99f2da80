"""The start-with-Windows value as a user may have it: this program's path in other
letter case (Windows paths ignore case). The running program counts it as its own, so
Exit keeps it; a value naming another program is deleted, as the box is unticked."""

import os

import harness


def run_value(s, *args):
    return s.run_helper("runvalue", *args)


def run_and_exit(s, value):
    harness.check(run_value(s, "set", value) == "ok", "the value is stored")
    s.start_program()
    s.click_tray_item("Exit")
    harness.wait_for(lambda: s.find_window(harness.MAIN_TITLE) == 0, timeout=30,
                     what="the program to end")
    return run_value(s, "get")


def body(s):
    folder = s.install_program()
    exe = harness.windows_path(os.path.join(folder, "Tracelet.exe"))
    try:
        other_case = '"%s"' % exe.swapcase()
        after = run_and_exit(s, other_case)
        harness.check(after == other_case,
                      "Exit kept the user's value in other letter case: %r" % after)
        after = run_and_exit(s, r'"C:\Elsewhere\Tracelet.exe"')
        harness.check(after == "none", "Exit deletes a value naming another program: %r" % after)
    finally:
        # A value left behind would start the program at the prefix's next session.
        run_value(s, "delete")


harness.main(body, "run_value_case")
