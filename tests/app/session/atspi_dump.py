#!/usr/bin/python3
"""Prints what a screen reader finds in the running program's active window through AT-SPI: every
object shown, with its role, name, states and actions, one line each, indented by depth. A control (a
button, link, list item, check box, radio button, text box, list or page tab) without a name is marked
UNNAMED, and the count of those ends the dump.
A list says how many items it holds, and an object with a description shows it after its name.
Usage: atspi_dump.py            the active window
       atspi_dump.py --focus    only the focused object, as "role 'name'"
       atspi_dump.py --extents  the focused object's place on the screen, as "x y width height"
"""
import sys

import pyatspi

CONTROLS = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LINK, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LIST,
    pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_MENU_ITEM,
}

FLAGS = (('focusable', pyatspi.STATE_FOCUSABLE), ('focused', pyatspi.STATE_FOCUSED),
         ('selected', pyatspi.STATE_SELECTED), ('checked', pyatspi.STATE_CHECKED),
         ('expanded', pyatspi.STATE_EXPANDED), ('collapsed', pyatspi.STATE_COLLAPSED),
         ('disabled', None))


def actions(node):
    try:
        a = node.queryAction()
        return [a.getName(i) for i in range(a.nActions)]
    except NotImplementedError:
        return []


def flags(states):
    found = []
    for name, state in FLAGS:
        if state is None:
            if not states.contains(pyatspi.STATE_ENABLED):
                found.append(name)
        elif states.contains(state):
            found.append(name)
    return found


def walk(node, depth, unnamed):
    states = node.getState()
    if depth > 0 and not states.contains(pyatspi.STATE_SHOWING):
        return  # hidden: no one can see or reach it
    name = node.name or ''
    mark = ''
    if node.getRole() in CONTROLS and not name.strip():
        mark = '  UNNAMED'
        unnamed.append(node.getRoleName())
    extra = ''
    if node.description:
        extra += ' (%s)' % node.description
    if node.getRole() == pyatspi.ROLE_LIST:
        extra += ' <%d items>' % node.childCount
    print('%s%s "%s"%s [%s] {%s}%s' % ('  ' * depth, node.getRoleName(), name, extra, ','.join(flags(states)),
                                       ','.join(actions(node)), mark))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, unnamed)


def focused(node, found):
    """Every shown object that says it has the focus. A web document keeps saying so after the focus
    has gone on to a control of the window, so the caller prefers any other."""
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        found.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            focused(child, found)


def active_windows():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or not (app.name or '').lower().startswith('karvenik'):
            continue
        for window in app:
            # The window the user is in; the ones beneath wait for it.
            if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
                yield window


def focused_node():
    for window in active_windows():
        found = []
        focused(window, found)
        others = [n for n in found if n.getRole() != pyatspi.ROLE_DOCUMENT_WEB]
        if found:
            return (others or found)[-1]
    return None


def main():
    if '--focus' in sys.argv or '--extents' in sys.argv:
        node = focused_node()
        if node is None:
            return
        if '--focus' in sys.argv:
            print("%s '%s'" % (node.getRoleName(), node.name or ''))
        else:
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print('%d %d %d %d' % (box.x, box.y, box.width, box.height))
        return
    unnamed = []
    for window in active_windows():
        walk(window, 0, unnamed)
    print('unnamed controls: %d' % len(unnamed))


main()
