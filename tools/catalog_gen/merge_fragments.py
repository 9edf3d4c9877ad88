#!/usr/bin/env python3
"""Merges one message list's fragment files into the three catalogs.

    python3 tools/catalog_gen/merge_fragments.py <list> [--root DIR] [--keep]

Reads tools/catalog_fragments/<list>.{en,ckb,ar}.json, checks them (same
members and parameters in the three languages, plurals with "other", known
placeholders), puts the members into app/core/l10n/catalogs/<lang>.json at
the list's marker ("@@list:<list>"), replacing what that list had there, and
deletes the fragments. Exits non-zero and changes nothing on any error.
"""

import argparse
import json
import os
import sys
sys.dont_write_bytecode = True
from collections import OrderedDict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from catalog_format import LANGS, CatalogError, check_languages, load_json, parse_catalog  # noqa: E402

LISTS = ("frame", "reports", "accounts", "wizard", "home", "receipts", "detail",
         "notifications", "entries", "profile", "invitations")
MARKER_PREFIX = "@@list:"


def marker(name):
    return MARKER_PREFIX + name


def empty_catalog():
    cat = OrderedDict()
    for name in LISTS:
        cat[marker(name)] = f"members of the {name} list follow"
    return cat


def split_sections(cat, where):
    """Returns OrderedDict list -> OrderedDict of that list's keys (notes included)."""
    sections = OrderedDict()
    current = None
    for key, value in cat.items():
        if key.startswith(MARKER_PREFIX):
            current = key[len(MARKER_PREFIX):]
            if current not in LISTS:
                raise CatalogError(f"{where}: unknown list marker '{key}'")
            sections[current] = OrderedDict()
            continue
        if current is None:
            raise CatalogError(f"{where}: member '{key}' before the first list marker")
        sections[current][key] = value
    missing = [name for name in LISTS if name not in sections]
    if missing:
        raise CatalogError(f"{where}: list markers missing: {', '.join(missing)}")
    if list(sections.keys()) != list(LISTS):
        raise CatalogError(f"{where}: list markers out of order")
    return sections


def join_sections(sections):
    cat = OrderedDict()
    for name in LISTS:
        cat[marker(name)] = f"members of the {name} list follow"
        cat.update(sections[name])
    return cat


def dump_catalog(obj):
    """One member per line, so a change to a text is a one-line diff."""
    lines = [f"  {json.dumps(k, ensure_ascii=False)}: {json.dumps(v, ensure_ascii=False)}" for k, v in obj.items()]
    return "{\n" + ",\n".join(lines) + "\n}\n"


def write_json(path, obj):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(dump_catalog(obj))
    return tmp


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("list", choices=LISTS)
    ap.add_argument("--root", default=os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")))
    ap.add_argument("--keep", action="store_true", help="keep the fragment files")
    args = ap.parse_args(argv)

    frag_dir = os.path.join(args.root, "tools", "catalog_fragments")
    cat_dir = os.path.join(args.root, "app", "core", "l10n", "catalogs")

    try:
        frag_paths = {lang: os.path.join(frag_dir, f"{args.list}.{lang}.json") for lang in LANGS}
        frags_raw = {lang: load_json(p) for lang, p in frag_paths.items()}
        frags = {lang: parse_catalog(frags_raw[lang], frag_paths[lang]) for lang in LANGS}
        for lang in LANGS:
            for key in frags_raw[lang]:
                if key.startswith(MARKER_PREFIX):
                    raise CatalogError(f"{frag_paths[lang]}: list markers do not belong in a fragment")
        names = check_languages(frags)
        if not names:
            raise CatalogError("the fragments hold no members")

        merged = {}
        for lang in LANGS:
            path = os.path.join(cat_dir, f"{lang}.json")
            cat = load_json(path) if os.path.exists(path) else empty_catalog()
            sections = split_sections(cat, path)
            # A member of this list must not already belong to another list.
            for other, keys in sections.items():
                if other == args.list:
                    continue
                clash = [k for k in frags_raw[lang] if not k.startswith("@") and k in keys]
                if clash:
                    raise CatalogError(f"{path}: members already in the {other} list: {', '.join(clash)}")
            replaced = sum(1 for k in sections[args.list] if not k.startswith("@"))
            sections[args.list] = OrderedDict(frags_raw[lang])
            merged[lang] = (path, join_sections(sections), replaced)
        # The whole catalog must stay consistent across languages after the merge.
        check_languages({lang: parse_catalog(merged[lang][1], merged[lang][0]) for lang in LANGS})
    except CatalogError as e:
        print(f"merge_fragments: {args.list}: error:\n{e}", file=sys.stderr)
        return 1

    os.makedirs(cat_dir, exist_ok=True)
    tmps = [(write_json(path, cat), path) for path, cat, _ in merged.values()]
    for tmp, path in tmps:
        os.replace(tmp, path)
    for lang in LANGS:
        path, _, replaced = merged[lang]
        action = f"replaced {replaced} members with" if replaced else "inserted"
        print(f"{os.path.relpath(path, args.root)}: {action} {len(names)} members of the {args.list} list")
    if not args.keep:
        for p in frag_paths.values():
            os.remove(p)
            print(f"deleted {os.path.relpath(p, args.root)}")
    plural = sum(1 for m in frags["en"].values() if m.plural)
    param = sum(1 for m in frags["en"].values() if m.params)
    print(f"{args.list}: {len(names)} members ({param} with parameters, {plural} plural in English)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
