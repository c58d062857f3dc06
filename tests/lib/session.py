#!/usr/bin/python3
"""The Python tests' one module for reaching the running program through
AT-SPI, as a screen reader would; the shell library (session.sh) starts the
display, the buses and the program, and this reads and finds what it shows.

  fail(message)                 prints FAIL: message; failures() lists them all
  application(pid, seconds)     the program's application on the accessibility
                                bus, waited for; its cache off, so that every
                                read goes to the program
  walk(root)                    every object under root, the lists' entries left out
  find_named(root, name)        the first object called name, or None
  extents(accessible)           its (x, y, width, height) on the screen, or None
                                while it has no area (not shown yet)
  describe(accessible)          "'name' (role)", for messages

From the shell, with the program's process id:

  session.py extents PID NAME [SECONDS]
      prints "X Y WIDTH HEIGHT", the screen rectangle of the control called
      NAME, waiting for it to be shown
  session.py description PID NAME EXPECTED [SECONDS]
      waits for the control called NAME to have the description EXPECTED
  session.py role PID NAME EXPECTED [SECONDS]
      waits for it to have the role EXPECTED ("dialog"), by its role's name
  session.py text PID NAME EXPECTED [SECONDS]
      waits for its text (the Text interface, as a screen reader reads a
      page) to hold each line of EXPECTED

Run with the system's Python (/usr/bin/python3), which has Debian's AT-SPI
bindings whatever python3 is first on PATH.
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

POLL = 0.05

_failures = []


def fail(message):
    _failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def failures():
    return list(_failures)


def _find_application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        candidate = desktop.get_child_at_index(i)
        if candidate is not None and candidate.get_process_id() == pid:
            return candidate
    return None


def application(pid, seconds=10.0):
    deadline = time.monotonic() + seconds
    while True:
        found = _find_application(pid)
        if found is not None:
            found.set_cache_mask(Atspi.Cache.NONE)
            return found
        if time.monotonic() >= deadline:
            return None
        time.sleep(POLL)


def walk(root):
    """Depth first; the drop-down lists' hundreds of entries are not walked,
    as none of them is what a test seeks."""
    pending = [root]
    while pending:
        accessible = pending.pop()
        if accessible is None:
            continue
        yield accessible
        if accessible.get_role() != Atspi.Role.LIST:
            pending.extend(
                accessible.get_child_at_index(i) for i in range(accessible.get_child_count())
            )


def find_named(root, name):
    for accessible in walk(root):
        if accessible.get_name() == name:
            return accessible
    return None


def describe(accessible):
    return "%r (%s)" % (accessible.get_name(), accessible.get_role_name())


def extents(accessible):
    box = accessible.get_extents(Atspi.CoordType.SCREEN)
    if box.width <= 0 or box.height <= 0:
        return None
    return box.x, box.y, box.width, box.height


def _poll(seconds, read):
    """Calls read() until it returns (True, value) or SECONDS pass; returns
    the last (done, value)."""
    deadline = time.monotonic() + seconds
    while True:
        done, value = read()
        if done or time.monotonic() >= deadline:
            return done, value
        time.sleep(POLL)


def _description(accessible, expected):
    description = accessible.get_description()
    return description == expected, "the description %r" % description


def _role(accessible, expected):
    role = accessible.get_role_name()
    return role == expected, "the role %r" % role


def _text(accessible, expected):
    """Each line of expected must be somewhere in the text, as a screen
    reader is given a page through the Text interface."""
    interface = accessible.get_text_iface()
    if interface is None:
        return False, "no text interface"
    whole = Atspi.Text.get_text(interface, 0, -1)
    missing = [line for line in expected.split("\n") if line not in whole]
    if missing:
        return False, "%d characters of text, without %r" % (len(whole), missing[0])
    return True, "%d characters of text" % len(whole)


def _main(arguments):
    command, pid, name = arguments[0], int(arguments[1]), arguments[2]
    rest = arguments[3:]
    expected = rest.pop(0) if command in ("description", "role", "text") else None
    seconds = float(rest[0]) if rest else 10.0
    found = application(pid, seconds)
    if found is None:
        fail("no application with process id %d on the accessibility bus" % pid)
        return 1

    if command == "extents":
        def read():
            accessible = find_named(found, name)
            if accessible is None:
                return False, "no control called %r" % name
            box = extents(accessible)
            return box is not None, box or "%s has no area on the screen" % describe(accessible)

        done, value = _poll(seconds, read)
        if not done:
            fail("after %g s, %s" % (seconds, value))
            return 1
        print("%d %d %d %d" % value)
        return 0

    readers = {"description": _description, "role": _role, "text": _text}
    if command in readers:
        what = readers[command]

        def read():
            accessible = find_named(found, name)
            if accessible is None:
                return False, "no control called %r" % name
            done, seen = what(accessible, expected)
            return done, "%r has %s" % (name, seen)

        done, value = _poll(seconds, read)
        if not done:
            fail("after %g s, %s, not %r" % (seconds, value, expected))
            return 1
        print(value)
        return 0

    fail("no such command: %s" % command)
    return 2


if __name__ == "__main__":
    sys.exit(_main(sys.argv[1:]))
