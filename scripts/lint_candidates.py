#!/usr/bin/env python3
"""The translation units in which scripts/lint's discarded-task check can find anything, by a textual pass that
costs a second instead of a parse of every unit.

A dropped task needs a statement that is nothing but a call (after `if (...)`, `else`, a label...) to something
whose name says it gives a task: a function or alias declared with a QCoro::Task result in the project or in
QCoro, a variable holding a function that gives one, or a lambda called where it is written. A unit is a
candidate when its own file, or a project header it includes, holds such a statement. The pass may take too
much (a name that means another thing elsewhere), never too little for those forms.

    lint_candidates.py ROOT QCORO_INCLUDE_DIR FILE...   prints the candidates among FILE, one a line
    lint_candidates.py --lines ROOT QCORO_INCLUDE_DIR FILE   prints the lines of FILE that look like one
"""
import functools
import os
import re
import sys

IDENT = r"[A-Za-z_]\w*"
KEYWORDS = {
    "return", "co_return", "co_await", "co_yield", "throw", "new", "delete", "sizeof", "auto", "const", "static",
    "constexpr", "inline", "virtual", "override", "typename", "template", "using", "namespace", "class", "struct",
    "enum", "void", "operator", "emit", "Q_EMIT", "goto", "case", "default", "else", "do", "if", "for", "while",
    "switch", "decltype", "noexcept", "explicit", "friend", "mutable", "volatile", "extern", "typedef",
}


def strip(text):
    """Comments, string and character literals as blanks (line breaks kept), preprocessor lines dropped."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^()\\\s]{0,16})\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i + m.end())
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j]))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator: 1'000
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + c)
            i = j + 1
        elif c == "#" and text[text.rfind("\n", 0, i) + 1:i].strip() == "":
            j = i
            while True:  # a directive goes on over lines that end in a backslash
                k = text.find("\n", j)
                if k < 0:
                    j = n
                    break
                if text[k - 1] != "\\":
                    j = k
                    break
                out.append("\n")
                j = k + 1
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def close_of(text, i, open_c, close_c):
    """Index after the bracket that closes the one at i."""
    depth = 0
    for j in range(i, len(text)):
        if text[j] == open_c:
            depth += 1
        elif text[j] == close_c:
            depth -= 1
            if depth == 0:
                return j + 1
    return len(text)


def open_of(text, i, open_c, close_c):
    """Index of the bracket that opens the one that closes at i."""
    depth = 0
    for j in range(i, -1, -1):
        if text[j] == close_c:
            depth += 1
        elif text[j] == open_c:
            depth -= 1
            if depth == 0:
                return j
    return 0


def angle_end(text, i):
    """Index after the '>' that closes the '<' at i, or -1 when that is no template argument list."""
    depth = 0
    j = i
    while j < len(text):
        c = text[j]
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
            if depth == 0:
                return j + 1
        elif c in "({[":
            j = close_of(text, j, c, {"(": ")", "{": "}", "[": "]"}[c]) - 1
        elif c in ";})]":
            return -1
        j += 1
    return -1


TASK = re.compile(r"\bTask\s*<")


def split_top(text):
    """The pieces of a parameter or argument list between its top-level commas."""
    pieces, depth, start = [], 0, 0
    pairs = {"(": ")", "[": "]", "{": "}", "<": ">"}
    i = 0
    while i < len(text):
        c = text[i]
        if c in "([{":
            i = close_of(text, i, c, pairs[c])
            continue
        if c == "<":
            end = angle_end(text, i)
            if end > 0:
                i = end
                continue
        if c == "," and depth == 0:
            pieces.append(text[start:i])
            start = i + 1
        i += 1
    pieces.append(text[start:])
    return [p for p in pieces if p.strip()]


def arity(params):
    """(fewest, most) arguments a parameter list takes; most is None for a pack or a C variadic."""
    pieces = split_top(params)
    if len(pieces) == 1 and pieces[0].strip() == "void":
        return (0, 0)
    if "..." in params:
        return (0, None)
    return (sum(1 for p in pieces if "=" not in collapse(p)), len(pieces))


def task_decls(text, aliases):
    """(name, position, is_parameter) of what gives a task when called: functions declared with a task result
    (also through an alias), variables of a function type that gives one, lambdas with such a result stored
    under a name."""
    found = []
    type_re = re.compile(r"\b(?:" + "|".join(["Task"] + sorted(aliases)) + r")\b")
    for m in type_re.finditer(text):
        j = m.end()
        while j < len(text) and text[j].isspace():
            j += 1
        if j < len(text) and text[j] == "<":
            j = angle_end(text, j)
            if j < 0:
                continue
        k = j
        while k < len(text) and text[k].isspace():
            k += 1
        if k < len(text) and text[k] == "(":  # a function type: function<Task<T>(A, B)> name
            after = close_of(text, k, "(", ")")
            closing = re.match(r"\s*>+\s*[&*]*\s*(?:const\s+)?[&*]*\s*(" + IDENT + ")", text[after:after + 200])
            if closing:
                found.append((closing.group(1), after + closing.start(1), None, arity(text[k + 1:after - 1])))
            continue
        decl = re.match(r"\s*[&*]*\s*((?:" + IDENT + r"\s*::\s*)*(" + IDENT + r"|operator\s*\(\s*\)))\s*([(;={,)])",
                        text[j:j + 300])
        if decl:
            qualifier = re.findall(IDENT, decl.group(1))[:-1]
            params = None
            if decl.group(3) == "(":
                o = j + decl.end(3) - 1
                params = arity(text[o + 1:close_of(text, o, "(", ")") - 1])
            found.append((re.sub(r"\s", "", decl.group(2)), j + decl.start(2), qualifier[-1] if qualifier else None,
                          params))
    # auto name(...) -> Task<...>, and a lambda with that result stored as auto name = [...](...) -> Task<...>
    for m in re.finditer(r"->\s*(?:QCoro\s*::\s*)?" + type_re.pattern, text):
        head = text[max(0, m.start() - 2000):m.start()]
        base = m.start() - len(head)
        p = head.rstrip()
        while p.endswith(("const", "noexcept", "mutable", "override")):
            p = re.sub(r"\w+$", "", p).rstrip()
        if not p.endswith(")"):
            continue
        o = open_of(head, len(p) - 1, "(", ")")
        params = arity(head[o + 1:len(p) - 1])
        before = head[:o].rstrip()
        fn = re.search(r"(" + IDENT + r")\s*$", before)
        if fn and fn.group(1) not in KEYWORDS:
            qualifier = re.search(r"(" + IDENT + r")\s*::\s*$", before[:fn.start(1)])
            found.append((fn.group(1), base + fn.start(1), qualifier.group(1) if qualifier else None, params))
        elif before.endswith("]"):
            var = re.search(r"(" + IDENT + r")\s*=\s*$", before[:open_of(before, len(before) - 1, "[", "]")])
            if var:
                found.append((var.group(1), base + var.start(1), None, params))
    return [d for d in found if d[0] not in KEYWORDS]


@functools.lru_cache(maxsize=8)
def calls_of(names):
    """A pattern for a call of any of the names."""
    return re.compile(r"\b(?:" + "|".join(re.escape(x) for x in sorted(names)) + r")\s*\(") if names else None


def deduced(text, names):
    """Names holding a lambda, or functions with a deduced result, whose body calls one of the names or makes a
    task: their calls give what the body gives."""
    found = []
    calls = calls_of(frozenset(names))
    for m in re.finditer(r"(?:\bauto\s+(" + IDENT + r")\s*=\s*\[|\b(?:auto|decltype\s*\(\s*auto\s*\))\s+(" + IDENT
                         + r")\s*\()", text):
        name = m.group(1) or m.group(2)
        body = text.find("{", m.end())
        semi = text.find(";", m.end())
        if body < 0 or (m.group(2) and 0 <= semi < body):
            continue
        inside = text[body:close_of(text, body, "{", "}")]
        if TASK.search(inside) or calls and calls.search(inside):
            found.append((name, m.start(1) if m.group(1) else m.start(2), None, None))
    return found


class Scopes:
    """The braces of a stripped text: for each, whether it is a class (its name and bases), a member function
    defined outside its class (the class's name), and whether it sits in a template."""

    HEAD = re.compile(r"[^;{}]*$")

    def __init__(self, text):
        self.text = text
        self.keyword = {}
        self.spans = []  # (open, close, kind, name, bases, template)
        stack = []
        depth = 0
        for i, c in enumerate(text):
            if c == "(":
                depth += 1
            elif c == ")":
                depth -= 1
            elif c == "{":
                head = self.head(text, i)
                kind, name, bases = "block", None, []
                cls = re.search(r"\b(?<!enum\s)(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(" + IDENT +
                                r")\b(?:\s*final)?\s*(?::([^{]*))?$", head)
                member = re.search(r"(" + IDENT + r")\s*(?:<[^;{}]*>)?\s*::\s*~?" + IDENT + r"\s*\(", head)
                if depth > 0:
                    pass  # a lambda's body or a braced initialiser in an argument list
                elif cls and "(" not in head[cls.end(1):]:
                    kind, name = "class", cls.group(1)
                    self.keyword[i] = re.search(r"\b(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?" + cls.group(1) + r"\b",
                                                head).group(1)
                    bases = re.findall(r"(" + IDENT + r")\s*(?:<[^{]*?>)?\s*(?:,|$)", cls.group(2) or "")
                elif member:
                    kind, name = "member", member.group(1)
                elif re.match(r"(?:inline\s+)?namespace\b|extern\b", head):
                    kind = "namespace"
                    named = re.match(r"(?:inline\s+)?namespace\s+((?:" + IDENT + r"\s*::\s*)*" + IDENT + r")\s*$", head)
                    name = re.findall(IDENT, named.group(1))[-1] if named else None
                template = bool(re.match(r"\s*template\b", head)) or any(s[5] for s in stack)
                stack.append([i, None, kind, name, bases, template])
            elif c == "}" and stack:
                span = stack.pop()
                span[1] = i
                self.spans.append(tuple(span))
        for span in stack:
            self.spans.append((span[0], len(text), *span[2:]))

    @staticmethod
    def head(text, i):
        return text[Scopes.head_start(text, i):i].strip()

    @staticmethod
    def head_start(text, i):
        j = i - 1
        depth = 0
        while j >= 0:
            c = text[j]
            if c in ")]>":
                depth += 1
            elif c in "([<":
                depth -= 1
            elif depth <= 0 and c in ";{}":
                break
            j -= 1
        return j + 1

    def public_at(self, pos):
        """Whether a declaration directly in a class body is public (or its class has friends)."""
        span = self.around(pos)[0]
        body = self.text[span[0] + 1:pos]
        if re.search(r"\bfriend\s+(?!class\b|struct\b)", self.text[span[0]:span[1]]):
            return True  # a friend function may call anything
        access = "public" if self.keyword[span[0]] in ("struct", "union") else "private"
        for m in re.finditer(r"\b(public|protected|private)\s*:(?!:)", collapse_braces(body)):
            access = m.group(1)
        return access == "public"

    def around(self, pos):
        """The spans holding pos, innermost first."""
        return sorted((s for s in self.spans if s[0] < pos < s[1]), key=lambda s: s[0], reverse=True)

    def owner(self, pos):
        """The class a position belongs to (in its body or in one of its member functions), or None."""
        for s in self.around(pos):
            if s[2] in ("class", "member"):
                return s[3]
        return None

    def in_template(self, pos):
        spans = self.around(pos)
        return bool(spans) and spans[0][5]


def statement_start(text, i):
    """Index where the statement holding position i starts (after ';', '{' or '}' outside brackets)."""
    depth = 0
    j = i - 1
    while j >= 0:
        c = text[j]
        if c in ")]":
            depth += 1
        elif c in "([":
            if depth == 0:
                return j + 1  # inside an argument list: no statement of its own
            depth -= 1
        elif depth == 0 and c in ";{}":
            return j + 1
        j -= 1
    return 0


CHAIN = re.compile(r"\s*(?:(?:::\s*)?" + IDENT + r"\s*(?:<[^;]*?>)?\s*(?:\(\)|\[\])*\s*(?:\.|->|::)\s*|\*\s*)*\s*$")


def collapse_braces(text):
    """Text with the inside of every {...} dropped."""
    out, depth = [], 0
    for c in text:
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


def collapse(text):
    """Text with the inside of every (...) and [...] dropped."""
    out = []
    depth = 0
    for c in text:
        if c in "([":
            if depth == 0:
                out.append(c)
            depth += 1
        elif c in ")]":
            depth -= 1
            if depth == 0:
                out.append(c)
        elif depth == 0:
            out.append(c)
    return "".join(out)


def strip_heads(p):
    """A collapsed statement prefix without its leading else, do, labels and control heads."""
    while True:
        q = re.sub(r"^\s*(?:else\b|do\b|(?:case\b[^;]*?[^:]|default\s*|" + IDENT + r"\s*):(?!:)|"
                   r"(?:if(?:\s+constexpr)?|while|for)\s*\(\))", "", p, count=1)
        if q == p:
            return p
        p = q


def bare_prefix(prefix):
    """Whether what comes before a call in its statement lets the call be the whole statement."""
    p = strip_heads(collapse(prefix))
    if not CHAIN.fullmatch(p):
        return False
    words = re.findall(IDENT, p)
    return not any(w in KEYWORDS for w in words)


def bare_calls(text, names):
    """The calls in stripped text that look like a whole statement of a call to one of the names, or of a lambda
    called where it is written: (position, name, how) with how "member" (x.name, x->name), "unqualified",
    a qualifier's name (Q::name) or "lambda"."""
    found = []
    if names:
        call = re.compile(r"\b(" + "|".join(sorted(map(re.escape, names))) + r")\s*(?:\[[^\]]*\]\s*)*(?=[<(])")
        for m in call.finditer(text):
            j = m.end()
            if text[j] == "<":
                j = angle_end(text, j)
                if j < 0:
                    continue
                while j < len(text) and text[j].isspace():
                    j += 1
            if j >= len(text) or text[j] != "(":
                continue
            end = close_of(text, j, "(", ")")
            if not (re.match(r"\s*;", text[end:]) and bare_prefix(text[statement_start(text, m.start()):m.start()])):
                continue
            before = text[:m.start()].rstrip()
            if before.endswith((".", "->")):
                how = "member"
                receiver = re.search(r"(?:^|[^\w.>:])(?:this\s*->\s*)?(" + IDENT + r")\s*(?:\.|->)$", before)
                if receiver and receiver.group(1) not in KEYWORDS:
                    how = "member:" + receiver.group(1)
                else:
                    chain = strip_heads(collapse(text[statement_start(text, m.start()):m.start()]))
                    root = re.match(r"\s*(?:this\s*->\s*)?(" + IDENT + r")\s*(?:\.|->|\(\)|\[\])", chain)
                    if root and root.group(1) not in KEYWORDS:
                        how = "chain:" + root.group(1)
            elif before.endswith("::"):
                q = re.search(r"(" + IDENT + r")\s*(?:<[^;]*>)?\s*::$", before)
                how = q.group(1) if q else "unqualified"  # ::name
            else:
                how = "unqualified"
            found.append((m.start(), m.group(1), how, len(split_top(text[j + 1:end - 1]))))
    for m in re.finditer(r"\}\s*\(", text):
        end = close_of(text, m.end() - 1, "(", ")")
        if not re.match(r"\s*;", text[end:]):
            continue
        head = text[:open_of(text, m.start(), "{", "}")]
        lam = head.rfind("[")
        if lam < 0 or not re.fullmatch(r"\[[^\]]*\]\s*(?:\([^{;]*\))?[^{;]*", head[lam:]):
            continue
        if bare_prefix(text[statement_start(text, lam):lam]):
            found.append((lam, None, "lambda", None))
    return found


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


class Source:
    """One file: what it declares that gives a task, its classes' bases, and its bare call statements."""

    def __init__(self, path, text, aliases, names):
        self.path = path
        self.text = text
        scopes = self.scopes = Scopes(text)
        depth, level = [], 0
        for c in text:
            level += c == "("
            level -= c == ")"
            depth.append(level)
        self.decls = {}  # name -> {(owner or None, kind)}; kind: member, free, local
        for name, pos, qualifier, params in task_decls(text, aliases) + deduced(text, names):
            spans = scopes.around(pos)
            if depth[pos] > 0 or (spans and spans[0][2] in ("block", "member")):
                entry = (None, "local")
            elif qualifier:
                entry = (qualifier, "member")
            elif spans and spans[0][2] == "class":
                entry = (spans[0][3], "member" if scopes.public_at(pos) else "inner")
            else:  # a free function, with the namespace it is declared in (None when there is none)
                entry = (spans[0][3] if spans and spans[0][2] == "namespace" else None, "free")
            self.decls.setdefault(name, set()).add(entry + (params,))
        self.bases = {}
        self.members = {}  # class -> every name its body declares with a parameter list
        for span in scopes.spans:
            if span[2] == "class":
                self.bases.setdefault(span[3], set()).update(span[4])
                body = collapse_braces(text[span[0] + 1:span[1]])
                self.members.setdefault(span[3], set()).update(re.findall(r"(" + IDENT + r")\s*\(", body))
                # A friend class reaches what is not public; it counts as one of the class's own.
                for friend in re.findall(r"\bfriend\s+(?:class|struct)\s+(?:" + IDENT + r"\s*::\s*)*(" + IDENT + ")", body):
                    self.bases.setdefault(friend, set()).add(span[3])
        self.sites = [(pos, name, how, scopes.owner(pos), scopes.in_template(pos), count)
                      for pos, name, how, count in bare_calls(text, names)]
        self.receivers = {}
        self.template_params = set(re.findall(r"\b(?:typename|class)\s+(" + IDENT + r")\s*[,>=]", text))

    WRAPPERS = {"shared_ptr", "unique_ptr", "weak_ptr", "optional", "QPointer", "QSharedPointer", "QScopedPointer",
                "reference_wrapper"}

    def receiver_types(self, ident, pos, others):
        """The classes a receiver is declared with, pointers and optionals unwrapped: its nearest declaration in
        the function around pos, else every declaration in this file or the headers it reaches. None when one
        does not say (auto, a template parameter) or there is none. Every unit that reaches this file asks the
        same, with the same headers, so the answer is kept."""
        key = (ident, pos, len(others))
        if key not in self.receivers:
            self.receivers[key] = self.find_receiver_types(ident, pos, others)
        return self.receivers[key]

    def find_receiver_types(self, ident, pos, others):
        decl = re.compile(r"((?:" + IDENT + r"\s*::\s*)*" + IDENT + r")\s*(<[^;{}()]*?>)?\s*[&*]*\s*(?:const\s*)?[&*]*\s*\b"
                          + re.escape(ident) + r"\b\s*(?=[;={(),\[:])")

        def kinds(text, lo=0, hi=None):
            found = []
            for m in decl.finditer(text, lo, len(text) if hi is None else hi):
                name = re.split(r"\s*::\s*", m.group(1))[-1]
                args = m.group(2)
                while name in self.WRAPPERS and args:
                    inner = re.match(r"<\s*(?:const\s+)?((?:" + IDENT + r"\s*::\s*)*" + IDENT + r")\s*(<.*>)?", args)
                    if not inner:
                        name = "auto"
                        break
                    name, args = re.split(r"\s*::\s*", inner.group(1))[-1], inner.group(2)
                if name == "auto":  # auto x = static_cast<T&>(...), std::make_shared<T>(...)
                    made = re.match(r"\s*=\s*(?:std\s*::\s*)?(?:static_cast|dynamic_cast|static_pointer_cast|"
                                    r"dynamic_pointer_cast|make_shared|make_unique)\s*<\s*(?:const\s+)?((?:" + IDENT +
                                    r"\s*::\s*)*" + IDENT + r")", text[m.end():m.end() + 300])
                    if made:
                        name = re.split(r"\s*::\s*", made.group(1))[-1]
                if name in KEYWORDS and name not in ("auto", "decltype"):
                    continue  # return x; case x: ...
                found.append(None if name in ("auto", "decltype") or name in self.template_params else name)
            return found

        function = [sp for sp in self.scopes.around(pos) if sp[2] not in ("class", "namespace")]
        if function:
            start = self.scopes.head_start(self.text, function[-1][0])
            near = kinds(self.text, start, pos)
            if near:
                return None if near[-1] is None else {near[-1]}
        found = kinds(self.text)
        if not found:
            for text in others:
                found += kinds(text)
        return None if not found or None in found else set(found)


def lineage(cls, bases):
    """A class and all its bases, by name."""
    classes, todo = set(), [cls] if cls else []
    while todo:
        c = todo.pop()
        if c not in classes:
            classes.add(c)
            todo += bases.get(c, ())
    return classes


def gives_task(site, source, view, qcoro_wrappers, others=(), scoping=(frozenset(), frozenset())):
    """Whether a bare call statement may call something that gives a task, with what the unit declares.
    scoping: the namespace names declared with a body anywhere, and the names some using-declaration brings in."""
    decls, bases, class_members = view
    namespaces, imported = scoping
    pos, name, how, owner, _, count = site
    if how == "lambda":
        return True
    entries = {(o, kind) for o, kind, params in decls.get(name, set())
               if params is None or (params[0] <= count and (params[1] is None or count <= params[1]))}
    around = lineage(owner, bases)
    if how.startswith(("member", "chain")):
        members = {o for o, kind in entries if kind == "member" and (o != "QCoro" or qcoro_wrappers)
                   or kind == "inner" and o in around}
        if not members:
            return False
        types = source.receiver_types(how[len("member:"):], pos, others) if how.startswith("member:") else None
        if types is None:
            return True
        # A receiver declared with a class that is none of them holds no such member.
        return any(lineage(t, bases) & members for t in types)
    if how != "unqualified":
        # ns::f reaches a free f of namespace ns only, unless ns may be an alias or f may be brought in by a using.
        loose = how not in namespaces or name in imported
        return any(kind == "free" and (o in (None, how) or loose) or kind == "member" and o in (None, how)
                   or kind == "inner" and o == how for o, kind in entries)
    local = any(
            kind == "local" and (params is None or params[0] <= count and (params[1] is None or count <= params[1]))
            for _, kind, params in source.decls.get(name, set()))
    if local:
        return True
    if any(kind in ("member", "inner") and o in around for o, kind in entries):
        return True
    # A member of the same name hides the free functions.
    hidden = any(name in class_members.get(c, ()) for c in around)
    return not hidden and any(kind == "free" for _, kind in entries)


def main(argv):
    lines_mode = argv[:1] == ["--lines"]
    if lines_mode:
        argv = argv[1:]
    root, qcoro, files = os.path.abspath(argv[0]), argv[1], [os.path.abspath(f) for f in argv[2:]]
    paths = []
    for top in ("app", "framework"):
        for d, _, fs in os.walk(os.path.join(root, top)):
            paths += [os.path.join(d, f) for f in fs if f.endswith((".h", ".cpp"))]
    paths += [f for f in files if f not in paths]
    raw, stripped = {}, {}
    for f in paths:
        with open(f, encoding="utf-8", errors="replace") as h:
            raw[f] = h.read()
        stripped[f] = strip(raw[f])
    library = []
    for d, _, fs in os.walk(qcoro):
        for f in fs:
            with open(os.path.join(d, f), encoding="utf-8", errors="replace") as h:
                library.append(strip(h.read()))

    aliases = set()
    for text in list(stripped.values()) + library:
        for m in re.finditer(r"\busing\s+(" + IDENT + r")\s*=\s*([^;]*)", text):
            if TASK.search(m.group(2)):
                aliases.add(m.group(1))
    names = {d[0] for text in list(stripped.values()) + library for d in task_decls(text, aliases)}
    for _ in range(3):  # names that give what a body gives, over a few rounds
        more = {d[0] for text in stripped.values() for d in deduced(text, names)} - names
        if not more:
            break
        names |= more
    sources = {f: Source(f, stripped[f], aliases, names) for f in paths}
    texts = list(stripped.values()) + library
    aliased = {m for text in texts for m in re.findall(r"\bnamespace\s+(" + IDENT + r")\s*=", text)}
    scoping = (frozenset({n for text in texts for q in re.findall(r"\bnamespace\s+((?:" + IDENT + r"\s*::\s*)*" + IDENT
                                                                     + r")\s*\{", text) for n in re.findall(IDENT, q)}
                         - aliased),
               frozenset(n for text in texts for n in re.findall(r"\busing\s+(?:typename\s+)?(?:" + IDENT
                                                                  + r"\s*::\s*)+(" + IDENT + r")\s*;", text)))
    # QCoro's own: what its task and its free functions give, and the members of its wrappers (qCoro(x).y()).
    lib_decls, lib_bases = {}, {}
    for text in library:
        src = Source("", text, aliases, set())
        for name, entries in src.decls.items():
            for o, kind, params in entries:
                if kind == "local":
                    continue
                lib_decls.setdefault(name, set()).add(((None, "free") if kind == "free" else
                                                       ((o, "member") if o == "Task" else ("QCoro", "member"))) + (params,))

    def resolve(includer, name):
        for base in (root, os.path.dirname(includer)):
            path = os.path.normpath(os.path.join(base, name))
            if path in raw:
                return path
        return None

    includes = {f: [p for p in (resolve(f, n) for n in INCLUDE.findall(raw[f])) if p] for f in paths}
    closures = {}

    def closure(f):
        if f not in closures:
            seen, todo = {f}, [f]
            while todo:
                for g in includes[todo.pop()]:
                    if g not in seen:
                        seen.add(g)
                        todo.append(g)
            closures[f] = seen
        return closures[f]

    def visible(files_seen):
        decls = {k: set(v) for k, v in lib_decls.items()}
        bases, members = {}, {}
        for g in files_seen:
            for name, entries in sources[g].decls.items():
                decls.setdefault(name, set()).update(e for e in entries if e[1] != "local" or g == "")
            for c, b in sources[g].bases.items():
                bases.setdefault(c, set()).update(b)
            for c, b in sources[g].members.items():
                members.setdefault(c, set()).update(b)
        return decls, bases, members

    def bare_sites(unit):
        """The sites of the unit's files that may drop a task, as (file, site)."""
        out = []
        unit_view = None
        for g in sorted(closure(unit)):
            src = sources[g]
            if not src.sites:
                continue
            wrappers = "qCoro" in src.text
            own_view = visible(closure(g))
            for site in src.sites:
                root = site[2].split(":", 1)[1] if ":" in site[2] else None
                if site[4] and root and src.receiver_types(root, site[0], []) is not None:
                    view = own_view  # a receiver whose type does not hang on the template's parameters
                elif site[4]:  # in a template: what the unit declares may reach it
                    unit_view = unit_view or visible(closure(unit))
                    view = unit_view
                else:
                    view = own_view
                others = [sources[h].text for h in sorted(closure(g)) if h != g]
                if gives_task(site, src, view, wrappers, others, scoping):
                    out.append((g, site))
        return out

    if lines_mode:
        for g, site in bare_sites(files[0]):
            if g == files[0]:
                print(line_of(sources[g].text, site[0]))
        return 0
    verbose = os.environ.get("LINT_CANDIDATES_VERBOSE")
    for f in files:
        hits = bare_sites(f)
        if hits:
            print(f)
            if verbose:
                for g, site in hits:
                    print("   ", os.path.relpath(g, root), line_of(sources[g].text, site[0]), site[1], site[2],
                          file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
