"""What the attack stages share: running a program under a time limit and
judging how it ended, and working through generated inputs on every core
within a time budget. Inputs are generated from a seed, so a failure can be
made again with the seed and the case number the stage prints."""

import concurrent.futures
import os
import subprocess
import time

# Exit codes of their own, so that a sanitizer report is never mistaken for
# a program's ordinary exit 1 or 2.
SANITIZER_ENVIRONMENT = {
    "ASAN_OPTIONS": "exitcode=86:detect_leaks=1:abort_on_error=0",
    "UBSAN_OPTIONS": "halt_on_error=1:exitcode=87:print_stacktrace=1",
    "LSAN_OPTIONS": "exitcode=88",
}
SANITIZER_MARKS = ("Sanitizer", "runtime error:")


class Outcome:
    def __init__(self, code, output, timed_out):
        self.code = code          # the exit status, negative for a signal
        self.output = output      # stdout and stderr together
        self.timed_out = timed_out


def run(command, seconds, cwd=None):
    """Runs command, giving up after seconds (the process group is ended)."""
    environment = dict(os.environ, **SANITIZER_ENVIRONMENT)
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=cwd,
                               env=environment, start_new_session=True)
    try:
        output, _ = process.communicate(timeout=seconds)
        return Outcome(process.returncode, output.decode("latin-1"), False)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, 9)
        output, _ = process.communicate()
        return Outcome(None, output.decode("latin-1"), True)


def fault_in(outcome, allowed_codes):
    """Why the run counts as a failure of the program, or None."""
    if outcome.timed_out:
        return "did not end in time (a hang)"
    for mark in SANITIZER_MARKS:
        if mark in outcome.output:
            return "sanitizer report"
    if outcome.code < 0:
        return "killed by signal %d" % -outcome.code
    if outcome.code not in allowed_codes:
        return "exit status %d" % outcome.code
    return None


def jobs():
    """How many runs at once: JXQ_JOBS, or every core this process may use."""
    return int(os.environ.get("JXQ_JOBS", 0)) or len(os.sched_getaffinity(0))


def work_through(case, budget_seconds, workers=None, at_most=None):
    """Calls case(n) for n = 0, 1, ... on every core until the budget is
    spent (or at_most cases are done); returns (cases done, failures), a
    failure being what case returned when it was not None."""
    workers = workers or jobs()
    deadline = time.monotonic() + budget_seconds
    failures = []
    done = 0
    next_case = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        running = set()
        while True:
            while (len(running) < workers and time.monotonic() < deadline
                   and (at_most is None or next_case < at_most)):
                running.add(pool.submit(case, next_case))
                next_case += 1
            if not running:
                break
            finished, running = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in finished:
                done += 1
                failure = future.result()
                if failure is not None:
                    failures.append(failure)
    return done, failures


def keep(output, name, data):
    """Keeps a failing input in the output folder; returns its path."""
    path = os.path.join(output, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def attack_through(what, seed, case, seconds):
    """Works through the cases for the budget and prints the verdict; the
    process's exit status (1 when a case failed, or none could run)."""
    done, failures = work_through(case, seconds)
    print("%s: %d generated (seed %d), %d failed" % (what, done, seed, len(failures)))
    for failure in failures[:10]:
        print(failure)
    return 1 if failures or done == 0 else 0
