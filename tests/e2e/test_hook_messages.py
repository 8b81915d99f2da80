"""Tracehook.dll under real X input in the Wine virtual desktop, seen by the hook probe:
a right-button stroke is reported as GESTUREDOWN, STROKESTART, MOUSEMOVE..., GESTUREUP
and never reaches the target; a plain right click is reported and still reaches the
target as a right click with its context menu; the left button reaches the target
unless it is pressed during a right press; the wheel is reported only while a button
is held."""

import os
import time

import harness

CENTER = (380, 320)  # inside the target's edit box


def body(s):
    s.start_target()
    probe_log = os.path.join(s.folder, "hookprobe.log")
    dll = os.path.join(s.bin, "Tracehook.dll")
    s.start(s.helper("hookprobe"), harness.windows_path(dll), harness.windows_path(probe_log))

    def probe():
        try:
            with open(probe_log) as f:
                return [line.rstrip("\n") for line in f]
        except FileNotFoundError:
            return []

    def probe_since(mark):
        return probe()[mark:]

    def wait_probe(mark, line_start, what):
        harness.wait_for(lambda: any(l.startswith(line_start) for l in probe_since(mark)),
                         what=what)

    harness.wait_for(lambda: probe()[:1], what="the hook probe")
    harness.check(probe()[0] == "ENABLED 1", "the probe could not enable the hook: %r" % probe())

    x, y = CENTER
    s.xdotool("mousemove", x, y)
    s.xdotool("click", 1)  # the target has the focus
    time.sleep(0.3)

    # A right-button stroke to the right.
    mark, target_mark = len(probe()), len(s.target_events())
    s.xdotool("mousedown", 3)
    for step in range(1, 11):
        s.xdotool("mousemove", x + 12 * step, y)
        time.sleep(0.02)
    s.xdotool("mouseup", 3)
    wait_probe(mark, "GESTUREUP", "the stroke's release")
    lines = probe_since(mark)
    names = [l.split()[0] for l in lines]
    harness.check(names[:2] == ["GESTUREDOWN", "STROKESTART"] and names[-1] == "GESTUREUP"
                  and set(names[2:-1]) == {"MOUSEMOVE"}, "stroke reported as %r" % lines)
    harness.check(lines[0] == "GESTUREDOWN 1 %d %d" % (x, y),
                  "press point and window: %r" % lines[0])
    moves = [tuple(int(v) for v in l.split()[2:]) for l in lines if l.startswith("MOUSEMOVE")]
    harness.check(moves[-1] == (x + 120, y), "last move at %r" % (moves[-1],))
    harness.check(all(mx >= x + 4 for mx, _ in moves), "moves inside the square: %r" % moves)
    harness.check(moves == sorted(moves), "moves out of order: %r" % moves)

    # A plain right click: reported, and given back to the target as a right click.
    s.xdotool("mousemove", x, y)
    mark = len(probe())
    s.xdotool("click", 3)
    harness.wait_for(lambda: "CONTEXTMENU 0" in s.target_events()[target_mark:],
                     what="the right click at the target")
    harness.check([l.split()[0] for l in probe_since(mark)] == ["GESTUREDOWN", "GESTUREUP"],
                  "right click reported as %r" % probe_since(mark))
    got = s.target_events()[target_mark:]
    harness.check(got == ["RBUTTONDOWN 0", "RBUTTONUP 0", "CONTEXTMENU 0"],
                  "target received %r (the stroke must not reach it)" % got)

    # A chord: the left press during a right press is swallowed, and no right click is
    # given back; a plain left click afterwards reaches the target and closes the check.
    mark, target_mark = len(probe()), len(s.target_events())
    s.xdotool("mousedown", 3)
    s.xdotool("mousedown", 1)
    s.xdotool("mouseup", 1)
    s.xdotool("mouseup", 3)
    wait_probe(mark, "GESTUREUP", "the chord's release")
    s.xdotool("click", 1)
    harness.wait_for(lambda: "LBUTTONUP 0" in s.target_events()[target_mark:],
                     what="the left click at the target")
    chord = [l.split()[0] for l in probe_since(mark)]
    harness.check(chord[:4] == ["GESTUREDOWN", "OTHERDOWN", "OTHERUP", "GESTUREUP"],
                  "chord reported as %r" % chord)
    got = s.target_events()[target_mark:]
    harness.check(got == ["LBUTTONDOWN 0", "LBUTTONUP 0"], "target received %r" % got)

    # The wheel: not reported while no button is held, reported while the left one is.
    mark = len(probe())
    s.xdotool("click", 4)
    s.xdotool("mousedown", 1)
    s.xdotool("click", 5)
    s.xdotool("mouseup", 1)
    wait_probe(mark, "OTHERUP", "the left release")
    wheel = probe_since(mark)
    harness.check([l.split()[0] for l in wheel] == ["OTHERDOWN", "WHEEL", "OTHERUP"],
                  "wheel reported as %r" % wheel)
    harness.check(wheel[1] == "WHEEL 0 -120", "wheel down reported as %r" % wheel[1])

    s.screenshot("after")


harness.main(body, "hook_messages")
