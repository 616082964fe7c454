#!/usr/bin/env bash
# A fit's JSON read back as a user reads it: by Python's json module, checked
# against the CSV of the same fit particle by particle, by pandas as a table,
# and by jq. A path with a quote and a space shows the command string escaped.
# usage: read_fit_json_test.sh CORVELLAN-RUN
set -euo pipefail
run="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

observed="it's observed.csv"
"$run" --seed 5 --paramJ 0.3 --valueT 0.6 --out "$observed"
fit=(--seed 7 --calibrate "$observed" --fit paramJ --fit valueT=0.3:0.9 --particles 30
     --budget 900 --jobs 2 --all-populations)
"$run" "${fit[@]}" --out fit.csv
"$run" "${fit[@]}" --format json --out fit.json

python=/usr/bin/python3
if ! "$python" -c 'import json' 2>/dev/null; then
  echo "no Python: the JSON is not read back" >&2
  exit 77
fi
"$python" - <<'PY'
import csv
import json
import math

with open("fit.json", encoding="utf-8") as f:
    fit = json.load(f)
assert list(fit)[0] == "command", list(fit)
assert list(fit) == ["command", "ended", "simulations", "populations", "fitted",
                     "particles"], list(fit)
with open("fit.csv", encoding="utf-8") as f:
    lines = f.read().splitlines()
assert lines[0] == "# " + fit["command"], (lines[0], fit["command"])
assert fit["command"].count("'it'\\''s observed.csv'") == 1, fit["command"]
assert lines[1] == "# ended: %s; %d simulations, %d populations" % (
    fit["ended"], fit["simulations"], fit["populations"]), lines[1]
assert fit["fitted"] == ["paramJ", "valueT"]
rows = list(csv.DictReader(lines[2:]))
assert len(rows) == len(fit["particles"]) == 30 * fit["populations"], len(rows)
for row, particle in zip(rows, fit["particles"]):
    assert list(particle) == list(row), (list(particle), list(row))
    for name, text in row.items():
        value = particle[name]
        if text == "inf":
            assert value is None and particle["population"] == 0, particle
        else:
            # Every number reads back as exactly the CSV's.
            assert float(text) == value, (name, text, value)
for p in range(fit["populations"]):
    weights = [q["weight"] for q in fit["particles"] if q["population"] == p]
    assert math.isclose(sum(weights), 1.0, abs_tol=1e-9), (p, sum(weights))
print("json: the fit's JSON reads back as its CSV")
PY

if "$python" -c 'import pandas' 2>/dev/null; then
  "$python" - <<'PY'
import json
import pandas as pd

table = pd.json_normalize(json.load(open("fit.json")), "particles")
csv = pd.read_csv("fit.csv", comment="#")
assert list(table.columns) == list(csv.columns), list(table.columns)
final = table[table["population"] == table["population"].max()]
assert ((final["paramJ"] >= 0) & (final["paramJ"] <= 1)).all()
assert ((final["valueT"] >= 0.3) & (final["valueT"] <= 0.9)).all()
print("pandas: the particles are a table")
PY
fi

if command -v jq >/dev/null; then
  count="$(jq '[.particles[] | select(.population == 0)] | length' fit.json)"
  [ "$count" = 30 ] || { echo "jq counted $count particles of population 0" >&2; exit 1; }
  echo "jq: read the particles"
fi
