"""The main window, the Preferences dialog (both pages) and the About box of the real
program at 96, 120, 144 and 192 DPI, the prefix's display scaling: every control that
shows itself lies inside its parent's client area, and each form's client area grows
with the DPI (at 96 DPI it keeps its exact pixel size). A screenshot of each form at
each DPI. The prefix's setting is put back afterwards, so that the other scenarios of
the run see 96 DPI."""

import os
import subprocess
import sys
import tempfile
import time

import harness

PREFERENCES = "Brenko Tracelet Preferences"
ABOUT = "About Brenko Tracelet"
IDM_PREFERENCES1 = 1203
IDM_ABOUT1 = 1205
IDC_PAGECONTROL = 2100
IDC_BUTTON_CANCEL = 2102
IDC_ABOUT_BUTTON = 2204
FONTS_KEY = r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts"
# The client areas at 96 DPI.
CLIENT_96 = {harness.MAIN_TITLE: (312, 111), PREFERENCES: (392, 266), ABOUT: (352, 180)}


def reg(env, *args):
    """Runs Wine's reg; its answer goes through a file, since a process that Wine starts
    on the way may keep a pipe open long after reg has ended."""
    with tempfile.TemporaryFile(mode="w+") as out:
        subprocess.run(["wine", "reg"] + list(args), env=env, stdin=subprocess.DEVNULL,
                       stdout=out, stderr=subprocess.DEVNULL, timeout=60)
        out.seek(0)
        return out.read()


def log_pixels(env):
    """The prefix's LogPixels value, or None when it has none."""
    for line in reg(env, "query", FONTS_KEY, "/v", "LogPixels").splitlines():
        parts = line.split()
        if parts and parts[0] == "LogPixels":
            return int(parts[-1], 16)
    return None


def set_log_pixels(env, value):
    if value is None:
        reg(env, "delete", FONTS_KEY, "/v", "LogPixels", "/f")
    else:
        reg(env, "add", FONTS_KEY, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(value), "/f")


def rect(s, *args):
    text = s.run_helper("screenrect", *args)
    return None if text == "none" else [int(v) for v in text.split()]


def click(s, r):
    s.xdotool("mousemove", (r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
    time.sleep(0.2)
    s.xdotool("click", 1)


def check_layout(s, title, dpi):
    lines = s.run_helper("formlayout", title).splitlines()
    words = lines[0].split()
    harness.check(words[:2] == ["dpi", str(dpi)], "%s: the desktop runs at %s" % (title, lines[0]))
    width, height = int(words[3]), int(words[4])
    harness.check(len(lines) == 1, "%s at %d DPI, client %dx%d:\n  %s"
                  % (title, dpi, width, height, "\n  ".join(lines[1:])))
    want = CLIENT_96[title]
    if dpi == 96:
        harness.check((width, height) == want, "%s: client %dx%d at 96 DPI" % (title, width, height))
    else:
        harness.check(width > want[0] and height > want[1],
                      "%s: client %dx%d did not grow at %d DPI" % (title, width, height, dpi))


def shoot(s, title, name):
    r = harness.wait_for(lambda: rect(s, "shown", title), what=title)
    time.sleep(0.5)  # the form paints itself
    s.screenshot(name, (r[0], r[1], r[2] - r[0], r[3] - r[1]))


def at_dpi(s, dpi):
    set_log_pixels(s.env, dpi)
    s.start_program()
    # A second start shows the running program's main window.
    s.start(os.path.join(s.program_folder, "Tracelet.exe"))
    shoot(s, harness.MAIN_TITLE, "main-%d" % dpi)
    check_layout(s, harness.MAIN_TITLE, dpi)

    s.run_helper("postcommand", harness.MAIN_TITLE, IDM_PREFERENCES1)
    shoot(s, PREFERENCES, "preferences-clipboard-%d" % dpi)
    check_layout(s, PREFERENCES, dpi)
    click(s, harness.wait_for(lambda: rect(s, "tab", PREFERENCES, IDC_PAGECONTROL, 1),
                              what="the Gesture tab"))
    time.sleep(0.3)
    shoot(s, PREFERENCES, "preferences-gesture-%d" % dpi)
    check_layout(s, PREFERENCES, dpi)
    click(s, rect(s, "window", PREFERENCES, IDC_BUTTON_CANCEL))
    harness.wait_for(lambda: rect(s, "shown", PREFERENCES) is None, what="the dialog to close")

    s.run_helper("postcommand", harness.MAIN_TITLE, IDM_ABOUT1)
    shoot(s, ABOUT, "about-%d" % dpi)
    check_layout(s, ABOUT, dpi)
    click(s, rect(s, "window", ABOUT, IDC_ABOUT_BUTTON))
    harness.wait_for(lambda: rect(s, "shown", ABOUT) is None, what="the About box to close")
    s.close_program()


def main():
    args = harness.parse_args()
    failed = None
    for dpi in (96, 120, 144, 192):
        try:
            with harness.Scenario("display_scaling", args) as s:
                old = log_pixels(s.env)
                try:
                    at_dpi(s, dpi)
                finally:
                    set_log_pixels(s.env, old)
        except AssertionError as error:
            failed = failed or error
            print("FAILED at %d DPI: %s" % (dpi, error), file=sys.stderr)
    if failed:
        sys.exit(1)
    print("passed: display_scaling")


main()
