"""Sources whose file-local names would clash in one unit go to different batches; names that may meet in one
unit (the same alias of the same type, overloads, indented members, tests) do not split a batch; every source lands
in exactly one batch of at most the asked size, in order."""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("KIVORA_SOURCE_DIR") or os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
SCRIPT = os.path.join(SOURCE, "cmake", "unity_batches.py")

HEADER = '#include "x.h"\n\nnamespace {\n\n'


def batches(sources, size=8):
    """The batches of the given {name: text} sources, as lists of names."""
    with tempfile.TemporaryDirectory() as root:
        paths = []
        for name, text in sources.items():
            path = os.path.join(root, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(HEADER + text + "\n}  // namespace\n")
            paths.append(path)
        out = subprocess.run([sys.executable, SCRIPT, str(size), *paths], capture_output=True, text=True, check=True)
        result = {}
        for line in out.stdout.splitlines():
            index, path = line.split(" ", 1)
            result.setdefault(int(index), []).append(os.path.basename(path))
        return [result[i] for i in sorted(result)]


class UnityBatches(unittest.TestCase):
    def test_clashing_names_are_kept_apart(self):
        cases = {
            "same function": ('fw::Instant at(const char* iso) { return parse(iso); }',
                              'fw::Instant at(const char *text) { return parse(text); }'),
            "constant": ('const QUrl kOverlay = qml("OverlayPreview.qml");', 'constexpr int kOverlay = 3;'),
            "type": ("struct Setup {\n    int a;\n};", "class Setup : public QObject {\n};"),
            "alias of another type": ("using Call = QString (*)(int);", "using Call = QString (*)();"),
            "function and variable": ("QString overlay(int a) { return {}; }", 'const QUrl overlay = qml("o.qml");'),
            "function and constructed variable": ("QVariantMap splash(const Context& c) {\n}",
                                                  'const Registration splash({"Splash", qml("S.qml")});'),
            "logging category": ('Q_LOGGING_CATEGORY(lcStore, "kivora.store")', 'Q_LOGGING_CATEGORY(lcStore, "x")'),
            "own type hiding a shared one": ("struct Debt {\n    int id;\n};", "QString titleOf(const Debt& d);"),
        }
        for what, (a, b) in cases.items():
            with self.subTest(what):
                self.assertEqual(batches({"a.cpp": a, "b.cpp": b}), [["a.cpp"], ["b.cpp"]])

    def test_names_that_may_meet_share_a_batch(self):
        cases = {
            "same alias, same type": ("using json = nlohmann::ordered_json;", "using json = nlohmann::ordered_json;"),
            "overloads": ("std::exception_ptr failure() { return {}; }",
                          "std::exception_ptr failure(const char* text) { return {}; }"),
            "members and locals": ("    int count = 0;\n    void run();", "    int count = 1;\n    void run();"),
            "tests": ("TEST(Money, Formats) {\n}", "TEST(Money, Formats) {\n}"),
            "out-of-class definitions": ("void Store::open() {\n}", "void Store::open() {\n}"),
        }
        for what, (a, b) in cases.items():
            with self.subTest(what):
                self.assertEqual(batches({"a.cpp": a, "b.cpp": b}), [["a.cpp", "b.cpp"]])

    def test_each_source_once_in_order_within_the_size(self):
        sources = {f"s{i:02}.cpp": f"int own{i}() {{ return {i}; }}" for i in range(10)}
        sources["t.cpp"] = "int own3() { return 3; }"
        got = batches(sources, size=4)
        self.assertEqual(sorted(sum(got, [])), sorted(sources))
        self.assertTrue(all(len(b) <= 4 for b in got))
        self.assertEqual(got[0], ["s00.cpp", "s01.cpp", "s02.cpp", "s03.cpp"])
        self.assertNotIn("t.cpp", next(b for b in got if "s03.cpp" in b))


if __name__ == "__main__":
    unittest.main()
