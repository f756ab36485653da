#!/usr/bin/env python3
"""Prints one table of every benchmark from Google Benchmark JSON files.

Usage: benchtable.py RESULT.json...

A benchmark whose name contains "Literal" or "Reference" is a reference: the other benchmarks of
the same file with the same arguments that share a word of its name (BM_LiteralTk and
BM_FastTkWithSetup share "Tk"), or all of them for a reference named by its kind alone
(BM_NativeReferenceLoop), show how many times faster than it they ran, in the same run.
"""
import json
import re
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def split(name):
    """The family of a benchmark and its arguments, without iteration or repetition settings."""
    family, *args = name.split("/")
    args = [a for a in args if not a.startswith(("iterations:", "repeats:", "min_time:", "real_time", "manual_time"))]
    return family, "/".join(args)


def is_reference(family):
    return "Literal" in family or "Reference" in family


REFERENCE_WORDS = {"Literal", "Reference", "Scaled", "Loop", "Native"}


def words(family):
    """The words of a CamelCase family name, digits kept with the word before them."""
    return set(re.findall(r"[A-Z][a-z]*[0-9]*|[0-9]+", family.removeprefix("BM_")))


def related(reference, family):
    """A reference named by its kind alone (BM_NativeReferenceLoop) stands for every benchmark."""
    own = words(reference) - REFERENCE_WORDS
    return not own or bool(own & words(family))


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
        references = []
        for name, seconds in times.items():
            family, args = split(name)
            if is_reference(family):
                references.append((family, args, seconds))
        for name, seconds in times.items():
            family, args = split(name)
            ratios = []
            if not is_reference(family):
                for ref_family, ref_args, ref_seconds in references:
                    if ref_args == args and related(ref_family, family):
                        ratios.append(f"{ref_seconds / seconds:.1f}x vs {ref_family.removeprefix('BM_')}")
            rows.append((program, name, readable(seconds), ", ".join(ratios)))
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
