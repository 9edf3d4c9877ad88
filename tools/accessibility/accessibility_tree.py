#!/usr/bin/env python3
"""Reads the client's screens as a screen reader does: over AT-SPI, from a real window under Xvfb.

    accessibility_tree.py --host FIXTURE_HOST [--only NAME ...]    check the screens of the table below
    accessibility_tree.py --host FIXTURE_HOST --dump NAME[:LANG] [--nodes N]
                                                                  print role, name and states of the first N nodes

Each screen is a screenshot fixture shown by tools/accessibility's fixture_host on a private session bus with its own
accessibility bus. A screen fails when a showing control has no name, a name holds an icon-font glyph (a private-use
code point), a heading has no name, a tab is not a page tab of a tab list or no tab of a list is selected, a dialog has
no name or leaves the page behind it showing, or a fact listed for the screen is absent. Exits 1 on any failure.
"""
import argparse
import datetime
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

SYSTEM_PYTHON = "/usr/bin/python3"
WARM_UP = "kit-buttons"  # python3-pyatspi installs for Debian's interpreter only

# True once every row and card of a screen is in the tree with its roles (the rows' sentences, the cards' facts,
# tabs as page tabs): the checks marked later() are reported without failing until then.
FACTS_IN_TREE = True


# The fixtures date their records from today in the UTC+3 calendar.
TODAY = (datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=3)).date()


def day(offset):
    return (TODAY + datetime.timedelta(days=offset)).isoformat()


def later(check):
    return ("later", check)


# What a screen must read: (fixture, language, width, checks), each check one of
#   "phrase"             a showing node's name holds the phrase (bidi marks and spacing ignored)
#   ("tab", name)        a page tab of that name in a page tab list
#   ("dialog", name)     a showing dialog of that name (None: any name), the page behind it not showing
#   ("heading", name)    a heading of that name (None: any name)
#   ("password", name)   a password field named so, by itself or by the group around it
#   ("secret", text)     no node hands out the typed text: not as its name, description, text or value
#   ("checked", name)    a showing node of that name in the checked state (the current item, the chosen chip)
#   ("menuitem", name)   a menu item of that name that a screen reader can press
#   ("unshown", phrase)  no showing node's name holds the phrase (a row the view has scrolled or clipped away)
SCREENS = [
    # A debt's detail page: the header sentence, the state, progress, due box, promise and info rows, the tabs.
    ("debt-installment-overdue", "en", 800, [
        ("heading", "Laptop"), "You owe Dilan Hassan $800.00",
        later("$400.00 of $1,200.00 paid"), later("Overdue 1 day"), later("Due: " + day(-1)),
        later("Promised: " + day(5) + " · $200.00"), later("$1,200.00"),
        later(("tab", "Money in and out")), later(("tab", "Schedule")), later(("tab", "Photos")),
        later(("tab", "History")),
    ]),
    ("debt-installment-overdue", "ckb", 800, [
        ("heading", "Laptop"), later("400.00 لە 1,200.00 دۆلار دراوەتەوە"), later(("tab", "جووڵەی پارە")),
        later(("tab", "خشتە")),
    ]),
    # Its movements: each row one sentence.
    ("debt-entries", "en", 800, [
        ("heading", "Groceries tab"), later("Hawre Omar asks for a discount"), later("Hawre Omar paid you"),
        later("25,000 IQD"),
    ]),
    ("debt-entries", "ckb", 800, [("heading", "Groceries tab")]),
    # The entry sheet over the page, as a bottom sheet and as a desktop dialog.
    ("entry-sheet-payment", "en", 800, [("dialog", "Record a payment"), ("heading", "Record a payment")]),
    ("entry-sheet-payment", "ckb", 1280, [("dialog", "تۆمارکردنی پارەدانەوە")]),
    # A sheet over a page: the page is out of the tree while the sheet is open.
    ("welcome-invite-code", "en", 800, [("dialog", None)]),
    ("welcome-invite-code", "ckb", 1280, [("dialog", None)]),
    ("debts", "en", 1280, [later("Soran Mahmoud sent a new debt, Concert tickets"), "$90.00", ("checked", "All")]),
    ("debts", "ckb", 800, [("checked", "هەموو")]),
    # The list beside a debt's page: the page's first row lies below its action bar, out of view.
    ("debts-selected", "en", 1280, [("heading", "Laptop"), ("unshown", "Loan amount")]),
    # Menus: each entry pressable, no divider read as an entry.
    ("debts-more", "en", 800, [("menuitem", "Change requests")]),
    ("debts-more", "ckb", 800, [("menuitem", "داواکانی گۆڕین")]),
    ("AppShellAccountMenu", "en", 1280, [("menuitem", "Edit profile"), ("menuitem", "Sign out")]),
    ("AppShellAccountMenu", "ckb", 1280, [("menuitem", "چوونەدەرەوە")]),
    # The sidebar's current item, from the first frame.
    ("AppShell", "en", 1280, [("checked", "Debts, 12 items waiting for you")]),
    ("AppShell", "ckb", 1280, [("checked", "قەرزەکان, 12 شت چاوەڕێی تۆیە")]),
    ("notification-settings", "en", 800, [("checked", "Friends")]),
    ("wizard-type", "ckb", 1280, ["هەنگاوی 1 لە 5: جۆر", ("heading", "قەرزی نوێ")]),
    ("wizard-type", "en", 800, ["Step 1 of 5: Type"]),
    ("login-password", "en", 800, [("password", "Password"), ("heading", "Welcome back")]),
    ("login-password", "ckb", 800, [("password", "وشەی نهێنی")]),
    # A typed password stays with the field: a screen reader hears the field, never what was typed.
    ("login-field-error", "en", 800, [("password", "Password"), ("secret", "Kivora2025")]),
    ("language", "en", 800, [("heading", "Choose your language")]),
    ("onboarding-1", "en", 800, [("heading", None)]),
    ("language", "ckb", 800, [("heading", "زمانەکەت هەڵبژێرە")]),
    ("friends-tab", "en", 800, [later(("tab", "Friends")), later(("tab", "Requests")), later("Aram Karim owes you 900,000 IQD")]),
    ("friends-tab", "ckb", 800, []),
    ("notifications", "en", 800, [("heading", "Notifications"), "Aram Karim recorded a payment"]),
    ("notifications", "ckb", 800, []),
    ("profile-more", "en", 800, [("heading", "Aram Karim")]),
]

PRIVATE_USE = re.compile("[\ue000-\uf8ff\U000f0000-\U0010ffff]")
BIDI_MARKS = re.compile("[\u200e\u200f\u061c\u202a-\u202e\u2066-\u2069]")


def plain(text):
    return " ".join(BIDI_MARKS.sub("", unicodedata.normalize("NFC", text or "")).split())


class Session:
    """Xvfb, a private session bus, the accessibility bus and the fixture host, all ended on close()."""

    def __init__(self, host):
        self.scratch = tempfile.mkdtemp(prefix="a11y-tree-")
        self.procs = []
        env = dict(os.environ)
        for d in ("config", "data", "cache", "runtime"):
            os.makedirs(os.path.join(self.scratch, d), mode=0o700)
        env.update(HOME=self.scratch, XDG_CONFIG_HOME=self.path("config"), XDG_DATA_HOME=self.path("data"),
                   XDG_CACHE_HOME=self.path("cache"), XDG_RUNTIME_DIR=self.path("runtime"))
        env["DISPLAY"] = self.start_xvfb()
        env["DBUS_SESSION_BUS_ADDRESS"] = self.start_bus(env)
        os.environ.update(env)
        launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                         if os.path.exists(p)), None)
        if launcher is None:
            raise SystemExit("at-spi-bus-launcher is missing (scripts/setup installs at-spi2-core)")
        host_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                        ASAN_OPTIONS="detect_leaks=0")
        self.host = subprocess.Popen([host], env=host_env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=open(self.path("host.log"), "wb"), text=True, bufsize=1)
        self.procs.append(self.host)
        # A screen made before the accessibility bus is there, as the client's first window is (the bridge comes up
        # after it): QML that the engine first loads with the bridge already active loses its accessible names.
        self.show(WARM_UP, "en", 800)
        self.spawn([launcher, "--launch-immediately"], env)
        self.wait_for_a11y_bus()

    def path(self, name):
        return os.path.join(self.scratch, name)

    def spawn(self, argv, env, **kw):
        p = subprocess.Popen(argv, env=env, stdout=kw.pop("stdout", subprocess.DEVNULL),
                             stderr=subprocess.DEVNULL, **kw)
        self.procs.append(p)
        return p

    def start_xvfb(self):
        exe = shutil.which("Xvfb")
        if not exe:
            raise SystemExit("Xvfb is missing (scripts/setup installs xvfb)")
        r, w = os.pipe()
        self.procs.append(subprocess.Popen([exe, "-displayfd", str(w), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                                           pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        return ":" + number

    def start_bus(self, env):
        conf = self.path("bus.conf")
        with open(conf, "w") as f:
            f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:dir={self.path("runtime")}</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/>
</policy></busconfig>
""")
        bus = self.spawn(["dbus-daemon", f"--config-file={conf}", "--nofork", "--print-address=1"], env,
                         stdout=subprocess.PIPE, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise SystemExit("the session bus did not start")
        return address

    def wait_for_a11y_bus(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if r.returncode == 0:
                return
            time.sleep(0.05)
        raise SystemExit("the accessibility bus did not start")

    def show(self, name, language, width):
        self.host.stdin.write(f"show {name} {language} {width}\n")
        self.host.stdin.flush()
        ready, _, _ = select.select([self.host.stdout], [], [], 60)
        line = self.host.stdout.readline().strip() if ready else "failed: no answer in 60 s"
        if not line.startswith("shown "):
            raise RuntimeError(line or "the fixture host ended: " + self.host_log())
        return line

    def host_log(self):
        with open(self.path("host.log"), errors="replace") as f:
            return f.read()[-2000:]

    def close(self):
        try:
            self.host.stdin.write("quit\n")
            self.host.stdin.flush()
            self.host.wait(timeout=10)
        except Exception:
            pass
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.scratch, ignore_errors=True)


class Tree:
    """The host's window as nodes: (depth, role name, name, states, accessible), depth first."""

    def __init__(self, pyatspi, whole=False):
        self.pyatspi = pyatspi
        self.whole = whole

    def app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                if a is not None and a.name == "fixture_host":
                    return a
            time.sleep(0.05)
        raise RuntimeError("the fixture host is not on the accessibility bus")

    def nodes(self, title):
        p = self.pyatspi
        app = self.app()
        app.setCacheMask(self.pyatspi.Atspi.Cache.NONE) if hasattr(self.pyatspi, "Atspi") else None
        app.clearCache()
        window = None
        deadline = time.monotonic() + 10
        while window is None and time.monotonic() < deadline:
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is not None and w.name == title and w.getState().contains(p.STATE_SHOWING):
                    window = w
            if window is None:
                time.sleep(0.05)
                app.clearCache()
        if window is None:
            raise RuntimeError(f"no window {title!r} on the accessibility bus")
        out = []

        def walk(node, depth, path):
            try:
                role = node.getRoleName()
                states = node.getState().getStates()
                showing = p.STATE_SHOWING in states
                out.append({"depth": depth, "role": role, "name": node.name or "", "states": states,
                            "showing": showing, "path": path, "node": node})
                # Nothing below a node that is not shown is shown: the dump alone reads those branches.
                if showing or self.whole:
                    for i in range(node.childCount):
                        child = node.getChildAtIndex(i)
                        if child is not None:
                            walk(child, depth + 1, path + (i,))
            except Exception as e:  # a node that went away while walked
                out.append({"depth": depth, "role": "?", "name": f"<{e}>", "states": [], "showing": False,
                            "path": path, "node": None})
        walk(window, 0, ())
        return out


GROUPS = ("grouping", "panel")
INTERACTIVE = {"push button", "toggle button", "check box", "radio button", "page tab", "menu item",
               "check menu item", "radio menu item", "entry", "password text", "combo box", "link", "slider",
               "spin button"}


def state_names(pyatspi, states):
    return [pyatspi.stateToString(s) if hasattr(pyatspi, "stateToString") else str(s).split("_", 1)[-1].lower()
            for s in states]


def check(nodes, checks, pyatspi):
    """The screen's failures and its pending (later) failures, as lines."""
    failures = []
    shown = [n for n in nodes if n["showing"]]
    by_path = {n["path"]: n for n in nodes}

    def ancestors(n):
        path = n["path"]
        while path:
            path = path[:-1]
            if path in by_path:
                yield by_path[path]

    for n in shown:
        editable = pyatspi.STATE_EDITABLE in n["states"]
        named = plain(n["name"]) or (n["role"] == "password text" and any(
            a["role"] in GROUPS and plain(a["name"]) for a in ancestors(n)))
        if (n["role"] in INTERACTIVE or (n["role"] == "text" and editable)) and not named:
            # A menu's divider read as an entry is the usual one.
            what = "menu item (a separator?)" if n["role"] == "menu item" else n["role"]
            failures.append(f"unnamed {what} at {n['path']}")
        if n["role"] == "heading" and not plain(n["name"]):
            failures.append(f"empty heading at {n['path']}")
        if PRIVATE_USE.search(n["name"]):
            glyphs = " ".join(f"U+{ord(c):04X}" for c in PRIVATE_USE.findall(n["name"]))
            rest = plain(PRIVATE_USE.sub("", n["name"]))
            failures.append(f"icon glyph {glyphs} in the name of a {n['role']}" + (f" {rest!r}" if rest else ""))
    for n in shown:
        if n["role"] == "page tab":
            parent = by_path.get(n["path"][:-1])
            if parent is None or parent["role"] != "page tab list":
                failures.append(f"tab {plain(n['name'])!r} is not in a page tab list")
        if n["role"] == "page tab list":
            tabs = [c for c in shown if c["path"][:-1] == n["path"] and c["role"] == "page tab"]
            if tabs and not any(pyatspi.STATE_SELECTED in t["states"] for t in tabs):
                failures.append(f"no tab selected among {[plain(t['name']) for t in tabs]}")
    dialogs = [n for n in shown if n["role"] in ("dialog", "alert")]
    for d in dialogs:
        if not plain(d["name"]):
            failures.append(f"unnamed dialog at {d['path']}")
    if dialogs:
        top = dialogs[-1]["path"]
        behind = [n for n in shown if n["path"][:len(top)] != top and top[:len(n["path"])] != n["path"]
                  and plain(n["name"]) and n["depth"] > 0]
        if behind:
            failures.append(f"{len(behind)} nodes behind the dialog are showing, the first a {behind[0]['role']} "
                            f"{plain(behind[0]['name'])!r}")
    names = [plain(n["name"]) for n in shown]
    pending = []
    for c in checks:
        out = failures
        if isinstance(c, tuple) and c[0] == "later":
            c = c[1]
            out = failures if FACTS_IN_TREE else pending
        if isinstance(c, str):
            if not any(plain(c) in name for name in names):
                out.append(f"fact {c!r} is absent")
            continue
        kind, name = c
        if kind == "unshown":
            out.extend(f"{n['role']} {plain(n['name'])!r} is showing, out of view" for n in shown
                       if plain(name) in plain(n["name"]))
            continue
        if kind == "checked":
            same = [n for n in shown if plain(n["name"]) == plain(name)]
            if not any(pyatspi.STATE_CHECKED in n["states"] for n in same):
                out.append(f"{name!r} is not checked" if same else f"nothing named {name!r}")
            continue
        if kind == "menuitem":
            items = [n for n in shown if n["role"] == "menu item" and plain(n["name"]) == plain(name)]
            if not items:
                out.append(f"no menu item {name!r}")
            elif not any("Press" in actions(n) for n in items):
                out.append(f"menu item {name!r} has no Press action")
            continue
        if kind == "secret":
            out.extend(f"the typed text is readable from a {n['role']} {plain(n['name'])!r} as its {what}"
                       for n in nodes for what in exposed(n, name))
            continue
        role = {"tab": "page tab", "dialog": "dialog", "heading": "heading", "password": "password text"}[kind]

        def called(n):
            if name is None or plain(n["name"]) == plain(name):
                return True
            return kind == "password" and any(a["role"] in GROUPS and plain(a["name"]) == plain(name)
                                              for a in ancestors(n))
        hits = [n for n in shown if n["role"] == role and called(n)]
        if not hits:
            like = [f"a {n['role']}" for n in shown if name and plain(n["name"]) == plain(name)]
            out.append(f"no {role} {name!r}" + (f" (there is {like[0]} of that name)" if like else ""))
    return failures, pending


def actions(n):
    try:
        a = n["node"].queryAction()
        return [a.getName(i) for i in range(a.nActions)]
    except (NotImplementedError, AttributeError):
        return []


def exposed(n, secret):
    """Where a node hands out the secret: its name, description, text or value."""
    node = n["node"]
    if node is None:
        return []
    found = []
    readers = [("name", lambda: node.name), ("description", lambda: node.description),
               ("text", lambda: node.queryText().getText(0, -1)),
               ("value", lambda: str(node.queryValue().currentValue))]
    for what, read in readers:
        try:
            if secret in (read() or ""):
                found.append(what)
        except NotImplementedError:  # the node has no such interface
            pass
    return found


def dump(nodes, limit, pyatspi):
    for n in nodes[:limit]:
        states = ",".join(s for s in state_names(pyatspi, n["states"])
                          if s in ("showing", "focusable", "focused", "selected", "checked", "checkable", "editable",
                                   "modal", "sensitive", "expanded"))
        print(f"{'  ' * n['depth']}{n['role']} | {plain(n['name'])} | {states}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", required=True, help="the fixture_host binary")
    parser.add_argument("--dump", action="append", default=[], metavar="NAME[:LANG[:WIDTH]]")
    parser.add_argument("--nodes", type=int, default=40)
    parser.add_argument("--only", action="append", default=[], metavar="NAME")
    parser.add_argument("--shard", default="1/1", metavar="I/N", help="check every Nth screen of the table from the Ith")
    args = parser.parse_args()
    try:
        import gi  # noqa: F401
    except ImportError:
        if sys.executable != SYSTEM_PYTHON and os.path.exists(SYSTEM_PYTHON):
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
        raise SystemExit("python3-gi is missing (scripts/setup installs python3-pyatspi)")
    started = time.monotonic()
    session = Session(os.path.abspath(args.host))
    try:
        import pyatspi  # connects to the accessibility bus of the session above
        tree = Tree(pyatspi, whole=bool(args.dump))
        if args.dump:
            for spec in args.dump:
                name, language, width = (spec.split(":") + ["ckb", "800"])[:3] if ":" in spec else (spec, "ckb", "800")
                session.show(name, language, int(width))
                print(f"== {name} ({language}, {width} px)")
                dump(tree.nodes(name), args.nodes, pyatspi)
            return 0
        failed = 0
        index, count = (int(x) for x in args.shard.split("/"))
        for name, language, width, checks in SCREENS[index - 1::count]:
            if args.only and name not in args.only:
                continue
            session.show(name, language, width)
            failures, pending = check(tree.nodes(name), checks, pyatspi)
            print(f"{'FAIL' if failures else 'ok  '} {name} ({language}, {width} px)")
            for f in failures:
                print(f"     {f}")
            for f in pending:
                print(f"     later: {f}")
            failed += bool(failures)
        print(f"{failed} screens failed, {time.monotonic() - started:.1f} s")
        return 1 if failed else 0
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
