#!/usr/bin/env python3
"""Points every reader of the message catalog at the headers of the lists it reads.

    python3 tools/catalog_gen/use_list_headers.py [--root DIR] [--check] [FILE...]

A catalog's texts are read through one view per message list: `l10n.homeTexts().dueToday()` with
"app/core/l10n/generated/l10n_home_texts.h", so a new text rebuilds only the readers of its list. This tool
rewrites calls written against the whole catalog (`l10n.dueToday()`, `&AppLocalizations::dueToday`) to the
list's view, then fixes the includes (the changed lines laid out by .clang-format): the list headers a file reads, the base header where it only names
`AppLocalizations`, the full interface (app_localizations.h) only where it needs the message ids or the
language catalogs. Running it again changes nothing. Without FILE it visits every tracked C++ file.
--check changes nothing and exits 1 when a file would change.

A call through a receiver that is not plainly a catalog is rewritten only when the text's name is no member
of anything else in the tree; the build reports what is left, and a hand-written `xTexts().` is kept.
"""

import argparse
import difflib
import os
import shutil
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
# A member of the catalog itself (`l10n().localeName()`, `l10n.message(...)`): the base header makes the type complete.
BASE_MEMBER = re.compile(r"\bl10n(?:\(\))?\s*(?:\.|->)\s*(?:localeName|message)\s*\(")
# A name declared as a function or property somewhere: `QString signOut(`, `Q_PROPERTY(QString signOut ...`.
DECLARED = re.compile(r"(?<=[\w>*&])[\s*&]+(\w+)\s*\(|Q_PROPERTY\(\s*[\w:<>]+\s+(\w+)")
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
            name = m.group(1) or m.group(2)
            if name in names:
                before = re.findall(r"\w+", text[max(0, m.start() - 16):m.start()])
                if m.group(2) or not before or before[-1] not in KEYWORDS:
                    taken.add(name)
    return taken


def catalog_receivers(text, handing_out):
    """Identifiers the file plainly holds a catalog in: `const AppLocalizations& l10n`, `auto c = catalogFor(o)`."""
    found = set()
    for m in re.finditer(r"\bauto[\s*&]+(\w+)\s*=\s*(?:[\w:]+::)?(\w+)\s*\(", text):
        if m.group(2) in handing_out:
            found.add(m.group(1))
    for m in re.finditer(r"\b(?:App|Digit)Localizations\b[^;(){}=,]*?[\s*&>]+(\w+)\s*[,)=;{\[(]", text):
        found.add(m.group(1))
    for m in re.finditer(r"\b(?:auto|const auto)[\s*&]+(\w+)\s*=\s*[^;]*?(?:lookupAppLocalizations|Localizations)\b", text):
        found.add(m.group(1))
    return found


def catalog_functions(texts):
    """Functions anywhere in the tree that hand out a catalog: `std::shared_ptr<const AppLocalizations> catalogFor(`."""
    found = set()
    for text in texts.values():
        for m in re.finditer(r"\b(?:App|Digit)Localizations\b[^;(){}=,]*?[\s*&>]+(\w+)\s*\(", text):
            found.add(m.group(1))
    return found


def receiver_before(text, at):
    """The identifier right before `.`/`->` at `at`; for a call (`catalogFor(context)->`) the function's name."""
    head = text[max(0, at - 200):at].rstrip()
    call = head.endswith(")")
    if call:
        depth = 0
        for i in range(len(head) - 1, -1, -1):
            depth += {")": 1, "(": -1}.get(head[i], 0)
            if depth == 0:
                head = head[:i].rstrip()
                break
        else:
            return None, call
    m = re.search(r"(?:(\.|->)\s*)?(\w+)$", head)
    if not m or (m.group(1) and not call):
        return None, call  # a member of something else (`chain.catalog.`), not a catalog the file holds
    return m.group(2), call


def rewrite_calls(text, lists_of, taken, receivers, handing_out):
    spans = not_code_spans(text)

    def access(m):
        name = m.group(3)
        lst = lists_of.get(name)
        if lst is None or in_spans(spans, m.start()):
            return m.group(0)
        head = text[max(0, m.start() - 80):m.start()]
        if re.search(r"\w+Texts\(\)\s*$", head):
            return m.group(0)  # already through a view
        if name in taken:
            receiver, call = receiver_before(text, m.start())
            if receiver not in (handing_out if call else receivers):
                return m.group(0)
        return f"{m.group(1)}{m.group(2)}{lst}Texts().{name}{m.group(4)}"

    text = ACCESS.sub(access, text)
    spans = not_code_spans(text)
    return POINTER.sub(lambda m: f"&{view_class(lists_of[m.group(1)])}::{m.group(1)}"
                       if m.group(1) in lists_of and not in_spans(spans, m.start()) else m.group(0), text)


# Comments and literals: raw strings (QML written inside tests), strings, characters.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|\bu?R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_of(text):
    """The text without comments and literals, for telling what a file uses."""
    return NOT_CODE.sub(" ", text)


def not_code_spans(text):
    return [m.span() for m in NOT_CODE.finditer(text)]


def in_spans(spans, at):
    lo, hi = 0, len(spans)
    while lo < hi:
        mid = (lo + hi) // 2
        if spans[mid][1] <= at:
            lo = mid + 1
        else:
            hi = mid
    return lo < len(spans) and spans[lo][0] <= at


def fix_includes(text, lists):
    code = code_of(text)
    used = {m.group(1) for m in VIEW_CALL.finditer(code) if m.group(1) in lists}
    used |= {m.group(1)[0].lower() + m.group(1)[1:] for m in VIEW_TYPE.finditer(code)
             if m.group(1)[0].lower() + m.group(1)[1:] in lists}
    used.discard(UNLISTED)
    lines = text.split("\n")
    ours = {f'#include "{GEN}{list_header(lst)}"' for lst in lists} | {FULL_INCLUDE, BASE_INCLUDE}
    at = [i for i, line in enumerate(lines) if line.strip() in ours]
    needs_full = bool(NEEDS_FULL.search(code))
    needs_base = bool(BASE_MEMBER.search(code))
    if not at and not used and not needs_full and not needs_base:
        return text  # not a reader of texts: naming the catalog alone needs no header here
    if needs_full:
        wanted = [FULL_INCLUDE]
    elif used:
        wanted = sorted(f'#include "{GEN}{list_header(lst)}"' for lst in used)
    elif CATALOG_TYPE.search(code) or needs_base:
        wanted = [BASE_INCLUDE]
    else:
        wanted = []
    if sorted(lines[i].strip() for i in at) == sorted(wanted):
        return text  # the right headers, wherever the layout put them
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


def lay_out(root, path, old, new):
    """Lays out the lines the rewrite changed by the tree's .clang-format (clang-format 14), and nothing else."""
    tool = shutil.which("clang-format-14") or shutil.which("clang-format")
    if not tool or not os.path.exists(os.path.join(root, ".clang-format")):
        return
    ranges = []
    matcher = difflib.SequenceMatcher(None, old.split("\n"), new.split("\n"), autojunk=False)
    for tag, _, _, j1, j2 in matcher.get_opcodes():
        if tag != "equal" and j2 > j1:
            ranges.append(f"--lines={j1 + 1}:{j2}")
    if ranges:
        subprocess.run([tool, "-i", "--style=file", *ranges, os.path.join(root, path)], check=True)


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
    handing_out = catalog_functions(texts)
    visit = [os.path.relpath(os.path.abspath(f), args.root) for f in args.files] if args.files else paths
    changed = []
    for path in visit:
        text = texts.get(path) or read(args.root, path)
        receivers = catalog_receivers(text, handing_out)
        sibling = os.path.splitext(path)[0] + ".h"
        if sibling != path and sibling in texts:
            receivers |= catalog_receivers(texts[sibling], handing_out)
        new = fix_includes(rewrite_calls(text, lists_of, taken, receivers, handing_out), lists)
        if new != text:
            changed.append(path)
            if not args.check:
                with open(os.path.join(args.root, path), "w", encoding="utf-8") as f:
                    f.write(new)
                lay_out(args.root, path, text, new)
    for path in changed:
        print(path)
    print(f"use_list_headers: {len(changed)} files {'to change' if args.check else 'changed'}", file=sys.stderr)
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
