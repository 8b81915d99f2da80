"""The clipboard history end to end: texts that another program puts on the clipboard fill
the slots and the cache file; both buttons or the wheel open the grid over the target, and a
release pastes from or copies into the selected slot, with real input and the real clipboard."""

import time

import harness

EDIT = (380, 320)     # inside the target's edit box
CAPTION = (300, 112)  # on the target's caption: a press there leaves the edit's selection alone


def body(s):
    s.start_program()
    s.start_target()

    # Two texts from another program fill the first two slots, and the cache holds them.
    harness.clip(s, "set", "first text")
    harness.wait_for(lambda: list(harness.cache_records(s).values()) == ["first text"],
                     what="the first text in Temp.dat")
    harness.clip(s, "set", "second text")
    harness.wait_for(lambda: list(harness.cache_records(s).values()) == ["first text", "second text"],
                     what="the second text in Temp.dat")

    # A password manager's clip is not stored; the next plain one is.
    harness.clip(s, "mark", "ExcludeClipboardContentFromMonitorProcessing", "secret one")
    harness.clip(s, "mark", "CanIncludeInClipboardHistory", "secret two")
    harness.clip(s, "set", "third text")
    harness.wait_for(lambda: "third text" in harness.cache_records(s).values(), what="the third text")
    stored = list(harness.cache_records(s).values())
    harness.check(stored == ["first text", "second text", "third text"],
                  "stored texts %r" % stored)

    # Gesture button, other button, gesture release over the edit box: slot 0 is pasted.
    harness.both_buttons(s, EDIT, 3, 1, 3, shot="paste-grid")
    harness.wait_for(lambda: harness.edit_text(s) == "first text", what="the paste of the first slot")
    harness.check(s.run_helper("clipboard", "get") == "TEXT first text",
                  "the clipboard keeps the pasted text")

    # The wheel while the gesture button is held opens the paste grid; the release pastes.
    before = harness.edit_text(s)
    s.xdotool("mousemove", *EDIT)
    s.xdotool("mousedown", 3)
    time.sleep(0.3)
    s.xdotool("click", 5)
    time.sleep(0.8)
    s.screenshot("wheel-grid")
    s.xdotool("mouseup", 3)
    harness.wait_for(lambda: harness.edit_text(s) == before + "first text", what="the wheel's paste")

    # Gesture button, other button, other release first, over a target with selected text:
    # the selected slot (slot 0) receives what Ctrl+C copied there.
    s.start_target("copied by other release")
    harness.both_buttons(s, EDIT, 3, 1, 1)
    harness.wait_for(lambda: "copied by other release" in harness.cache_records(s).values(),
                     what="the copy into slot 0")
    stored = sorted(harness.cache_records(s).values())
    harness.check("first text" not in stored, "slot 0 was replaced: %r" % stored)

    # Other button (on the caption), gesture button, other release: copy mode, first free slot.
    s.start_target("copied in copy mode")
    harness.both_buttons(s, CAPTION, 1, 3, 1, shot="copy-grid")
    harness.wait_for(lambda: "copied in copy mode" in harness.cache_records(s).values(),
                     what="the copy into the first free slot")
    stored = sorted(harness.cache_records(s).values())
    harness.check(stored == sorted(["copied by other release", "second text", "third text",
                                    "copied in copy mode"]), "stored texts %r" % stored)

    # The slot that received the first copy pastes it, after this target's own text.
    s.xdotool("mousemove", *EDIT)
    s.xdotool("click", 1)
    s.xdotool("key", "ctrl+End")
    harness.both_buttons(s, EDIT, 3, 1, 3)
    harness.wait_for(lambda: harness.edit_text(s) == "copied in copy modecopied by other release",
                     what="the paste of the copied slot")
    s.screenshot("after-flows")


harness.main(body, "clipboard_flows")
