"""The start-with-Windows value as a user may have it: this program's path in other
letter case (Windows paths ignore case). The running program counts it as its own, so
Exit keeps it; a value naming another program is deleted, as the box is unticked."""

import os
import subprocess

import harness

RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"


def reg(s, *args):
    return subprocess.run(["wine", "reg"] + list(args), env=s.env, capture_output=True, text=True)


def run_value(s):
    """The Run value's data, or None."""
    out = reg(s, "query", RUN_KEY, "/v", harness.MAIN_TITLE)
    if out.returncode != 0:
        return None
    for line in out.stdout.splitlines():
        if line.strip().startswith(harness.MAIN_TITLE):
            return line.split("REG_SZ", 1)[1].strip()
    return None


def run_and_exit(s, value):
    reg(s, "add", RUN_KEY, "/v", harness.MAIN_TITLE, "/t", "REG_SZ", "/d", value, "/f")
    harness.check(run_value(s) == value, "the value is stored: %r" % run_value(s))
    s.start_program()
    s.click_tray_item("Exit")
    harness.wait_for(lambda: s.find_window(harness.MAIN_TITLE) == 0, timeout=30,
                     what="the program to end")
    return run_value(s)


def body(s):
    folder = s.install_program()
    exe = harness.windows_path(os.path.join(folder, "Tracelet.exe"))
    try:
        other_case = '"%s"' % exe.swapcase()
        after = run_and_exit(s, other_case)
        harness.check(after == other_case, "Exit kept the user's value in other letter case: %r"
                      % after)
        after = run_and_exit(s, r'"C:\Elsewhere\Tracelet.exe"')
        harness.check(after is None, "Exit deletes a value naming another program: %r" % after)
    finally:
        reg(s, "delete", RUN_KEY, "/v", harness.MAIN_TITLE, "/f")


harness.main(body, "run_value_case")
