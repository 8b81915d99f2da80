"""A stroke held until its tooltip shows, then turned quickly, over the focused edit box of
the target with its caret blinking: once the tooltip has gone, the new direction's line is
drawn also where the tooltip stood, and after the release nothing of the indicator is left,
as a helper process of the same desktop reads the screen back."""

import os
import time

import harness

ORIGIN = (380, 320)
AREA = (ORIGIN[0] - 110, ORIGIN[1] - 110, 220, 220)  # clear of the caret at the edit's corner
XOR = 0xFF00FF
SETTLE = 1.5


def hold_right_until_tooltip(s):
    x, y = ORIGIN
    s.xdotool("mousemove", x, y)
    time.sleep(0.1)
    s.xdotool("mousedown", 3)
    for step in range(1, 9):
        s.xdotool("mousemove", x + 11 * step, y)
        time.sleep(0.03)
    shown = harness.wait_for(lambda: [h for h in s.screen(*AREA).hints if h[4] == "Ctrl + V"],
                             timeout=5, what='the "Ctrl + V" tooltip')
    return shown[0]


def expect_clean(s, name, before):
    time.sleep(SETTLE)
    left = s.screen(*AREA).differences(before)
    if left:
        s.screenshot(name.replace(" ", "-"))
    harness.check(not left, "%s: %d pixels left changed, first %r" % (name, len(left), left[:8]))


def body(s):
    s.start_target()
    x, y = ORIGIN
    s.install_program()
    for phase in ("flick", "held turn"):
        if phase == "held turn":
            # RightDown mapped to no action: no tooltip comes over the spot after the turn,
            # so the screen can be read at leisure.
            with open(os.path.join(s.program_folder, "Setting.ini"), "w", newline="\r\n") as f:
                f.write("[Setting]\nGesture4=-1\n")
        for run in range(3):
            s.start_program()
            s.xdotool("mousemove", 600, 200)
            time.sleep(0.5)
            before = s.screen(*AREA)
            tip = hold_right_until_tooltip(s)
            if phase == "flick":
                # Right until its tooltip shows, then RightDown and the release within 500 ms.
                s.xdotool("mousemove", x + 60, y + 60, "mousemove", x + 88, y + 88, "sleep", 0.15,
                          "mouseup", 3)
            else:
                # The RightDown line runs where the Right tooltip stood, drawn there too once
                # the target has painted that spot again.
                s.xdotool("mousemove", x + 60, y + 60, "mousemove", x + 88, y + 88)
                time.sleep(0.3)
                during = s.screen(*AREA)
                s.xdotool("mouseup", 3)
                harness.check(not during.hints, "a tooltip after the turn: %r" % during.hints)
                left, top, right, bottom = tip[:4]
                inside = [(x + d, y + d) for d in range(8, 60)
                          if left + 2 <= x + d < right - 2 and top + 2 <= y + d < bottom - 2]
                harness.check(inside, "the line does not cross the tooltip %r" % (tip,))
                missing = [p for p in inside if during.pixel(*p) != before.pixel(*p) ^ XOR]
                harness.check(not missing, "run %d: no line where the tooltip stood, at %r"
                              % (run + 1, missing[:5]))
            expect_clean(s, "%s %d" % (phase, run + 1), before)
            s.close_program()


harness.main(body, "quick_turn")
