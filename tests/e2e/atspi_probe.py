#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program's window through the accessibility bus, as a screen reader does.

Usage: atspi_probe.py APP text NAME         prints the text of the widget whose accessible name is NAME
       atspi_probe.py APP center NAME       prints the screen centre "x y" of that widget
       atspi_probe.py APP description NAME  prints that widget's accessible description
       atspi_probe.py APP labelled LABEL    prints the name of the widget that the label LABEL labels
       atspi_probe.py APP focused           prints "ROLE NAME" of the widget with the keyboard focus
       atspi_probe.py APP value NAME        prints the current value of the widget named NAME
       atspi_probe.py APP shown TEXT        prints the role of a widget named TEXT, a tooltip's say
       atspi_probe.py APP label_at X Y      prints the name of the label whose top left corner is at
                                            X, Y in the window, in pixels (an empty name too)
       atspi_probe.py APP press NAME        presses the button named NAME through its action, as
                                            a click does where no pointer can be moved
       atspi_probe.py APP listen            prints, one line each, the events a screen reader follows
                                            (focus, text and property changes) that come from APP:
                                            "TYPE<tab>ROLE<tab>NAME<tab>TEXT"; "listening" first
It waits up to ten seconds for the widget to appear and exits with 1 if it never does; listen
runs until it is stopped, or for a minute.
"""
import sys
import time

import pyatspi


def walk(node):
    """The node and everything below it, skipping nodes that go away while we walk."""
    try:
        yield node
        for i in range(node.childCount):
            yield from walk(node.getChildAtIndex(i))
    except Exception:
        pass


def named(name):
    # A label shares its name with the field it labels: the field is the one meant.
    return lambda node: node.name == name and node.getRoleName() != "label"


def labelled_by(label):
    def test(node):
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    if relation.getTarget(i).name == label:
                        return True
        return False
    return test


def label_at(x, y):
    def test(node):
        if node.getRoleName() != "label":
            return False
        window = node  # the top level: its parent is the application
        while window.parent.getRoleName() != "application":
            window = window.parent
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        frame = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (box.x - frame.x, box.y - frame.y) == (x, y)
    return test


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def find_in_app(app_name, test):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == app_name:
            for node in walk(app):
                try:
                    if test(node):
                        return node
                except Exception:
                    pass
    return None


def listen(app_name):
    from gi.repository import GLib

    def heard(event):
        try:
            source = event.source
            if source.getApplication().name != app_name:
                return
            text = event.any_data if isinstance(event.any_data, str) else ""
            print(event.type, source.getRoleName(), source.name, text, sep="\t", flush=True)
        except Exception:  # a source that went away
            pass

    # A screen reader asks for value changes by name, as Orca does.
    pyatspi.Registry.registerEventListener(
        heard, "focus:", "object:text-changed", "object:property-change", "object:value-changed",
        "object:property-change:accessible-value", "object:announcement")
    print("listening", flush=True)
    GLib.timeout_add_seconds(60, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    return 0


def main():
    app_name, what = sys.argv[1:3]
    if what == "listen":
        return listen(app_name)
    argument = sys.argv[3] if len(sys.argv) > 3 else None
    test = {
        "labelled": labelled_by,
        "focused": lambda _: focused,
        "shown": lambda text: lambda node: node.name == text,
        "label_at": lambda x: label_at(int(x), int(sys.argv[4])),
    }.get(what, named)(argument)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        node = find_in_app(app_name, test)
        if node is not None:
            if what == "text":
                print(node.queryText().getText(0, -1))
            elif what == "center":
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                print(box.x + box.width // 2, box.y + box.height // 2)
            elif what == "description":
                print(node.description)
            elif what == "focused":
                print(node.getRoleName(), node.name)
            elif what == "value":
                print(f"{node.queryValue().currentValue:g}")
            elif what == "shown":
                print(node.getRoleName())
            elif what == "press":
                node.queryAction().doAction(0)
            else:
                print(node.name)
            return 0
        time.sleep(0.2)
    print(f"no accessible for {what} {argument or ''} in {app_name!r}", file=sys.stderr)
    return 1


sys.exit(main())
