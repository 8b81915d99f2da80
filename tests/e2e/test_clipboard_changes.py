"""Clipboard changes on a hostile desktop, with the real Tracelet.exe and Tracehook.dll: a
copy that copies nothing, a clipboard owner that stops pumping or never renders the text it
promised, a viewer that hangs or names the program as its own next, and changes that come
faster than they are handled. The gestures keep working and every text that can be read is
stored once."""

import os
import sys
import time

import harness

EDIT = (380, 320)     # inside the target's edit box
CAPTION = (300, 112)  # on the target's caption
UP = (0, -120)        # an Up stroke: Ctrl+C
CTRL_C = harness.chord_events(["11", "43"])
TITLE = harness.MAIN_TITLE


def stored(s):
    return list(harness.cache_records(s).values())


def wait_stored(s, texts, what):
    harness.wait_for(lambda: stored(s) == texts, what=what + " (stored: %r)" % stored(s))


def stroke_keys_seconds(s):
    """An Up stroke over the target; how long after its release its Ctrl+C arrived."""
    before = len(s.target_events())
    s.stroke(EDIT, UP)
    released = time.monotonic()
    harness.wait_for(lambda: len(s.key_events_since(before)) >= len(CTRL_C), timeout=30,
                     interval=0.02, what="the stroke's Ctrl+C")
    seconds = time.monotonic() - released
    got = s.key_events_since(before)
    harness.check(got == CTRL_C, "the stroke sent %r" % got)
    return seconds


def start_helper(s, *args):
    """Starts a clipowner helper that stays; returns the file it answers in."""
    out = os.path.join(s.folder, "clipowner-%d.out" % time.monotonic_ns())
    s.start(s.helper("clipowner"), *args, harness.windows_path(out))
    return out


def answer(path, timeout=30.0):
    harness.wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, timeout,
                     what="the helper's answer")
    with open(path) as f:
        return f.read().strip()


def copy_of_nothing(s):
    """Ctrl+C over an edit box with nothing selected, in both ways of copying."""
    s.start_program()
    s.start_target()
    harness.clip(s, "set", "one")
    wait_stored(s, ["one"], "the first text")
    harness.clip(s, "set", "two")
    wait_stored(s, ["one", "two"], "the second text")
    # Gesture button held, other button clicked, gesture released: the other release copies
    # into the selected slot 0. Then copy mode: the first free slot.
    harness.both_buttons(s, EDIT, 3, 1, 1)
    time.sleep(1.0)
    harness.both_buttons(s, CAPTION, 1, 3, 1, shot="copy-of-nothing")
    time.sleep(1.0)
    harness.check(stored(s) == ["one", "two"], "a copy of nothing changed the slots: %r" % stored(s))
    harness.clip(s, "set", "three")
    wait_stored(s, ["one", "two", "three"], "the text copied after the copies of nothing")
    s.close_program()
    saved = list(harness.cache_records(s, "SaveDate.dat").values())
    harness.check(saved == ["one", "two", "three"], "SaveDate.dat holds %r" % saved)


def late_notification(s):
    """A viewer ahead of the program passes the copy's notification on only after the copy
    flow's wait: the copied text fills its slot once, and the next text is stored."""
    s.start_program()
    harness.clip(s, "set", "one")
    wait_stored(s, ["one"], "the first text")
    harness.check(answer(start_helper(s, "slowviewer", 700)) == "ok", "the viewer did not join")
    s.start_target("copied late")
    harness.both_buttons(s, CAPTION, 1, 3, 1)  # copy mode: the first free slot
    wait_stored(s, ["one", "copied late"], "the copied text")
    time.sleep(1.5)  # the notification has come by now
    harness.check(stored(s) == ["one", "copied late"], "stored %r" % stored(s))
    harness.clip(s, "set", "three")
    wait_stored(s, ["one", "copied late", "three"], "the text after the copy")


def busy_owner(s):
    """A program that pumps no messages right after its copy holds up no gesture."""
    s.start_program()
    s.start_target()
    s.xdotool("mousemove", *EDIT)
    s.xdotool("click", 1)
    baseline = stroke_keys_seconds(s)
    out = start_helper(s, "busy", "busy text", 8)
    harness.check(answer(out) == "ok", "the busy owner did not copy")
    time.sleep(1.0)
    seconds = stroke_keys_seconds(s)
    print("Ctrl+C after the release: %.3f s without, %.3f s after a busy owner's change"
          % (baseline, seconds))
    harness.check(not stored(s), "read before the stroke's keys: %r" % stored(s))
    harness.check(seconds < 2.5, "the stroke's keys waited %.1f s for the clipboard" % seconds)
    # The text is read once it can be: not lost.
    harness.wait_for(lambda: stored(s) == ["busy text"], timeout=30, what="the busy owner's text")


def hung_viewer(s):
    """The next viewer of the chain stops answering: notifications pass without it."""
    out = start_helper(s, "hungviewer", TITLE, 120)
    harness.wait_for(lambda: s.find_window("Tracelet Clip Owner"), what="the viewer")
    s.start_program()
    s.start_target()
    harness.check(answer(out) == "ok", "the viewer did not see the program join")
    harness.clip(s, "set", "after the hang")
    s.xdotool("mousemove", *EDIT)
    s.xdotool("click", 1)
    seconds = stroke_keys_seconds(s)
    harness.check(seconds < 5, "the stroke's keys waited %.1f s" % seconds)
    wait_stored(s, ["after the hang"], "the text changed after the hang")
    s.close_program()
    harness.check(s.program_file("Setting.ini") is not None, "no Setting.ini after the session end")
    saved = list(harness.cache_records(s, "SaveDate.dat").values())
    harness.check(saved == ["after the hang"], "SaveDate.dat holds %r" % saved)


def delayed_owner(s):
    """An owner promises a text rendered on request and never answers: the read gives up."""
    s.start_program()
    s.start_target()
    s.xdotool("mousemove", *EDIT)
    s.xdotool("click", 1)
    out = start_helper(s, "delayed", 120)
    harness.check(answer(out) == "ok", "the owner did not announce its text")
    time.sleep(1.0)
    seconds = stroke_keys_seconds(s)
    harness.check(seconds < 2.5, "the stroke's keys waited %.1f s" % seconds)
    # The program keeps the clipboard open only a moment while it waits for the owner, and
    # then gives it back: another program's copy goes through, and is stored.
    for attempt in range(10):
        if s.run_helper("clipboard", "set", "after the promise") == "ok":
            break
    else:
        raise AssertionError("the clipboard stays open")
    wait_stored(s, ["after the promise"], "the text copied after the promise")


def self_next_viewer(s):
    """A viewer leaves the chain naming the program as its next."""
    out = start_helper(s, "selfnext", TITLE)
    harness.wait_for(lambda: s.find_window("Tracelet Clip Owner"), what="the viewer")
    s.start_program()
    harness.check(answer(out) == "ok", "the viewer did not leave")
    harness.clip(s, "set", "only once")
    wait_stored(s, ["only once"], "the text")
    harness.clip(s, "set", "and the next")
    wait_stored(s, ["only once", "and the next"], "the next text")


def churn(s):
    """Changes faster than their notifications are handled: each contents fills one slot."""
    s.start_program()
    out = start_helper(s, "churn", 40, "churn")
    harness.check(answer(out) == "ok", "the churn did not finish")
    last = None
    for _ in range(60):
        time.sleep(0.25)
        now = stored(s)
        if now and now == last:
            break
        last = now
    texts = stored(s)
    harness.check(texts and len(texts) == len(set(texts)), "one contents in several slots: %r" % texts)
    harness.check(texts[-1] == "churn39" or len(texts) == 12, "the last change is missing: %r" % texts)


def main():
    args = harness.parse_args()
    only = os.environ.get("TRACELET_SCENARIO")
    failed = []
    for body in (copy_of_nothing, late_notification, busy_owner, hung_viewer, delayed_owner, self_next_viewer, churn):
        if only and body.__name__ != only:
            continue
        try:
            with harness.Scenario("clipboard_changes-" + body.__name__.replace("_", "-"), args) as s:
                body(s)
            print("passed:", body.__name__)
        except AssertionError as error:
            print("FAILED:", body.__name__, error, file=sys.stderr)
            failed.append(body.__name__)
    if failed:
        sys.exit(1)


main()
