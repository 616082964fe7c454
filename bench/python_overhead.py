"""What the Python module adds to the runs it makes: 10,000 runs through
runs() and model_function() against corvellan-run making the same runs, and
one run() call against the run itself. The ways are timed in turn, round
after round (so that a change in the machine's load falls on all of them
alike), and the medians printed.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_overhead.py build/bin/corvellan-run [rounds]
"""

import statistics
import subprocess
import sys
import time

import numpy as np

import corvellan

RUNS = 10_000
ROUNDS = 7
JOBS = 2
# run() against the bare run: calls per timing.
CALLS = 2000


def seconds(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def alternate(ways, rounds):
    """Each way's times, the ways taken in turn every round."""
    times = {name: [] for name in ways}
    for _ in range(rounds):
        for name, call in ways.items():
            times[name].append(seconds(call))
    return times


def report(times, reference):
    base = statistics.median(times[reference])
    for name, taken in times.items():
        median = statistics.median(taken)
        versus = "" if name == reference else f" ({median / base - 1:+.1%})"
        print(f"  {name:<44} {median:.3f} s{versus}")


def main(runner, rounds):
    # Imports pandas (done on first use) and warms the calls up before any timing.
    corvellan.runs({"paramJ": [0.5]}, seed=1)
    corvellan.summary({"paramJ": [0.5]}, replicates=2, seed=1)
    # The same 10,000 runs three ways: a sweep of paramJ over 10,000 values.
    sweep = "paramJ=0.0001:1:0.0001"
    values = np.round(np.arange(1, RUNS + 1) * 0.0001, 4)
    f = corvellan.model_function(["paramJ"], seed=1, jobs=JOBS)
    x = values.reshape(-1, 1)
    ways = {
        "corvellan-run --sweep (CSV to /dev/null)": lambda: subprocess.run(
            [runner, "--seed", "1", "--jobs", str(JOBS), "--sweep", sweep],
            stdout=subprocess.DEVNULL, check=True),
        "corvellan.runs() (DataFrame)": lambda: corvellan.runs({"paramJ": values}, seed=1,
                                                                jobs=JOBS),
        "model_function()(X)": lambda: f(x),
    }
    print(f"10,000 runs, {JOBS} jobs, medians of {rounds} alternating rounds:")
    report(alternate(ways, rounds), "corvellan-run --sweep (CSV to /dev/null)")

    # The same runs as 5,000 settings of 2 replicates, summarised.
    points = np.round(np.arange(1, RUNS // 2 + 1) * 0.0002, 4)
    summaries = {
        "corvellan-run --summary (CSV to /dev/null)": lambda: subprocess.run(
            [runner, "--seed", "1", "--jobs", str(JOBS), "--replicates", "2", "--summary",
             "--sweep", "paramJ=0.0002:1:0.0002"], stdout=subprocess.DEVNULL, check=True),
        "corvellan.summary() (DataFrame)": lambda: corvellan.summary(
            {"paramJ": points}, replicates=2, seed=1, jobs=JOBS),
    }
    print("the same runs as 5,000 settings of 2 replicates, summarised:")
    report(alternate(summaries, rounds), "corvellan-run --summary (CSV to /dev/null)")

    # One run() call against the run alone: the bare run is timed by
    # model_function over as many rows on one job, divided by their number;
    # with 10 agents as well, where the run is short and the call's own cost
    # stands out from the machine's noise.
    for agents in (100, 10):
        one_job = corvellan.model_function(["paramJ"], seed=1, jobs=1, agentCount=agents)
        rows = np.full((CALLS, 1), 0.5)
        calls = {
            "run() call": lambda: [corvellan.run(seed=i, paramJ=0.5, agentCount=agents)
                                   for i in range(CALLS)],
            "the run itself": lambda: one_job(rows),
        }
        times = alternate(calls, rounds)
        per_call = statistics.median(times["run() call"]) / CALLS
        per_run = statistics.median(times["the run itself"]) / CALLS
        paired = statistics.median(
            [(c - r) / CALLS for c, r in zip(times["run() call"], times["the run itself"])])
        print(f"one run() call, {agents} agents: {per_call * 1e6:.1f} us; the run itself (one "
              f"job, in a batch): {per_run * 1e6:.1f} us; difference by round, median "
              f"{1e6 * paired:+.1f} us")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/bin/corvellan-run",
         int(sys.argv[2]) if len(sys.argv) > 2 else ROUNDS)
