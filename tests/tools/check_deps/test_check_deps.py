"""scripts/check-deps fails on a feature -> feature include, a core -> feature include, a QML import cycle and a cycle
of parts made of includes, imports and addresses together, a QML module's C++ including a module it does not import,
and its allow list only shrinks: an allowed edge passes, an allowed edge that is gone (or left its cycle) fails."""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("KIVORA_SOURCE_DIR") or os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
SCRIPT = os.path.join(SOURCE, "scripts", "check-deps")

# A feature over the core, a second feature over the same core, QML modules where the features' import the
# core's (people has two), and the root module.
TREE = {
    "app/core/records/person.h": "#pragma once\n",
    "app/features/ledger/application/ledger.cpp": '#include "app/core/records/person.h"\n',
    "app/features/people/application/people.cpp": '#include "app/core/records/person.h"\n',
    "app/core/widgets/CMakeLists.txt": "kivora_qml_module(kivora_widgets_qml URI Kivora.Widgets SUBDIRS parts\n  DEPS x)\n",
    "app/core/widgets/Card.qml": "import QtQuick\nimport Kivora.Widgets\n",
    "app/core/widgets/parts/Part.qml": "import QtQuick\n",
    "app/features/people/presentation/CMakeLists.txt": "kivora_qml_module(kivora_people_qml URI Kivora.People)\n",
    "app/features/people/presentation/Name.qml": "import QtQuick\nimport Kivora.Widgets\n",
    "app/features/people/screens/CMakeLists.txt": "kivora_qml_module(kivora_people_screens_qml URI Kivora.PeopleScreens)\n",
    "app/features/people/screens/PeopleScreen.qml": "import Kivora.People\n",
    "app/features/ledger/presentation/CMakeLists.txt": "kivora_qml_module(kivora_ledger_qml URI Kivora.Ledger SUBDIRS rows)\n",
    "app/features/ledger/presentation/LedgerScreen.qml": "import QtQuick\nimport Kivora.Widgets\n",
    "app/features/ledger/presentation/rows/Row.qml": "import QtQuick\n",
    "app/qml/CMakeLists.txt": "kivora_qml_module(kivora_root_qml URI Kivora)\n",
    "app/qml/Main.qml": "import Kivora.Widgets\n",
}
# ledger's page names people's through its module: an edge ledger -> people that no include rule sees.
LEDGER_USES_PEOPLE = {"app/features/ledger/presentation/LedgerScreen.qml": "import Kivora.People\n"}


def plant(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def check(files, allowed=""):
    with tempfile.TemporaryDirectory() as root:
        plant(root, {**TREE, **files})
        allowed_path = os.path.join(root, "allowed.txt")
        with open(allowed_path, "w", encoding="utf-8") as f:
            f.write(allowed)
        return subprocess.run([sys.executable, "-B", SCRIPT, "--root", root, "--allowed", allowed_path],
                              capture_output=True, text=True)


class CheckDeps(unittest.TestCase):
    def test_a_layered_tree_passes(self):
        done = check({})
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_a_feature_including_another_fails_unless_allowed(self):
        planted = {"app/features/ledger/presentation/screen.cpp":
                   '#include "app/core/records/person.h"\n#include "app/features/people/application/people.h"\n'}
        done = check(planted)
        self.assertEqual(done.returncode, 1)
        self.assertIn("app/features/ledger/presentation/screen.cpp includes features/people", done.stderr)
        self.assertEqual(check(planted, "include ledger -> people  # until the port\n").returncode, 0)

    def test_the_core_including_a_feature_fails(self):
        done = check({"app/core/records/person.cpp": '#include "app/features/people/application/people.h"\n'})
        self.assertEqual(done.returncode, 1)
        self.assertIn("app/core/records/person.cpp includes features/people: the core lies below", done.stderr)

    def test_a_qml_import_cycle_fails_through_a_subfolder_too(self):
        for rel in ("app/core/widgets/Card.qml", "app/core/widgets/parts/Part.qml"):
            with self.subTest(rel=rel):
                done = check({rel: "import QtQuick\nimport Kivora.People\n"})
                self.assertEqual(done.returncode, 1)
                self.assertIn("QML import cycle Kivora.People Kivora.Widgets", done.stderr)
        # The module line lets the module cycle pass; the core importing a feature is still a cycle of parts.
        done = check({"app/core/widgets/Card.qml": "import Kivora.People\n"}, "import Kivora.Widgets -> Kivora.People\n")
        self.assertNotIn("QML import cycle", done.stderr)
        self.assertIn("cycle through core people: import core -> people", done.stderr)
        self.assertEqual(check({"app/core/widgets/Card.qml": "import Kivora.People\n"},
                               "import Kivora.Widgets -> Kivora.People\nimport core -> people\n").returncode, 0)

    def test_an_allowed_edge_that_is_gone_fails(self):
        done = check({}, "include ledger -> people\n")
        self.assertEqual(done.returncode, 1)
        self.assertIn("'include ledger -> people' is gone", done.stderr)

    def test_a_cycle_of_features_fails_over_includes_imports_and_addresses_together(self):
        # Each closes ledger -> people into a cycle that no check of one language alone sees: people's second
        # module imports ledger's, people's C++ (its include allowed) reaches ledger, or people names a ledger file.
        cases = {
            "QML only, through a feature's second module": (
                {"app/features/people/screens/PeopleScreen.qml": "import Kivora.People\nimport Kivora.Ledger\n"},
                "", "import people -> ledger (app/features/people/screens/PeopleScreen.qml)"),
            "one C++ include and one QML import": (
                {"app/features/people/application/people.cpp": '#include "app/features/ledger/application/ledger.h"\n'},
                "include people -> ledger\n", "import ledger -> people (app/features/ledger/presentation/LedgerScreen.qml)"),
            "a QML load by address": (
                {"app/features/people/presentation/Name.qml":
                 'import QtQuick\nLoader { source: "qrc:/qt/qml/Kivora/Ledger/rows/Row.qml" }\n'},
                "", "address people -> ledger (app/features/people/presentation/Name.qml)"),
            "a C++ address's start": (
                {"app/features/people/application/people.cpp": 'const QString base = "qrc:/qt/qml/Kivora/Ledger/";\n'},
                "", "address people -> ledger (app/features/people/application/people.cpp)"),
            "a C++ QmlFile": (
                {"app/features/people/application/people.cpp": 'const QmlFile kRow("Ledger", "rows/Row.qml");\n'},
                "", "address people -> ledger (app/features/people/application/people.cpp)"),
            "a QML address relative to the root module": (
                {"app/qml/Main.qml": 'Loader { source: Qt.resolvedUrl("Ledger/LedgerScreen.qml") }\n',
                 "app/features/ledger/application/ledger.cpp": 'const QString k = "qrc:/qt/qml/Kivora/Main.qml";\n'},
                "", "address qml -> ledger (app/qml/Main.qml)"),
        }
        for name, (files, allowed, edge) in cases.items():
            with self.subTest(name):
                done = check({**LEDGER_USES_PEOPLE, **files}, allowed)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn("cycle through ", done.stderr)
                self.assertIn(edge, done.stderr)
        both = check({**LEDGER_USES_PEOPLE, "app/features/people/screens/PeopleScreen.qml": "import Kivora.Ledger\n"},
                     "import ledger -> people  # until\nimport people -> ledger\n")
        self.assertEqual(both.returncode, 0, both.stderr)

    def test_a_new_edge_into_an_allowed_cycle_fails(self):
        # ledger <-> people is allowed; shop joins it with two edges of its own, and only those are named.
        shop = {**LEDGER_USES_PEOPLE,
                "app/features/people/screens/PeopleScreen.qml": "import Kivora.Ledger\nimport Kivora.Shop\n",
                "app/features/shop/presentation/CMakeLists.txt": "kivora_qml_module(kivora_shop_qml URI Kivora.Shop)\n",
                "app/features/shop/presentation/Shop.qml": "import Kivora.Ledger\n"}
        done = check(shop, "import ledger -> people\nimport people -> ledger\n")
        self.assertEqual(done.returncode, 1)
        self.assertIn("cycle through ledger people shop: import people -> shop", done.stderr)
        self.assertIn("import shop -> ledger", done.stderr)
        self.assertNotIn("import ledger -> people", done.stderr)

    def test_the_core_and_the_roots_are_no_cycle(self):
        # The core's parts use each other freely, the app's entry sits above the composition root, and a build
        # header at app/ is below everything: none of that is a cycle of features.
        done = check({"app/core/records/record.cpp": '#include "app/core/widgets/card.h"\n#include "app/build_constants.h"\n',
                      "app/core/widgets/card.cpp": '#include "app/core/records/person.h"\n',
                      "app/core/utils/qml_file.cpp": 'QString("qrc:/qt/qml/Kivora/%1/%2");\n',
                      "app/app_entry.cpp": '#include "app/composition/root.h"\nQUrl("qrc:/qt/qml/Kivora/" + file);\n',
                      "app/composition/root.cpp": '#include "app/features/ledger/application/ledger.h"\n',
                      "app/features/ledger/application/ledger.cpp": '#include "app/build_constants.h"\n'})
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_an_allowed_cycle_edge_that_left_its_cycle_fails(self):
        done = check(LEDGER_USES_PEOPLE, "import ledger -> people\naddress people -> ledger\n")
        self.assertEqual(done.returncode, 1)
        self.assertIn("'import ledger -> people' is in no cycle any more", done.stderr)
        self.assertIn("'address people -> ledger' is gone", done.stderr)

    def test_a_modules_cxx_includes_only_what_its_cmake_imports_or_the_base(self):
        # people's screens module includes a header of Kivora.People (same feature: no include rule sees it).
        screens = "app/features/people/screens/people_screen.cpp"
        cmake = "app/features/people/screens/CMakeLists.txt"
        imports_people = "kivora_qml_module(kivora_people_screens_qml URI Kivora.PeopleScreens\n  IMPORTS Kivora.People)\n"
        cases = {
            "a header of a module it does not import": (
                {screens: '#include "app/features/people/presentation/name.h"\n'}, "",
                "people_screen.cpp includes a header of Kivora.People, which Kivora.PeopleScreens does not import"),
            "a subfolder's file including its own module": (
                {"app/features/ledger/presentation/rows/row.h": '#include "app/features/ledger/presentation/screen.h"\n'},
                "", None),
            "named in its IMPORTS": ({screens: '#include "app/features/people/presentation/name.h"\n',
                                      cmake: imports_people}, "", None),
            "allowed": ({screens: '#include "app/features/people/presentation/name.h"\n'},
                        "header Kivora.PeopleScreens -> Kivora.People  # until\n", None),
            "the base's module and a folder of no module": (
                {screens: '#include "app/core/widgets/card.h"\n#include "app/features/people/application/people.h"\n'},
                "", None),
            "an allowed line whose include is gone": (
                {screens: '#include "app/features/people/presentation/name.h"\n', cmake: imports_people},
                "header Kivora.PeopleScreens -> Kivora.People\n", "'header Kivora.PeopleScreens -> Kivora.People' is gone"),
        }
        for name, (files, allowed, failure) in cases.items():
            with self.subTest(name):
                done = check(files, allowed)
                if failure is None:
                    self.assertEqual(done.returncode, 0, done.stderr)
                else:
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertIn(failure, done.stderr)

    def test_stats_name_the_cycle_and_count_edges_by_language(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, {**TREE, **LEDGER_USES_PEOPLE,
                         "app/features/people/application/people.cpp": '#include "app/features/ledger/application/ledger.h"\n'
                                                                       'QmlFile k("Ledger", "LedgerScreen.qml");\n'})
            done = subprocess.run([sys.executable, "-B", SCRIPT, "--root", root, "--allowed", os.devnull, "--stats"],
                                  capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        for line in ("cycle of 2: ledger people (3 edges)", "include: 1 edges (1 lines)", "import: 1 edges (1 lines)",
                     "address: 1 edges (1 lines)", "people -> ledger: address 1 (cycle), include 1 (cycle)",
                     "module C++ including a module it does not import: 0 edges (0 lines)"):
            self.assertIn(line, done.stdout)


if __name__ == "__main__":
    unittest.main()
