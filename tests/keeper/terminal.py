"""A terminal that a user closes: an interactive bash on a pseudo-terminal
runs COMMAND in the foreground, as typed at its prompt, until a line "close"
(or the end) arrives on standard input; then the terminal is closed, as its
window would be, and this waits for bash to end. What the terminal shows goes
to standard output.

    python3 terminal.py COMMAND [ARGUMENT...] < CONTROL
"""

import os
import pty
import select
import shlex
import signal
import sys


def main():
    pid, master = pty.fork()
    if pid == 0:
        # As from a desktop's terminal, whatever started the test.
        for number in (signal.SIGHUP, signal.SIGINT, signal.SIGTERM):
            signal.signal(number, signal.SIG_DFL)
        os.execvp("bash", ["bash", "--norc", "--noprofile", "-i"])
    os.write(master, (shlex.join(sys.argv[1:]) + "\n").encode())
    control = sys.stdin.fileno()
    while True:
        ready, _, _ = select.select([master, control], [], [])
        if master in ready:
            try:
                shown = os.read(master, 65536)
            except OSError:  # EIO: bash has gone
                shown = b""
            if not shown:
                break
            sys.stdout.buffer.write(shown)
            sys.stdout.flush()
        if control in ready:
            line = os.read(control, 4096)
            if not line or b"close" in line:
                break
    os.close(master)
    os.waitpid(pid, 0)


main()
