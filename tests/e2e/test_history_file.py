"""SaveDate.dat beside the program carries the history from one run to the next: the
program loads its texts at start-up and writes them back, packed into the first slots, when
it ends; with SaveText=0 in Setting.ini the file is neither read nor written."""

import os
import struct

import harness


def history_file(slots):
    """The bytes of a history file whose slot i holds slots[i] (None: no text)."""
    offsets, records, pos = [], b"", 64
    for text in slots + [None] * (12 - len(slots)):
        if text:
            data = text.encode("ascii")
            offsets.append(pos)
            records += struct.pack("<II", len(data) + 8, len(data)) + data
            pos += len(data) + 8
        else:
            offsets.append(0)
    return struct.pack("<4I12I", 2, 1, 0, pos, *offsets) + records + bytes(40)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def body(s):
    folder = s.install_program()
    path = os.path.join(folder, "SaveDate.dat")
    # Two texts with a gap between them: the run packs them into slots 0 and 1.
    with open(path, "wb") as f:
        f.write(history_file(["first text", None, None, "second one"]))
    s.start_program()
    # The loaded texts are stored as new clipboard texts are: in the cache file.
    harness.wait_for(lambda: os.path.exists(os.path.join(folder, "Temp.dat")),
                     what="the loaded texts in Temp.dat")
    s.screenshot("running")
    s.close_program()
    harness.check(read_bytes(path) == history_file(["first text", "second one"]),
                  "SaveDate.dat after exit: %r" % read_bytes(path))
    harness.check(not os.path.exists(os.path.join(folder, "Temp.dat")), "Temp.dat is deleted")
    harness.check(not os.path.exists(os.path.join(folder, "SaveDate.tmp")),
                  "no temporary file is left")

    # SaveText=0: the file is left as it is, not even rewritten with what it held.
    with open(os.path.join(folder, "Setting.ini"), "w", newline="\r\n") as f:
        f.write("[Config]\nSaveText=0\n")
    gapped = history_file(["first text", None, None, "second one"])
    with open(path, "wb") as f:
        f.write(gapped)
    before = os.stat(path)
    s.start_program()
    s.close_program()
    harness.check(read_bytes(path) == gapped, "SaveDate.dat with SaveText=0: %r" % read_bytes(path))
    harness.check(os.stat(path).st_mtime_ns == before.st_mtime_ns and
                  os.stat(path).st_ino == before.st_ino, "the file was not rewritten")


harness.main(body, "history_file")
