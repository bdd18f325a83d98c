#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Counts, on the desktop's accessibility bus (AT-SPI), the interactive controls without a
name that a running Kestrum shows: in the editor, in the lab panel and in the front panel of
the virtual board ("Virtual board"). Chooses the modes through the menu items' own actions,
as a screen reader would. Prints one line per place and per unnamed control; exits 1 when
any control has no name, 2 when Kestrum does not show up on the bus."""

import sys
import time

import pyatspi

INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_PAGE_TAB,
}
# Lists and tables are counted as one control; their items and cells are not walked.
LEAVES = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE,
          pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_COMBO_BOX}


def find_application(name, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == name:
                return app
        time.sleep(0.5)
    return None


def is_interactive(node, states):
    role = node.getRole()
    if role in INTERACTIVE:
        return True
    # Pictures and plots that take the focus are read as controls too.
    return states.contains(pyatspi.STATE_FOCUSABLE) and role in (
        pyatspi.ROLE_IMAGE, pyatspi.ROLE_CHART)


def labelled(node):
    return any(r.getRelationType() == pyatspi.RELATION_LABELLED_BY
               for r in node.getRelationSet())


def shown_controls(node, found):
    for child in node:
        if child is None:
            continue
        states = child.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        if is_interactive(child, states):
            found.append(child)
        if child.getRole() not in LEAVES:
            shown_controls(child, found)
    return found


def unnamed(controls):
    return [c for c in controls if not c.name.strip() and not labelled(c)]


def window(app, title_start):
    for frame in app:
        if frame is not None and frame.name.startswith(title_start):
            return frame
    return None


def choose(frame, caption):
    """Runs the menu item's first action (press), as a screen reader's command does."""
    for item in shown_controls(frame, []):
        if item.getRole() == pyatspi.ROLE_MENU_ITEM and item.name.replace("&", "") == caption:
            item.queryAction().doAction(0)
            time.sleep(1.0)
            return True
    return False


def report(place, frame):
    if frame is None:
        print(f"{place}: window not found")
        return 1
    controls = shown_controls(frame, [])
    missing = unnamed(controls)
    print(f"{place}: {len(controls)} interactive controls, {len(missing)} without a name")
    for control in missing:
        print(f"  unnamed {control.getRoleName()}")
    return len(missing) if controls else 1


def main():
    app = find_application("kestrum", 30)
    if app is None:
        print("kestrum did not appear on the accessibility bus")
        return 2
    time.sleep(2.0)  # the front panel opens once the event loop runs
    failures = 0
    main_window = window(app, "Quillet")
    failures += report("editor", main_window)
    if main_window is not None and choose(main_window, "Kestrum"):
        failures += report("lab panel", window(app, "Kestrum"))
        if choose(window(app, "Kestrum"), "Help"):
            failures += report("help view", window(app, "Kestrum"))
    else:
        print("lab panel: the menu item Kestrum was not found")
        failures += 1
    failures += report("front panel", window(app, "Virtual board"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
