"""The clipboard history end to end: texts that another program puts on the clipboard fill
the slots and the cache file; both buttons or the wheel open the grid over the target, and a
release pastes from or copies into the selected slot, with real input and the real clipboard."""

import os
import struct
import time

import harness

EDIT = (380, 320)     # inside the target's edit box
CAPTION = (300, 112)  # on the target's caption: a press there leaves the edit's selection alone


def cache_records(s):
    """The texts that "Temp.dat" names, by cache index, checked against the record layout."""
    try:
        with open(os.path.join(s.program_folder, "Temp.dat"), "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return {}
    if len(data) < 64:
        return {}
    kind, mark, _, end = struct.unpack_from("<4I", data, 0)
    harness.check((kind, mark) == (1, 1), "Temp.dat header kind %d mark %d" % (kind, mark))
    harness.check(end <= len(data), "Temp.dat end offset %d past its %d bytes" % (end, len(data)))
    records = {}
    for index, offset in enumerate(struct.unpack_from("<12I", data, 16)):
        if offset:
            size, length = struct.unpack_from("<2I", data, offset)
            harness.check(size == length + 8, "record %d: size %d, length %d" % (index, size, length))
            records[index] = data[offset + 8:offset + 8 + length].decode("latin-1")
    return records


def clip(s, *args):
    answer = s.run_helper("clipboard", *args)
    harness.check(answer == "ok", "clipboard %r: %s" % (args, answer))


def edit_text(s):
    texts = [l[5:] for l in s.target_log() if l.startswith("TEXT ")]
    return texts[-1] if texts else ""


def both_buttons(s, at, first, second, release, shot=None, wheel=None):
    """Presses first, then second (or turns the wheel), over at; releases release first."""
    s.xdotool("mousemove", *at)
    time.sleep(0.2)
    s.xdotool("mousedown", first)
    time.sleep(0.3)
    if wheel:
        s.xdotool("click", wheel)
    else:
        s.xdotool("mousedown", second)
    time.sleep(0.8)  # the grid is open; its preview tooltip shows after 500 ms
    if shot:
        s.screenshot(shot)
    s.xdotool("mouseup", release)
    time.sleep(0.3)
    if not wheel:
        other = second if release == first else first
        s.xdotool("mouseup", other)


def body(s):
    s.start_program()
    s.start_target()

    # Two texts from another program fill the first two slots, and the cache holds them.
    clip(s, "set", "first text")
    harness.wait_for(lambda: list(cache_records(s).values()) == ["first text"],
                     what="the first text in Temp.dat")
    clip(s, "set", "second text")
    harness.wait_for(lambda: list(cache_records(s).values()) == ["first text", "second text"],
                     what="the second text in Temp.dat")

    # A password manager's clip is not stored; the next plain one is.
    clip(s, "mark", "ExcludeClipboardContentFromMonitorProcessing", "secret one")
    clip(s, "mark", "CanIncludeInClipboardHistory", "secret two")
    clip(s, "set", "third text")
    harness.wait_for(lambda: "third text" in cache_records(s).values(), what="the third text")
    stored = list(cache_records(s).values())
    harness.check(stored == ["first text", "second text", "third text"],
                  "stored texts %r" % stored)

    # Gesture button, other button, gesture release over the edit box: slot 0 is pasted.
    both_buttons(s, EDIT, 3, 1, 3, shot="paste-grid")
    harness.wait_for(lambda: edit_text(s) == "first text", what="the paste of the first slot")
    harness.check(s.run_helper("clipboard", "get") == "TEXT first text",
                  "the clipboard keeps the pasted text")

    # The wheel while the gesture button is held opens the paste grid; the release pastes.
    before = edit_text(s)
    s.xdotool("mousemove", *EDIT)
    s.xdotool("mousedown", 3)
    time.sleep(0.3)
    s.xdotool("click", 5)
    time.sleep(0.8)
    s.screenshot("wheel-grid")
    s.xdotool("mouseup", 3)
    harness.wait_for(lambda: edit_text(s) == before + "first text", what="the wheel's paste")

    # Gesture button, other button, other release first, over a target with selected text:
    # the selected slot (slot 0) receives what Ctrl+C copied there.
    s.start_target("copied by other release")
    both_buttons(s, EDIT, 3, 1, 1)
    harness.wait_for(lambda: "copied by other release" in cache_records(s).values(),
                     what="the copy into slot 0")
    stored = sorted(cache_records(s).values())
    harness.check("first text" not in stored, "slot 0 was replaced: %r" % stored)

    # Other button (on the caption), gesture button, other release: copy mode, first free slot.
    s.start_target("copied in copy mode")
    both_buttons(s, CAPTION, 1, 3, 1, shot="copy-grid")
    harness.wait_for(lambda: "copied in copy mode" in cache_records(s).values(),
                     what="the copy into the first free slot")
    stored = sorted(cache_records(s).values())
    harness.check(stored == sorted(["copied by other release", "second text", "third text",
                                    "copied in copy mode"]), "stored texts %r" % stored)

    # The slot that received the first copy pastes it, after this target's own text.
    s.xdotool("mousemove", *EDIT)
    s.xdotool("click", 1)
    s.xdotool("key", "ctrl+End")
    both_buttons(s, EDIT, 3, 1, 3)
    harness.wait_for(lambda: edit_text(s) == "copied in copy modecopied by other release",
                     what="the paste of the copied slot")
    s.screenshot("after-flows")


harness.main(body, "clipboard_flows")
