#!/usr/bin/env python3
"""Prints one table of every benchmark from Google Benchmark JSON files.

Usage: benchtable.py RESULT.json...

A benchmark whose name contains "Literal" or "Reference" is the reference of the other
benchmarks of the same file with the same arguments: their row shows how many times faster
than it they ran, measured in the same run.
"""
import json
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def split(name):
    """The family of a benchmark and its arguments, without iteration or repetition settings."""
    family, *args = name.split("/")
    args = [a for a in args if not a.startswith(("iterations:", "repeats:", "min_time:", "real_time"))]
    return family, "/".join(args)


def is_reference(family):
    return "Literal" in family or "Reference" in family


def readable(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def main(paths):
    rows = []
    for path in paths:
        with open(path, encoding="utf-8") as handle:
            benchmarks = [b for b in json.load(handle).get("benchmarks", []) if b.get("run_type", "iteration") == "iteration"]
        program = path.rsplit("/", 1)[-1].removesuffix(".json")
        times = {}
        for b in benchmarks:
            seconds = b["real_time"] * UNITS.get(b.get("time_unit", "ns"), 1e-9)
            times[b["name"]] = seconds
        references = {}
        for name, seconds in times.items():
            family, args = split(name)
            if is_reference(family):
                references.setdefault(args, seconds)
        for name, seconds in times.items():
            family, args = split(name)
            reference = references.get(args)
            ratio = "" if reference is None or is_reference(family) else f"{reference / seconds:.1f}x"
            rows.append((program, name, readable(seconds), ratio))
    headers = ("program", "benchmark", "time", "vs reference")
    widths = [max(len(str(r[i])) for r in rows + [headers]) for i in range(4)]
    line = "  ".join("{:<%d}" % w for w in widths)
    print(line.format(*headers))
    print(line.format(*("-" * w for w in widths)))
    for row in rows:
        print(line.format(*row))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
