"""Shared reading and checking of message catalog files.

A catalog is one JSON object keyed by member name. Keys that start with "@"
are notes and are ignored. A member is either a plain string, or an object
with "params" (ordered name -> "String" | "int") and either "text" or
"plural" + "forms".
"""

import json
import sys
sys.dont_write_bytecode = True
import re
from collections import OrderedDict

LANGS = ("en", "ckb", "ar")
PARAM_TYPES = ("String", "int")
PLURAL_FORMS = ("zero", "one", "two", "few", "many", "other")
BUILD_VALUES = ("webHost",)

_MEMBER_NAME = re.compile(r"^[a-z][A-Za-z0-9]*$")


class CatalogError(Exception):
    pass


class Member:
    """One message of one language."""

    def __init__(self, name, params, text=None, plural=None, forms=None):
        self.name = name
        self.params = params          # list of (name, type)
        self.text = text              # list of pieces, when not plural
        self.plural = plural          # name of the int param choosing the form
        self.forms = forms            # OrderedDict form -> pieces

    @property
    def is_plain(self):
        return not self.params

    def signature(self):
        return tuple(self.params)


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f, object_pairs_hook=OrderedDict)
    except FileNotFoundError:
        raise CatalogError(f"{path}: file not found")
    except json.JSONDecodeError as e:
        raise CatalogError(f"{path}: invalid JSON: {e}")


def parse_text(text, param_names, where):
    """Splits a text into pieces: ("lit", s), ("param", name), ("build", name)."""
    pieces = []
    lit = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == "{":
            if i + 1 < n and text[i + 1] == "{":
                lit.append("{")
                i += 2
                continue
            end = text.find("}", i + 1)
            if end < 0:
                raise CatalogError(f"{where}: unclosed '{{' in text")
            name = text[i + 1:end]
            if lit:
                pieces.append(("lit", "".join(lit)))
                lit = []
            if name.startswith("$"):
                if name[1:] not in BUILD_VALUES:
                    raise CatalogError(f"{where}: unknown build-time value '{{{name}}}'")
                pieces.append(("build", name[1:]))
            else:
                if name not in param_names:
                    raise CatalogError(f"{where}: placeholder '{{{name}}}' names no parameter")
                pieces.append(("param", name))
            i = end + 1
            continue
        if c == "}":
            if i + 1 < n and text[i + 1] == "}":
                lit.append("}")
                i += 2
                continue
            raise CatalogError(f"{where}: lone '}}' in text (write '}}}}')")
        lit.append(c)
        i += 1
    if lit:
        pieces.append(("lit", "".join(lit)))
    return pieces


def parse_member(name, value, where):
    w = f"{where}: member '{name}'"
    if not _MEMBER_NAME.match(name):
        raise CatalogError(f"{w}: bad member name")
    if isinstance(value, str):
        return Member(name, [], text=parse_text(value, set(), w))
    if not isinstance(value, dict):
        raise CatalogError(f"{w}: must be a string or an object")
    unknown = set(value.keys()) - {"params", "text", "plural", "forms"}
    if unknown:
        raise CatalogError(f"{w}: unknown keys {sorted(unknown)}")
    params_obj = value.get("params", OrderedDict())
    if not isinstance(params_obj, dict):
        raise CatalogError(f"{w}: 'params' must be an object")
    params = []
    for pname, ptype in params_obj.items():
        if not _MEMBER_NAME.match(pname):
            raise CatalogError(f"{w}: bad parameter name '{pname}'")
        if ptype not in PARAM_TYPES:
            raise CatalogError(f"{w}: parameter '{pname}' has unknown type '{ptype}'")
        params.append((pname, ptype))
    names = {p for p, _ in params}
    has_text = "text" in value
    has_forms = "forms" in value or "plural" in value
    if has_text == has_forms:
        raise CatalogError(f"{w}: needs exactly one of 'text' or 'plural'+'forms'")
    if has_text:
        if not isinstance(value["text"], str):
            raise CatalogError(f"{w}: 'text' must be a string")
        return Member(name, params, text=parse_text(value["text"], names, w))
    plural = value.get("plural")
    forms_obj = value.get("forms")
    if not isinstance(plural, str) or not isinstance(forms_obj, dict):
        raise CatalogError(f"{w}: a plural needs 'plural' (a parameter name) and 'forms' (an object)")
    if (plural, "int") not in params:
        raise CatalogError(f"{w}: plural parameter '{plural}' is not an int parameter")
    forms = OrderedDict()
    for form, text in forms_obj.items():
        if form not in PLURAL_FORMS:
            raise CatalogError(f"{w}: unknown plural form '{form}'")
        if not isinstance(text, str):
            raise CatalogError(f"{w}: form '{form}' must be a string")
        forms[form] = parse_text(text, names, f"{w} form '{form}'")
    if "other" not in forms:
        raise CatalogError(f"{w}: plural without an 'other' form")
    return Member(name, params, plural=plural, forms=forms)


def parse_catalog(obj, where):
    """Returns an OrderedDict name -> Member; skips '@' keys."""
    if not isinstance(obj, dict):
        raise CatalogError(f"{where}: top level must be an object")
    members = OrderedDict()
    for key, value in obj.items():
        if key.startswith("@"):
            continue
        members[key] = parse_member(key, value, where)
    return members


def check_languages(catalogs):
    """catalogs: dict lang -> OrderedDict of Members. Raises on any mismatch.

    Returns the member names in the order of the English catalog.
    """
    errors = []
    base = catalogs[LANGS[0]]
    for lang in LANGS:
        for other in LANGS:
            if other == lang:
                continue
            for name in catalogs[other]:
                if name not in catalogs[lang]:
                    errors.append(f"member '{name}' is missing in '{lang}' (present in '{other}')")
    seen = set()
    uniq = []
    for e in errors:
        if e not in seen:
            seen.add(e)
            uniq.append(e)
    errors = uniq
    for name, m in base.items():
        for lang in LANGS[1:]:
            o = catalogs[lang].get(name)
            if o is None:
                continue
            if o.signature() != m.signature():
                errors.append(
                    f"member '{name}': parameters differ between 'en' {fmt_params(m.params)} "
                    f"and '{lang}' {fmt_params(o.params)}")
            elif m.plural and o.plural and m.plural != o.plural:
                errors.append(f"member '{name}': plural parameter differs between 'en' and '{lang}'")
    if errors:
        raise CatalogError("\n".join(errors))
    return list(base.keys())


def fmt_params(params):
    return "(" + ", ".join(f"{t} {n}" for n, t in params) + ")"
