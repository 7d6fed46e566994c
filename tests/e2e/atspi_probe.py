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
       atspi_probe.py APP press NAME        presses the enabled button named NAME through its action,
                                            as a click does where no pointer can be moved
       atspi_probe.py APP set NAME TEXT     types TEXT into the enabled field named NAME, whole
       atspi_probe.py APP close TITLE       presses the button of the box TITLE through its action
       atspi_probe.py APP width TITLE       prints the width of the window TITLE, its frame left out
       atspi_probe.py APP listen            prints, one line each, the events a screen reader follows
                                            (focus, text and property changes) that come from APP:
                                            "TYPE<tab>ROLE<tab>NAME<tab>TEXT"; "listening" first
It waits up to ten seconds for the widget to appear and exits with 1 if it never does; listen
runs until it is stopped, or for a minute.
"""
import sys
import time

import pyatspi
from gi.repository import GLib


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


def pressable(name):
    # A button of that name that can be pressed now: a frame shares the caption of its task's
    # button, and the closed task's "ОК" that of the open one.
    return lambda node: (node.name == name and node.getRoleName() in ("push button", "button")
                         and node.getState().contains(pyatspi.STATE_ENABLED))


def editable(name):
    return lambda node: (node.name == name and node.getRoleName() == "text"
                         and node.getState().contains(pyatspi.STATE_ENABLED))


def button_of(title):
    def test(node):
        if node.getRoleName() not in ("push button", "button"):
            return False
        window = node
        while window.parent.getRoleName() != "application":
            window = window.parent
        return window.name == title
    return test


def window_titled(title):
    return lambda node: node.name == title and node.parent.getRoleName() == "application"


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
        "press": pressable,
        "set": editable,
        "close": button_of,
        "width": window_titled,
    }.get(what, named)(argument)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        node = find_in_app(app_name, test)
        if node is not None:
            # A window just shown can be found before its interfaces are, and one just closed while it
            # is still listed: it is looked for again.
            try:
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
                elif what in ("press", "close"):
                    node.queryAction().doAction(0)
                elif what == "set":
                    node.queryEditableText().setTextContents(sys.argv[4])
                elif what == "width":
                    print(node.queryComponent().getExtents(pyatspi.WINDOW_COORDS).width)
                else:
                    print(node.name)
                return 0
            except (NotImplementedError, GLib.GError):
                pass
        time.sleep(0.2)
    print(f"no accessible for {what} {argument or ''} in {app_name!r}", file=sys.stderr)
    return 1


sys.exit(main())
