"""Checks the script work bound under callgrind, in two parts.

Runs: every case of script_limit_bench is one cheat run once. Each one
written to do as much work as it can must stop with the step error within
RUN_LIMIT host instructions (about one console frame and a fifth), and each
ordinary loop must run to its end.

Frames: every case of script_frame_bench is a file of cheats, all switched
on, run by the worker thread for a few frames. The costliest frame pass of
each must stay within FRAME_LIMIT host instructions (about two console
frames: the budget is two runs' bounds).

Prints each case's count: a run's instructions, or the costliest and the
mean frame pass.

usage: check_work_bound.py SCRIPT_LIMIT_BENCH SCRIPT_FRAME_BENCH [RUN_LIMIT [FRAME_LIMIT]]"""

import concurrent.futures
import glob
import os
import re
import subprocess
import sys
import tempfile


def callgrind(bench, case, function, folder):
    """Runs one case under callgrind collecting in function only; True when
    the benchmark ran it without an error of its own."""
    out = os.path.join(folder, "callgrind.out")
    run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--collect-atstart=no",
                          "--toggle-collect=" + function, bench, "--benchmark_filter=/%s/" % case],
                         capture_output=True, text=True, errors="replace")
    return run.returncode == 0 and "ERROR OCCURRED" not in run.stdout + run.stderr


def run_instructions(bench, case):
    """RunLimitCase's inclusive instruction count for one case, and the
    benchmark's own verdict (False when it skipped the case with an error)."""
    with tempfile.TemporaryDirectory() as folder:
        ok = callgrind(bench, case, "(anonymous namespace)::RunLimitCase()", folder)
        annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", os.path.join(folder, "callgrind.out")],
                                   capture_output=True, text=True, errors="replace")
        for line in annotated.stdout.splitlines():
            if "RunLimitCase" in line:
                return int(re.sub(r"[^0-9]", "", line.split()[0])), ok
    return None, ok


def frame_instructions(bench, case):
    """The instructions of each measured frame pass of one case: the benchmark
    dumps the counters after every frame, one numbered file each."""
    with tempfile.TemporaryDirectory() as folder:
        ok = callgrind(bench, case, "FramePass()", folder)
        frames = []
        for dump in sorted(glob.glob(os.path.join(folder, "callgrind.out.*"))):
            with open(dump, errors="replace") as text:
                for line in text:
                    if line.startswith("totals:"):
                        frames.append(int(line.split()[1]))
        return frames, ok


def cases_of(bench):
    listed = subprocess.run([bench, "--benchmark_list_tests"], capture_output=True, text=True, check=True).stdout
    return [line.split("/")[1] for line in listed.split()]


def measure(bench, measurement):
    cases = cases_of(bench)
    jobs = int(os.environ.get("JXQ_JOBS", 0)) or len(os.sched_getaffinity(0))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return cases, dict(zip(cases, pool.map(lambda case: measurement(bench, case), cases)))


def run_verdict(case, measured, limit):
    count, ok = measured
    if not ok:
        verdict = "FAILED: " + ("ran to its end" if not case.startswith("Ordinary") else "stopped before its end")
    elif count is None:
        verdict = "FAILED: no instruction count"
    elif count > limit:
        verdict = "FAILED: more than %d" % limit
    else:
        verdict = "ok"
    return "run   %-22s %12s  %s" % (case, "{:,}".format(count) if count else "-", verdict), verdict == "ok"


def frame_verdict(case, measured, limit):
    frames, ok = measured
    if not ok:
        verdict = "FAILED: the case did not run"
    elif not frames:
        verdict = "FAILED: no frame counted"
    elif max(frames) > limit:
        verdict = "FAILED: a frame of more than %d" % limit
    else:
        verdict = "ok"
    costliest = "{:,}".format(max(frames)) if frames else "-"
    mean = "{:,}".format(sum(frames) // len(frames)) if frames else "-"
    return "frame %-22s %12s  (mean %s over %d frames)  %s" % (case, costliest, mean, len(frames), verdict), \
        verdict == "ok"


def check(bench, measurement, verdict, limit):
    """Measures every case of bench and prints a line for each; True when
    one failed."""
    cases, measured = measure(bench, measurement)
    if not cases:
        print("FAILED: %s lists no case" % bench)
        return True
    failed = False
    for case in cases:
        line, ok = verdict(case, measured[case], limit)
        print(line)
        failed = failed or not ok
    return failed


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    run_limit = int(sys.argv[3]) if len(sys.argv) > 3 else 7500000
    frame_limit = int(sys.argv[4]) if len(sys.argv) > 4 else 12500000
    failed = check(sys.argv[1], run_instructions, run_verdict, run_limit)
    failed = check(sys.argv[2], frame_instructions, frame_verdict, frame_limit) or failed
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
