"""Generated cheat files through jxqcheat check and run, for a time budget.

A case fails when jxqcheat hangs, is killed, reports anything but 0 (fine)
or 1 (a cheat failed: a script error or a console fault), prints a
sanitizer report, changes the cheat file, or leaves its memory stick
folder behind. Failing files are kept in the output folder.

usage: cheat_file_attack.py JXQCHEAT SECONDS SEED OUTPUT_FOLDER"""

import os
import random
import shutil
import sys
import tempfile

import attack
import cheat_files


def main():
    program, seconds, seed, output = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    os.makedirs(output, exist_ok=True)

    def case(n):
        data = cheat_files.cheat_file(seed, n)
        rng = random.Random("run/%d/%d" % (seed, n))
        folder = tempfile.mkdtemp(prefix="jxq-cheat-attack-")
        try:
            path = os.path.join(folder, "cheats.txt")
            with open(path, "wb") as f:
                f.write(data)
            scratch = os.path.join(folder, "tmp")
            os.mkdir(scratch)
            run = [program, "run", path, "--frames", str(rng.randint(1, 4)), "--build", str(rng.randint(1, 2))]
            if rng.random() < 0.3:
                run.append("--in-vehicle")
            for command in ([program, "check", path], run):
                outcome = attack.run(["env", "TMPDIR=" + scratch] + command, 60)
                # --in-vehicle with no vehicle to enter is the one usage error.
                allowed = (0, 1, 2) if "--in-vehicle" in command else (0, 1)
                why = attack.fault_in(outcome, allowed)
                if why is None and outcome.code == 2 and "no vehicle" not in outcome.output:
                    why = "exit status 2"
                with open(path, "rb") as f:
                    if why is None and f.read() != data:
                        why = "the cheat file changed"
                if why is None and os.listdir(scratch):
                    why = "left behind: %s" % os.listdir(scratch)
                if why is not None:
                    kept = attack.keep(output, "cheats-%d-%d.txt" % (seed, n), data)
                    tail = outcome.output[-3000:]
                    return "case %d (%s): %s: %s\n%s" % (n, kept, " ".join(command[1:2]), why, tail)
            return None
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    return attack.attack_through("cheat file attack, cheat files", seed, case, seconds)


if __name__ == "__main__":
    sys.exit(main())
