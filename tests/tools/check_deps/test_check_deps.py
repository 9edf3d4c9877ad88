"""scripts/check-deps fails on a feature -> feature include, a core -> feature include and a QML import cycle, and
its allow list only shrinks: an allowed edge passes, an allowed edge that is gone fails."""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("KIVORA_SOURCE_DIR") or os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
SCRIPT = os.path.join(SOURCE, "scripts", "check-deps")

# A feature over the core, a second feature over the same core, and two QML modules where the feature's imports
# the core's.
TREE = {
    "app/core/records/person.h": "#pragma once\n",
    "app/features/ledger/application/ledger.cpp": '#include "app/core/records/person.h"\n',
    "app/features/people/application/people.cpp": '#include "app/core/records/person.h"\n',
    "app/core/widgets/CMakeLists.txt": "kivora_qml_module(kivora_widgets_qml URI Kivora.Widgets SUBDIRS parts\n  DEPS x)\n",
    "app/core/widgets/Card.qml": "import QtQuick\nimport Kivora.Widgets\n",
    "app/core/widgets/parts/Part.qml": "import QtQuick\n",
    "app/features/people/presentation/CMakeLists.txt": "kivora_qml_module(kivora_people_qml URI Kivora.People)\n",
    "app/features/people/presentation/Name.qml": "import QtQuick\nimport Kivora.Widgets\n",
}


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
        self.assertEqual(check({"app/core/widgets/Card.qml": "import Kivora.People\n"},
                               "import Kivora.Widgets -> Kivora.People\n").returncode, 0)

    def test_an_allowed_edge_that_is_gone_fails(self):
        done = check({}, "include ledger -> people\n")
        self.assertEqual(done.returncode, 1)
        self.assertIn("'include ledger -> people' is gone", done.stderr)


if __name__ == "__main__":
    unittest.main()
