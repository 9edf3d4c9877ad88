#!/usr/bin/env python3
"""Points every reader of the message catalog at the headers of the lists it reads.

    python3 tools/catalog_gen/use_list_headers.py [--root DIR] [--check] [FILE...]

A catalog's texts are read through one view per message list: `l10n.homeTexts().dueToday()` with
"app/core/l10n/generated/l10n_home_texts.h", so a new text rebuilds only the readers of its list. This tool
rewrites calls written against the whole catalog (`l10n.dueToday()`, `&AppLocalizations::dueToday`) to the
list's view, then fixes the includes: the list headers a file reads, the base header where it only names
`AppLocalizations`, the full interface (app_localizations.h) only where it needs the message ids or the
language catalogs. Running it again changes nothing. Without FILE it visits every tracked C++ file.
--check changes nothing and exits 1 when a file would change.

A call through a receiver that is not plainly a catalog is rewritten only when the text's name is no member
of anything else in the tree; the build reports what is left, and a hand-written `xTexts().` is kept.
"""

import argparse
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from catalog_format import load_json  # noqa: E402
from generate import BASE_HEADER, LIST_MARKER, UNLISTED, list_header, view_class  # noqa: E402

GEN = "app/core/l10n/generated/"
FULL_INCLUDE = f'#include "{GEN}app_localizations.h"'
BASE_INCLUDE = f'#include "{GEN}{BASE_HEADER}"'
# What only the full interface declares.
NEEDS_FULL = re.compile(r"\bL10nMsg\b|\bAppLocalizations(?:En|Ckb|Ar)\b|\bL10n" + UNLISTED.capitalize() + r"Texts\b")
CATALOG_TYPE = re.compile(r"\b(?:App|Digit)Localizations\b")
# A name declared as a function or property somewhere: `QString signOut(`, `Q_PROPERTY(QString signOut ...`.
DECLARED = re.compile(r"(?:\b[A-Za-z_][\w:]*(?:<[^<>;(){}]*>)?[\s*&]+|Q_PROPERTY\(\s*[\w:<>]+\s+)(\w+)\s*\(?")
KEYWORDS = {"return", "else", "case", "new", "delete", "throw", "co_return", "co_await", "co_yield", "emit", "goto"}
ACCESS = re.compile(r"(\.|->)(\s*)([a-z]\w*)(\s*\()")
POINTER = re.compile(r"&AppLocalizations::([a-z]\w*)\b")
VIEW_CALL = re.compile(r"\b([a-z]\w*)Texts\(\)\s*(?:\.|->)")
VIEW_TYPE = re.compile(r"\bL10n([A-Z]\w*)Texts\b")


def catalog_lists(root):
    """name -> list, from the English catalog's markers (members before the first marker are unlisted)."""
    raw = load_json(os.path.join(root, "app", "core", "l10n", "catalogs", "en.json"))
    current, out, lists = UNLISTED, {}, [UNLISTED]
    for key in raw:
        if key.startswith(LIST_MARKER):
            current = key[len(LIST_MARKER):]
            lists.append(current)
        elif not key.startswith("@"):
            out[key] = current
    return out, lists


def tracked_sources(root):
    out = subprocess.run(["git", "-C", root, "ls-files", "*.h", "*.cpp"], capture_output=True, text=True, check=True)
    return [p for p in out.stdout.split() if not p.startswith(GEN)]


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def names_taken_elsewhere(texts, names):
    """Text names that are also functions or properties of something else: calls of these need a catalog receiver."""
    taken = set()
    for text in texts.values():
        for m in DECLARED.finditer(text):
            if m.group(1) in names:
                before = text[max(0, m.start() - 12):m.start(1)].split()
                if not before or before[-1] not in KEYWORDS:
                    taken.add(m.group(1))
    return taken


def catalog_receivers(text):
    """Identifiers the file plainly holds a catalog in: `const AppLocalizations& l10n`, `auto c = lookup...(`."""
    found = set()
    for m in re.finditer(r"\b(?:App|Digit)Localizations\b[^;(){}=,]*?[\s*&>]+(\w+)\s*[,)=;{\[]", text):
        found.add(m.group(1))
    for m in re.finditer(r"\b(?:auto|const auto)[\s*&]+(\w+)\s*=\s*[^;]*?(?:lookupAppLocalizations|Localizations)\b", text):
        found.add(m.group(1))
    return found


def receiver_before(text, at):
    """The identifier right before `.`/`->` at `at`, or None for an expression (`f().`, `x[0].`)."""
    m = re.search(r"(\w+)\s*$", text[max(0, at - 80):at])
    return m.group(1) if m else None


def rewrite_calls(text, lists_of, taken, receivers):
    def access(m):
        name = m.group(3)
        lst = lists_of.get(name)
        if lst is None:
            return m.group(0)
        head = text[max(0, m.start() - 80):m.start()]
        if re.search(r"\w+Texts\(\)\s*$", head):
            return m.group(0)  # already through a view
        if name in taken and receiver_before(text, m.start()) not in receivers:
            return m.group(0)
        return f"{m.group(1)}{m.group(2)}{lst}Texts().{name}{m.group(4)}"

    text = ACCESS.sub(access, text)
    return POINTER.sub(lambda m: f"&{view_class(lists_of[m.group(1)])}::{m.group(1)}"
                       if m.group(1) in lists_of else m.group(0), text)


def fix_includes(text, lists):
    used = {m.group(1) for m in VIEW_CALL.finditer(text) if m.group(1) in lists}
    used |= {m.group(1)[0].lower() + m.group(1)[1:] for m in VIEW_TYPE.finditer(text)
             if m.group(1)[0].lower() + m.group(1)[1:] in lists}
    used.discard(UNLISTED)
    lines = text.split("\n")
    ours = {f'#include "{GEN}{list_header(lst)}"' for lst in lists} | {FULL_INCLUDE, BASE_INCLUDE}
    at = [i for i, line in enumerate(lines) if line.strip() in ours]
    had_catalog = bool(at)
    if NEEDS_FULL.search(text):
        wanted = [FULL_INCLUDE]
    elif used:
        wanted = sorted(f'#include "{GEN}{list_header(lst)}"' for lst in used)
    elif had_catalog and CATALOG_TYPE.search(text):
        wanted = [BASE_INCLUDE]
    else:
        wanted = []
    if not at and not wanted:
        return text
    if at:
        where = at[0]
        lines = [line for i, line in enumerate(lines) if i not in set(at)]
    else:
        where = insertion_point(lines)
    lines[where:where] = wanted
    return "\n".join(lines)


def insertion_point(lines):
    """After the last app/core/l10n include of the first include block, else after that block's last quoted include."""
    last_l10n = last_quoted = None
    for i, line in enumerate(lines):
        s = line.strip()
        if s.startswith("#include"):
            if s.startswith('#include "app/core/l10n/'):
                last_l10n = i
            if s.startswith('#include "'):
                last_quoted = i
        elif s and not s.startswith(("//", "#pragma", "#if", "#endif", "#else", "#define")) and last_quoted is not None:
            break
    if last_l10n is not None:
        return last_l10n + 1
    if last_quoted is not None:
        return last_quoted + 1
    return next((i + 1 for i, line in enumerate(lines) if line.startswith("#pragma once")), 0)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")))
    ap.add_argument("--check", action="store_true", help="change nothing; exit 1 when a file would change")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args(argv)
    lists_of, lists = catalog_lists(args.root)
    paths = tracked_sources(args.root)
    texts = {p: read(args.root, p) for p in paths}
    taken = names_taken_elsewhere(texts, set(lists_of))
    visit = [os.path.relpath(os.path.abspath(f), args.root) for f in args.files] if args.files else paths
    changed = []
    for path in visit:
        text = texts.get(path) or read(args.root, path)
        receivers = catalog_receivers(text)
        sibling = os.path.splitext(path)[0] + ".h"
        if sibling != path and sibling in texts:
            receivers |= catalog_receivers(texts[sibling])
        new = fix_includes(rewrite_calls(text, lists_of, taken, receivers), lists)
        if new != text:
            changed.append(path)
            if not args.check:
                with open(os.path.join(args.root, path), "w", encoding="utf-8") as f:
                    f.write(new)
    for path in changed:
        print(path)
    print(f"use_list_headers: {len(changed)} files {'to change' if args.check else 'changed'}", file=sys.stderr)
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
