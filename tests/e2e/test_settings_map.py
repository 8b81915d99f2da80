"""A Setting.ini beside the program drives the gesture map: Gesture1 (Up) = 13
("New") makes a real stroke Up send Ctrl+N, 99 makes it send nothing, and the
program writes every key back when it ends."""

import time

import harness

CENTER = (380, 320)


def stroke_up_keys(s):
    s.xdotool("mousemove", *CENTER)
    s.xdotool("click", 1)
    time.sleep(0.3)
    before = len(s.target_events())
    s.stroke(CENTER, (0, -120))
    return before


def body(s):
    s.start_target()
    s.install_program({"Setting.ini": "[Setting]\nGesture1=13\n"})
    s.start_program()
    before = stroke_up_keys(s)
    expected = harness.chord_events(["11", "4E"])
    harness.wait_for(lambda: len(s.key_events_since(before)) >= 4, what="Ctrl+N")
    time.sleep(0.2)
    harness.check(s.key_events_since(before) == expected,
                  "Gesture1=13 gave %r" % s.key_events_since(before))
    s.close_program()
    saved = s.program_file("Setting.ini")
    harness.check(saved is not None and "Gesture1=13" in saved and "gAutoAddClipboard=1" in saved,
                  "Setting.ini after exit: %r" % saved)

    with open(s.program_folder + "/Setting.ini", "w", newline="\r\n") as f:
        f.write("[Setting]\nGesture1=99\n")
    s.start_program()
    before = stroke_up_keys(s)
    time.sleep(1.0)  # whatever the stroke sends has arrived by now
    harness.check(s.key_events_since(before) == [],
                  "Gesture1=99 gave %r" % s.key_events_since(before))
    s.close_program()
    harness.check("Gesture1=99" in (s.program_file("Setting.ini") or ""),
                  "the value outside the table is written back unchanged")


harness.main(body, "settings_map")
