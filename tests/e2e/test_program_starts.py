"""The program starts from a fresh folder and its main window "Brenko Tracelet"
is found by title from another process in the same desktop."""

import harness


def body(s):
    s.install_program()
    window = s.start_program()
    harness.check(window != 0, "main window not found")
    s.screenshot("started")


harness.main(body, "program_starts")
