"""Real right-button strokes over the target, with the real Tracelet.exe and
Tracehook.dll: each default chord reaches the focused target, a plain right click
still arrives as a right click, and a held stroke shows its indicator and tooltip."""

import time

import harness

CENTER = (380, 320)  # inside the target's edit box

# Direction, pointer offset, the chord that must arrive (virtual-key codes in hex),
# for the eight directions of the default map.
STROKES = [
    ("Up", (0, -120), ["11", "43"]),          # Ctrl+C
    ("RightUp", (90, -90), ["11", "4F"]),     # Ctrl+O
    ("Right", (120, 0), ["11", "56"]),        # Ctrl+V
    ("RightDown", (90, 90), ["11", "46"]),    # Ctrl+F
    ("Down", (0, 120), ["0D"]),               # Enter
    ("Left", (-120, 0), ["11", "5A"]),        # Ctrl+Z
    ("LeftUp", (-90, -90), ["11", "53"]),     # Ctrl+S
]
# Last, since Alt+Tab may move the focus: Alt and Tab arrive as system keys.
SWITCH = ("LeftDown", (-90, 90), ["SYSKEYDOWN 12", "SYSKEYDOWN 09", "SYSKEYUP 09"])


def body(s):
    s.start_target()
    s.start_program()
    s.xdotool("mousemove", *CENTER)
    s.xdotool("click", 1)  # the target has the focus
    time.sleep(0.3)
    for name, offset, keys in STROKES:
        before = len(s.target_events())
        s.stroke(CENTER, offset)
        expected = harness.chord_events(keys)
        harness.wait_for(lambda: len(s.target_events()) >= before + len(expected),
                         what="the chord of " + name)
        time.sleep(0.2)
        got = s.key_events_since(before)
        harness.check(got == expected, "%s: target received %r, expected %r" % (name, got, expected))

    before = len(s.target_events())
    name, offset, expected = SWITCH
    s.stroke(CENTER, offset)
    harness.wait_for(lambda: len(s.key_events_since(before)) >= 4, what="the chord of " + name)
    got = s.key_events_since(before)
    harness.check(got[:3] == expected and got[3] in ("KEYUP 12", "SYSKEYUP 12"),
                  "%s: target received %r" % (name, got))

    # A plain right click without movement reaches the target as a right click.
    before = len(s.target_events())
    s.xdotool("click", 3)
    harness.wait_for(lambda: "RBUTTONUP 0" in s.target_events()[before:], what="the right click")
    got = s.target_events()[before:]
    harness.check(got[:2] == ["RBUTTONDOWN 0", "RBUTTONUP 0"], "right click arrived as %r" % got)

    # A held RightUp stroke: its indicator and, once the delay is over, the "Ctrl + O"
    # tooltip at the press point + 5, + 5, read back by another process of the desktop;
    # after the release neither is left.
    x, y = CENTER
    area = (x - 10, y - 80, 90, 110)
    before = s.screen(*area)

    def held():
        seen = harness.wait_for(lambda: [r for r in [s.screen(*area)] if r.hints],
                                what="the tooltip of the held stroke")[0]
        harness.check(len(seen.hints) == 1 and seen.hints[0][:2] == (x + 5, y + 5)
                      and seen.hints[0][4] == "Ctrl + O", "tooltip shown: %r" % seen.hints)
        for dx in (20, 50, 69):
            harness.check(seen.pixel(x + dx, y - dx) == before.pixel(x + dx, y - dx) ^ 0xFF00FF,
                          "no indicator at (+%d, -%d)" % (dx, dx))

    s.stroke(CENTER, (90, -90), hold=0.7, during=held, shot="held-rightup")
    harness.wait_for(lambda: not s.screen(*area).differences(before), timeout=5,
                     what="the indicator to be erased")
    harness.check(not s.screen(*area).hints, "a tooltip is left after the release")
    s.screenshot("after-stroke")


harness.main(body, "gesture_strokes")
