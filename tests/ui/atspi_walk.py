#!/usr/bin/python3
"""Walks every window of the program over AT-SPI, as a screen reader sees it.

Fails on a window without the role "dialog" (the main window: "frame"), on
a control without a name or with a hidden part left in the tree, on a list
of several choices that does not say so, on an option of a set that is not
announced as a radio button, and on a control that Tab does not reach. Run on a virtual display with a session bus of its own:

    dbus-run-session -- xvfb-run -a python3 atspi_walk.py PATH/TO/arkvel_showcase
"""
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Roles a control may have; anything else (filler, unknown) tells a screen
# reader nothing.
CONTROL_ROLES = {
    "push button", "radio button", "check box", "combo box", "list", "list box", "text", "entry",
    "label", "image", "panel", "menu bar", "menu item", "menu", "popup menu", "filler", "section", "frame",
    "grouping",
}
# The parts of these are the toolkit's own (rows, popup, items).
OPAQUE_ROLES = {"list", "list box", "combo box", "table", "tree", "scroll bar", "popup menu"}
# Shown only while open.
POPUP_ROLES = {"popup menu"}
# Options of one set that their form keeps exclusive by hand, each a Tab
# stop of its own (the source step's two choices; the list "source file(s)"
# shares the second one's name).
OPTIONS_OF_A_SET = {"source folder", "source file(s)"}
FOCUSABLE_ROLES = {"push button", "radio button", "check box", "combo box", "list", "list box", "text", "entry"}

failures = []


def fail(window, what):
    failures.append(f"{window}: {what}")


def wait_for(condition, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    return None


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def controls(node):
    """Every accessible below node, leaving out the inner parts of lists."""
    for child in children(node):
        if child is None:
            continue
        yield child
        if child.get_role_name() not in OPAQUE_ROLES:
            yield from controls(child)


def state(node, kind):
    return node.get_state_set().contains(kind)


def focused(window):
    for node in controls(window):
        if state(node, Atspi.StateType.FOCUSED):
            return node
    return None


def describe(node):
    return f'{node.get_role_name()} "{node.get_name()}"'


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def x_window(window, pid):
    """The X window of an AT-SPI window: same title, nearest size."""
    found = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--onlyvisible", "--name", ".*"],
                           capture_output=True, text=True).stdout.split()
    extents = window.get_extents(Atspi.CoordType.SCREEN)
    best, best_distance = None, None
    for wid in found:
        name = subprocess.run(["xdotool", "getwindowname", wid], capture_output=True, text=True).stdout.strip()
        if name != window.get_name():
            continue
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        distance = abs(int(values["WIDTH"]) - extents.width) + abs(int(values["HEIGHT"]) - extents.height)
        if best is None or distance < best_distance:
            best, best_distance = wid, distance
    return best


def check_window(window, expected_role, pid):
    title = window.get_name()
    if window.get_role_name() != expected_role:
        fail(title, f'role "{window.get_role_name()}", not "{expected_role}"')
    focusable = []
    for node in controls(window):
        role = node.get_role_name()
        if role not in CONTROL_ROLES:
            fail(title, f"{describe(node)}: a role that tells nothing")
        if not (node.get_name() or "").strip():
            fail(title, f"{role} without a name")
        if not state(node, Atspi.StateType.VISIBLE) and role not in POPUP_ROLES:
            fail(title, f"{describe(node)} is hidden but in the tree")
        if role in FOCUSABLE_ROLES and state(node, Atspi.StateType.FOCUSABLE) and state(node, Atspi.StateType.SHOWING):
            focusable.append(node)
        if node.get_name() in OPTIONS_OF_A_SET and role != "list" and role != "radio button":
            fail(title, f"{describe(node)}: an option of a set, not announced as a radio button")
        if role == "list" and node.get_name() == "source file(s)":
            rows = children(node)
            several = state(node, Atspi.StateType.MULTISELECTABLE) or (
                rows and rows[0] is not None and state(rows[0], Atspi.StateType.MULTISELECTABLE))
            if not several:
                fail(title, "the source file list does not say that several files can be chosen")
    if title == "Select source":
        options = {n.get_name() for n in controls(window) if n.get_role_name() == "radio button"}
        for name in sorted(OPTIONS_OF_A_SET - options):
            fail(title, f'no radio button "{name}"')
    check_tab(window, title, focusable, pid)


def check_tab(window, title, focusable, pid):
    """Tab from the first control round the window; every control is reached,
    except that one option of a framed group stands for its group, whose
    other options the arrow keys reach."""
    if not focusable:
        return
    wid = x_window(window, pid)
    if wid is None:
        fail(title, "no X window found")
        return
    subprocess.run(["xdotool", "windowraise", wid], check=True)
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=True)
    if not wait_for(lambda: focused(window) is not None, 5):
        fail(title, "no control takes the focus")
        return
    reached = []
    for _ in range(len(focusable) + 3):
        node = focused(window)
        if node is not None:
            reached.append(node)
        before = describe(node) if node is not None else None
        key("Tab")
        # The focus moves a moment after the key; in a window with one
        # control it stays, and the bound passes.
        wait_for(lambda: (lambda now: now is not None and describe(now) != before)(focused(window)), 1.5)
    reached_names = {(n.get_role_name(), n.get_name()) for n in reached}
    print(f"{title}: {len(focusable)} controls take the focus, Tab reached {len(reached_names)}")
    for node in focusable:
        if (node.get_role_name(), node.get_name()) in reached_names:
            continue
        parent = node.get_parent()
        if node.get_role_name() == "radio button" and parent is not None and parent.get_role_name() == "panel":
            group = {(c.get_role_name(), c.get_name()) for c in children(parent) if c is not None}
            if group & reached_names:
                continue
        fail(title, f"{describe(node)} is not reached by Tab")


def main():
    showcase = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "Pics"))
        for name in ("a.jpg", "b.txt", "photos.qzm"):
            open(os.path.join(folder, name), "w").close()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb")
        program = subprocess.Popen([showcase, folder], env=env, stdout=subprocess.PIPE)
        try:
            ready = program.stdout.readline().split()
            if len(ready) != 2 or ready[0] != b"ready":
                print("the showcase did not start")
                return 1
            count = int(ready[1])
            Atspi.init()

            def application():
                desktop = Atspi.get_desktop(0)
                for app in children(desktop):
                    if app is not None and app.get_process_id() == program.pid and app.get_child_count() >= count:
                        return app
                return None

            app = wait_for(application)
            if app is None:
                print("the program did not appear on the accessibility bus")
                return 1
            windows = children(app)
            titles = [w.get_name() for w in windows]
            print("windows:", titles)
            for window in windows:
                check_window(window, "frame" if window.get_name() == "Arkvel Archiver" else "dialog", program.pid)
        finally:
            program.kill()
            program.wait()
    for line in failures:
        print("FAIL", line)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
