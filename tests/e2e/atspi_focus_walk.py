#!/usr/bin/python3
"""Walks the main window with Tab as a screen reader user would, and checks
what the screen reader is told at each stop, through AT-SPI.

  atspi_focus_walk.py PID WINDOW_ID MAIN_TITLE

PID is the running program, WINDOW_ID its main window on the X display in
DISPLAY. Keys are pressed with xdotool. At every stop the focus event's
object must carry the stop's name and role, and no other object of the
program may say it has the focus. Then the application's name, the main
window's role, a preview sample's description before and after a value is
applied, and the focus while the About window is open. Exits 0 when all of
it holds, 1 with each difference otherwise.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import session  # noqa: E402  (the tests' AT-SPI module)
from session import Atspi, describe, find_named, walk  # noqa: E402
from gi.repository import GLib  # noqa: E402

WAIT = 10.0  # seconds for any one answer
POLL = 0.02

BOXES = [
    (attribute, component)
    for attribute in ("Background", "Text", "Link text", "Active link", "Visited link")
    for component in ("red", "green", "blue")
]
# The keyboard order after the first box, back round to it.
STOPS = (
    [("%s %s" % box, "text") for box in BOXES[1:]]
    + [(name, "push button") for name in ("Copy Code", "Reset Defaults", "Quit")]
    + [
        ("%s named colour" % attribute, "combo box")
        for attribute in ("Background", "Text", "Link text", "Active link", "Visited link")
    ]
    + [("Background red", "text")]
)
LIST_ATTRIBUTES = ("BGCOLOR", "TEXT", "LINK", "ALINK", "VLINK")
LIST_WORDS = ("Background", "Text", "Link text", "Active link", "Visited link")

failures = []
focus_events = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def on_focus(event):
    if event.detail1 == 1 and event.source is not None:
        focus_events.append(event.source)


def pump(seconds, done):
    """Runs the main context until done() or SECONDS have passed."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while not done():
        while context.pending():
            context.iteration(False)
        if done() or time.monotonic() >= deadline:
            break
        time.sleep(POLL)
    return done()


def xdotool(*arguments):
    subprocess.run(["xdotool"] + list(arguments), check=True, timeout=10)


def press(window, *keys):
    xdotool("windowfocus", "--sync", window, "key", "--delay", "40", *keys)


def next_focus(window, *keys):
    """Presses keys and returns the object of the first focus event after them."""
    del focus_events[:]
    press(window, *keys)
    if not pump(WAIT, lambda: focus_events):
        return None
    # Let a second event for the same press arrive, so that the last one counts.
    pump(0.2, lambda: False)
    return focus_events[-1]


def is_within(accessible, ancestor):
    while accessible is not None:
        if accessible == ancestor:
            return True
        accessible = accessible.get_parent()
    return False


def check_no_stale_focus(application, focused, where):
    """Only the focused object, or a part of it, may carry the focused state."""
    for accessible in walk(application):
        states = accessible.get_state_set()
        if states.contains(Atspi.StateType.FOCUSED) and not is_within(accessible, focused):
            fail("%s: %s still says it has the focus" % (where, describe(accessible)))


def wait_description(application, name, expected):
    found = [None]

    def read():
        accessible = find_named(application, name)
        found[0] = accessible.get_description() if accessible is not None else None
        return found[0] == expected

    if not pump(WAIT, read):
        fail("%r has the description %r, not %r" % (name, found[0], expected))


def main():
    pid, window, main_title = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    Atspi.init()
    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")

    found = []
    if not pump(WAIT, lambda: found.append(session.application(pid, 0)) or found[-1] is not None):
        print("FAIL: no application with process id %d on the accessibility bus" % pid,
              file=sys.stderr)
        return 1
    application = found[-1]
    application.set_cache_mask(Atspi.Cache.NONE)

    if application.get_name() != "Huewright":
        fail("the application is called %r, not 'Huewright'" % application.get_name())
    frames = [application.get_child_at_index(i) for i in range(application.get_child_count())]
    main_window = [f for f in frames if f is not None and f.get_name() == main_title]
    if not main_window:
        fail("no main window among %s" % [describe(f) for f in frames if f is not None])
    elif main_window[0].get_role() != Atspi.Role.FRAME:
        fail("the main window is a %s, not a frame" % main_window[0].get_role_name())

    # The focus starts in the first box; giving the window the keyboard says so.
    del focus_events[:]
    xdotool("windowfocus", "--sync", window)
    pump(WAIT, lambda: focus_events)
    if not focus_events or focus_events[-1].get_name() != "Background red":
        fail("the window took the keyboard with the focus on %s, not 'Background red'"
             % (describe(focus_events[-1]) if focus_events else "nothing"))

    list_names = []
    for step, (name, role) in enumerate(STOPS, 1):
        focused = next_focus(window, "Tab")
        if focused is None:
            fail("Tab %d: no focus event within %g s (expected %r)" % (step, WAIT, name))
            continue
        print("Tab %2d: %s, %s" % (step, focused.get_name(), focused.get_role_name()))
        if (focused.get_name(), focused.get_role_name()) != (name, role):
            fail("Tab %d: the screen reader is told %s, not %r (%s)"
                 % (step, describe(focused), name, role))
        if role == "combo box":
            list_names.append(focused.get_name())
        check_no_stale_focus(application, focused, "Tab %d" % step)

    if len(set(list_names)) != len(LIST_ATTRIBUTES):
        fail("the lists are not told apart: %s" % list_names)
    for word, attribute, name in zip(LIST_WORDS, LIST_ATTRIBUTES, list_names):
        if not name.startswith(word + " "):
            fail("the %s list is called %r, which does not name its attribute" % (attribute, name))

    # A sample's description is its contrast readout, and follows the colours:
    # black text typed on a white background, whatever the defaults, then
    # the background made yellow. The walk ended in Background red.
    for value in ("255", "255", "255", "0", "0", "0"):
        press(window, "ctrl+a")
        xdotool("type", "--delay", "40", value)
        next_focus(window, "Tab")
    wait_description(application, "Main text sample", "Contrast 21.00:1, passes AA and AAA")
    # From Link text red back to Background blue.
    next_focus(window, "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    press(window, "ctrl+a")
    xdotool("type", "--delay", "40", "0")
    next_focus(window, "Tab")
    wait_description(application, "Main text sample", "Contrast 19.55:1, passes AA and AAA")

    # While the About window is open only its button has the focus; the menu
    # item that opened it has let it go.
    focused = next_focus(window, "alt+a")
    if focused is None or (focused.get_name(), focused.get_role_name()) != ("OK", "push button"):
        fail("the About window opened with the focus on %s, not 'OK' (push button)"
             % (describe(focused) if focused is not None else "nothing"))
    else:
        pump(0.3, lambda: False)
        check_no_stale_focus(application, focused, "About window open")
        xdotool("key", "--delay", "40", "alt+o")

    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
