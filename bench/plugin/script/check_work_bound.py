"""Checks the script work bound with script_limit_bench under callgrind:
every cheat written to do as much work as it can stops with the step error
within LIMIT host instructions (about one console frame and a fifth), and
every ordinary loop runs to its end. Prints each case's count.

usage: check_work_bound.py SCRIPT_LIMIT_BENCH [LIMIT]"""

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile


def instructions(bench, case):
    """RunLimitCase's inclusive instruction count for one case, and the
    benchmark's own verdict (False when it skipped the case with an error)."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--collect-atstart=no",
                              "--toggle-collect=(anonymous namespace)::RunLimitCase()", bench,
                              "--benchmark_filter=/%s/" % case], capture_output=True, text=True, errors="replace")
        ok = run.returncode == 0 and "ERROR OCCURRED" not in run.stdout + run.stderr
        annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", out], capture_output=True, text=True, errors="replace")
        for line in annotated.stdout.splitlines():
            if "RunLimitCase" in line:
                return int(re.sub(r"[^0-9]", "", line.split()[0])), ok
    return None, ok


def main():
    bench = sys.argv[1]
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else 7500000
    listed = subprocess.run([bench, "--benchmark_list_tests"], capture_output=True, text=True, check=True).stdout
    cases = [line.split("/")[1] for line in listed.split()]
    jobs = int(os.environ.get("JXQ_JOBS", 0)) or len(os.sched_getaffinity(0))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        counts = dict(zip(cases, pool.map(lambda case: instructions(bench, case), cases)))
    failed = False
    for case in cases:
        count, ok = counts[case]
        verdict = "ok"
        if not ok:
            verdict = "FAILED: " + ("ran to its end" if not case.startswith("Ordinary") else "stopped before its end")
        elif count is None:
            verdict = "FAILED: no instruction count"
        elif count > limit:
            verdict = "FAILED: more than %d" % limit
        failed = failed or verdict != "ok"
        print("%-22s %12s  %s" % (case, "{:,}".format(count) if count else "-", verdict))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
