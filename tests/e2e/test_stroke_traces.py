"""Real button combinations that end or drop a followed stroke, each on a freshly started
Tracelet.exe over the target: afterwards no piece of the direction indicator is left on
the screen and no tooltip is shown, as a helper process of the same desktop reads the
screen back."""

import time

import harness

# Long enough for a tooltip left pending to have shown (its delay is 500 ms).
SETTLE = 1.5

# Name, the areas to read back (left, top, width, height; clear of the target's caret),
# and one xdotool command of real input.
CASES = [
    # The other button's release meets a state that a lost gesture release reset. The
    # copy-mode grid that the first gesture press opened hides at that press's release; the
    # last click, away from the stroke, would hide it too.
    ("other button held over a second gesture press",
     [(190, 190, 260, 220)],
     ["mousemove", 300, 300, "mousedown", 1, "mousedown", 3, "mouseup", 3, "mousedown", 3,
      "mousemove", 350, 300, "mousemove", 420, 300, "mouseup", 1, "mouseup", 3,
      "sleep", 1, "mousemove", 800, 600, "click", 1]),
    # A gesture press taken by the other button, the other button released first: the
    # stroke that follows belongs to no recorded press.
    ("stroke after the other button ended a copy-mode press",
     [(290, 190, 260, 220), (0, 0, 100, 100)],
     ["mousemove", 400, 300, "mousedown", 1, "mousedown", 3, "mouseup", 1,
      "mousemove", 450, 300, "mousemove", 500, 300, "mouseup", 3]),
]

HELD_ORIGIN = (380, 320)
HELD_AREA = (HELD_ORIGIN[0] - 110, HELD_ORIGIN[1] - 110, 220, 220)


def read(s, areas):
    return [s.screen(*area) for area in areas]


def expect_clean(s, name, areas, before):
    """The areas come back to what they showed before, and no tooltip is left."""
    time.sleep(SETTLE)
    try:
        harness.wait_for(lambda: all(not now.differences(then)
                                     for now, then in zip(read(s, areas), before)),
                         timeout=5, what="the screen to come back")
    except AssertionError:
        pass
    after = read(s, areas)
    for now, then in zip(after, before):
        left = now.differences(then)
        harness.check(not left, "%s: %d pixels left changed, first %r"
                      % (name, len(left), left[:5]))
    harness.check(not after[0].hints, "%s: a tooltip left shown: %r" % (name, after[0].hints))


def fresh_program(s):
    s.start_program()
    s.xdotool("mousemove", 600, 200)
    time.sleep(0.3)


def body(s):
    s.start_target()
    for name, areas, command in CASES:
        fresh_program(s)
        before = read(s, areas)
        s.xdotool(*command)
        expect_clean(s, name, areas, before)
        s.screenshot(name.split()[0] + "-" + name.split()[-1])
        s.close_program()

    # A RightDown stroke held past the tooltip's delay: the tooltip shows over the
    # line, and its going must not bring a piece of the line back.
    fresh_program(s)
    before = read(s, [HELD_AREA])
    x, y = HELD_ORIGIN

    def held():
        seen = harness.wait_for(lambda: [r for r in read(s, [HELD_AREA]) if r.hints],
                                what="the tooltip of the held stroke")[0]
        harness.check(seen.hints[0] == (x + 5, y + 5) + seen.hints[0][2:4] + ("Ctrl + F",),
                      "tooltip of the held stroke: %r" % seen.hints)
        on_line = seen.pixel(x + 50, y + 50)
        harness.check(on_line == before[0].pixel(x + 50, y + 50) ^ 0xFF00FF,
                      "no indicator at (+50, +50): %06X" % on_line)

    s.stroke(HELD_ORIGIN, (88, 88), hold=0.8, during=held, shot="held-rightdown")
    expect_clean(s, "held RightDown stroke", [HELD_AREA], before)
    s.screenshot("after-held")
    s.close_program()


harness.main(body, "stroke_traces")
