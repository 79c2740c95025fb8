"""The real program under a long spell of random play in a private X server:
random pointer moves and clicks all over the window (the menu's documents
go to a stand-in opener), resident memory sampled every 10 s. For the
README's figures; not a test.

    random_clicks.py [--minutes M] [PROGRAM_FOLDER]

PROGRAM_FOLDER defaults to QUORVANE_PROGRAM_DIR. Whenever the program ends
(the exit button, the game-over screen's no) it is started again; the run
counts those ends and any status other than 0.
"""

import argparse
import os
import random
import shutil
import statistics
import tempfile
import time

import harness

SAMPLE_SECONDS = 10


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("folder", nargs="?", help="the built program's folder")
    arguments = parser.parse_args()
    if arguments.folder:
        os.environ["QUORVANE_PROGRAM_DIR"] = os.path.abspath(arguments.folder)
    folder = harness.copy_program()
    scratch = tempfile.mkdtemp(prefix="quorvane-clicks-")
    opener = harness.StandInOpener(scratch, seconds=0)
    chooser = random.Random(11)
    ends, failures, clicks = 0, 0, 0
    samples = []  # (seconds since start, kB) of the running program
    try:
        with harness.XServer() as server:
            started = time.monotonic()
            deadline = started + arguments.minutes * 60
            next_sample = started
            while time.monotonic() < deadline:
                env = {"ALSOFT_DRIVERS": "null", **opener.environment()}
                with harness.Run(folder, server, env) as run:
                    window = run.window()
                    window.focus()
                    while run.process.poll() is None and time.monotonic() < deadline:
                        if time.monotonic() >= next_sample:
                            samples.append((time.monotonic() - started,
                                            harness.status_field(run.process.pid, "VmRSS")))
                            print(f"{samples[-1][0]:6.0f} s  {samples[-1][1]} kB", flush=True)
                            next_sample += SAMPLE_SECONDS
                        try:
                            window.click(chooser.randrange(600), chooser.randrange(600),
                                         hold=0.01)
                            clicks += 1
                        except Exception:  # the window went away under the click
                            break
                        time.sleep(chooser.uniform(0.02, 0.2))
                    if run.process.poll() is None:
                        window.request_close()
                    status = run.wait()
                    ends += 1
                    failures += status != 0
                    if status != 0:
                        print(f"status {status}:\n{run.stderr()}", flush=True)
    finally:
        shutil.rmtree(os.path.dirname(folder), ignore_errors=True)
        shutil.rmtree(scratch, ignore_errors=True)
    kilobytes = [kb for _, kb in samples]
    print(f"{arguments.minutes:g} min: {clicks} clicks, {ends} program runs, "
          f"{failures} with a status other than 0")
    if kilobytes:
        print(f"resident memory: first {kilobytes[0]} kB, median {statistics.median(kilobytes):.0f} kB, "
              f"largest {max(kilobytes)} kB, last {kilobytes[-1]} kB")


if __name__ == "__main__":
    main()
