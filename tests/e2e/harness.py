"""End-to-end harness: the real Tracelet.exe and Tracehook.dll in a Wine virtual desktop,
driven by real X input from xdotool, with a target window that records what it receives."""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

DESKTOP_SIZE = (1024, 768)
MAIN_TITLE = "Brenko Tracelet"
MAIN_CLASS = "TMainMouseF"
# Wine's task bar puts the first icon of the notification area in the last
# 20-pixel cell at the right end of the bar along the desktop's bottom edge.
TRAY_ICON = (DESKTOP_SIZE[0] - 10, DESKTOP_SIZE[1] - 10)
# The rows of the tray menu as Wine lays them out for the menu font: 3 pixels
# of frame, 17 pixels per item, 9 per separator line.
TRAY_MENU_ROWS = ["Main", "Preferences", "Enable", "Disable", "-", "About", "-", "Exit"]
MENU_FRAME, MENU_ITEM, MENU_SEPARATOR = 3, 17, 9


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    return parser.parse_args()


def windows_path(path):
    """The Wine drive Z: path of a Unix path."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wait_for(condition, timeout=20.0, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(interval)
    raise AssertionError("timed out waiting for " + what)


class Scenario:
    """One scenario: its own virtual desktop (and its own Xvfb when no display is given),
    a fresh temporary folder, and the processes it started, all ended on exit."""

    def __init__(self, name, args=None):
        args = args or parse_args()
        self.name = name
        self.build = os.path.abspath(args.build)
        self.source = os.path.abspath(args.source)
        self.bin = os.path.join(self.build, "bin")
        self.helpers = os.path.join(self.build, "e2e-bin")
        self.shots = os.path.join(self.build, "e2e-screenshots")
        self.desktop = "e2e-" + name
        self.env = dict(os.environ)
        self.env.setdefault("WINEPREFIX", os.path.join(self.build, "wineprefix-test"))
        self.env.setdefault("WINEARCH", "win32")
        self.env.setdefault("WINEDEBUG", "-all")
        self.env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d")
        self.xvfb = None
        self.processes = []
        self.folder = None

    # -- set-up and teardown -------------------------------------------------
    def __enter__(self):
        if not self.env.get("DISPLAY"):
            self._start_xvfb()
        self.folder = tempfile.mkdtemp(prefix="tracelet-e2e-")
        os.makedirs(self.shots, exist_ok=True)
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
        # Ends every process of this scenario's desktop, and the desktop itself.
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        subprocess.run(["wineserver", "-p"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def _start_xvfb(self):
        for n in range(150, 200):
            if os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
                continue
            self.xvfb = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1280x1024x24",
                                          "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            self.env["DISPLAY"] = ":%d" % n
            wait_for(lambda: os.path.exists("/tmp/.X11-unix/X%d" % n), what="Xvfb")
            return
        raise RuntimeError("no free X display")

    # -- processes -----------------------------------------------------------
    def start(self, exe, *args):
        """Starts a Windows program inside this scenario's virtual desktop; returns at once."""
        command = ["wine", "explorer", "/desktop=%s,%dx%d" % ((self.desktop,) + DESKTOP_SIZE),
                   windows_path(exe)] + [str(a) for a in args]
        process = subprocess.Popen(command, env=self.env, cwd=self.folder,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def helper(self, name):
        return os.path.join(self.helpers, name + ".exe")

    def run_helper(self, name, *args, timeout=20.0):
        """Runs a helper in the desktop; its last argument is the file it writes on exit."""
        out = os.path.join(self.folder, "%s-%d.out" % (name, time.monotonic_ns()))
        self.start(self.helper(name), *args, windows_path(out))
        wait_for(lambda: os.path.exists(out) and os.path.getsize(out) > 0, timeout,
                 what=name + " to answer")
        with open(out) as f:
            return f.read().strip()

    def find_window(self, title, window_class=None):
        """The handle of a top-level window of that title (and class) on the desktop, or 0."""
        args = ("--class", window_class, title) if window_class else (title,)
        return int(self.run_helper("findwindow", *args) or "0")

    def window_info(self, title=None, window_class=None):
        """What a user sees of a top-level window: a dict with visible, enabled,
        rect (left, top, right, bottom) and close (the middle of its close box),
        or None when there is no such window."""
        args = ("--class", window_class) if window_class else (title,)
        fields = self.run_helper("windowinfo", *args).split()
        if fields == ["none"]:
            return None
        values = [int(v) for v in fields]
        return {"visible": values[0] == 1, "enabled": values[1] == 1, "rect": values[2:6],
                "close": tuple(values[6:8])}

    def our_windows(self):
        """The program's visible top-level windows, as (class, left, top, right, bottom, text)."""
        answer = self.run_helper("ourwindows", MAIN_TITLE).splitlines()
        check(answer[-1:] == ["END"], "ourwindows: %r" % answer)
        return [tuple(l.split(" ", 5)) for l in answer[:-1]]

    def main_visible(self):
        info = self.window_info(MAIN_TITLE)
        return bool(info and info["visible"])

    def open_tray_menu(self):
        """A real right click on the tray icon; returns the open menu's rectangle."""
        self.xdotool("mousemove", *TRAY_ICON)
        time.sleep(0.1)
        self.xdotool("click", 3)
        try:
            info = wait_for(lambda: (lambda i: i if i and i["visible"] else None)(
                self.window_info(window_class="#32768")), what="the tray menu")
        except AssertionError:
            self.screenshot("no-tray-menu")
            raise
        return info["rect"]

    def click_tray_item(self, name):
        """Opens the tray menu and clicks the item with that name."""
        left, top, right, bottom = self.open_tray_menu()
        heights = [MENU_SEPARATOR if n == "-" else MENU_ITEM for n in TRAY_MENU_ROWS]
        check(bottom - top == sum(heights) + 2 * MENU_FRAME,
              "the tray menu is %d pixels high, not as laid out" % (bottom - top))
        y = top + MENU_FRAME + sum(heights[:TRAY_MENU_ROWS.index(name)]) + MENU_ITEM // 2
        self.xdotool("mousemove", (left + right) // 2, y)
        time.sleep(0.2)
        self.xdotool("click", 1)
        wait_for(lambda: not (self.window_info(window_class="#32768") or {}).get("visible"),
                 what="the tray menu to close")

    def start_target(self, text=None, options=()):
        """Starts the target window; with text, its edit box holds it, all selected; options
        are the target's own ("--popup", "--modal", "--trace")."""
        self.target_log_path = os.path.join(self.folder, "target-%d.log" % time.monotonic_ns())
        args = ([windows_path(self.target_log_path)] + list(options)
                + ([text] if text is not None else []))
        self.start(self.helper("target"), *args)
        wait_for(lambda: any(l.startswith("READY") for l in self.target_log()),
                 what="the target window")

    def target_log(self):
        try:
            with open(self.target_log_path) as f:
                return [line.rstrip("\n") for line in f]
        except FileNotFoundError:
            return []

    def target_events(self):
        """The key and button messages that the main edit box recorded."""
        return [l for l in self.target_log()
                if not l.startswith(("READY", "TEXT", "POPUP", "TRACE"))]

    def install_program(self, extra_files=None):
        """Copies Tracelet.exe and Tracehook.dll into the scenario's fresh folder."""
        self.program_folder = os.path.join(self.folder, "Brenko Tracelet")
        os.makedirs(self.program_folder, exist_ok=True)
        for name in ("Tracelet.exe", "Tracehook.dll"):
            shutil.copy2(os.path.join(self.bin, name), self.program_folder)
        for name, content in (extra_files or {}).items():
            with open(os.path.join(self.program_folder, name), "w", newline="\r\n") as f:
                f.write(content)
        return self.program_folder

    def start_program(self, extra_files=None):
        """Starts the installed program and waits until its main window exists."""
        if not getattr(self, "program_folder", None):
            self.install_program(extra_files)
        self.start(os.path.join(self.program_folder, "Tracelet.exe"))
        return wait_for(lambda: self.find_window(MAIN_TITLE), timeout=30,
                        what='the window "%s"' % MAIN_TITLE)

    def close_program(self):
        """Ends the program as Windows does at a log-off (closing its window only
        hides it) and waits until it has ended."""
        result = self.run_helper("closewindow", MAIN_TITLE, "endsession", timeout=30)
        check(result == "closed 1", "the program did not end: " + result)

    def program_file(self, name):
        """The text of a file that the program keeps beside itself, or None."""
        try:
            with open(os.path.join(self.program_folder, name), newline="") as f:
                return f.read()
        except FileNotFoundError:
            return None

    # -- input and output ----------------------------------------------------
    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True)

    def stroke(self, start, offset, hold=0.0, shot=None, during=None):
        """A real right-button stroke from start by offset, in eight steps; with hold,
        the button stays down that long (and a screenshot is taken) before the release;
        during, when given, runs while the button is still down."""
        x, y = start
        self.xdotool("mousemove", x, y)
        time.sleep(0.1)
        self.xdotool("mousedown", 3)
        for step in range(1, 9):
            self.xdotool("mousemove", x + offset[0] * step // 8, y + offset[1] * step // 8)
            time.sleep(0.03)
        if hold:
            time.sleep(hold)
        if during:
            during()
        if shot:
            self.screenshot(shot)
        self.xdotool("mouseup", 3)

    def screen(self, left, top, width, height):
        """The screen's pixels in that rectangle and the tooltips shown, read back by a
        helper process of the same desktop."""
        return ScreenReading(self.run_helper("screenprobe", left, top, width, height))

    def key_events_since(self, count):
        """The key messages that the target recorded after its first count events."""
        return [e for e in self.target_events()[count:] if e.startswith(("KEY", "SYSKEY"))]

    def screenshot(self, name, crop=None):
        """Saves the virtual desktop, or the part of it given as (left, top, width, height)."""
        path = os.path.join(self.shots, "%s-%s.png" % (self.name, name))
        left, top, width, height = crop or (0, 0) + DESKTOP_SIZE
        command = ["import", "-window", "root", "-crop",
                   "%dx%d+%d+%d" % (width, height, left, top), "+repage"]
        subprocess.run(command + [path], env=self.env, check=True)
        return path


class ScreenReading:
    """What screenprobe saw: hints as (left, top, right, bottom, text), and pixels as
    RRGGBB integers addressed by screen coordinates."""

    def __init__(self, text):
        lines = text.splitlines()
        self.hints = []
        for i, line in enumerate(lines):
            if line.startswith("HINT "):
                parts = line.split(" ", 5)
                self.hints.append(tuple(int(v) for v in parts[1:5]) + (parts[5] if len(parts) > 5 else "",))
            elif line.startswith("PIXELS "):
                self.left, self.top, self.width, self.height = (int(v) for v in line.split()[1:])
                self.rows = lines[i + 1:i + 1 + self.height]
                break

    def pixel(self, x, y):
        row = self.rows[y - self.top]
        i = (x - self.left) * 6
        return int(row[i:i + 6], 16)

    def differences(self, other):
        """The screen points where this reading and another of the same rectangle differ."""
        return [(self.left + x, self.top + y)
                for y, (a, b) in enumerate(zip(self.rows, other.rows)) if a != b
                for x in range(self.width) if a[x * 6:x * 6 + 6] != b[x * 6:x * 6 + 6]]


def clip(s, *args):
    answer = s.run_helper("clipboard", *args)
    check(answer == "ok", "clipboard %r: %s" % (args, answer))


def cache_records(s, name="Temp.dat"):
    """The texts that "Temp.dat" (or the history file of the same layout) names, by slot or
    cache index, checked against the record layout."""
    try:
        with open(os.path.join(s.program_folder, name), "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return {}
    if len(data) < 64:
        return {}
    kind, mark, _, end = struct.unpack_from("<4I", data, 0)
    expected = 1 if name == "Temp.dat" else 2
    check((kind, mark) == (expected, 1), "%s header kind %d mark %d" % (name, kind, mark))
    check(end <= len(data), "%s end offset %d past its %d bytes" % (name, end, len(data)))
    records = {}
    for index, offset in enumerate(struct.unpack_from("<12I", data, 16)):
        if offset:
            size, length = struct.unpack_from("<2I", data, offset)
            check(size == length + 8, "record %d: size %d, length %d" % (index, size, length))
            records[index] = data[offset + 8:offset + 8 + length].decode("latin-1")
    return records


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


def chord_events(keys):
    """What the target records for a chord of these virtual-key codes (hex)."""
    return ["KEYDOWN " + k for k in keys] + ["KEYUP " + k for k in reversed(keys)]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main(body, name):
    """Runs one scenario body and turns its failure into a failing exit code."""
    try:
        with Scenario(name) as scenario:
            body(scenario)
    except AssertionError as error:
        print("FAILED:", error, file=sys.stderr)
        sys.exit(1)
    print("passed:", name)
