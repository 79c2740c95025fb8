"""How long the program takes from its start to its first picture on the
screen, as medians over several runs, for the README's performance section.
Not a test: the figures depend on the machine.

    startup_time.py [--runs N] [PROGRAM_FOLDER]

PROGRAM_FOLDER defaults to QUORVANE_PROGRAM_DIR. Each run starts a copy of
the folder in a private X server and closes it as a window manager would.
"""

import argparse
import os
import shutil
import statistics
import time

import harness

# Short enough to add little to what is measured; a screenshot itself takes
# a few ms.
POLL = 0.002


def one_run(server, folder):
    with harness.Run(folder, server) as run:
        window = run.window(interval=POLL)
        shown = time.monotonic() - run.started
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the first picture",
                                interval=POLL)
        drawn = time.monotonic() - run.started
        window.request_close()
        run.wait()
    return shown, drawn


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("folder", nargs="?", help="the built program's folder")
    arguments = parser.parse_args()
    if arguments.folder:
        os.environ["QUORVANE_PROGRAM_DIR"] = os.path.abspath(arguments.folder)

    copy = harness.copy_program()
    try:
        with harness.XServer() as server:
            one_run(server, copy)  # the first run fills the file caches
            times = [one_run(server, copy) for _ in range(arguments.runs)]
    finally:
        shutil.rmtree(os.path.dirname(copy))

    def line(what, values):
        ms = sorted(round(value * 1000) for value in values)
        return f"{what} median {statistics.median(ms):.0f} ms (from {ms[0]} to {ms[-1]} ms)"

    print(f"{arguments.runs} runs, from the program's start")
    print(line("window shown:       ", [shown for shown, _ in times]))
    print(line("first picture drawn:", [drawn for _, drawn in times]))


if __name__ == "__main__":
    main()
