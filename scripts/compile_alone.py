#!/usr/bin/env python3
"""Every source file and header compiles on its own: a syntax-only pass over each unit and each header of app/,
framework/, host/qt and tests/, with the flags the build gives the unit (or, for a header, a unit of its folder).

The batched build compiles eight sources as one, so a source that forgets an include still builds when a neighbour
of its batch brings it in; the precompiled header hides the same in every unit. This pass drops both.

  scripts/compile_alone.py [build folder] [-j jobs] [paths...]

A unit whose command and every file it read are unchanged since a pass (in any checkout of this machine: stamps by
content in ~/.cache/kivora/compile-alone, or $KIVORA_COMPILE_ALONE_CACHE) is skipped, so a warm run takes seconds. A
header that a unit includes before anything else (comments aside) is proven by that unit's pass: the unit then starts
with exactly what the header's own pass would compile, so only the other headers get a pass of their own (a header
whose unit fails still gets one, to be named). Exits 1 and names the units that do not compile alone.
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
import tempfile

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
    # A header takes the flags of a unit in its folder (the one that sees the most include folders: a folder can
    # hold units of several targets), else of the nearest folder above that has one.
    def reach(value):
        return sum(1 for a in value[0] if a.startswith(("-I", "-isystem")))

    by_folder = {}
    for rel, value in sorted(sources.items()):
        folder = os.path.dirname(rel)
        if folder not in by_folder or reach(value) > reach(by_folder[folder]):
            by_folder[folder] = value
    def include_flags(flags):
        out = []
        for i, a in enumerate(flags):
            if a in ("-I", "-isystem") and i + 1 < len(flags):
                out.append(a + " " + flags[i + 1])
            elif a.startswith("-I") and len(a) > 2:
                out.append(a)
        return out

    tests = [value for rel, value in sorted(sources.items()) if rel.startswith("tests/")]
    widest_test = max(tests, key=reach) if tests else None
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
                    if rel.startswith("tests/") and widest_test:
                        # Test helpers are shared by many test targets: their folder's flags (its defines) with the
                        # include folders of the widest test unit.
                        flags, directory = by_folder[d]
                        have = set(include_flags(flags))
                        extra = [a for a in include_flags(widest_test[0]) if a not in have]
                        headers[rel] = (flags + [w for a in extra for w in a.split(" ", 1)], directory)
    return sources, headers


class Stamps:
    """Passes remembered by the contents of every file a unit read, in a folder shared by the checkouts of this
    machine (like the compiler cache), so a fresh clone skips what another checkout already passed."""

    def __init__(self, folder, root, build):
        self.folder, self.root, self.build = folder, root, build
        self.hashes = {}

    def name(self, path):
        path = os.path.abspath(path)
        for base, label in ((self.build, "<build>"), (self.root, "<root>")):
            if path.startswith(base + os.sep):
                return label + path[len(base):]
        return path

    def path(self, name):
        for base, label in ((self.build, "<build>"), (self.root, "<root>")):
            if name.startswith(label):
                return base + name[len(label):]
        return name

    def content(self, path):
        try:
            st = os.stat(path)
        except OSError:
            return None
        key = (path, st.st_mtime_ns, st.st_size)
        if key not in self.hashes:
            with open(path, "rb") as f:
                self.hashes[key] = hashlib.sha1(f.read()).hexdigest()
        return self.hashes[key]

    def key(self, rel, flags, header):
        text = json.dumps([rel, [self.name(a) if a.startswith("/") else a for a in flags], header])
        text = text.replace(self.build, "<build>").replace(self.root, "<root>")
        return hashlib.sha1(text.encode()).hexdigest()

    def passed(self, key):
        try:
            with open(os.path.join(self.folder, key + ".json"), encoding="utf-8") as f:
                deps = json.load(f)
        except (OSError, ValueError):
            return False
        return all(self.content(self.path(name)) == digest for name, digest in deps.items())

    def remember(self, key, paths):
        deps = {self.name(p): self.content(p) for p in paths}
        temporary = os.path.join(self.folder, f"{key}.{os.getpid()}.tmp")
        with open(temporary, "w", encoding="utf-8") as f:
            json.dump(deps, f)
        os.replace(temporary, os.path.join(self.folder, key + ".json"))


def first_include(root, rel, flags, directory):
    """The checkout-relative header a unit includes before any other line that is not a comment or blank, as its
    quoted include finds it (the unit's folder, then -iquote, then -I folders); None when the unit starts otherwise or
    its command includes something ahead of it."""
    if "-include" in flags or any(a.startswith("-include") for a in flags):
        return None
    with open(os.path.join(root, rel), encoding="utf-8") as f:
        text = f.read()
    name = None
    in_comment = False
    for line in text.splitlines():
        rest = line.strip()
        while rest:
            if in_comment:
                end = rest.find("*/")
                if end < 0:
                    rest = ""
                else:
                    in_comment = False
                    rest = rest[end + 2:].strip()
            elif rest.startswith("//"):
                rest = ""
            elif rest.startswith("/*"):
                in_comment = True
                rest = rest[2:]
            else:
                break
        if not rest:
            continue
        m = re.fullmatch(r'#\s*include\s*"([^"]+)"\s*(//.*)?', rest)
        if not m:
            return None
        name = m.group(1)
        break
    if name is None:
        return None
    folders = [os.path.dirname(os.path.join(root, rel))]
    for kind in ("-iquote", "-I"):
        for i, a in enumerate(flags):
            if a == kind and i + 1 < len(flags):
                folders.append(os.path.join(directory, flags[i + 1]))
            elif a.startswith(kind) and len(a) > len(kind) and not (kind == "-I" and a.startswith("-iquote")):
                folders.append(os.path.join(directory, a[len(kind):]))
    for folder in folders:
        candidate = os.path.join(folder, name)
        if os.path.isfile(candidate):
            return relative(root, os.path.realpath(candidate))
    return None


def read_deps(depfile):
    with open(depfile, encoding="utf-8") as f:
        text = f.read().replace("\\\n", " ")
    _, _, rest = text.partition(":")
    return [p.replace("\0", " ") for p in shlex.split(rest.replace("\\ ", "\0")) if os.path.exists(p.replace("\0", " "))]


def check(root, stamps, rel, flags, directory, header):
    path = os.path.join(root, rel)
    key = stamps.key(rel, flags, header)
    if stamps.passed(key):
        return rel, None, True
    with tempfile.TemporaryDirectory() as scratch:
        depfile = os.path.join(scratch, "unit.d")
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
        deps = read_deps(depfile) if os.path.exists(depfile) else []
    stamps.remember(key, [os.path.abspath(os.path.join(directory, d)) for d in deps] + [path])
    return rel, None, False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("paths", nargs="*", help="only these files (checkout-relative)")
    a = parser.parse_intermixed_args()
    root = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    build = os.path.realpath(a.build if os.path.isabs(a.build) else os.path.join(root, a.build))
    folder = os.environ.get("KIVORA_COMPILE_ALONE_CACHE",
                            os.path.join(os.path.expanduser("~"), ".cache", "kivora", "compile-alone"))
    os.makedirs(folder, exist_ok=True)
    stamps = Stamps(folder, root, build)
    sources, headers = collect(root, build)
    keep = {os.path.normpath(p) for p in a.paths}
    units = [(rel, *sources[rel], False) for rel in sorted(sources) if not keep or rel in keep]
    failed = []
    skipped = 0
    proven = set()

    def report(results):
        nonlocal skipped
        for (rel, error, cached), unit in results:
            skipped += cached
            if error:
                failed.append(rel)
                print(f"compile-alone: {rel} does not compile on its own:\n{error}\n", file=sys.stderr)
            elif unit and (first := first_include(root, rel, unit[1], unit[2])):
                proven.add(first)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        report(zip(pool.map(lambda w: check(root, stamps, *w), units), units))
        rest = [(rel, *headers[rel], True) for rel in sorted(headers)
                if (not keep or rel in keep) and rel not in proven]
        report((result, None) for result in pool.map(lambda w: check(root, stamps, *w), rest))
    print(f"compile-alone: {len(sources)} sources, {len(headers)} headers ({len(proven & set(headers))} proven by the "
          f"unit that includes them first), {skipped} unchanged since their last pass, {len(failed)} failing")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
