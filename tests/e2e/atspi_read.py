#!/usr/bin/python3
"""Reads an accessible of a running program through AT-SPI, as a screen reader would.

  atspi_read.py PID NAME EXPECTED [SECONDS]

Finds the application with process id PID on the accessibility bus, walks its
tree to the accessible called NAME and waits up to SECONDS (10 by default) for
that accessible's description to be EXPECTED. Exits 0 when it is, and 1 with
what was found otherwise.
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


def main():
    pid, name, expected = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10.0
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
                description = accessible.description
                if description == expected:
                    print("%s: %s" % (name, description))
                    return 0
                found = "%r has the description %r" % (name, description)
        if time.monotonic() >= deadline:
            print("FAIL: after %g s, %s, not %r" % (seconds, found, expected), file=sys.stderr)
            return 1
        time.sleep(POLL)


if __name__ == "__main__":
    sys.exit(main())
