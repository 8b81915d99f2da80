"""The real history window in the virtual desktop: paste mode with 0, 4 and 12 used slots and
copy mode with 3, each read back from a screenshot (white pages, the green marker where the
selected slot is, no magenta, the pale preview tooltip 20 pixels above the window after its
delay); the real pointer selects another slot and its preview follows; the window's teardown
deletes the cache file. The program itself deletes a "Temp.dat" beside it when it ends."""

import os
import subprocess
import time

import harness

TOOLTIP = (255, 255, 225)
MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
PARK = (1010, 10)  # the pointer waits away from the window


def pixels(path, left, top, width, height):
    """The screenshot's pixels in a rectangle, as {(x, y): (r, g, b)} in screen coordinates."""
    out = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                          "+repage", "-depth", "8", "txt:-"], capture_output=True, text=True,
                         check=True).stdout
    result = {}
    for line in out.splitlines()[1:]:
        where, _, rest = line.partition(":")
        x, y = (int(v) for v in where.split(","))
        colour = rest.split("(")[1].split(")")[0].split(",")
        result[(left + x, top + y)] = tuple(int(float(c)) for c in colour[:3])
    return result


def open_window(s, mode, used):
    out = os.path.join(s.folder, "history-%s-%d.out" % (mode, used))
    s.xdotool("mousemove", *PARK)
    s.start(s.helper("historyview"), mode, used, harness.windows_path(out))
    harness.wait_for(lambda: lines(out), what="the history window")
    fields = lines(out)[0].split(" ", 7)
    harness.check(fields[0] == "READY", "historyview said %r" % fields)
    left, top, width, height, current = (int(v) for v in fields[1:6])
    # The stored texts went to the cache file beside the helper.
    harness.check(fields[6] == ("cached" if used else "uncached"), "cache file: %r" % fields)
    return out, (left, top, width, height), current, fields[7]


def lines(path):
    try:
        with open(path) as f:
            return [l.rstrip("\n") for l in f]
    except FileNotFoundError:
        return []


def close_window(out):
    open(out + ".quit", "w").close()
    harness.wait_for(lambda: any(l.startswith("EXIT") for l in lines(out)), what="the exit")
    harness.check("EXIT Temp.dat deleted" in lines(out), "teardown: %r" % lines(out))


def green(p):
    return p[1] > 100 and p[0] < 90 and p[2] < 90


def check_window(shot, bounds, marker, tooltip_text):
    left, top, width, height = bounds
    seen = pixels(shot, left, top, width, height)
    harness.check(not any(p == MAGENTA for p in seen.values()), "magenta shows in the window")
    harness.check(seen[(left + 56, top + 30)] == WHITE, "the panel is not white")
    greens = [xy for xy, p in seen.items() if green(p)]
    if marker is None:
        harness.check(not greens, "a marker shows although no slot is selected")
    else:
        mx, my = left + marker[0], top + marker[1]
        harness.check(greens and all(mx <= x < mx + 24 and my <= y < my + 24 for x, y in greens),
                      "the marker is not at %r: %r" % (marker, greens[:3]))
    above = pixels(shot, left, top - 20, 40, 12)
    pale = sum(1 for p in above.values() if p == TOOLTIP)
    if tooltip_text is None:
        harness.check(pale == 0, "a tooltip shows above the window")
    else:
        harness.check(pale > 100, "no tooltip above the window")


def slot_position(i):
    return (i % 4) * 54 + 7, (i // 4) * 56 + 4


def body(s):
    cases = [("paste", 0, 56, None), ("paste", 4, 56, 0), ("paste", 12, 168, 0), ("copy", 3, 56, 3)]
    for mode, used, height, selected in cases:
        out, bounds, current, tooltip = open_window(s, mode, used)
        name = "%s-%d" % (mode, used)
        harness.check(bounds[2] == 218 and bounds[3] == height, "%s: bounds %r" % (name, bounds))
        harness.check(current == (-1 if selected is None else selected),
                      "%s: selected %d" % (name, current))
        shot = s.screenshot(name)
        marker = None
        if selected is not None:
            x, y = slot_position(selected)
            marker = (x, y + 14) if mode == "copy" else (x + 24, y + 14)
            harness.check(tooltip != "-", "%s: no preview tooltip" % name)
        check_window(shot, bounds, marker, None if selected is None else tooltip)

        if (mode, used) == ("paste", 4):
            # The real pointer over slot 2 selects it; its preview follows after the delay.
            x, y = slot_position(2)
            s.xdotool("mousemove", bounds[0] + x + 20, bounds[1] + y + 30)
            harness.wait_for(lambda: any(l.startswith("TOOLTIP") for l in lines(out)),
                             what="the hovered slot's preview")
            harness.check(lines(out)[1:3] == ["SELECTED 2",
                                              "TOOLTIP C:\\Program Files\\Brenko Tracelet\\Tracelet.exe"],
                          "hover: %r" % lines(out))
            time.sleep(0.2)
            shot = s.screenshot(name + "-hover")
            check_window(shot, bounds, (x + 24, y + 14), "text 2")
        close_window(out)

    # The program's own teardown deletes the cache file beside it.
    s.install_program({"Temp.dat": "left by an earlier run"})
    s.start_program()
    harness.check(s.program_file("Temp.dat") is not None, "Temp.dat was removed at start-up")
    s.close_program()
    harness.check(s.program_file("Temp.dat") is None, "Temp.dat is still there after the exit")


harness.main(body, "history_window")
