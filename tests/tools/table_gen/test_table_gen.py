"""The generator refuses a name the tables do not define and writes the same files for the same tables."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("KIVORA_SOURCE_DIR") or os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
GENERATOR = os.path.join(SOURCE, "tools", "table_gen", "generate.py")
APP_TABLES = os.path.join(SOURCE, "app", "core", "tables", "product_tables.json")

SMALL = {
    "passedRecords": ["debt"],
    "longLivedServices": ["tray"],
    "dataKeys": {
        "debt": {"id": True, "reload": [{"invalidate": "debtProvider"}]},
        "list": {"reload": [{"refreshList": "listProvider", "orElse": "countProvider"}]},
        "count": {"reload": [{"invalidate": "countProvider"}]},
    },
    "eventKeys": {"badges": ["count"], "resumed": ["@badges", "list"]},
    "routes": [
        {"path": "/home", "screen": "HomeScreen", "tab": 0, "keys": ["list", "count"]},
        {"path": "/debts/:id", "screen": "DebtDetailScreen", "keys": ["debt(:id)"]},
        {"path": "/debts/:id/edit", "screen": "EditDebtScreen", "needs": "debt", "otherwise": {"debtOf": "id"}},
    ],
    "notYetBuilt": ["EditDebtScreen"],
}


def generate(tables, out):
    path = os.path.join(out, "tables.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tables, f)
    return subprocess.run([sys.executable, "-B", GENERATOR, "--tables", path, "--out", out],
                          capture_output=True, text=True)


def changed(edit):
    tables = json.loads(json.dumps(SMALL))
    edit(tables)
    return tables


def read_all(folder):
    files = {}
    for name in sorted(os.listdir(folder)):
        if name != "tables.json":
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                files[name] = f.read()
    return files


class Refusals(unittest.TestCase):
    CASES = [
        ("a misspelt key of a route", lambda t: t["routes"][0]["keys"].append("lsit"), "no data key lsit"),
        ("a misspelt key of an event", lambda t: t["eventKeys"]["badges"].append("cuont"), "no data key cuont"),
        ("a misspelt entry of an event", lambda t: t["eventKeys"]["resumed"].append("@badge"), "no entry badge"),
        ("an entry that takes itself", lambda t: t["eventKeys"]["badges"].append("@resumed"), "refers to itself"),
        ("a record key without its parameter", lambda t: t["routes"][0]["keys"].append("debt"), "carries a record's id"),
        ("a record key of a parameter the path lacks", lambda t: t["routes"][0]["keys"].append("debt(:id)"),
         "no parameter :id"),
        ("an id on a fixed key", lambda t: t["routes"][1]["keys"].append("list(:id)"), "carries no id"),
        ("a record key in an event", lambda t: t["eventKeys"]["badges"].append("debt"), "carries a record's id"),
        ("a misspelt passed record", lambda t: t["routes"][2].update(needs="dept"), "no passed record"),
        ("a fallback of a parameter the path lacks", lambda t: t["routes"][2].update(otherwise={"debtOf": "x"}),
         "otherwise is a location"),
        ("a not-yet-built screen no route shows", lambda t: t["notYetBuilt"].append("EditDeptScreen"),
         "EditDeptScreen is no route's screen"),
        ("a path twice", lambda t: t["routes"].append({"path": "/home", "screen": "HomeScreen"}), "twice"),
        ("a screen that is no screen name", lambda t: t["routes"][0].update(screen="Home"), "no screen name"),
        ("a screen whose id is a C++ word", lambda t: t["routes"].append({"path": "/r", "screen": "RegisterScreen"}),
         "C++ word"),
        ("an unknown route field", lambda t: t["routes"][0].update(revalidate=["list"]), "unknown fields"),
        ("a step of no kind", lambda t: t["dataKeys"]["count"]["reload"].append({"drop": "x"}), "one of invalidate"),
        ("a fixed id on a record key's step",
         lambda t: t["dataKeys"]["debt"]["reload"].append({"invalidate": "x", "id": "1"}), "fixed id"),
        ("an unknown redirect", lambda t: t["routes"][0].update(redirect={"unlessTxt": "/x"}), "redirect is one of"),
    ]

    def test_each_fault_is_refused_with_its_place_and_writes_nothing(self):
        for what, edit, message in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as out:
                result = generate(changed(edit), out)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stderr)
                self.assertEqual(read_all(out), {})


class Output(unittest.TestCase):
    def test_the_small_tables_give_their_ids_and_rows(self):
        with tempfile.TemporaryDirectory() as out:
            result = generate(SMALL, out)
            self.assertEqual(result.returncode, 0, result.stderr)
            files = read_all(out)
        ids, header, rows = files["product_ids.h"], files["product_tables.h"], files["product_tables.cpp"]
        self.assertIn("enum class Screen : std::uint8_t {\n    home,\n    debtDetail,\n    editDebt,\n};", ids)
        self.assertIn("kScreensNotYetBuilt = {\n    Screen::editDebt,\n};", header)
        self.assertIn('case Screen::debtDetail: return "DebtDetailScreen";', ids)
        self.assertIn('inline DataKey debt(const QString& id)', ids)
        self.assertIn('inline const DataKey list{QStringLiteral("list")};', ids)
        self.assertIn('.keys = {{"debt", "id"}}', rows)
        self.assertIn('.needs = PassedRecord::debt, .otherwiseDebtOf = "id"', rows)
        self.assertIn('{"list", false, {{S::refreshList, "listProvider", nullptr, "countProvider"}}}', rows)
        # An entry's reference is taken in place, each key once.
        self.assertIn('static const DataKeySet keys{"count", "list"};', rows)

    def test_the_same_tables_give_the_same_files_and_leave_unchanged_files_alone(self):
        with open(APP_TABLES, encoding="utf-8") as f:
            app_tables = json.load(f)
        for tables in (SMALL, app_tables):
            with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
                self.assertEqual(generate(tables, a).returncode, 0)
                self.assertEqual(generate(tables, b).returncode, 0)
                self.assertEqual(read_all(a), read_all(b))
                before = {n: os.stat(os.path.join(a, n)).st_mtime_ns for n in read_all(a)}
                again = generate(tables, a)
                self.assertIn("0 files updated", again.stdout)
                self.assertEqual(before, {n: os.stat(os.path.join(a, n)).st_mtime_ns for n in read_all(a)})
                for text in read_all(a).values():
                    self.assertNotIn(a, text)


if __name__ == "__main__":
    unittest.main()
