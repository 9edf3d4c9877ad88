#!/usr/bin/env python3
"""Every source file and header compiles on its own: a syntax-only pass over each unit and each header of app/,
framework/, host/qt and tests/, with the flags the build gives the unit (or, for a header, a unit of its folder).

The batched build compiles eight sources as one, so a source that forgets an include still builds when a neighbour
of its batch brings it in; the precompiled header hides the same in every unit. This pass drops both.

  scripts/compile_alone.py [build folder] [-j jobs] [paths...]

A unit whose command and files are unchanged since its last pass is skipped (stamps in <build>/compile-alone/), so a
warm run takes seconds. Exits 1 and names the units that do not compile alone.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

ROOTS = ("app/", "framework/", "host/qt/", "tests/")
# Compiled only for another platform, or not C++ of ours at all.
SKIP = (re.compile(r"(^|/)windows/"), re.compile(r"^tests/host/win32/"))


def relative(root, path):
    path = os.path.normpath(os.path.join(root, path))
    return os.path.relpath(path, root) if path.startswith(root + os.sep) else None


def wanted(rel):
    return rel is not None and rel.startswith(ROOTS) and not any(p.search(rel) for p in SKIP)


def unit_flags(entry):
    """The entry's arguments without its input, output, precompiled header and warnings about it."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = []
    skip = 0
    for i, a in enumerate(args):
        if skip:
            skip -= 1
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = 1
        elif a == "-include" and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
            skip = 1
        elif a == "-Xclang" and i + 3 < len(args) and args[i + 1] in ("-include-pch", "-include") and \
                args[i + 2] == "-Xclang" and "cmake_pch" in args[i + 3]:
            skip = 3
        elif a in ("-c", "-MD", "-MMD", "-Winvalid-pch") or a == entry["file"]:
            continue
        else:
            out.append(a)
    return out


def batch_members(root, batch):
    """The sources a batch file includes (paths relative to the checkout)."""
    members = []
    with open(batch, encoding="utf-8") as f:
        for line in f:
            m = re.match(r'\s*#include\s+"([^"]+\.cpp)"', line)
            if m:
                rel = relative(root, m.group(1))
                if rel and os.path.exists(os.path.join(root, rel)):
                    members.append(rel)
    return members


def collect(root, build):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        database = json.load(f)
    sources = {}  # checkout-relative source -> (flags, directory)
    for entry in database:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        flags = unit_flags(entry)
        if path.startswith(build + os.sep) and "/unity/" in path:
            members = batch_members(root, path)
        else:
            rel = relative(root, path)
            members = [rel] if rel and not path.startswith(build + os.sep) else []
        for rel in members:
            if wanted(rel):
                sources.setdefault(rel, (flags, entry["directory"]))
    # A header takes the flags of a unit in its folder, else of the nearest folder above that has one.
    by_folder = {}
    for rel, value in sorted(sources.items()):
        by_folder.setdefault(os.path.dirname(rel), value)
    headers = {}
    for top in ROOTS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith(".h"):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), root)
                if not wanted(rel):
                    continue
                d = os.path.dirname(rel)
                while d and d not in by_folder:
                    d = os.path.dirname(d)
                if d in by_folder:
                    headers[rel] = by_folder[d]
    return sources, headers


def stamp_of(stamps, rel):
    return os.path.join(stamps, hashlib.sha1(rel.encode()).hexdigest() + ".json")


def up_to_date(stamp, key):
    try:
        with open(stamp, encoding="utf-8") as f:
            saved = json.load(f)
    except (OSError, ValueError):
        return False
    if saved.get("key") != key:
        return False
    for path, (mtime, size) in saved["deps"].items():
        try:
            st = os.stat(path)
        except OSError:
            return False
        if st.st_mtime_ns != mtime or st.st_size != size:
            return False
    return True


def read_deps(depfile):
    with open(depfile, encoding="utf-8") as f:
        text = f.read().replace("\\\n", " ")
    _, _, rest = text.partition(":")
    deps = {}
    for path in shlex.split(rest.replace("\\ ", "\0")):
        path = path.replace("\0", " ")
        if os.path.exists(path):
            st = os.stat(path)
            deps[os.path.abspath(path)] = (st.st_mtime_ns, st.st_size)
    return deps


def check(root, stamps, rel, flags, directory, header):
    path = os.path.join(root, rel)
    key = hashlib.sha1(json.dumps([rel, flags, header]).encode()).hexdigest()
    stamp = stamp_of(stamps, rel)
    if up_to_date(stamp, key):
        return rel, None, True
    depfile = stamp + ".d"
    command = flags + ["-fsyntax-only", "-MD", "-MF", depfile]
    if header:
        # The header as the first thing a unit includes; its own "#pragma once" is then no warning.
        command += ["-x", "c++", "-"]
        stdin = f'#include "{path}"\n'
    else:
        command += [path]
        stdin = None
    done = subprocess.run(command, cwd=directory, input=stdin, capture_output=True, text=True)
    if done.returncode != 0:
        return rel, done.stderr.strip() or done.stdout.strip(), False
    deps = read_deps(depfile) if os.path.exists(depfile) else {}
    deps[os.path.abspath(path)] = (os.stat(path).st_mtime_ns, os.stat(path).st_size)
    with open(stamp, "w", encoding="utf-8") as f:
        json.dump({"key": key, "deps": deps}, f)
    os.remove(depfile) if os.path.exists(depfile) else None
    return rel, None, False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("paths", nargs="*", help="only these files (checkout-relative)")
    a = parser.parse_args()
    root = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    build = os.path.realpath(a.build if os.path.isabs(a.build) else os.path.join(root, a.build))
    stamps = os.path.join(build, "compile-alone")
    os.makedirs(stamps, exist_ok=True)
    sources, headers = collect(root, build)
    work = [(rel, *sources[rel], False) for rel in sorted(sources)] + [(rel, *headers[rel], True) for rel in sorted(headers)]
    if a.paths:
        keep = {os.path.normpath(p) for p in a.paths}
        work = [w for w in work if w[0] in keep]
    failed = []
    skipped = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        for rel, error, cached in pool.map(lambda w: check(root, stamps, *w), work):
            skipped += cached
            if error:
                failed.append(rel)
                print(f"compile-alone: {rel} does not compile on its own:\n{error}\n", file=sys.stderr)
    print(f"compile-alone: {len(sources)} sources, {len(headers)} headers, {skipped} unchanged since their last pass, "
          f"{len(failed)} failing")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
