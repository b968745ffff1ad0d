"""Generated malformed scenarios through jxqsim run, for a time budget.

Scenarios are made of the language's commands with hostile arguments:
values no field should hold (nan, inf, 1e300, huge integers) poked into
the game's fields, addresses outside memory, bad widths and operators,
unknown words, broken quotes, snapshot names that try to leave the output
folder, stray bytes. A case fails when jxqsim hangs, is killed, exits with
anything but 0, 1 or 2, prints a sanitizer report, writes outside its
output folder, or leaves its temporary memory stick behind.

usage: scenario_attack.py JXQSIM SECONDS SEED OUTPUT_FOLDER"""

import os
import random
import shutil
import sys
import tempfile

import attack

BUTTONS = ["UP", "DOWN", "LEFT", "RIGHT", "CROSS", "CIRCLE", "SQUARE", "TRIANGLE", "L1", "R1", "START", "SELECT",
           "HOME", "NOTE", "JUMP", "", "L1+UP", "L1+R1+UP", "CROSS+CROSS"]
EVENTS = ["enter-vehicle", "leave-vehicle", "flip-vehicle", "cutscene-start", "cutscene-end", "reset", "marker",
          "dance"]
ADDRESSES = ["player+0x34", "player+0x30", "player+0x10", "player+0x4E4", "vehicle+0x27C", "vehicle+0x2F0",
             "@0x08BB3B58", "@0x08BB3B5C", "@0x08BB3B40", "@0x08BC86C0", "@0x08BC0104", "@0x08BC0100", "0x09900000",
             "0x09900004", "0x0A000000", "0x00000000", "0xFFFFFFFF", "0x100000000", "player-0x7FFFFFFF", "player+",
             "vehicle+0xFFFFFFFF", "@", "@-1", "player*2", "0x04178000"]
VALUES = ["nan", "-nan", "inf", "-inf", "infinity", "1e300", "-1e300", "1e38", "1e-45", "0", "-1", "1", "1.5",
          "0x7FFFFFFF", "0xFFFFFFFF", "-0x80000000", "9223372036854775807", "99999999999999999999", "1e", "0x",
          "10000000000", "-0", "12abc", ""]
WIDTHS = ["8", "16", "32", "float", "24", ""]
OPS = ["==", "!=", "<", "<=", ">", ">=", "~", "=>"]


# What the parser refuses, left out of the scenarios that are meant to run.
REFUSED = {"JUMP", "", "dance", "x", "-1", "-2", "0x100000000", "player+", "@", "@-1", "player*2", "24", "~",
           "=>", "1e", "0x", "12abc", "1000001", "256", "30", "31", "../escape.png", "/tmp/abs.png", "b.bmp",
           ".png", "c d.png", "x/y.png", "vehicle+0xFFFFFFFF", "player-0x7FFFFFFF", "CROSS+CROSS", "frobnicate",
           "\"quoted\"", "poke"}


def line(rng, well_formed):
    def pick(items):
        if well_formed:
            items = [item for item in items if item not in REFUSED]
        return rng.choice(items)

    r = rng.random()
    if r < 0.12:
        return "wait %s" % pick(["0", "1", "3", "30", "120", "-1", "x", "1000001"])
    if r < 0.22:
        return "hold %s %s" % (pick(BUTTONS), pick(["1", "5", "20", "0", "-2"]))
    if r < 0.3:
        return "press %s" % pick(BUTTONS)
    if r < 0.36:
        return "stick %s %s" % (pick(["0", "128", "255", "256", "-1"]), pick(["0", "128", "255", "x"]))
    if r < 0.44:
        event = pick(EVENTS)
        return "game %s%s" % (event, " %s %s" % (pick(VALUES), pick(VALUES)) if event == "marker" else "")
    if r < 0.49:
        return "snapshot %s" % pick(["a.png", "../escape.png", "/tmp/abs.png", "b.bmp", ".png", "c d.png", "x/y.png"])
    if r < 0.62:
        width = pick(WIDTHS)
        values = VALUES if width == "float" else ["0", "-1", "1", "0x7FFFFFFF", "0xFFFFFFFF", "-0x80000000", "1.5"]
        return "poke%s %s %s" % (width, pick(ADDRESSES), pick([v for v in values if not (well_formed and v == "1.5")]))
    if r < 0.7:
        return "peek%s %s" % (pick(WIDTHS), pick(ADDRESSES))
    if r < 0.78:
        return "expect peek%s %s %s %s" % (pick(WIDTHS), pick(ADDRESSES), pick(OPS), pick(VALUES))
    if r < 0.84:
        return "screen %s" % pick(["", "0", "29", "30", "-1", "x"])
    if r < 0.9:
        if well_formed:
            return 'expect screen %s "Frobnicator v2.3"' % pick(["0", "1", "29"])
        return 'expect screen %s "%s' % (pick(["0", "1", "29", "31"]), pick(['Frobnicator v2.3"', "unclosed", '"', ""]))
    if r < 0.95 or well_formed:
        return pick(["# a comment", "", "   ", "\t\t", "frobnicate", "wait 1 # trailing", '"quoted"', "poke"])
    return "".join(chr(rng.randint(1, 255)) for _ in range(rng.randint(1, 40)))


def scenario(seed, n):
    """Half the scenarios are well formed, with hostile values, and run;
    the others hold lines the parser must refuse."""
    rng = random.Random("scenario/%d/%d" % (seed, n))
    well_formed = n % 2 == 0
    lines = ["wait %d" % rng.choice([0, 95, 100])] + [line(rng, well_formed) for _ in range(rng.randint(1, 30))]
    ending = rng.choice(["\n", "\r\n", ""])
    return (ending or "\n").join(lines).encode("latin-1")


def main():
    program, seconds, seed, output = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    os.makedirs(output, exist_ok=True)

    def case(n):
        data = scenario(seed, n)
        folder = tempfile.mkdtemp(prefix="jxq-scenario-attack-")
        try:
            path = os.path.join(folder, "attack.scn")
            with open(path, "wb") as f:
                f.write(data)
            out = os.path.join(folder, "out")
            scratch = os.path.join(folder, "tmp")
            os.mkdir(out)
            os.mkdir(scratch)
            command = [program, "run", path, "--out", out, "--build", str(1 + n // 2 % 2)]
            outcome = attack.run(["env", "TMPDIR=" + scratch] + command, 60)
            why = attack.fault_in(outcome, (0, 1, 2))
            if why is None and sorted(os.listdir(folder)) != ["attack.scn", "out", "tmp"]:
                why = "wrote outside its output folder: %s" % os.listdir(folder)
            if why is None and any(not name.endswith(".png") for name in os.listdir(out)):
                why = "unexpected files in the output folder: %s" % os.listdir(out)
            if why is None and os.listdir(scratch):
                why = "left behind: %s" % os.listdir(scratch)
            if why is None:
                return None
            kept = attack.keep(output, "scenario-%d-%d.scn" % (seed, n), data)
            return "case %d (%s): %s\n%s" % (n, kept, why, outcome.output[-3000:])
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    return attack.attack_through("scenario attack, scenarios", seed, case, seconds)


if __name__ == "__main__":
    sys.exit(main())
