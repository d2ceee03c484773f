# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed program used as a person with a screen reader uses it.

Starts /usr/bin/lumivex on a display of its own (Xvfb) with the accessibility
bus on a private session bus (run under dbus-run-session), finds its window
over AT-SPI, types Example A into it, presses "Calculate!", reads the eight
results and checks each, then presses "Quit" and expects exit status 0.
The program's start on the bus is the build's accessibility test's
(ui/tests/accessible_tree.py).

    dbus-run-session -- python3 debian/tests/example_a.py [PROGRAM]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "tests"))
from accessible_tree import running_program, walk  # noqa: E402

# Example A, each control by the name a screen reader reads for it.
INPUTS = [  # (role, name, text)
    ("text", "focal distance", "1000"),
    ("text", "objective diameter", "100"),
    ("combo box", "unit of the objective diameter", "mm"),
    ("text", "focal distance of the eyepiece", "25"),
    ("combo box", "Your age (years)", "30 until 50"),
]
RESULTS = [
    ("aperture relation", "1 :  10.0"),
    ("normal magnification", "   100x"),
    ("max. useful magnification", "   200x"),
    ("magnification with the above given eyepiece", "    40x"),
    ("eyepiece pupil", "   2.5 mm"),
    ("angular separation", '   1.2"'),
    ("faintest visible magnitude", "  12.5 mag"),
    ("increase in brightness compared with naked eye observations", "   400x"),
]


def the_one(nodes, role, name):
    found = [n for n in nodes if n.role == role and n.name == name]
    if len(found) != 1:
        raise AssertionError(f"{len(found)} {role} named {name!r} in the window")
    return found[0].accessible


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def enter(nodes, role, name, text):
    holder = the_one(nodes, role, name)
    if role == "combo box":  # typed into the line inside it
        holder = next(c for c in holder if c is not None and c.getRole() == pyatspi.ROLE_TEXT)
    if not holder.queryEditableText().setTextContents(text):
        raise AssertionError(f"{name!r} takes no text")
    if text_of(holder) != text:
        raise AssertionError(f"{name!r} reads {text_of(holder)!r} after {text!r} was entered")


def press(nodes, name):
    action = the_one(nodes, "push button", name).queryAction()
    if not action.doAction(0):
        raise AssertionError(f"{name!r} could not be pressed")


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "/usr/bin/lumivex"
    with tempfile.TemporaryFile("w+") as log:
        with running_program(program, shutil.which("Xvfb"), log) as (process, application):
            nodes = walk(application)
            for role, name, text in INPUTS:
                enter(nodes, role, name, text)
            press(nodes, "Calculate!")
            fields = [(name, the_one(nodes, "text", name)) for name, _ in RESULTS]
            deadline = time.monotonic() + 10
            while any(not text_of(field) for _, field in fields) and time.monotonic() < deadline:
                time.sleep(0.05)
            failures = 0
            for (name, field), (_, wanted) in zip(fields, RESULTS):
                shown = text_of(field)
                failures += shown != wanted
                print(f"{'ok' if shown == wanted else 'FAIL'}: {name}: {shown!r}"
                      + ("" if shown == wanted else f", not {wanted!r}"))
            press(nodes, "Quit")
            try:
                status = process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                raise AssertionError("the program did not end after \"Quit\"")
        log.seek(0)
        written = log.read()
    if written:
        print("the program or its display wrote:\n" + written)
    print(f"{len(RESULTS) - failures} passed, {failures} failed; exit status {status}")
    return 0 if failures == 0 and status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
