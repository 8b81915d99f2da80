"""The copy and paste flows deliver their chord whole, to the window under the pointer, or
not at all. Two targets side by side: the left one has the focus, the pointer is over the
edit box of the right one, which is slow to give up its activation. Quick chains of both
buttons over the right one each end in exactly one Ctrl down, key down, key up, Ctrl up at
its edit box, never a part of it and never a letter typed into the text, and the left one
gets no key. Each target records every key message that any of its windows takes."""

import time

import harness

LEFT_TARGET = (150, 400)   # the left target's edit box, where the right one leaves it bare
RIGHT_EDIT = (800, 320)    # the right target's edit box
LEFT, RIGHT = 1, 3
REPEATS = 10
# Name, the buttons in the order of the chain, and the chord's key.
CHAINS = [
    ("paste mode, copy into the slot", [("mousedown", RIGHT), ("mousedown", LEFT),
                                        ("mouseup", LEFT), ("mouseup", RIGHT)], "43"),
    ("copy mode", [("mousedown", LEFT), ("mousedown", RIGHT),
                   ("mouseup", LEFT), ("mouseup", RIGHT)], "43"),
    ("paste mode, paste", [("mousedown", RIGHT), ("mousedown", LEFT),
                           ("mouseup", RIGHT), ("mouseup", LEFT)], "56"),
]


def read(path):
    try:
        with open(path) as f:
            return [line.rstrip("\n") for line in f]
    except FileNotFoundError:
        return []


def key_trace(lines):
    """The key and character messages as (message, key, window)."""
    found = []
    for line in lines:
        fields = line.split()
        if fields[:1] == ["TRACE"] and fields[2] in ("KEYDOWN", "KEYUP", "SYSKEYDOWN",
                                                     "SYSKEYUP", "CHAR"):
            found.append((fields[2], fields[3], fields[4]))
    return found


def whole_chord(key):
    control_char = "%02X" % (int(key, 16) - 0x40)  # Ctrl+C gives the character 03
    return [("KEYDOWN", "11", "edit"), ("KEYDOWN", key, "edit"), ("CHAR", control_char, "edit"),
            ("KEYUP", key, "edit"), ("KEYUP", "11", "edit")]


def body(s):
    s.start_program()
    harness.clip(s, "set", "pasted")
    s.start_target(options=("--trace",))
    left_log = s.target_log_path
    s.start_target(options=("--trace", "--slow", "--right"))
    right_log = s.target_log_path
    for name, chain, key in CHAINS:
        for run in range(REPEATS):
            # The left target takes the focus; the pointer goes over the right one.
            s.xdotool("mousemove", *LEFT_TARGET, "click", LEFT)
            time.sleep(0.3)
            seen_left, seen_right = len(read(left_log)), len(read(right_log))
            s.xdotool("mousemove", *RIGHT_EDIT)
            time.sleep(0.2)
            # The presses and the first release as quick as a flick; the last release once
            # the flow that the first one started has ended, so that no second flow runs
            # inside it.
            command = []
            for event, button in chain[:3]:
                command += [event, button]
            s.xdotool(*(command + ["sleep", 0.8] + list(chain[3])))
            try:
                harness.wait_for(lambda: len(key_trace(read(right_log)[seen_right:])) >= 5,
                                 timeout=3, what="the chord")
            except AssertionError:
                pass
            time.sleep(0.4)  # nothing more may follow
            got = key_trace(read(right_log)[seen_right:])
            stray = key_trace(read(left_log)[seen_left:])
            if got != whole_chord(key) or stray:
                s.screenshot("chain-%s-%d" % (name.split()[0], run + 1))
            harness.check(got == whole_chord(key), "%s, run %d: the right target got %r"
                          % (name, run + 1, got))
            harness.check(not stray, "%s, run %d: the left target got %r"
                          % (name, run + 1, stray))


harness.main(body, "flow_keys")
