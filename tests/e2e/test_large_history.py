"""A history file whose texts cannot all be held in the program's 32-bit address space: with
the texts in the cache file (the default) every one of them loads and the exit saves them
all again; with the texts held in memory the load runs out of room, the user is told, and
the exit leaves the file, with the texts that could not load, as it was."""

import hashlib
import os
import struct
import time

import harness

MB = 1024 * 1024


def write_history(path, size):
    """Twelve records of size bytes, slot i's all of letter i; returns the file's digest."""
    record = size + 8
    offsets = [64 + i * record for i in range(12)]
    digest = hashlib.sha1()
    with open(path, "wb") as f:
        header = struct.pack("<4I12I", 2, 1, 0, 64 + 12 * record, *offsets)
        f.write(header)
        digest.update(header)
        for i in range(12):
            part = struct.pack("<II", record, size) + bytes([ord("a") + i]) * size
            f.write(part)
            digest.update(part)
        f.write(bytes(40))
        digest.update(bytes(40))
    return digest.hexdigest()


def file_digest(path):
    digest = hashlib.sha1()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(64 * MB), b""):
            digest.update(chunk)
    return digest.hexdigest()


def saved_texts(path):
    """What the history file holds: (letter, length) of each text its header names."""
    texts = []
    with open(path, "rb") as f:
        offsets = struct.unpack("<4I12I", f.read(64))[4:]
        for offset in offsets:
            if offset:
                f.seek(offset + 4)
                length = struct.unpack("<I", f.read(4))[0]
                texts.append((f.read(1).decode("ascii"), length))
    return texts


def error_box(s):
    """The program's error box, when one is shown."""
    info = s.window_info(window_class="#32770")
    return info if info and info["visible"] else None


def dismiss(s, box, shot):
    s.screenshot(shot)
    s.xdotool("mousemove", *box["close"])
    time.sleep(0.2)
    s.xdotool("click", 1)
    harness.wait_for(lambda: not error_box(s), what="the error box to close")


def start(s):
    """Starts the program; the main window takes its title only once the forms, the history
    window and its load among them, are made."""
    s.start(os.path.join(s.program_folder, "Tracelet.exe"))


def end_program(s):
    """Ends the program as a log-off does and waits, as long as a save of gigabytes takes."""
    s.run_helper("closewindow", harness.MAIN_TITLE, "endsession", timeout=60)
    harness.wait_for(lambda: s.find_window(harness.MAIN_TITLE) == 0, timeout=180,
                     what="the program to end")


def cached_history(s, path, size):
    """Texts in the cache file: all twelve load, and the exit writes the same file again."""
    expected = write_history(path, size)
    temp = os.path.join(s.program_folder, "Temp.dat")
    full = 64 + 12 * (size + 8) + 40
    start(s)
    def loaded():
        return (s.find_window(harness.MAIN_TITLE) and os.path.exists(temp) and
                os.path.getsize(temp) == full and "loaded")
    box = harness.wait_for(lambda: error_box(s) or loaded(), timeout=300,
                           what="the history in Temp.dat")
    if box != "loaded":
        dismiss(s, box, "cached-error")
    s.screenshot("cached-loaded")
    end_program(s)
    texts = saved_texts(path)
    harness.check(texts == [(chr(ord("a") + i), size) for i in range(12)],
                  "SaveDate.dat after exit holds %d of the 12 texts: %r" % (len(texts), texts))
    harness.check(box == "loaded", "the start showed an error box")
    harness.check(file_digest(path) == expected, "SaveDate.dat after exit differs")
    harness.check(not os.path.exists(temp), "Temp.dat is deleted")
    harness.check(not os.path.exists(os.path.join(s.program_folder, "SaveDate.tmp")),
                  "no temporary file is left")


def history_in_memory(s, path, size):
    """Texts in memory: the load fails with a message, and the file is kept at exit."""
    expected = write_history(path, size)
    before = os.stat(path)
    start(s)
    box = harness.wait_for(lambda: error_box(s), timeout=180, what="the error box of the load")
    dismiss(s, box, "memory-error")
    harness.wait_for(lambda: s.find_window(harness.MAIN_TITLE), what="the running program")
    end_program(s)
    after = os.stat(path)
    harness.check(after.st_ino == before.st_ino and after.st_mtime_ns == before.st_mtime_ns,
                  "SaveDate.dat was replaced (%d bytes now)" % after.st_size)
    harness.check(file_digest(path) == expected, "SaveDate.dat changed")


def body(s):
    folder = s.install_program()
    path = os.path.join(folder, "SaveDate.dat")
    # 12 x 130 MB, 1.5 GB: more than a 32-bit process can hold beside its own needs.
    cached_history(s, path, 130 * MB)
    os.remove(path)
    # 12 x 170 MB, 2 GB: more than the whole address space.
    with open(os.path.join(folder, "Setting.ini"), "w", newline="\r\n") as f:
        f.write("[Config]\nSaveToCache=0\n")
    history_in_memory(s, path, 170 * MB)
    os.remove(path)


harness.main(body, "large_history")
