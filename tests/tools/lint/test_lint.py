"""scripts/lint on a small source file that drops a task, and on the same file with the task handed on."""
import os
import subprocess
import tempfile
import unittest

ROOT = os.environ["KIVORA_SOURCE_DIR"]
BUILD = os.environ["KIVORA_BUILD_DIR"]

BARE = """#include "framework/async/detach.h"

#include <QCoro/QCoroTask>

class Screen {
public:
    void shown(bool again) {
        if (again) reload();
    }

private:
    QCoro::Task<void> reload() { co_return; }
};
"""
FIXED = BARE.replace("if (again) reload();", 'if (again) fw::detach(reload(), "reload");')


def lint(source):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "screen.cpp")
        with open(path, "w") as f:
            f.write(source)
        env = dict(os.environ, LINT_BUILD_DIR=BUILD, LINT_JOBS="2")
        done = subprocess.run(["bash", os.path.join(ROOT, "scripts", "lint"), path], env=env, text=True,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return done.returncode, done.stdout


class DiscardedTask(unittest.TestCase):
    def test_a_dropped_task_fails_and_the_fixed_form_passes(self):
        status, out = lint(BARE)
        self.assertEqual(status, 1, out)
        self.assertIn("screen.cpp:8:", out)
        status, out = lint(FIXED)
        self.assertEqual(status, 0, out)
        self.assertIn("no discarded task", out)


if __name__ == "__main__":
    unittest.main()
