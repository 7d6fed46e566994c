#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program's window through the accessibility bus, as a screen reader does.

Usage: atspi_probe.py APP text NAME    prints the text of the widget whose accessible name is NAME
       atspi_probe.py APP center NAME  prints the screen centre "x y" of that widget
It waits up to ten seconds for the widget to appear and exits with 1 if it never does.
"""
import sys
import time

import pyatspi


def find(node, name):
    try:
        if node.name == name and node.getRoleName() != "label":
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), name)
            if found is not None:
                return found
    except Exception:  # a node that went away while we walked
        pass
    return None


def find_in_app(app_name, name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == app_name:
            found = find(app, name)
            if found is not None:
                return found
    return None


def main():
    app_name, what, name = sys.argv[1:4]
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        node = find_in_app(app_name, name)
        if node is not None:
            if what == "text":
                print(node.queryText().getText(0, -1))
            else:
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                print(box.x + box.width // 2, box.y + box.height // 2)
            return 0
        time.sleep(0.2)
    print(f"no accessible named {name!r} in {app_name!r}", file=sys.stderr)
    return 1


sys.exit(main())
