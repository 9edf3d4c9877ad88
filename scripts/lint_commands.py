#!/usr/bin/env python3
"""scripts/lint's command check: a view model hands its awaitable commands to QML and tests alike as
`Q_INVOKABLE QCoro::QmlTask name(...)`, and keeps the coroutine behind it private. A public member function
that gives a QCoro::Task is a second, C++-only door to the same work (a test hook), so it is refused.

A view model is a class that derives fw::ViewModel, fw::PageViewModel or L10nViewModel, or that is exposed to
QML itself (QML_ELEMENT). The pass is textual: it reads each header's classes, their access sections and their
member declarations at the class's own brace depth.

    lint_commands.py ROOT [HEADER...]    default: every header under ROOT/app; prints "file:line: what"
"""
import os
import re
import sys

VIEW_MODEL_BASE = re.compile(r"\b(?:fw::)?(?:ViewModel|PageViewModel)\b|\bL10nViewModel\b")
CLASS_HEAD = re.compile(r"\b(class|struct)\s+(?:[A-Z][A-Z_]+\s+)?(\w+)\s*(?:final\s*)?(:[^{};]*)?\{")
ACCESS = re.compile(r"^\s*(public|protected|private)\s*(?:Q_SLOTS|slots)?\s*:")
TASK_MEMBER = re.compile(r"^\s*(?:static\s+|virtual\s+)*QCoro::Task\s*<.*>\s+(\w+)\s*\(")


def strip(text):
    """Comments and string literals as blanks, line breaks kept."""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


class Scope:
    def __init__(self, depth, kind, name, bases):
        self.depth = depth
        self.access = "private" if kind == "class" else "public"
        self.name = name
        self.view_model = bool(VIEW_MODEL_BASE.search(bases or ""))
        self.tasks = []


def findings(path, text):
    text = strip(text)
    # The opening brace of each class or struct, with what it is.
    heads = {m.end() - 1: m for m in CLASS_HEAD.finditer(text)}
    out = []
    depth = 0
    scopes = []
    offset = 0
    for number, line in enumerate(text.split("\n"), 1):
        top = scopes[-1] if scopes else None
        if top is not None and depth == top.depth:
            if "QML_ELEMENT" in line:
                top.view_model = True
            access = ACCESS.match(line)
            if access:
                top.access = access.group(1)
            member = TASK_MEMBER.match(line)
            if member and top.access == "public":
                top.tasks.append((number, member.group(1)))
        for i, c in enumerate(line):
            if c == "{":
                depth += 1
                head = heads.get(offset + i)
                if head is not None:
                    scopes.append(Scope(depth, head.group(1), head.group(2), head.group(3)))
            elif c == "}":
                depth -= 1
                while scopes and scopes[-1].depth > depth:
                    done = scopes.pop()
                    if done.view_model:
                        out += [f"{path}:{n}: {done.name}::{name} gives a QCoro::Task in public: make the command "
                                "`Q_INVOKABLE QCoro::QmlTask` and keep its coroutine private" for n, name in done.tasks]
        offset += len(line) + 1
    return out


def main(argv):
    root = argv[1]
    headers = argv[2:]
    if not headers:
        for folder, _, files in os.walk(os.path.join(root, "app")):
            headers += [os.path.join(folder, f) for f in files if f.endswith(".h")]
    status = 0
    for header in sorted(headers):
        with open(header, encoding="utf-8") as f:
            text = f.read()
        if "QCoro::Task" not in text:
            continue
        for line in findings(os.path.relpath(header, root), text):
            print(line)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
