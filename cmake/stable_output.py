#!/usr/bin/env python3
"""Runs one of Qt's code generators so that the same input gives the same source in every checkout and run,
which is what lets the compiler cache serve its object to another clone.

  stable_output.py rcc <rcc> <arguments...>
      rcc writes each file's modification time into the resource data, and a clone's files are all new. The
      time it writes is made from the content instead: a first run with a fixed time, whose output is hashed
      into the time of the second. The engine compares a resource's time only with the disk cache of a QML
      file it compiles at run time (every module file has its compiled unit), and that comparison still
      fails whenever the content changes. The comments naming each file's absolute path are dropped.
  stable_output.py qmlcachegen <qmlcachegen> <arguments...>
      qmlcachegen declares each compiled function's locals in the order of a hash over pointers, which moves
      from run to run. The declarations come first in the function and each starts from nothing or from an
      argument, never from another local, so they are sorted.
"""
import hashlib
import os
import re
import subprocess
import sys


def output_path(args):
    for flag in ("-o", "--output"):
        if flag in args[:-1]:
            return args[args.index(flag) + 1]
    return None


PATH_COMMENT = re.compile(rb"^[ \t]*// /[^\n]*\n", re.M)


def rcc_pass(command, env, out):
    """One run; the output without its path comments, or None when the run wrote no source."""
    if subprocess.call(command, env=env) != 0:
        return None
    if out is None or not out.endswith(".cpp") or not os.path.isfile(out):
        return b""
    with open(out, "rb") as f:
        text = PATH_COMMENT.sub(b"", f.read())
    with open(out, "wb") as f:
        f.write(text)
    return text


def run_rcc(command):
    out = output_path(command[1:])
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)  # it would win over the override
    env["QT_RCC_SOURCE_DATE_OVERRIDE"] = "1"
    text = rcc_pass(command, env, out)
    if not text:
        return 1 if text is None else 0
    digest = hashlib.sha256(text).digest()
    # Seconds since 1970, below 2^31 and never 0 (which rcc reads as no override).
    env["QT_RCC_SOURCE_DATE_OVERRIDE"] = str(1 + int.from_bytes(digest[:4], "big") % (2**31 - 1))
    return 0 if rcc_pass(command, env, out) is not None else 1


DECLARATION = re.compile(r"^[A-Za-z_][\w:<>, ]*[ *&]+r\d+_\d+( = [^;]*)?;$")


def sort_declarations(text):
    lines = text.split("\n")
    out = []
    i = 0
    while i < len(lines):
        out.append(lines[i])
        i += 1
        if lines[i - 1] == "Q_UNUSED(argumentsPtr)":
            j = i
            while j < len(lines) and DECLARATION.match(lines[j]):
                j += 1
            out.extend(sorted(lines[i:j]))
            i = j
    return "\n".join(out)


def run_qmlcachegen(command):
    status = subprocess.call(command)
    out = output_path(command[1:])
    if status != 0 or out is None or not out.endswith(".cpp") or not os.path.isfile(out):
        return status
    with open(out, encoding="utf-8") as f:
        text = f.read()
    stable = sort_declarations(text)
    if stable != text:
        with open(out, "w", encoding="utf-8") as f:
            f.write(stable)
    return 0


def main(argv):
    if len(argv) < 3 or argv[1] not in ("rcc", "qmlcachegen"):
        sys.stderr.write(__doc__)
        return 2
    return (run_rcc if argv[1] == "rcc" else run_qmlcachegen)(argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
