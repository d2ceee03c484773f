# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader reads it.

Starts the program as its own process on a display of its own (Xvfb), with
the accessibility bus and its registry on a private session bus (the test
runs under dbus-run-session), then reads the program's accessible tree
through AT-SPI and checks every control of the layout: its name, role,
states and label relations.

    dbus-run-session -- python3 accessible_tree.py PROGRAM DESCRIBE_FORM [XVFB]
"""

import contextlib
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

from on_x_display import start_display  # beside this file

# The window's description (describe_form) says, control by control, what a
# reader must find: its name and role, the controls that label it, whether
# it takes the focus and whether it is read-only.  A control's description is
# its own, or else its hint where that says more than its name: a hint equal
# to the name is not read twice.
ROLE_OF = {
    "group": {"panel"}, "label": {"label"}, "textbox": {"text"}, "combobox": {"combo box"},
    "button": {"push button"}, "menubar": {"menu bar"}, "menu": {"menu item", "menu"},
    "menuitem": {"menu item"}, "menuitemcheckbox": {"menu item", "check menu item"},
    "frame": {"frame"},
}


class Expected:
    def __init__(self, control, names, parent_name):
        accessible = control["accessible"]
        self.ident = control["name"]
        self.name = accessible["name"]
        self.roles = ROLE_OF[accessible["role"]]
        # The group box it lies in, by its name, where it has one.
        self.group = parent_name
        hint = control.get("hint", "")
        own = accessible.get("description", "")
        self.description = own or (hint if hint != self.name else "")
        self.labelled_by = [names[label] for label in accessible.get("labelledBy", [])]
        self.label_for = []
        self.states = {}
        kind = control.get("kind")
        if kind is not None:
            self.states["focusable"] = control["takesFocus"]
        if accessible["role"] == "textbox":
            self.states["read only"] = control["readOnly"]
            self.states["editable"] = not control["readOnly"]
            self.states["multi line"] = kind == "memo"
        if accessible["role"] == "combobox":
            self.states.update({"editable": True, "expandable": True})
        if accessible["role"] == "menuitemcheckbox":
            self.states["checked"] = control["checked"]


def expectations(description):
    window = description["window"]
    controls = description["menu"] + description["controls"]
    names = {window["name"]: window["caption"]}
    names.update({c["name"]: c["accessible"]["name"] for c in controls})
    kinds = {c["name"]: c.get("kind") for c in controls}
    rows = [Expected({"name": window["name"], "accessible": {"name": window["caption"],
                                                             "role": "frame"}}, names, None)]
    for control in controls:
        parent = control["parent"]
        group = names[parent] if kinds.get(parent) == "groupbox" else None
        rows.append(Expected(control, names, group))
    by_ident = {row.ident: row for row in rows}
    for control in description["controls"]:
        for label in control["accessible"].get("labelledBy", []):
            by_ident[label].label_for.append(by_ident[control["name"]].name)
    # The texts the fields show at the start, read through the text interface.
    texts = {"HilfeMemo": "".join(description["topics"][0])}
    for control in description["controls"]:
        if control["kind"] == "combobox":
            texts[control["name"]] = control["caption"]
        if control["name"] in description["outputs"]:
            texts[control["name"]] = ""
    return rows, texts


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


def check(nodes, rows, texts):
    failures = []
    for row in rows:
        matches = [n for n in nodes if n.role in row.roles and n.name == row.name]
        if len(matches) > 1:
            matches = [n for n in matches if n.group == row.group]
        if len(matches) != 1:
            seen = sorted({repr(n.name) for n in nodes if n.role in row.roles})
            failures.append(f"{row.ident}: {len(matches)} {'/'.join(sorted(row.roles))} named "
                            f"{row.name!r}; there are {', '.join(seen) or 'none'}")
            continue
        node = matches[0]
        if node.description != row.description:
            failures.append(f"{row.ident}: description {node.description!r}, "
                            f"not {row.description!r}")
        for state, wanted in row.states.items():
            if (state in node.states) != wanted:
                failures.append(f"{row.ident}: {'not ' if wanted else ''}{state!r} "
                                f"(states: {', '.join(sorted(node.states))})")
        # The group box a control lies in labels it as well.
        extra = sorted(set(node.labelled_by) - set(row.labelled_by) - {node.group})
        missing = sorted(set(row.labelled_by) - set(node.labelled_by))
        if extra or missing or len(node.labelled_by) != len(set(node.labelled_by)):
            failures.append(f"{row.ident}: labelled by {node.labelled_by}, "
                            f"not {row.labelled_by}")
        # A label is the label for the controls that it labels, and a group
        # box for what lies in it; of the controls one label is shared by,
        # the toolkit names the one whose label it is.
        if row.roles & {"label", "panel"}:
            wrong = sorted(set(node.label_for) - set(row.label_for)
                           - ({n.name for n in nodes if n.group == row.name}
                              if "panel" in row.roles else set()))
            if wrong or (row.label_for and not node.label_for):
                failures.append(f"{row.ident}: label for {node.label_for}, "
                                f"not {row.label_for}")
        if row.ident in texts:
            holder = node.accessible
            if node.role == "combo box":  # its text is that of the line typed into
                holder = next(c for c in holder if c is not None and c.getRole() == pyatspi.ROLE_TEXT)
            shown = holder.queryText().getText(0, -1)
            if shown != texts[row.ident]:
                failures.append(f"{row.ident}: its text reads {shown!r}, not {texts[row.ident]!r}")
    for node in nodes:
        if node.role in NAMED_ROLES and not node.name and node.parent_role != "combo box":
            failures.append(f"a {node.role} without a name in {node.group!r}")
        if node.name and node.description == node.name:
            failures.append(f"{node.role} {node.name!r}: its description repeats its name")
    return failures


@contextlib.contextmanager
def running_program(program, xvfb, log):
    """The program on a display of its own, with accessibility on, as
    (process, application) once its window is on the accessibility bus; ended
    afterwards if it is still running."""
    runtime = tempfile.mkdtemp(prefix="lumivex-atspi.")
    os.chmod(runtime, 0o700)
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
            raise RuntimeError("the program's window did not appear on the accessibility bus\n"
                               + log.read())
        yield window, application
    finally:
        for process in (window, server):
            if process is not None and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(runtime, ignore_errors=True)


def main():
    program = sys.argv[1]
    rows, texts = expectations(json.loads(subprocess.check_output([sys.argv[2]])))
    xvfb = sys.argv[3] if len(sys.argv) > 3 else shutil.which("Xvfb")
    with tempfile.TemporaryFile("w+") as log:
        try:
            with running_program(program, xvfb, log) as (_, application):
                nodes = walk(application)
                failures = check(nodes, rows, texts)
        except RuntimeError as error:
            print(error)
            return 1
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(nodes)} accessible objects read, {len(rows)} controls checked, "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
