"""The real key sender delivers Ctrl+C to the focused target as exactly:
Ctrl down, C down, C up, Ctrl up."""

import time

import harness


def body(s):
    s.start_target()
    s.run_helper("sendkeys", "Copy")
    harness.wait_for(lambda: len(s.target_events()) >= 4, what="four key events")
    time.sleep(0.3)  # nothing more may follow
    events = s.target_events()
    harness.check(events == ["KEYDOWN 11", "KEYDOWN 43", "KEYUP 43", "KEYUP 11"],
                  "target received %r" % events)
    s.screenshot("ctrl-c")


harness.main(body, "key_sender")
