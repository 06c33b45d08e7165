#!/usr/bin/env python3
"""Fails when a test name would change from one build to the next.

CTest names of parameterised tests carry the value gtest prints for the case;
a case struct without a PrintTo prints as raw memory ("56-byte object <...>"),
which holds addresses, so filters and timing history lose the test on every
build. Run by CTest over the test programs of the build folder given.
"""

import argparse
import os
import re
import subprocess
import sys

CASE_NAME = re.compile(r"^[A-Za-z0-9_]+$")


def test_programs(build_dir):
    for root, _, files in os.walk(build_dir):
        for name in sorted(files):
            path = os.path.join(root, name)
            if name.startswith("tests_") and os.access(path, os.X_OK):
                yield path


def problems_in(listing):
    """Yields one line for each bad entry of a --gtest_list_tests listing."""
    suite = ""
    for line in listing.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
            if "byte object" in line:
                yield f"{suite}: type printed as raw bytes"
            continue
        test = line.split("#")[0].strip()
        full = suite + test
        if "byte object" in line:
            yield f"{full}: case printed as raw bytes (give its struct a PrintTo)"
        if "/" in test and not CASE_NAME.match(test.rsplit("/", 1)[1]):
            yield f"{full}: case name is not letters, digits and underscores"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", help="folder holding the tests_* programs")
    args = parser.parse_args()

    programs = list(test_programs(args.build_dir))
    if not programs:
        print(f"no tests_* programs under {args.build_dir}", file=sys.stderr)
        return 1
    bad = []
    for program in programs:
        listing = subprocess.run([program, "--gtest_list_tests"], check=True,
                                 capture_output=True, text=True).stdout
        bad += [f"{os.path.basename(program)}: {p}" for p in problems_in(listing)]
    for line in bad:
        print(line)
    print(f"{len(programs)} programs, {len(bad)} unstable test names")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
