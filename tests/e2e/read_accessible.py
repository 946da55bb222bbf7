#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the running zelkor window through the accessibility bus, as a screen reader does.
#
# usage: read_accessible.py chord-line | board | focus | chord-box | row
#   chord-line  the name of the label that carries the chord line ("Аккорд: Am")
#   board       the fretboard's name and description, on two lines
#   focus       the name of the focused object (a cell of the board: "2 струна, лад 1")
#   chord-box   the name of the label that the combo box is labelled by ("Аккорд")
#   row         the list of chord boxes: its name and its number of items, then one line for
#               each item: its name, "|", its description, and " (selected)" for the selected
# Prints nothing and exits 1 when the program or the object is not (yet) on the bus.
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

CHORD_PREFIXES = ("Аккорд: ", "Chord: ")
ROW_NAMES = ("Варианты", "Voicings")


def application():
    desktop = Atspi.get_desktop(0)
    for k in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(k)
        if app is not None and app.get_name() == "zelkor":
            return app
    return None


def walk(node, depth=0):
    """Every object under node, the board's cells included, depth first."""
    if node is None or depth > 12:
        return
    yield node
    for k in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(k), depth + 1)


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else ""
    app = application()
    if app is None:
        return 1
    focused = None
    for node in walk(app):
        role = node.get_role()
        name = node.get_name() or ""
        if what == "chord-line" and role == Atspi.Role.LABEL and name.startswith(CHORD_PREFIXES):
            print(name)
            return 0
        if what == "board" and role == Atspi.Role.TABLE:
            print(name)
            print(node.get_description() or "")
            return 0
        if what == "row" and role == Atspi.Role.LIST and name in ROW_NAMES:
            print(name)
            print(node.get_child_count())
            for k in range(node.get_child_count()):
                item = node.get_child_at_index(k)
                selected = item.get_state_set().contains(Atspi.StateType.SELECTED)
                print(f"{item.get_name()}|{item.get_description()}"
                      + (" (selected)" if selected else ""))
            return 0
        if what == "chord-box" and role == Atspi.Role.COMBO_BOX:
            for relation in node.get_relation_set():
                if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                    print(relation.get_target(0).get_name())
                    return 0
        # The deepest focused object: the board's cell rather than the board.
        if what == "focus" and node.get_state_set().contains(Atspi.StateType.FOCUSED):
            focused = name
    if focused is not None:
        print(focused)
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
