"""The paste goes to the top-level window that holds the window under the pointer: over the
edit box of an owned pop-up it reaches that edit box, not the owner's, also while the owner
is disabled as under a modal dialog."""

import harness

POPUP_EDIT = (740, 290)  # inside the pop-up's edit box, outside the owner's frame


def popup_text(s):
    texts = [l[len("POPUP TEXT "):] for l in s.target_log() if l.startswith("POPUP TEXT ")]
    return texts[-1] if texts else ""


def body(s):
    s.start_program()
    harness.clip(s, "set", "for the pop-up")
    for option in ("--popup", "--modal"):
        s.start_target(options=(option,))
        harness.both_buttons(s, POPUP_EDIT, 3, 1, 3)
        try:
            harness.wait_for(lambda: popup_text(s) == "for the pop-up", timeout=5,
                             what="the paste in the pop-up's edit box (%s)" % option)
        finally:
            s.screenshot("pasted-" + option.lstrip("-"))
        harness.check(harness.edit_text(s) == "",
                      "%s: the owner's edit box got %r" % (option, harness.edit_text(s)))


harness.main(body, "paste_target")
