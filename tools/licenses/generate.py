#!/usr/bin/env python3
"""The licences of the linked libraries as one JSON resource: for each line of the shared list, the notice, the
main copyright and licence of the package's Debian copyright file (without its per-file stanzas, which make up most
of a large file) and the full texts the line names."""
import argparse
import json
import pathlib
import re
import sys


def paragraphs(text):
    return [p for p in re.split(r"\n\s*\n", text) if p.strip()]


def fields(paragraph):
    out, key = {}, None
    for line in paragraph.splitlines():
        if line[:1] in (" ", "\t") and key:
            out[key] += "\n" + line
        elif ":" in line:
            key, value = line.split(":", 1)
            out[key] = value.strip()
    return out


def licence_names(expression):
    return [n.strip() for n in re.split(r"\s+(?:or|and)\s+|,", expression.split("\n")[0]) if n.strip()]


def unfold(value):
    # DEP-5 continuation lines start with a space; a lone "." is an empty line.
    lines = [l[1:] if l.startswith(" ") else l for l in value.splitlines()]
    return "\n".join("" if l.strip() == "." else l for l in lines).strip()


def main_licence(text):
    parts = paragraphs(text)
    if not parts or not parts[0].startswith("Format:"):
        return text.strip()  # not machine-readable: the whole file
    stanzas = [fields(p) for p in parts]
    main = next((s for s in stanzas if s.get("Files", "").split() == ["*"]), None)
    if main is None:
        return text.strip()
    out = []
    if "Copyright" in main:
        out.append("Copyright: " + unfold(main["Copyright"]))
    licence = main.get("License", "")
    wanted = licence_names(licence)
    texts = []
    for s in stanzas:
        if "Files" in s or "License" not in s:
            continue
        name = s["License"].split("\n")[0].strip()
        if name in wanted:
            texts.append("License: " + unfold(s["License"]))
    # The main stanza's own line only when it says more than the stand-alone texts, or there are none.
    if "\n" in licence or not texts or len(wanted) > 1:
        out.append("License: " + unfold(licence))
    return "\n\n".join(out + texts)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--list", required=True)
    ap.add_argument("--doc", default="/usr/share/doc")
    ap.add_argument("--common", default="/usr/share/common-licenses")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    entries = []
    for raw in pathlib.Path(args.list).read_text(encoding="utf-8").splitlines():
        if not raw.strip() or raw.startswith("#"):
            continue
        name, packages, full, notice = (raw.split("|") + ["", "", ""])[:4]
        package = packages.split()[0]
        copyright_file = pathlib.Path(args.doc) / package / "copyright"
        if not copyright_file.is_file():
            sys.exit(f"{copyright_file} is missing: scripts/setup installs {package}")
        parts = [notice.strip()] if notice.strip() else []
        parts.append(main_licence(copyright_file.read_text(encoding="utf-8", errors="replace")))
        for licence in full.split():
            path = pathlib.Path(args.common) / licence
            if not path.is_file():
                sys.exit(f"{path} is missing")
            parts.append(path.read_text(encoding="utf-8", errors="replace").strip())
        entries.append({"package": name.strip(), "text": "\n\n".join(parts)})
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(entries, ensure_ascii=False, indent=0)
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
