"""Runs a command with DISPLAY set to a private X server of its own, and
ends with the command's exit status: for tests that open a window but drive
nothing from outside.

    with_x_server.py COMMAND [ARGUMENT...]
"""

import subprocess
import sys

import harness

if __name__ == "__main__":
    with harness.XServer() as server:
        sys.exit(subprocess.run(sys.argv[1:], env=server.environment()).returncode)
