"""A key-mashing soak: jxqsim runs a generated scenario of FRAMES frames of
random pad input (buttons alone and together, the stick, cut scenes) over
a memory stick with user cheats, after switching every user cheat on. The
soak fails on a console fault, a sanitizer report, a hang, a file on the
stick that changed (the cheat file may only have grown by appended
cheats, as the cheat maker and construction mode append them), or, with
--watch-memory, a resident size that keeps growing after the start.

usage: key_mashing_soak.py JXQSIM GAME_BUILD FRAMES SEED CHEAT_FILE [--watch-memory]
(soak_cheats.txt beside this file is the soak's cheat file: everyday cheats
and ones that write extreme values into the game every frame.)"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

import attack

# Held alone or together. L1+R1 with UP asks to unload the plug-in, which
# would end the soak's subject, so L1 and R1 are never held together.
SINGLE = ["UP", "DOWN", "LEFT", "RIGHT", "CROSS", "CIRCLE", "SQUARE", "TRIANGLE", "L1", "R1", "START", "SELECT"]
COMBOS = ["L1+UP", "L1+DOWN", "CROSS+UP", "CROSS+LEFT", "SQUARE+RIGHT", "R1+CROSS", "L1+LEFT", "L1+RIGHT",
          "R1+UP", "CIRCLE+DOWN", "R1+LEFT+CROSS"]
# The user cheats page: the menu is open once the plug-in has attached;
# DOWN past page 0's rows leads to the page's File row, and each cheat row
# is switched on in turn; L1+UP closes the menu.
SWITCH_CHEATS_ON = ["press DOWN"] * 20 + ["press DOWN", "press CROSS"] * 12 + ["press L1+UP"]


def mashing(seed, frames):
    rng = random.Random("soak/%d" % seed)
    lines = ["wait 200"] + SWITCH_CHEATS_ON
    total = 200 + 2 * len(SWITCH_CHEATS_ON)
    while total < frames:
        r = rng.random()
        if r < 0.35:
            lines.append("press " + rng.choice(SINGLE))
            total += 2
        elif r < 0.6:
            n = rng.randint(1, 40)
            lines.append("hold %s %d" % (rng.choice(SINGLE + COMBOS), n))
            total += n
        elif r < 0.75:
            lines.append("stick %d %d" % (rng.randint(0, 255), rng.randint(0, 255)))
        elif r < 0.77:
            lines.append(rng.choice(["game cutscene-start", "game cutscene-end",
                                     "game marker %d %d" % (rng.randint(-2000, 2000), rng.randint(-2000, 2000))]))
        else:
            n = rng.randint(1, 60)
            lines.append("wait %d" % n)
            total += n
    return "\n".join(lines) + "\n"


def files_of(folder):
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


def resident_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    program, build, frames, seed, cheats = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    watch_memory = "--watch-memory" in sys.argv[6:]
    folder = tempfile.mkdtemp(prefix="jxq-soak-")
    try:
        stick = os.path.join(folder, "stick")
        os.makedirs(os.path.join(stick, "cheats", "jxq"))
        shutil.copy(cheats, os.path.join(stick, "cheats", "jxq", "cheats.txt"))
        before = files_of(stick)
        scenario = os.path.join(folder, "soak.scn")
        with open(scenario, "w") as f:
            f.write(mashing(seed, frames))
        out = os.path.join(folder, "out")
        os.mkdir(out)
        environment = dict(os.environ, **attack.SANITIZER_ENVIRONMENT)
        log = open(os.path.join(folder, "log"), "w+")
        started = time.monotonic()
        process = subprocess.Popen([program, "run", scenario, "--stick", stick, "--build", build, "--out", out],
                                   stdout=log, stderr=subprocess.STDOUT, env=environment)
        samples = []  # (seconds, resident KB)
        while process.poll() is None:
            time.sleep(1)
            kb = resident_kb(process.pid)
            if kb is not None:
                samples.append((time.monotonic() - started, kb))
            if time.monotonic() - started > 1800:
                process.kill()
        process.wait()
        log.seek(0)
        output = log.read()
        failures = []
        why = attack.fault_in(attack.Outcome(process.returncode, output, False), (0,))
        if why is not None:
            failures.append("jxqsim: %s\n%s" % (why, output[-3000:]))
        after = files_of(stick)
        for name, data in before.items():
            if name not in after:
                failures.append("%s is gone from the stick" % name)
            elif name == os.path.join("cheats", "jxq", "cheats.txt"):
                if not after[name].startswith(data):
                    failures.append("the cheat file changed (it may only grow by appended cheats)")
            elif after[name] != data:
                failures.append("%s on the stick changed" % name)
        growth = 0
        if watch_memory and len(samples) >= 8:
            # After the first quarter everything the run needs is allocated.
            settled = samples[len(samples) // 4][1]
            growth = max(kb for _, kb in samples[len(samples) // 4:]) - settled
            if growth > 16 * 1024:
                failures.append("resident memory grew by %d KB after the first quarter of the run" % growth)
        print("soak: %d frames of build %s in %.0f s, exit %s, %d new files on the stick, memory growth %d KB%s" %
              (frames, build, time.monotonic() - started, process.returncode, len(after) - len(before), growth,
               "" if watch_memory else " (not watched)"))
        for failure in failures:
            print("soak FAILED: " + failure)
        return 1 if failures else 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
