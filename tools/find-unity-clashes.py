#!/usr/bin/env python3
"""Finds the sources whose file-local names clash when a unity build joins them.

Run on a build folder configured with -DVKR2_UNITY=ON: every joined unit is checked with
-fsyntax-only, in parallel, and each source an error points into is named. With --write the
names are added to the unity-alone.txt of the folder whose target holds them; run again until
nothing is found, since a clash can hide the next one.
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The folders whose targets are joined, each with its own list.
LIST_FOLDERS = ["src/platform", "src/sarnic", "src/Tarsen", "tests", "tools"]
ERROR = re.compile(r"^([^ :]+\.(?:cpp|h)):\d+:\d+: error:")


def joined(path):
    """A unit the build wrote: <target>_<n>.cpp in a folder named unity (a tree whose own path
    holds a folder of that name is no joined unit)."""
    return os.path.basename(os.path.dirname(path)) == "unity" and re.fullmatch(r".+_\d+\.cpp", os.path.basename(path))


def check(entry):
    words = shlex.split(entry["command"])
    out = []
    skip = False
    for word in words:
        if skip:
            skip = False
            continue
        if word in ("-o", "-c", "-MF", "-MT"):
            skip = True
            continue
        if word in ("-MD", "-MMD"):
            continue
        out.append(word)
    out += ["-fsyntax-only", entry["file"]]
    result = subprocess.run(out, cwd=entry["directory"], capture_output=True, text=True)
    found = set()
    for line in result.stderr.splitlines():
        m = ERROR.match(line)
        if m:
            path = os.path.normpath(os.path.join(entry["directory"], m.group(1)))
            if not joined(path):
                found.add(os.path.relpath(path, ROOT))
    return entry["file"], result.returncode, found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="a build folder configured with -DVKR2_UNITY=ON")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--only", help="check only the joined units whose path matches this expression")
    parser.add_argument("--write", action="store_true", help="add the sources to the unity-alone.txt lists")
    args = parser.parse_args()

    entries = [e for e in json.load(open(os.path.join(args.build, "compile_commands.json")))
               if joined(e["file"]) and (args.only is None or re.search(args.only, e["file"]))]
    if not entries:
        print("no joined units: configure the build with -DVKR2_UNITY=ON", file=sys.stderr)
        return 2
    clashes = set()
    failed = 0
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for unit, code, found in pool.map(check, entries):
            if code != 0:
                failed += 1
                if not found:
                    print(f"{unit}: fails without naming a source", file=sys.stderr)
            clashes |= found
    for path in sorted(clashes):
        folder = next((f for f in LIST_FOLDERS if path.startswith(f + "/")), None)
        print(path if folder else f"{path} (in no joined folder)")
        if args.write and folder:
            with open(os.path.join(ROOT, folder, "unity-alone.txt"), "a") as f:
                f.write(os.path.relpath(path, folder) + "\n")
    print(f"{len(entries)} joined units, {failed} failed, {len(clashes)} sources named", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
