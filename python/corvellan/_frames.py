"""The tables the runner writes, built from the arrays the core returns."""

from __future__ import annotations

import numpy as np

from . import _core

SERIES = tuple(_core.series_names)
STEPS = int(_core.step_count)
STATISTICS = tuple(_core.statistic_names)


def _pandas():
    import pandas  # imported on first use: `import corvellan` stays quick

    return pandas


def run_frame(series, seed, command):
    frame = _pandas().DataFrame(series, columns=list(SERIES))
    frame.insert(0, "step", np.arange(STEPS, dtype=np.int64))
    frame.attrs.update(seed=seed, command=command)
    return frame


def _frame_of_blocks(columns, rows, blocks):
    """A DataFrame over 2-D arrays, each a block of columns (its rows are the
    table's columns at the given places), taken as they are when this pandas
    offers its block constructors; else from its columns, which copies them."""
    pandas = _pandas()
    try:
        from pandas.core.internals import BlockManager
        from pandas.core.internals.api import make_block

        manager = BlockManager(
            [make_block(values, placement=places) for values, places in blocks],
            [pandas.Index(columns), pandas.RangeIndex(rows)],
        )
        if hasattr(pandas.DataFrame, "_from_mgr"):
            return pandas.DataFrame._from_mgr(manager, axes=manager.axes)
        return pandas.DataFrame(manager)
    except (ImportError, AttributeError, TypeError, ValueError):
        by_name = {}
        for values, places in blocks:
            for row, place in enumerate(places):
                by_name[columns[place]] = values[row]
        return pandas.DataFrame({name: by_name[name] for name in columns}, copy=False)


def runs_frame(result, parameters):
    """run,replicate,seed,<the 29 parameters>,step,<the five series>: one row per run and step."""
    blocks = result["blocks"]
    names = [p.name for p in parameters]
    columns = ["run", "replicate", "seed", *names, "step", *SERIES]
    place = {name: i for i, name in enumerate(columns)}
    whole = [p.name for p in parameters if p.kind != "real"]
    real = [p.name for p in parameters if p.kind == "real"]
    frame = _frame_of_blocks(columns, blocks["labels"].shape[1], [
        (blocks["labels"], [place["run"], place["replicate"], place["step"]]),
        (blocks["whole"], [place["seed"], *(place[name] for name in whole)]),
        (blocks["real"], [place[name] for name in real]),
        (blocks["series"], [place[name] for name in SERIES]),
    ])
    frame.attrs.update(seed=result["seed"], replicates=int(result["replicates"]),
                       same_populations=result["same_populations"])
    return frame


def summary_frame(result, parameters):
    """point,replicates,baseSeed,<the 29 parameters>,step,<series>_mean,_sd,_q05,_q50,_q95..."""
    blocks = result["blocks"]
    names = [p.name for p in parameters]
    statistics = [f"{series}_{statistic}" for series in SERIES for statistic in STATISTICS]
    columns = ["point", "replicates", "baseSeed", *names, "step", *statistics]
    place = {name: i for i, name in enumerate(columns)}
    whole = [p.name for p in parameters if p.kind != "real"]
    real = [p.name for p in parameters if p.kind == "real"]
    frame = _frame_of_blocks(columns, blocks["labels"].shape[1], [
        (blocks["labels"], [place["point"], place["replicates"], place["step"]]),
        (blocks["whole"], [place["baseSeed"], *(place[name] for name in whole)]),
        (blocks["real"], [place[name] for name in (*real, *statistics)]),
    ])
    frame.attrs.update(seed=result["seed"], replicates=int(result["replicates"]),
                       same_populations=result["same_populations"])
    return frame


def response_frame(result, name):
    columns = [name, "median", "q05", "q95", "mean", "sd", "replicates"]
    frame = _pandas().DataFrame({column: result[column] for column in columns})
    frame.attrs.update(seed=result["seed"], command=result["command"])
    return frame


def sensitivity_frame(result):
    frame = _pandas().DataFrame(result["table"])
    frame.attrs.update(command=result["command"], seed=result["seed"])
    return frame


def design_frame(result):
    """The runner's design table, read back from the text it writes (every
    number there reads back as the double it was)."""
    import io

    frame = _pandas().read_csv(io.StringIO(result["design"]), comment="#",
                               float_precision="round_trip")
    frame.attrs.update(command=result["command"], seed=result["seed"])
    return frame


def map_frame(result, x, y):
    cells = dict(result["cells"])
    columns = {x: cells.pop("x"), y: cells.pop("y")}
    columns.update(cells)
    columns["replicates"] = np.full(len(columns[x]), result["replicates"], dtype=np.int64)
    frame = _pandas().DataFrame(columns)
    frame.attrs.update(command=result["command"], seed=result["seed"])
    return frame


def calibration_frame(result):
    frame = _pandas().DataFrame(result["particles"])
    frame.attrs.update(command=result["command"], seed=result["seed"], ended=result["ended"],
                       simulations=result["simulations"], populations=result["populations"])
    return frame
