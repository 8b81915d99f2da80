"""Both buttons over the target in either order, released in either order: the grid opens with
its preview tooltip, and once both buttons are up no window of the program is left on the
screen, whichever release came first and whether or not its press was recorded."""

import time

import harness

EDIT = (380, 320)
LEFT, RIGHT = 1, 3
# Mode, the button pressed first and the one pressed second.
MODES = [("paste", RIGHT, LEFT), ("copy", LEFT, RIGHT)]


def grid_shown(s):
    classes = [w[0] for w in s.our_windows()]
    return "THintWindow" in classes and len(classes) >= 2


def body(s):
    s.start_program()
    harness.clip(s, "set", "a slot to offer")
    s.start_target()
    for mode, first, second in MODES:
        for released_first in (first, second):
            name = "%s mode, %s released first" % (
                mode, "left" if released_first == LEFT else "right")
            released_last = second if released_first == first else first
            s.xdotool("mousemove", *EDIT)
            time.sleep(0.2)
            s.xdotool("mousedown", first)
            time.sleep(0.2)
            s.xdotool("mousedown", second)
            # The grid and, 500 ms later, its preview tooltip.
            harness.wait_for(lambda: grid_shown(s), timeout=5, what=name + ": the grid")
            s.xdotool("mouseup", released_first)
            time.sleep(0.3)
            s.xdotool("mouseup", released_last)
            # Past the tooltip's delay, and past a copy's or paste's own waits.
            time.sleep(1.0)
            left = s.our_windows()
            if left:
                s.screenshot(mode + "-" + str(released_first))
            harness.check(not left, "%s: left on the screen %r" % (name, left))


harness.main(body, "release_orders")
