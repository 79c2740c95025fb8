"""The program's start-up, memory and CPU beside tuxtype's, a typing tutor
that a teacher might pick instead, measured in one run of one private X
server, for the README's performance section. Not a test: the figures
depend on the machine, so only the ratios of one run mean much.

    measure_against_tuxtype.py [--runs N] [--seconds S] [PROGRAM_FOLDER]

PROGRAM_FOLDER defaults to QUORVANE_PROGRAM_DIR. Installs Debian's tuxtype
first when it is missing. tuxtype runs as `tuxtype -w` without sound
(SDL_AUDIODRIVER=dummy) in a fresh HOME; the program runs with OpenAL's null
output, so both mix their sound into nothing.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

import harness
import playing

TUXTYPE = "/usr/games/tuxtype"
# Short enough to add little to what is measured; a screenshot itself takes
# a few ms.
POLL = 0.002
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def install_tuxtype():
    if os.path.exists(TUXTYPE):
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    apt = sudo + ["env", "DEBIAN_FRONTEND=noninteractive", "apt-get",
                  "-o", "DPkg::Lock::Timeout=900"]
    print("installing tuxtype to measure against")
    subprocess.run(apt + ["update", "-qq"], check=True)
    subprocess.run(apt + ["install", "-y", "-qq", "--no-install-recommends", "tuxtype"],
                   check=True)


# --- What /proc says of a process ----------------------------------------------

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # user and system time


def cpu_percent(pid, seconds):
    """The share of one core the process used over the next seconds."""
    before, started = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - before) / (time.monotonic() - started)


# --- The two programs ------------------------------------------------------------

class Program:
    """One run of a program in the shared X server, found by the window it maps."""

    def __init__(self, server, command, env, cwd):
        self.server = server
        self.known = {window.id for window in self._mapped()}
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=server.environment(env), cwd=cwd,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def _mapped(self):
        found = []
        for window in self.server.connection.screen().root.query_tree().children:
            try:
                attributes = window.get_attributes()
                geometry = window.get_geometry()
            except Exception:  # the window went away while we looked
                continue
            if attributes.map_state == harness.X.IsViewable and geometry.width > 100:
                found.append(window)
        return found

    def window(self):
        def new_window():
            if self.process.poll() is not None:
                raise RuntimeError(f"{self.name} ended with status {self.process.returncode}")
            fresh = [window for window in self._mapped() if window.id not in self.known]
            return fresh[0] if fresh else None
        return harness.Window(self.server, harness.wait_for(new_window, 30, "a window", POLL))

    def start_up(self):
        """Seconds from the start to the window shown and to its first picture."""
        window = self.window()
        shown = time.monotonic() - self.started
        window.wait_for_picture(lambda shot: not shot.is_black(), what="the first picture",
                                timeout=30, interval=POLL)
        return window, shown, time.monotonic() - self.started

    def end(self):
        if self.process.poll() is None:
            harness.stop(self.process)


class Quorvane(Program):
    name = "Tessarind_mo"

    def __init__(self, server, folder, scratch):
        super().__init__(server, [os.path.join(folder, harness.PROGRAM_NAME)],
                         {"ALSOFT_DRIVERS": "null", "HOME": scratch}, scratch)

    def start_playing(self, window):
        window.focus()
        window.click(300, 48)  # the start button
        window.move_mouse(40, 580)  # the crosshair where no letter falls

    def shoot_nothing(self, shots):
        """Fires shots at the bottom left, where no letter falls, one a pass."""
        while shots > 0:  # in batches that each end well within xdotool's time
            batch = min(shots, 100)
            self.server.xdotool("click", "--repeat", batch, "--delay", 60, 1)
            shots -= batch


class Tuxtype(Program):
    name = "tuxtype"

    def __init__(self, server, scratch):
        home = tempfile.mkdtemp(dir=scratch)
        super().__init__(server, [TUXTYPE, "-w"], {"SDL_AUDIODRIVER": "dummy", "HOME": home},
                         home)

    def start_playing(self, window):
        # Fish Cascade, Easy, the first word list. A key that comes right
        # after the focus is lost.
        window.focus()
        time.sleep(0.5)
        for _ in range(3):
            self.server.xdotool("key", "Return")
            time.sleep(2.5)  # each screen takes its time to come


# --- The measurements ----------------------------------------------------------

def start_up_times(server, make, runs):
    times = []
    for _ in range(runs + 1):  # the first run fills the file caches
        program = make()
        try:
            _, shown, drawn = program.start_up()
            time.sleep(0.3)
        finally:
            program.end()
        times.append((shown, drawn))
    return times[1:]


def at_menu_and_in_play(make, seconds):
    program = make()
    try:
        window, _, _ = program.start_up()
        time.sleep(1)  # past the start-up's own work
        menu = {"rss": harness.status_field(program.process.pid, "VmRSS"),
                "cpu": cpu_percent(program.process.pid, seconds),
                "threads": harness.status_field(program.process.pid, "Threads")}
        menu["rss"] = max(menu["rss"], harness.status_field(program.process.pid, "VmRSS"))
        program.start_playing(window)
        time.sleep(1)
        play = {"cpu": cpu_percent(program.process.pid, seconds),
                "threads": harness.status_field(program.process.pid, "Threads")}
        return program, window, menu, play
    except BaseException:
        program.end()
        raise


def game_over_cpu(program, window, seconds):
    """Shoots letters until three wrong ones have ended the game, then
    measures the game-over screen."""
    player = playing.PlayTest()  # only its way of aiming at a letter
    over = lambda: playing.text_shown(window.screenshot(), "You are dead.", 150, 200)
    for shot in range(40):
        if over():
            break
        player.shoot_letter(window, 4 - shot % 4)
        time.sleep(0.5)
    harness.wait_for(over, 10, "the game-over screen")
    time.sleep(1)
    return cpu_percent(program.process.pid, seconds)


def growth_over_shots(program, window, shots):
    """Resident kB gained over shots in play, after a few to load what a shot needs."""
    program.start_playing(window)
    program.shoot_nothing(20)
    before = harness.status_field(program.process.pid, "VmRSS")
    program.shoot_nothing(shots)
    time.sleep(0.3)
    return harness.status_field(program.process.pid, "VmRSS") - before


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=10, help="start-ups of each program")
    parser.add_argument("--seconds", type=float, default=10, help="of each CPU measurement")
    parser.add_argument("--shots", type=int, default=300)
    parser.add_argument("folder", nargs="?", help="the built program's folder")
    arguments = parser.parse_args()
    if arguments.folder:
        os.environ["QUORVANE_PROGRAM_DIR"] = os.path.abspath(arguments.folder)
    install_tuxtype()

    copy = harness.copy_program()
    scratch = tempfile.mkdtemp(prefix="quorvane-measure-")
    makers = {"Tessarind_mo": lambda: Quorvane(server, copy, scratch),
              "tuxtype": lambda: Tuxtype(server, scratch)}
    results = {name: {} for name in makers}
    try:
        with harness.XServer() as server:
            for name, make in makers.items():
                times = start_up_times(server, make, arguments.runs)
                results[name]["shown"] = statistics.median(shown for shown, _ in times) * 1000
                results[name]["drawn"] = statistics.median(drawn for _, drawn in times) * 1000
            for name, make in makers.items():
                program, window, menu, play = at_menu_and_in_play(make, arguments.seconds)
                try:
                    results[name].update({"menu rss": menu["rss"] / 1024, "menu cpu": menu["cpu"],
                                          "threads": menu["threads"], "play cpu": play["cpu"]})
                    if name == "Tessarind_mo":
                        results[name]["game over cpu"] = game_over_cpu(program, window,
                                                                       arguments.seconds)
                finally:
                    program.end()
            program = makers["Tessarind_mo"]()
            try:
                window, _, _ = program.start_up()
                results["Tessarind_mo"]["growth"] = growth_over_shots(program, window,
                                                                      arguments.shots)
            finally:
                program.end()
    finally:
        shutil.rmtree(os.path.dirname(copy), ignore_errors=True)
        shutil.rmtree(scratch, ignore_errors=True)

    ours, peer = results["Tessarind_mo"], results["tuxtype"]
    rows = [("window shown, ms (median)", "shown", "{:.0f}"),
            ("first picture, ms (median)", "drawn", "{:.0f}"),
            ("resident memory at the menu, MB", "menu rss", "{:.1f}"),
            (f"CPU at the menu over {arguments.seconds:g} s, % of a core", "menu cpu", "{:.2f}"),
            (f"CPU in play over {arguments.seconds:g} s, % of a core", "play cpu", "{:.2f}"),
            ("threads at the menu", "threads", "{:d}")]
    print(f"{arguments.runs} start-ups each, in one X server")
    print(f"{'':44} {'Tessarind_mo':>12} {'tuxtype':>10} {'ratio':>7}")
    for label, key, form in rows:
        ratio = ours[key] / peer[key] if peer[key] else float("inf")
        print(f"{label:44} {form.format(ours[key]):>12} {form.format(peer[key]):>10} "
              f"{ratio:7.2f}")
    print(f"CPU on the game-over screen over {arguments.seconds:g} s: "
          f"{ours['game over cpu']:.2f}% of a core")
    print(f"resident memory gained over {arguments.shots} shots in play: {ours['growth']} kB")


if __name__ == "__main__":
    main()
