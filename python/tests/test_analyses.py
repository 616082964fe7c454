"""sensitivity, parameter_map and calibrate against corvellan-run's own analyses."""

import math

import numpy as np
import pandas as pd
import pytest

import corvellan

# A small context with drawn propensities, so that replicates differ.
CONTEXT = {"agentCount": 40, "distR": 1, "sigmaR": 0.3}
CONTEXT_ARGS = ["--agentCount", "40", "--distR", "1", "--sigmaR", "0.3"]


def runner_number(text):
    """A number of the runner's CSV (shortest round-trip text; empty is missing)."""
    return math.nan if pd.isna(text) or text == "" else float(text)


def assert_same_numbers(ours, theirs, columns):
    for column in columns:
        expected = np.array([runner_number(t) for t in theirs[column]])
        np.testing.assert_array_equal(ours[column].to_numpy(np.float64), expected, column)


SENSITIVITY_CASES = [
    ("sobol", dict(samples=16, resamples=12, factors=["paramJ", "medianR", "sigmaR"]),
     ["--samples", 16, "--resamples", 12, "--factors", "paramJ,medianR,sigmaR"]),
    ("sobol", dict(samples=8, resamples=5, factors="paramJ,valueI", steps=(81, 100),
                   series="meanPropensity", point_replicates=2, ranges={"paramJ": (0.2, 0.7)}),
     ["--samples", 8, "--resamples", 5, "--factors", "paramJ,valueI", "--measure-steps",
      "81:100", "--measure-series", "meanPropensity", "--point-replicates", 2, "--range",
      "paramJ=0.2:0.7"]),
    ("morris", dict(trajectories=5, levels=6, factors=["paramJ", "medianR"], steps=50),
     ["--trajectories", 5, "--levels", 6, "--factors", "paramJ,medianR", "--measure-steps",
      50]),
]


@pytest.mark.parametrize("method,options,args", SENSITIVITY_CASES)
def test_sensitivity_is_the_runners_table(runner_csv, tmp_path, method, options, args):
    ours, our_design = corvellan.sensitivity(method, seed=9, design=True, **options, **CONTEXT)
    design = tmp_path / "design.csv"
    theirs = runner_csv("--seed", 9, *CONTEXT_ARGS, "--sensitivity", method, *args,
                        "--design-out", design)
    assert list(ours.columns) == list(theirs.columns)
    assert list(ours["factor"]) == list(theirs["factor"])
    assert_same_numbers(ours, theirs, ours.columns[1:])
    runs = pd.read_csv(design, comment="#", dtype=str)
    assert list(our_design.columns) == list(runs.columns)
    numbers = [c for c in runs.columns if c != "matrix"]
    assert_same_numbers(our_design, runs, numbers)
    if "matrix" in runs:
        assert list(our_design["matrix"]) == list(runs["matrix"])
    pd.testing.assert_frame_equal(corvellan.sensitivity(method, seed=9, **options, **CONTEXT),
                                  ours)


def test_sensitivity_command_repeats_it(runner_csv):
    ours = corvellan.sensitivity("morris", trajectories=3, factors=["paramJ"], seed=4, **CONTEXT)
    theirs = runner_csv(*ours.attrs["command"].split()[1:])
    assert_same_numbers(ours, theirs, ["mu", "mu_star", "sigma"])


def as_runner_text(values):
    return [format(v, ".9g") for v in values]


@pytest.mark.parametrize("same_populations", [True, False])
def test_map_cells_are_the_runners_sweep(runner_csv, same_populations):
    ours = corvellan.parameter_map("paramJ", [0.2, 0.5, 0.8], "medianR", [0.3, 0.7],
                                   replicates=6, seed=12, threshold=0.4,
                                   same_populations=same_populations, **CONTEXT)
    assert list(ours.columns) == ["paramJ", "medianR", "median", "q05", "q95", "width",
                                  "shareAbove", "replicates"]
    command = ours.attrs["command"].split()[1:]
    assert ("--same-populations" in command) == same_populations
    summary = runner_csv(*command, "--summary")
    last = summary[summary["step"] == "100"]
    for ours_column, statistic in [("median", "q50"), ("q05", "q05"), ("q95", "q95")]:
        assert as_runner_text(ours[ours_column]) == list(last[f"firstOrderRate_{statistic}"])
    np.testing.assert_array_equal(ours["paramJ"], last["paramJ"].astype(float))
    np.testing.assert_array_equal(ours["medianR"], last["medianR"].astype(float))
    runs = runner_csv(*command)
    final = runs[runs["step"] == "100"]["firstOrderRate"].astype(np.float64).to_numpy()
    share = (final.reshape(len(ours), 6) > 0.4).mean(axis=1)
    np.testing.assert_array_equal(ours["shareAbove"], share)
    np.testing.assert_array_equal(ours["width"], ours["q95"] - ours["q05"])


@pytest.fixture(scope="module")
def observed_csv(tmp_path_factory, runner):
    path = tmp_path_factory.mktemp("observed") / "observed.csv"
    path.write_text(runner("--seed", 5, "--paramJ", 0.4, "--agentCount", 40))
    return path


FIT_OPTIONS = dict(particles=12, budget=150, quantile=0.6, min_acceptance=0.02)
FIT_ARGS = ["--particles", 12, "--budget", 150, "--quantile", 0.6, "--min-acceptance", 0.02]
FIT_COLUMNS = ["population", "particle", "tolerance", "weight", "distance", "seed"]


@pytest.mark.parametrize("fit,fit_args,all_populations", [
    (["paramJ"], ["--fit", "paramJ"], False),
    ({"paramJ": (0.1, 0.8), "medianR": None}, ["--fit", "paramJ=0.1:0.8", "--fit", "medianR"],
     True),
])
def test_calibration_is_the_runners_fit(runner_csv, observed_csv, fit, fit_args,
                                        all_populations):
    ours = corvellan.calibrate(observed_csv, fit, seed=3, all_populations=all_populations,
                               **FIT_OPTIONS, **CONTEXT)
    extra = ["--all-populations"] if all_populations else []
    theirs = runner_csv("--seed", 3, *CONTEXT_ARGS, "--calibrate", observed_csv, *fit_args,
                        *FIT_ARGS, *extra)
    assert list(ours.columns) == list(theirs.columns)
    assert len(ours) == len(theirs) > 0
    assert_same_numbers(ours, theirs, ours.columns)
    again = runner_csv(*ours.attrs["command"].split()[1:])
    assert_same_numbers(ours, again, FIT_COLUMNS)


def test_calibration_from_a_frame_is_the_fit_from_its_file(observed_csv, tmp_path):
    frame = pd.read_csv(observed_csv, comment="#")[["step", "firstOrderRate", "meanPropensity"]]
    frame.loc[frame["step"] % 3 != 0, "meanPropensity"] = np.nan
    path = tmp_path / "observed.csv"
    frame.to_csv(path, index=False)
    from_frame = corvellan.calibrate(frame, "paramJ", seed=8, **FIT_OPTIONS, **CONTEXT)
    from_file = corvellan.calibrate(path, "paramJ", seed=8, **FIT_OPTIONS, **CONTEXT)
    pd.testing.assert_frame_equal(from_frame, from_file)
    assert "--calibrate observed.csv " in from_frame.attrs["command"]


ANALYSIS_REFUSALS = [
    (lambda: corvellan.sensitivity("fast"), '--sensitivity: expected sobol or morris, got "fast"'),
    (lambda: corvellan.sensitivity("morris", levels=3), "--levels: 3 is odd"),
    (lambda: corvellan.sensitivity("sobol", factors=["paramJ", "nope"]),
     '--factors: "nope" is no trackbar parameter'),
    (lambda: corvellan.sensitivity("sobol", ranges={"paramJ": (0.5, 2)}),
     "--range paramJ: expected LOWER <= UPPER within the trackbar's 0 to 1"),
    (lambda: corvellan.parameter_map("paramJ", [0.1], "paramJ", [0.2]),
     "the map needs two different parameters"),
    (lambda: corvellan.parameter_map("paramJ", [0.1, 3], "medianR", [0.2]),
     "--paramJ: 3 fails the model's check"),
    (lambda: corvellan.parameter_map("paramJ", [0.1], "medianR", [0.2], measure="max"),
     'measure max: expected "final" or "late_mean"'),
    (lambda: corvellan.calibrate("/nonexistent/observed.csv", "paramJ"),
     "--calibrate /nonexistent/observed.csv: cannot be read"),
    (lambda: corvellan.calibrate(pd.DataFrame({"step": [0], "nothing": [1]}), "paramJ"),
     "observed: "),
    (lambda: corvellan.calibrate(pd.DataFrame({"step": [50], "firstOrderRate": [0.5]}), [],),
     "--calibrate needs at least one --fit NAME"),
    (lambda: corvellan.calibrate(pd.DataFrame({"step": [50], "firstOrderRate": [0.5]}),
                                 "paramJ", paramJ=0.3),
     "--paramJ sets what --fit paramJ fits: give one of them"),
    (lambda: corvellan.calibrate(pd.DataFrame({"step": [50], "firstOrderRate": [0.5]}),
                                 "paramJ", particles=1),
     "--particles: 1 is outside 2 to 100000"),
]


@pytest.mark.parametrize("call,message", ANALYSIS_REFUSALS)
def test_analysis_refusals(call, message):
    with pytest.raises(ValueError) as refused:
        call()
    assert str(refused.value).startswith(message), str(refused.value)
