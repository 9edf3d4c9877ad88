"""The include rewriter points readers of texts at their lists' views and headers, and a second run changes nothing."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("KIVORA_SOURCE_DIR") or os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
TOOL = os.path.join(SOURCE, "tools", "catalog_gen", "use_list_headers.py")
GEN = '#include "app/core/l10n/generated/'
FULL = GEN + 'app_localizations.h"'

CATALOG = {"@@list:frame": "", "appName": "Kivora", "signOut": "Sign out",
           "@@list:home": "", "dueToday": "Due today", "dueInDays": {"params": {"count": "int"}, "text": "In {count} days"}}

# file -> (text before, what the text holds after, what it no longer holds)
CASES = {
    "a.cpp": (FULL + "\nQString f(const AppLocalizations& l10n) { return l10n.dueToday() + l10n.dueInDays(2); }\n",
              [GEN + 'l10n_home_texts.h"', "l10n.homeTexts().dueToday()", "l10n.homeTexts().dueInDays(2)"], [FULL]),
    "b.h": ("#pragma once\n" + FULL + "\nstruct Holder { const AppLocalizations& c; };\n",
            [GEN + 'app_localizations_base.h"'], [FULL]),
    "c.cpp": (FULL + "\nint g(const AppLocalizations& c) { return int(L10nMsg::appName) + c.appName().size(); }\n",
              [FULL, "c.frameTexts().appName()"], ['l10n_frame_texts.h"']),
    "shell.h": ("#pragma once\nstruct Shell { void signOut(); };\n", [], []),
    "d.cpp": ('#include "shell.h"\n' + FULL + "\nvoid h(Shell& shell, const AppLocalizations& l10n) {\n"
              "    shell.signOut();\n    use(l10n.signOut());\n}\n",
              ["shell.signOut();", "l10n.frameTexts().signOut()", GEN + 'l10n_frame_texts.h"'], [FULL]),
    "e.h": ("#pragma once\nstd::shared_ptr<const AppLocalizations> catalogFor(QObject* context);\n", [], []),
    "e.cpp": ('#include "e.h"\n\nvoid k(QObject* o) { show(catalogFor(o)->signOut()); }\n'
              "void m(QObject* o) {\n    const auto c = catalogFor(o);\n    show(c->signOut());\n}\n",
              ['#include "e.h"\n' + GEN + 'l10n_frame_texts.h"', "catalogFor(o)->frameTexts().signOut()",
               "c->frameTexts().signOut()"], []),
    # QML inside a literal and a member named like a catalog stay as they are.
    "g.cpp": (FULL + "\nvoid q(const AppLocalizations& c, const Chain& chain) {\n"
              '    load(R"(Text { text: L10n.strings.dueInDays(3) })");\n    use(chain.c.signOut(), c.signOut());\n}\n',
              ["L10n.strings.dueInDays(3)", "chain.c.signOut()", "c.frameTexts().signOut()"], [FULL]),
    # A view model reading the catalog's own language needs the complete type, not a list.
    "h.cpp": ('#include "h.h"\n\nQString n(const Vm& vm) { return vm.l10n().localeName(); }\n',
              [GEN + 'app_localizations_base.h"'], []),
    "f.cpp": (FULL + "\nusing Text = QString (L10nHomeTexts::*)() const;\nText t = &AppLocalizations::dueToday;\n",
              ["&L10nHomeTexts::dueToday", GEN + 'l10n_home_texts.h"'], [FULL]),
}


class UseListHeadersTest(unittest.TestCase):
    def run_tool(self, root, *args):
        return subprocess.run([sys.executable, "-B", TOOL, "--root", root, *args], capture_output=True, text=True)

    def test_readers_get_their_lists_and_a_second_run_changes_nothing(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "app", "core", "l10n", "catalogs"))
            with open(os.path.join(root, "app", "core", "l10n", "catalogs", "en.json"), "w", encoding="utf-8") as f:
                json.dump(CATALOG, f)
            for name, (text, _, _) in CASES.items():
                with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                    f.write(text)
            subprocess.run(["git", "init", "-q", root], check=True)
            subprocess.run(["git", "-C", root, "add", "."], check=True)

            self.assertEqual(self.run_tool(root, "--check").returncode, 1)
            result = self.run_tool(root)
            self.assertEqual(result.returncode, 0, result.stderr)
            for name, (before, holds, gone) in CASES.items():
                with self.subTest(name), open(os.path.join(root, name), encoding="utf-8") as f:
                    after = f.read()
                    for text in holds:
                        self.assertIn(text, after)
                    for text in gone:
                        self.assertNotIn(text, after)
                    if not holds and not gone:
                        self.assertEqual(after, before)
            again = self.run_tool(root, "--check")
            self.assertEqual(again.returncode, 0, again.stdout)


if __name__ == "__main__":
    unittest.main()
