#!/usr/bin/python3
"""Prints the accessibility tree of a running application, as a screen reader sees it.

usage: a11y-dump.py [APPLICATION_NAME] [--wait SECONDS] [--press NAME]
Each line: indentation, role, the accessible name in quotes, its description in brackets, the
actions it answers, and "checked" for a chosen tab, chip or menu item. With --press, the first
control on show with that name is pressed first (to open a menu, say), and the tree printed a
moment later.
Exits with 1 when the application is not on the accessibility bus.
"""
import sys
import time

import pyatspi


def find_application(name, wait):
    deadline = time.time() + wait
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name:
                return application
        if time.time() > deadline:
            return None
        time.sleep(0.5)


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def dump(node, depth=0):
    if not showing(node) and depth > 1:
        return
    actions = actions_of(node)
    line = "  " * depth + node.getRoleName()
    if node.name:
        line += ' "' + node.name + '"'
    if node.description:
        line += ' (' + node.description + ')'
    if actions:
        line += " [" + ", ".join(actions) + "]"
    if node.getState().contains(pyatspi.STATE_CHECKED):
        line += " checked"
    print(line)
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            dump(child, depth + 1)


def find_pressable(node, name):
    if not showing(node) and node.getRoleName() != "application":
        return None
    if node.name == name and "Press" in actions_of(node):
        return node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            found = find_pressable(child, name)
            if found is not None:
                return found
    return None


def press(application, name):
    node = find_pressable(application, name)
    if node is None:
        print("nothing named %s to press" % name, file=sys.stderr)
        return False
    action = node.queryAction()
    action.doAction(actions_of(node).index("Press"))
    time.sleep(1.5)
    return True


def main():
    name = "Kavo"
    wait = 20.0
    pressed = None
    arguments = sys.argv[1:]
    while arguments:
        argument = arguments.pop(0)
        if argument == "--wait":
            wait = float(arguments.pop(0))
        elif argument == "--press":
            pressed = arguments.pop(0)
        else:
            name = argument
    application = find_application(name, wait)
    if application is None:
        print("no application named %s on the accessibility bus" % name, file=sys.stderr)
        return 1
    if pressed is not None and not press(application, pressed):
        return 1
    dump(application)
    return 0


if __name__ == "__main__":
    sys.exit(main())
