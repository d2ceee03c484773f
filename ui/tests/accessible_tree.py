# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader reads it.

Starts the program as its own process on a display of its own (Xvfb), with
the accessibility bus and its registry on a private session bus (the test
runs under dbus-run-session), then reads the program's accessible tree
through AT-SPI and checks every control of the layout: its name, role,
states and label relations.

    dbus-run-session -- python3 accessible_tree.py PROGRAM [XVFB]
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

# What a reader must find, control by control: the group box it lies in (the
# nearest panel above it), its role, name and description, the states it must
# have and must not have, and the names of the labels it is labelled by, or
# that it is the label for.  A name identifies a control within its group box.
FOCUSABLE_TEXT = {"focusable": True, "editable": True, "read only": False}
OUTPUT = {"focusable": True, "editable": False, "read only": True}
COMBO = {"focusable": True, "editable": True, "expandable": True}
SPEED = {"focusable": False}
LABEL = {"focusable": False}
NOT_SHOWN = None  # a menu's items: no "showing" check while the menu is shut

GROUP1 = "Your telescope objective"
GROUP2 = "Your eyepiece"
GROUP3 = "Your eye pupil"
GROUP4 = "Your telescope data"

CONTROLS = [
    # id, group box, role, name, description, states, labelled by, label for
    ("Form1", None, "frame", "Lumivex 1.1e", "", {}, [], []),
    ("MainMenu1", None, "menu bar", "", "", {}, [], []),
    ("Teleskop1", None, "menu item", "Program", "", {}, [], []),
    ("Hints1", None, "menu item", "Hints", "", {"checked": True}, [], []),
    ("Beenden1", None, "menu item", "Quit", "", {"checked": False}, [], []),
    ("GroupBox1", None, "panel", GROUP1, "", {}, [],
     ["objective diameter", "focal distance", "mm", "unit of the objective diameter",
      "objective diameter", "focal distance"]),
    ("Label2", GROUP1, "label", "objective diameter", "", LABEL, [GROUP1], ["objective diameter"]),
    ("Label1", GROUP1, "label", "focal distance", "", LABEL, [GROUP1], ["focal distance"]),
    ("Label3", GROUP1, "label", "mm", "", LABEL, [GROUP1], []),
    ("Edit2", GROUP1, "text", "objective diameter", "", FOCUSABLE_TEXT,
     ["objective diameter", GROUP1], []),
    ("Edit1", GROUP1, "text", "focal distance", "mm", FOCUSABLE_TEXT,
     ["focal distance", GROUP1], []),
    ("ComboBox2", GROUP1, "combo box", "unit of the objective diameter", "", COMBO,
     ["objective diameter", GROUP1], []),
    ("GroupBox2", None, "panel", GROUP2, "", {}, [],
     ["focal distance of ", "the eyepiece", "mm", "focal distance of the eyepiece"]),
    ("Label4", GROUP2, "label", "focal distance of ", "", LABEL, [GROUP2],
     ["focal distance of the eyepiece"]),
    ("Label18", GROUP2, "label", "the eyepiece", "", LABEL, [GROUP2],
     ["focal distance of the eyepiece"]),
    ("Label5", GROUP2, "label", "mm", "", LABEL, [GROUP2], []),
    ("Edit3", GROUP2, "text", "focal distance of the eyepiece", "mm", FOCUSABLE_TEXT,
     ["focal distance of ", "the eyepiece", GROUP2], []),
    ("GroupBox3", None, "panel", GROUP3, "", {}, [],
     ["Your age (years)", "Eye pupil", "Your age (years)"]),
    ("Label6", GROUP3, "label", "Your age (years)", "", LABEL, [GROUP3], ["Your age (years)"]),
    ("ComboBox1", GROUP3, "combo box", "Your age (years)", "", COMBO,
     ["Your age (years)", GROUP3], []),
    ("SpeedButton1", GROUP3, "push button", "Eye pupil", "Erläuterung", SPEED, [GROUP3], []),
    ("GroupBox4", None, "panel", GROUP4, "", {}, [], None),
    ("Label8", GROUP4, "label", "aperture relation", "", LABEL, [GROUP4], ["aperture relation"]),
    ("Label9", GROUP4, "label", "normal magnification", "", LABEL, [GROUP4],
     ["normal magnification"]),
    ("Label10", GROUP4, "label", "max. useful magnification", "", LABEL, [GROUP4],
     ["max. useful magnification"]),
    ("Label11", GROUP4, "label", "magnification with the", "", LABEL, [GROUP4],
     ["magnification with the above given eyepiece"]),
    ("Label12", GROUP4, "label", "above given eyepiece", "", LABEL, [GROUP4],
     ["magnification with the above given eyepiece"]),
    ("Label13", GROUP4, "label", "eyepiece pupil", "", LABEL, [GROUP4], ["eyepiece pupil"]),
    ("Label14", GROUP4, "label", "angular separation", "", LABEL, [GROUP4],
     ["angular separation"]),
    ("Label17", GROUP4, "label", "faintest visible magnitude", "", LABEL, [GROUP4],
     ["faintest visible magnitude"]),
    ("Label15", GROUP4, "label", "increase in brightness", "", LABEL, [GROUP4],
     ["increase in brightness compared with naked eye observations"]),
    ("Label16", GROUP4, "label", "compared with naked eye", "", LABEL, [GROUP4],
     ["increase in brightness compared with naked eye observations"]),
    ("Label7", GROUP4, "label", "observations", "", LABEL, [GROUP4],
     ["increase in brightness compared with naked eye observations"]),
    ("Edit4", GROUP4, "text", "aperture relation", "", OUTPUT, ["aperture relation", GROUP4], []),
    ("Edit5", GROUP4, "text", "normal magnification", "", OUTPUT,
     ["normal magnification", GROUP4], []),
    ("Edit6", GROUP4, "text", "max. useful magnification", "", OUTPUT,
     ["max. useful magnification", GROUP4], []),
    ("Edit7", GROUP4, "text", "magnification with the above given eyepiece", "", OUTPUT,
     ["magnification with the", "above given eyepiece", GROUP4], []),
    ("Edit8", GROUP4, "text", "eyepiece pupil", "", OUTPUT, ["eyepiece pupil", GROUP4], []),
    ("Edit9", GROUP4, "text", "angular separation", "", OUTPUT, ["angular separation", GROUP4], []),
    ("Edit10", GROUP4, "text", "faintest visible magnitude", "", OUTPUT,
     ["faintest visible magnitude", GROUP4], []),
    ("Edit11", GROUP4, "text", "increase in brightness compared with naked eye observations", "",
     OUTPUT, ["increase in brightness", "compared with naked eye", "observations", GROUP4], []),
    ("SpeedButton2", GROUP4, "push button", "Aperture relation", "Erläuterung", SPEED, [GROUP4], []),
    ("SpeedButton3", GROUP4, "push button", "Normal magnification", "Erläuterung", SPEED,
     [GROUP4], []),
    ("SpeedButton4", GROUP4, "push button", "Max. useful magnification", "Erläuterung", SPEED,
     [GROUP4], []),
    ("SpeedButton5", GROUP4, "push button", "Magnification with the eyepiece given above",
     "Erläuterung", SPEED, [GROUP4], []),
    ("SpeedButton6", GROUP4, "push button", "Eyepiece pupil", "Erläuterung", SPEED, [GROUP4], []),
    ("SpeedButton7", GROUP4, "push button", "Angular separation", "Erläuterung", SPEED,
     [GROUP4], []),
    ("SpeedButton8", GROUP4, "push button", "Faintest visible magnitude", "Erläuterung", SPEED,
     [GROUP4], []),
    ("SpeedButton9", GROUP4, "push button", "Brightness compared with naked eye observations",
     "Erläuterung", SPEED, [GROUP4], []),
    ("HilfeMemo", None, "text", "Mitteilungsfeld", "",
     {"focusable": True, "editable": False, "read only": True, "multi line": True}, [], []),
    ("BitBtn1", None, "push button", "Calculate!", "Eigenschaften des Teleskops berechnen",
     {"focusable": True}, [], []),
    ("BitBtn2", None, "push button", "Quit", "Programm beenden", {"focusable": True}, [], []),
    ("SpeedButton10", None, "push button", "Welcome to Lumivex 1.1e", "", SPEED, [], []),
]

# The texts some fields show at the start, read through the text interface.
TEXTS = {"HilfeMemo": "Welcome to Lumivex 1.1e ", "Edit4": "", "ComboBox1": "30 until 50"}

# Roles whose every node must have a name of its own (the typed line inside a
# combo box excepted: its box names it).
NAMED_ROLES = {"push button", "combo box", "text", "menu item", "check box", "radio button"}


# The roles by their constants: the names AT-SPI gives them differ between
# its releases ("push button" has become "button").
ROLES = {
    pyatspi.ROLE_FRAME: "frame", pyatspi.ROLE_MENU_BAR: "menu bar",
    pyatspi.ROLE_MENU_ITEM: "menu item", pyatspi.ROLE_PANEL: "panel",
    pyatspi.ROLE_LABEL: "label", pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_COMBO_BOX: "combo box", pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_CHECK_BOX: "check box", pyatspi.ROLE_RADIO_BUTTON: "radio button",
}


class Node:
    def __init__(self, accessible, group, parent_role):
        self.accessible = accessible
        self.group = group
        self.parent_role = parent_role
        role = accessible.getRole()
        self.role = ROLES.get(role, "other: " + accessible.getRoleName())
        self.name = accessible.name or ""
        self.description = accessible.description or ""
        self.states = {pyatspi.stateToString(s) for s in accessible.getState().getStates()}
        self.labelled_by = []
        self.label_for = []
        for relation in accessible.getRelationSet():
            kind = relation.getRelationType()
            names = [relation.getTarget(i).name or "" for i in range(relation.getNTargets())]
            if kind == pyatspi.RELATION_LABELLED_BY:
                self.labelled_by += names
            elif kind == pyatspi.RELATION_LABEL_FOR:
                self.label_for += names


def walk(accessible, group=None, parent_role=None, found=None):
    found = [] if found is None else found
    node = Node(accessible, group, parent_role)
    found.append(node)
    inner = node.name if node.role == "panel" else group
    for child in accessible:
        if child is not None:
            walk(child, inner, node.role, found)
    return found


def start_display(xvfb, log):
    """An X server of its own, on the first free display it finds."""
    read, write = os.pipe()
    server = subprocess.Popen(
        [xvfb, "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=log, stderr=log)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as pipe:
        while not number.endswith(b"\n"):
            byte = pipe.read(1)
            if not byte:
                raise RuntimeError("Xvfb did not start")
            number += byte
    return server, ":" + number.decode().strip()


def find_application(name, deadline):
    desktop = pyatspi.Registry.getDesktop(0)
    while time.monotonic() < deadline:
        for application in desktop:
            if application is not None and application.name == name:
                for child in application:
                    if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                        return application
        time.sleep(0.05)
    return None


def check(nodes):
    failures = []
    for (ident, group, role, name, description, states, labelled_by, label_for) in CONTROLS:
        matches = [n for n in nodes if n.role == role and n.name == name and n.group == group]
        if len(matches) != 1:
            seen = sorted({repr(n.name) for n in nodes if n.role == role and n.group == group})
            failures.append(f"{ident}: {len(matches)} {role} named {name!r} in {group!r}; "
                            f"there are {', '.join(seen) or 'none'}")
            continue
        node = matches[0]
        if node.description != description:
            failures.append(f"{ident}: description {node.description!r}, not {description!r}")
        for state, wanted in states.items():
            if (state in node.states) != wanted:
                failures.append(f"{ident}: {'not ' if wanted else ''}{state!r} "
                                f"(states: {', '.join(sorted(node.states))})")
        if sorted(node.labelled_by) != sorted(labelled_by):
            failures.append(f"{ident}: labelled by {node.labelled_by}, not {labelled_by}")
        if label_for is not None and sorted(node.label_for) != sorted(label_for):
            failures.append(f"{ident}: label for {node.label_for}, not {label_for}")
        if ident in TEXTS:
            holder = node.accessible
            if role == "combo box":  # its text is that of the line typed into
                holder = next(c for c in holder if c is not None and c.getRole() == pyatspi.ROLE_TEXT)
            shown = holder.queryText().getText(0, -1)
            if shown != TEXTS[ident]:
                failures.append(f"{ident}: its text reads {shown!r}, not {TEXTS[ident]!r}")
    for node in nodes:
        if node.role in NAMED_ROLES and not node.name and node.parent_role != "combo box":
            failures.append(f"a {node.role} without a name in {node.group!r}")
        if node.name and node.description == node.name:
            failures.append(f"{node.role} {node.name!r}: its description repeats its name")
    return failures


def main():
    program = sys.argv[1]
    xvfb = sys.argv[2] if len(sys.argv) > 2 else shutil.which("Xvfb")
    runtime = tempfile.mkdtemp(prefix="lumivex-atspi.")
    os.chmod(runtime, 0o700)
    log = open(os.path.join(runtime, "log"), "w+")
    server = window = None
    try:
        server, display = start_display(xvfb, log)
        # The accessibility bus and its registry, started before the program
        # looks for them.
        pyatspi.Registry.getDesktop(0)
        environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=runtime)
        environment.pop("WAYLAND_DISPLAY", None)
        window = subprocess.Popen([program], env=environment, stdout=log, stderr=log)
        application = find_application(os.path.basename(program), time.monotonic() + 20)
        if application is None:
            log.seek(0)
            print("the program's window did not appear on the accessibility bus\n" + log.read())
            return 1
        nodes = walk(application)
        failures = check(nodes)
        for failure in failures:
            print("FAIL:", failure)
        print(f"{len(nodes)} accessible objects read, {len(CONTROLS)} controls checked, "
              f"{len(failures)} failures")
        return 1 if failures else 0
    finally:
        for process in (window, server):
            if process is not None and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
        log.close()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
