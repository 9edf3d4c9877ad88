#!/usr/bin/env python3
"""Compiler launcher for the precompiled-header hosts.

Runs the compile as given (never through ccache: a cached header from another checkout would name that
checkout's files), then writes <header>.pch.sum next to a header it made. ccache, with pch_external_checksum
(CCACHE_PCH_EXTSUM), hashes that file instead of the header itself. The header embeds absolute paths, so
its bytes differ between checkouts and build folders; the sum covers only what decides its meaning: the
command with the checkout's paths taken out, the compiler, and the content of every file it read.

usage: pch_checksum.py <source root> <build root> -- <compiler> <arguments...>
"""
import hashlib
import os
import subprocess
import sys


def read_depfile(path):
    with open(path, encoding="utf-8") as f:
        text = f.read().replace("\\\n", " ")
    _, _, deps = text.partition(": ")
    return deps.split()


def main(argv):
    sep = argv.index("--")
    roots = [os.path.realpath(r) for r in argv[1:sep]]
    command = argv[sep + 1:]
    status = subprocess.call(command)
    if status != 0:
        return status

    def neutral(text):
        for i, root in enumerate(roots):
            text = text.replace(root, "@ROOT%d@" % i)
        return text

    output = depfile = None
    for i, arg in enumerate(command[:-1]):
        if arg == "-o":
            output = command[i + 1]
        elif arg == "-MF":
            depfile = command[i + 1]
    if not output or not output.endswith(".pch"):
        return 0
    sum_path = output + ".sum"
    if not depfile:
        # Without the list of what it read, no sum is safe: ccache then hashes the header itself.
        if os.path.exists(sum_path):
            os.remove(sum_path)
        return 0

    h = hashlib.sha256()
    skip = {"-o", "-MF", "-MT"}
    args = iter(command)
    for arg in args:
        if arg in skip:
            next(args, None)
            continue
        h.update(neutral(os.path.realpath(arg) if os.path.exists(arg) else arg).encode() + b"\0")
    compiler = os.path.realpath(subprocess.check_output(["which", command[0]], text=True).strip())
    st = os.stat(compiler)
    h.update(("%s %d %d\0" % (compiler, st.st_size, st.st_mtime_ns)).encode())
    # Ordered by the path-free names: the real paths sort differently in another checkout.
    deps = {neutral(os.path.realpath(d)): os.path.realpath(d) for d in read_depfile(depfile)}
    for name in sorted(deps):
        h.update(name.encode() + b"\0")
        with open(deps[name], "rb") as f:
            h.update(hashlib.sha256(f.read()).digest())
    tmp = sum_path + ".tmp"
    with open(tmp, "w") as f:
        f.write(h.hexdigest() + "\n")
    os.replace(tmp, sum_path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
