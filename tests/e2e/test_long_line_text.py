"""A text of 8 MB with Unix line ends (a lone LF after every line) copied while the program
runs: the program keeps answering messages meanwhile, as Windows asks of a window that is
not hung, stores the whole text in "Temp.dat", and its slot previews the first lines."""

import os
import struct
import time

import harness

LINE = b"line of text\n"
SIZE = 8 * 1024 * 1024
PREVIEW = ("line of text  " * 4)[:47] + "..."


def cached_texts(path):
    """The texts that the header of the cache file names, by index."""
    with open(path, "rb") as f:
        data = f.read()
    offsets = struct.unpack_from("<12I", data, 16)
    texts = {}
    for index, offset in enumerate(offsets):
        if offset:
            length = struct.unpack_from("<I", data, offset + 4)[0]
            texts[index] = data[offset + 8:offset + 8 + length]
    return texts


def body(s):
    s.start_program()
    text = LINE * (SIZE // len(LINE))
    source = os.path.join(s.folder, "long.txt")
    with open(source, "wb") as f:
        f.write(text)

    # Messages go to the program from before the copy until well after it.
    out = os.path.join(s.folder, "ping.out")
    s.start(s.helper("pingwindow"), harness.MAIN_TITLE, 10, harness.windows_path(out))
    harness.wait_for(lambda: os.path.exists(out + ".ready"), what="the message sender")
    time.sleep(0.5)
    answer = s.run_helper("clipfile", harness.windows_path(source), timeout=60)
    harness.check(answer == "ok", "the long text on the clipboard: " + answer)
    harness.wait_for(lambda: os.path.exists(out) and os.path.getsize(out) > 0, timeout=30,
                     what="the message sender's result")
    with open(out) as f:
        result = f.read().strip()
    print("while the long text was stored: " + result)
    harness.check(result.startswith("answered"), "the program stopped answering: " + result)

    temp = os.path.join(s.program_folder, "Temp.dat")
    harness.wait_for(lambda: os.path.exists(temp) and os.path.getsize(temp) > len(text),
                     what="the long text in Temp.dat")
    harness.check(cached_texts(temp) == {0: text}, "Temp.dat holds the whole text")

    # The paste-mode window over the empty desktop shows the slot's preview; Esc ends the
    # press before anything is pasted.
    at = (600, 300)
    s.xdotool("mousemove", *at)
    time.sleep(0.2)
    s.xdotool("mousedown", 3)
    time.sleep(0.3)
    s.xdotool("mousedown", 1)
    try:
        seen = harness.wait_for(lambda: [r for r in [s.screen(0, 0, 1, 1)] if r.hints],
                                what="the preview tooltip")[0]
        s.screenshot("preview")
    finally:
        s.xdotool("key", "Escape")
        s.xdotool("mouseup", 1)
        s.xdotool("mouseup", 3)
    harness.check([h[4] for h in seen.hints] == [PREVIEW], "the preview: %r" % seen.hints)
    s.close_program()


harness.main(body, "long_line_text")
