#!/usr/bin/python3
"""Reads an accessible of a running program through AT-SPI, as a screen reader would.

  atspi_read.py [--role | --text] PID NAME EXPECTED [SECONDS]

Finds the application with process id PID on the accessibility bus, walks its
tree to the accessible called NAME and waits up to SECONDS (10 by default) for
what is read of it to be EXPECTED: its description; with --role, its role's
name ("dialog"); with --text, its text (the Text interface, as a screen reader
reads a page), which must hold each line of EXPECTED. Exits 0 when it is, and
1 with what was found otherwise.
"""

import sys
import time

import pyatspi

POLL = 0.1


def find_application(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def find_named(root, name):
    """Depth first; the entries of the drop-down lists are not walked, as
    there are hundreds of them and none is what is sought."""
    pending = [root]
    while pending:
        accessible = pending.pop()
        if accessible is None:
            continue
        if accessible.name == name:
            return accessible
        if accessible.getRole() != pyatspi.ROLE_LIST:
            pending.extend(accessible[i] for i in range(accessible.childCount))
    return None


def description(accessible, expected):
    return accessible.description, accessible.description == expected


def role(accessible, expected):
    return accessible.getRoleName(), accessible.getRoleName() == expected


def text(accessible, expected):
    try:
        interface = accessible.queryText()
    except NotImplementedError:
        return "no text interface", False
    whole = interface.getText(0, -1)
    missing = [line for line in expected.split("\n") if line not in whole]
    if missing:
        return "%d characters, without %r" % (len(whole), missing[0]), False
    return "%d characters" % len(whole), True


def main():
    arguments = sys.argv[1:]
    read, what = description, "the description"
    if arguments and arguments[0] in ("--role", "--text"):
        read, what = (role, "the role") if arguments[0] == "--role" else (text, "the text")
        arguments = arguments[1:]
    pid, name, expected = int(arguments[0]), arguments[1], arguments[2]
    seconds = float(arguments[3]) if len(arguments) > 3 else 10.0
    deadline = time.monotonic() + seconds
    found = "no application with process id %d on the accessibility bus" % pid
    while True:
        application = find_application(pid)
        if application is not None:
            # Every read goes to the program, not to what an earlier poll saw.
            application.set_cache_mask(pyatspi.Atspi.Cache.NONE)
            accessible = find_named(application, name)
            if accessible is None:
                found = "no accessible called %r in application %r" % (name, application.name)
            else:
                seen, matches = read(accessible, expected)
                if matches:
                    print("%s: %s" % (name, seen))
                    return 0
                found = "%r has %s %r" % (name, what, seen)
        if time.monotonic() >= deadline:
            print("FAIL: after %g s, %s, not %r" % (seconds, found, expected), file=sys.stderr)
            return 1
        time.sleep(POLL)


if __name__ == "__main__":
    sys.exit(main())
