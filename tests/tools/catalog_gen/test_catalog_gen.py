"""The generator refuses inconsistent catalogs and the merge tool keeps the lists in place."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("KIVORA_SOURCE_DIR") or os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
TOOLS = os.path.join(SOURCE, "tools", "catalog_gen")

GOOD = {
    "en": {"appName": "Kivora",
           "waitSeconds": {"params": {"seconds": "int"}, "text": "Wait {seconds} s at {$webHost} {{literal}}"},
           "@waitSeconds": "a note",
           "debtCount": {"params": {"count": "int"}, "plural": "count", "forms": {"one": "1 debt", "other": "{count} debts"}}},
    "ckb": {"appName": "کیڤۆرا",
            "waitSeconds": {"params": {"seconds": "int"}, "text": "{seconds} چرکە"},
            "debtCount": {"params": {"count": "int"}, "text": "{count} قەرز"}},
    "ar": {"appName": "كيفورا",
           "waitSeconds": {"params": {"seconds": "int"}, "text": "{seconds} ثانية"},
           "debtCount": {"params": {"count": "int"}, "plural": "count",
                         "forms": {"zero": "لا ديون", "one": "دَين واحد", "two": "دَينان", "few": "{count} ديون",
                                   "many": "{count} دَينًا", "other": "{count} دَين"}}},
}


def write_catalogs(folder, catalogs):
    for lang, obj in catalogs.items():
        with open(os.path.join(folder, f"{lang}.json"), "w", encoding="utf-8") as f:
            json.dump(obj, f, ensure_ascii=False)


def run(*args):
    return subprocess.run([sys.executable, "-B", *args], capture_output=True, text=True)


def with_change(lang, member, value):
    catalogs = json.loads(json.dumps(GOOD))
    if value is None:
        del catalogs[lang][member]
    else:
        catalogs[lang][member] = value
    return catalogs


class GeneratorTest(unittest.TestCase):
    def generate(self, catalogs):
        with tempfile.TemporaryDirectory() as tmp:
            write_catalogs(tmp, catalogs)
            out = os.path.join(tmp, "out")
            result = run(os.path.join(TOOLS, "generate.py"), "--catalogs", tmp, "--out", out)
            files = {}
            if os.path.isdir(out):
                for name in os.listdir(out):
                    with open(os.path.join(out, name), encoding="utf-8") as f:
                        files[name] = f.read()
            return result, files

    def test_a_consistent_fixture_gives_one_typed_member_per_message(self):
        result, files = self.generate(GOOD)
        self.assertEqual(result.returncode, 0, result.stderr)
        header = files["app_localizations.h"]
        self.assertIn("QString appName() const", header)
        self.assertIn("QString waitSeconds(int seconds) const", header)
        self.assertIn("QString debtCount(int count) const", header)
        self.assertIn("class AppLocalizationsCkb final", header)
        self.assertIn('u"Wait \\uE000 s at \\uE0FF {literal}"', files["app_localizations_en.cpp"])
        self.assertIn("Q_PROPERTY(QString appName READ appName CONSTANT FINAL)", files["app_strings.h"])
        self.assertIn("Q_INVOKABLE QString debtCount(int count) const", files["app_strings.h"])

    def test_inconsistent_fixtures_fail_with_the_reason(self):
        cases = [
            ("missing member", with_change("ar", "appName", None), "member 'appName' is missing in 'ar'"),
            ("mismatched params", with_change("ckb", "waitSeconds", {"params": {"seconds": "String"}, "text": "{seconds}"}),
             "parameters differ"),
            ("params in another order",
             with_change("en", "waitSeconds", {"params": {"a": "int", "b": "int"}, "text": "{a}{b}"}), "parameters differ"),
            ("unknown placeholder", with_change("en", "appName", "Kivora {name}"), "placeholder '{name}' names no parameter"),
            ("unknown build value", with_change("en", "appName", "Kivora {$apiHost}"), "unknown build-time value"),
            ("plural without other",
             with_change("en", "debtCount", {"params": {"count": "int"}, "plural": "count", "forms": {"one": "1 debt"}}),
             "plural without an 'other' form"),
            ("plural over a text parameter",
             with_change("en", "waitSeconds", {"params": {"seconds": "int"}, "plural": "x", "forms": {"other": "x"}}),
             "is not an int parameter"),
            ("unknown type", with_change("en", "appName", {"params": {"n": "double"}, "text": "{n}"}), "unknown type"),
            ("lone brace", with_change("en", "appName", "Kivora }"), "lone '}'"),
            ("reserved name", {lang: {**GOOD[lang], "delete": "x"} for lang in GOOD}, "reserved"),
        ]
        for label, catalogs, reason in cases:
            with self.subTest(label):
                result, files = self.generate(catalogs)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(reason, result.stderr)
                self.assertEqual(files, {})

    def test_unchanged_output_is_left_alone(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_catalogs(tmp, GOOD)
            out = os.path.join(tmp, "out")
            self.assertEqual(run(os.path.join(TOOLS, "generate.py"), "--catalogs", tmp, "--out", out).returncode, 0)
            second = run(os.path.join(TOOLS, "generate.py"), "--catalogs", tmp, "--out", out)
            self.assertIn("0 files updated", second.stdout)

    def test_a_new_text_rewrites_only_the_header_of_its_list(self):
        def listed(extra):
            return {lang: {"@@list:frame": "", "appName": GOOD[lang]["appName"], "@@list:home": "",
                           "debtCount": GOOD[lang]["debtCount"], **extra} for lang in GOOD}

        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "out")
            write_catalogs(tmp, listed({}))
            self.assertEqual(run(os.path.join(TOOLS, "generate.py"), "--catalogs", tmp, "--out", out).returncode, 0)
            names = ("app_localizations_base.h", "l10n_frame_texts.h", "l10n_home_texts.h")
            before = {n: os.stat(os.path.join(out, n)).st_mtime_ns for n in names}
            with open(os.path.join(out, "l10n_home_texts.h"), encoding="utf-8") as f:
                self.assertIn("QString debtCount(int count) const { const L10nArg a[] = {L10nArg(count)}; "
                              "return c_.listMessage(L10nList::home, 0, a); }", f.read())
            write_catalogs(tmp, listed({"homeTitle": "Home"}))
            self.assertEqual(run(os.path.join(TOOLS, "generate.py"), "--catalogs", tmp, "--out", out).returncode, 0)
            after = {n: os.stat(os.path.join(out, n)).st_mtime_ns for n in names}
            self.assertEqual(after["app_localizations_base.h"], before["app_localizations_base.h"])
            self.assertEqual(after["l10n_frame_texts.h"], before["l10n_frame_texts.h"])
            self.assertNotEqual(after["l10n_home_texts.h"], before["l10n_home_texts.h"])
            with open(os.path.join(out, "app_localizations_meta.cpp"), encoding="utf-8") as f:
                self.assertIn("const int kListStart[] = {0, 1};", f.read())

    def test_a_list_accessor_may_not_clash_with_a_member(self):
        catalogs = {lang: {"@@list:home": "", "homeTexts": "x"} for lang in GOOD}
        result, files = self.generate(catalogs)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("clash with member names: homeTexts", result.stderr)
        self.assertEqual(files, {})


class MergeTest(unittest.TestCase):
    LISTS = ("frame", "reports", "accounts", "wizard", "home", "receipts", "detail",
             "notifications", "entries", "profile", "invitations")

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        os.makedirs(os.path.join(self.root, "tools", "catalog_fragments"))
        os.makedirs(os.path.join(self.root, "app", "core", "l10n", "catalogs"))
        for lang in ("en", "ckb", "ar"):
            with open(self.catalog_path(lang), "w", encoding="utf-8") as f:
                json.dump({f"@@list:{name}": "" for name in self.LISTS}, f)

    def tearDown(self):
        self.tmp.cleanup()

    def catalog_path(self, lang):
        return os.path.join(self.root, "app", "core", "l10n", "catalogs", f"{lang}.json")

    def fragment(self, name, catalogs):
        for lang, obj in catalogs.items():
            with open(os.path.join(self.root, "tools", "catalog_fragments", f"{name}.{lang}.json"), "w",
                      encoding="utf-8") as f:
                json.dump(obj, f, ensure_ascii=False)

    def merge(self, name):
        return run(os.path.join(TOOLS, "merge_fragments.py"), name, "--root", self.root)

    def keys(self, lang):
        with open(self.catalog_path(lang), encoding="utf-8") as f:
            return list(json.load(f).keys())

    def test_lists_land_at_their_position_and_a_second_merge_replaces_them(self):
        self.fragment("home", {"en": {"homeTitle": "Home"}, "ckb": {"homeTitle": "ماڵەوە"}, "ar": {"homeTitle": "الرئيسية"}})
        self.assertEqual(self.merge("home").returncode, 0)
        self.fragment("frame", GOOD)
        self.assertEqual(self.merge("frame").returncode, 0)
        keys = self.keys("en")
        self.assertLess(keys.index("appName"), keys.index("@@list:reports"))
        self.assertGreater(keys.index("homeTitle"), keys.index("@@list:home"))
        self.assertFalse(os.listdir(os.path.join(self.root, "tools", "catalog_fragments")))

        self.fragment("home", {"en": {"homeTitle2": "Home"}, "ckb": {"homeTitle2": "ماڵەوە"}, "ar": {"homeTitle2": "الرئيسية"}})
        self.assertEqual(self.merge("home").returncode, 0)
        self.assertNotIn("homeTitle", self.keys("ar"))
        self.assertIn("homeTitle2", self.keys("ar"))
        # The merged catalogs pass the generator.
        result = run(os.path.join(TOOLS, "generate.py"), "--catalogs", os.path.dirname(self.catalog_path("en")),
                     "--out", os.path.join(self.root, "out"))
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_bad_fragment_changes_nothing(self):
        before = self.keys("en")
        self.fragment("reports", with_change("ar", "appName", None))
        result = self.merge("reports")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("missing in 'ar'", result.stderr)
        self.assertEqual(self.keys("en"), before)
        self.assertEqual(len(os.listdir(os.path.join(self.root, "tools", "catalog_fragments"))), 3)

    def test_a_member_of_another_list_is_refused(self):
        self.fragment("frame", GOOD)
        self.assertEqual(self.merge("frame").returncode, 0)
        self.fragment("home", {"en": {"appName": "x"}, "ckb": {"appName": "x"}, "ar": {"appName": "x"}})
        result = self.merge("home")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("already in the frame list", result.stderr)


if __name__ == "__main__":
    unittest.main()
