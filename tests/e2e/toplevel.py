"""The desktop's top-level windows as another process sees them: Z order, owners, extended
styles, the foreground, and the child windows of the program's forms and message boxes."""

import harness

WS_EX_APPWINDOW = 0x40000
WS_EX_TOOLWINDOW = 0x80


class Window:
    def __init__(self, fields, caption):
        self.handle, self.owner = int(fields[0]), int(fields[1])
        self.visible, self.enabled = fields[2] == "1", fields[3] == "1"
        self.exstyle = int(fields[4], 16)
        self.foreground = fields[5] == "1"
        self.cls = fields[6]
        self.caption = caption
        self.children = []

    def child(self, text, cls=None):
        """The first child window with that text (and class), or None."""
        for c in self.children:
            if c["text"] == text and (cls is None or c["class"] == cls):
                return c
        return None

    def texts(self):
        return [c["text"] for c in self.children if c["text"]]


def top_windows(s):
    """Every top-level window, topmost first."""
    windows = []
    for line in s.run_helper("topwindows").splitlines():
        head, _, text = line.partition(" |")
        fields = head.split()
        if fields[0] == "window":
            windows.append(Window(fields[1:], text))
        elif fields[0] == "child":
            left, top, right, bottom = (int(v) for v in fields[3:7])
            windows[-1].children.append({"handle": int(fields[1]), "focused": fields[2] == "1",
                                         "rect": (left, top, right, bottom),
                                         "class": fields[7], "text": text})
    return windows


def find(windows, cls, visible_only=True):
    """The first window of that class (shown ones only, unless told otherwise), or None."""
    for w in windows:
        if w.cls == cls and (w.visible or not visible_only):
            return w
    return None


def above(windows, upper, lower):
    """Whether upper lies above lower in the Z order."""
    order = [w.handle for w in windows]
    return order.index(upper.handle) < order.index(lower.handle)


def wait_for_box(s, timeout=20.0):
    """The shown message box of the desktop, once there is one."""
    return harness.wait_for(lambda: find(top_windows(s), "#32770"), timeout=timeout,
                            what="a message box")


def centre(rect):
    return ((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2)
