#!/usr/bin/env python3
"""Splits a target's sources into batches compiled as one unit each (cmake/Kivora.cmake, kivora_unity).

    unity_batches.py <batch size> <source>...     prints one line per source: "<batch index> <source>"

Sources that share a unit also share their file-local names: two helpers `at()` of the same parameters in anonymous
namespaces, two constants `kOverlay`, two fixtures `struct Setup` do not compile together. A textual pass reads the
names each source defines at the start of a line (functions with their parameters, variables, types, aliases with
what they name, logging categories) and puts each source in the first batch that holds no clashing name, so a new
file with a common helper name never breaks the batched build. A type of the file's own also keeps the source away
from sources that name a type of that name at all (a local `struct Debt` hides the shared one from its batch). The pass looks at unindented definitions only; a
clash it misses shows as a redefinition in the batched build and is fixed by renaming.
"""
import re
import sys

FUNCTION = re.compile(r"^(?:static\s+|inline\s+|constexpr\s+|\[\[\w+\]\]\s+)*(?:[\w:<>,*&]+\s+)+[*&]?(\w+)\s*(\([^)]*\)?)")
VARIABLE = re.compile(r"^(?:static\s+|inline\s+|constexpr\s+|const\s+|thread_local\s+)+(?:[\w:<>,*&]+\s+)+[*&]?(\w+)\s*(?:=|\{|\[|;)")
TYPE = re.compile(r"^(?:template\s*<[^>]*>\s*)?(?:struct|class|enum class|enum|union)\s+(\w+)\s*(?:final\s*)?(?::|\{|$)")
ALIAS = re.compile(r"^using\s+(\w+)\s*=\s*(.+?);")
CATEGORY = re.compile(r"^(?:Q_LOGGING_CATEGORY|Q_STATIC_LOGGING_CATEGORY)\((\w+)")
CONSTRUCTED = re.compile(r"""\(\s*(?:[{"'0-9]|\w+\()""")
KEYWORDS = {"if", "for", "while", "switch", "return", "main", "operator", "TEST", "TEST_F", "TEST_P"}


WORD = re.compile(r"\b[A-Z]\w*")


def signature(params: str) -> str:
    """The parameters' types: `(const json& body, int n = 2)` and `(const json& d, int)` are one signature."""
    inner = params.strip("()")
    parts, depth, current = [], 0, ""
    for ch in inner:
        depth += ch in "<([{"
        depth -= ch in ">)]}"
        if ch == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    parts.append(current)
    types = []
    for part in parts:
        part = part.split("=")[0].strip()
        words = part.split()
        if len(words) > 1 and re.fullmatch(r"[*&]*\w+", words[-1]):
            part = " ".join(words[:-1]) + re.match(r"[*&]*", words[-1]).group(0)
        types.append(re.sub(r"\s*([*&])", r"\1", part))
    return ",".join(types)


def defined_names(path: str):
    """Keys that clash when two sources of one unit both have them, and the capitalised words the source uses."""
    names = set()
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    words = set(WORD.findall(text))
    for line in text.splitlines():
        if not line or line[0] in " \t#/}" or line.startswith(("TEST", "INSTANTIATE_TEST")):
            continue
        line = line.rstrip()
        m = ALIAS.match(line)
        if m:
            names.add(("alias", m.group(1), m.group(2)))  # the same alias of the same type is no clash
            continue
        m = CATEGORY.match(line)
        if m:
            names.add(("name", m.group(1)))
            continue
        m = TYPE.match(line)
        if m:
            names.add(("name", m.group(1)))
            names.add(("type", m.group(1)))
            continue
        m = VARIABLE.match(line)
        if m and "(" not in line.split("=")[0]:
            names.add(("name", m.group(1)))
            continue
        m = FUNCTION.match(line)
        if m and m.group(1) not in KEYWORDS and "::" not in line.split("(")[0].split()[-1]:
            params = re.sub(r"\s+", " ", m.group(2))
            if CONSTRUCTED.match(params):  # `const Registration splash({"Splash", ...})` is a variable
                names.add(("name", m.group(1)))
            else:
                names.add(("function", m.group(1), signature(params)))  # overloads of other types are no clash
    return names, words


def clashes(names: set, words: set, taken: dict) -> bool:
    own_types = {key[1] for key in names if key[0] == "type"}
    if own_types & taken.get("words", set()) or taken.get("types", set()) & words:
        return True
    for key in names:
        if key[0] == "type":
            continue
        if key[0] == "alias":
            other = taken.get(("alias", key[1]))
            if other is not None and other != key[2]:
                return True
        elif key[0] == "function":
            if ("function", key[1], key[2]) in taken or ("name", key[1]) in taken:
                return True
        elif key in taken or any(k[0] == "function" and k[1] == key[1] for k in taken if isinstance(k, tuple)):
            return True
    return False


def take(names: set, words: set, taken: dict):
    taken.setdefault("words", set()).update(words)
    taken.setdefault("types", set()).update(key[1] for key in names if key[0] == "type")
    for key in names:
        if key[0] == "type":
            continue
        if key[0] == "alias":
            taken[("alias", key[1])] = key[2]
        else:
            taken[key] = True


def main() -> int:
    size = int(sys.argv[1])
    batches = []  # [sources, taken names]
    for source in sys.argv[2:]:
        names, words = defined_names(source)
        for index, (members, taken) in enumerate(batches):
            if len(members) < size and not clashes(names, words, taken):
                members.append(source)
                take(names, words, taken)
                break
        else:
            taken = {}
            take(names, words, taken)
            batches.append(([source], taken))
    for index, (members, _) in enumerate(batches):
        for source in members:
            print(index, source)
    return 0


if __name__ == "__main__":
    sys.exit(main())
