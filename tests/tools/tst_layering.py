#!/usr/bin/env python3
"""The layering check (tools/layering.py) on small made-up builds: a code model in CMake's file-API
form and a few source files. A tree in layers holds; every kind of climb it is planted with fails,
named where it is made."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "layering.py")

# A small program in layers: target -> (folder, targets it links).
LAYERED = {
    "karvenik_platform": ("platform", []),
    "karvenik_shell_core": ("shell/core", []),
    "karvenik_text": ("text", ["karvenik_platform"]),
    "karvenik_report": ("report", ["karvenik_shell_core"]),
    "karvenik_viewer_core": ("viewer/core", ["karvenik_shell_core", "karvenik_text", "karvenik_platform"]),
    "karvenik_assets_shell": ("assets", []),
    "karvenik_assets_app": ("assets", []),
    "karvenik_shell": ("shell", ["karvenik_shell_core", "karvenik_assets_shell", "karvenik_platform"]),
    "karvenik_viewer": ("viewer", ["karvenik_shell", "karvenik_viewer_core", "karvenik_shell_core",
                                   "karvenik_text", "karvenik_platform", "karvenik_assets_shell"]),
    "karvenik_search": ("search", ["karvenik_shell", "karvenik_shell_core", "karvenik_platform",
                                   "karvenik_assets_shell"]),
    "karvenik": ("app", ["karvenik_viewer", "karvenik_search", "karvenik_shell", "karvenik_viewer_core",
                         "karvenik_shell_core", "karvenik_text", "karvenik_platform", "karvenik_assets_shell",
                         "karvenik_assets_app"]),
    # The tests may use anything.
    "tst_viewer": ("tests/viewer", ["karvenik", "karvenik_viewer"]),
    "karvenik_viewer_autogen": ("viewer", []),
}

SOURCES = {
    "shell/core/NavState.h": "#pragma once\n#include <QString>\n",
    "shell/core/NavState.cpp": '#include "shell/core/NavState.h"\n',
    "viewer/core/OwnPages.cpp": '#include "shell/core/NavState.h"\n#include "text/Fold.h"\n',
    "viewer/POpen_browser.cpp": '#include "viewer/core/OwnPages.h"\n#include "shell/Window.h"\n'
                                '#include "POpen_browser.moc"\n',
    "viewer/POpen_browser.h": "#pragma once\n",
    "shell/ToolIcons.cpp": 'const char *icon = ":/shell/icon_about.png";\n',
    "app/main.cpp": '#include "viewer/POpen_browser.h"\nconst char *m = ":/app/main.jpg";\n',
    "tests/viewer/tst_viewer.cpp": '#include "app/ProgramWindows.h"\n#include "tests/common/ModalWatcher.h"\n',
}


def write_build(root, targets, sources):
    """A source tree with `sources` and a build folder with the code model of `targets`."""
    src = os.path.join(root, "src")
    build = os.path.join(root, "build")
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    os.makedirs(reply)
    for path, text in sources.items():
        os.makedirs(os.path.join(src, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(src, path), "w", encoding="utf-8") as f:
            f.write(text)
    ids = {name: f"{name}::@{i}" for i, name in enumerate(targets)}
    entries = []
    for name, (folder, deps) in targets.items():
        json_file = f"target-{name}.json"
        entries.append({"name": name, "id": ids[name], "jsonFile": json_file})
        data = {
            "name": name, "id": ids[name], "type": "STATIC_LIBRARY",
            "paths": {"source": folder, "build": folder},
            "dependencies": [{"id": ids[d], "backtrace": 1} for d in deps],
            "backtraceGraph": {"commands": ["target_link_libraries"], "files": [f"{folder}/CMakeLists.txt"],
                               "nodes": [{"file": 0}, {"file": 0, "line": 7, "command": 0, "parent": 0}]},
        }
        with open(os.path.join(reply, json_file), "w", encoding="utf-8") as f:
            json.dump(data, f)
    model = {"paths": {"source": src, "build": build}, "configurations": [{"targets": entries}]}
    with open(os.path.join(reply, "codemodel-v2-0.json"), "w", encoding="utf-8") as f:
        json.dump(model, f)
    return build


def run_check(targets=None, sources=None, model=True):
    with tempfile.TemporaryDirectory() as root:
        if model:
            build = write_build(root, targets if targets is not None else LAYERED,
                                sources if sources is not None else SOURCES)
        else:
            build = root
        done = subprocess.run([sys.executable, CHECK, build], capture_output=True, text=True)
        return done.returncode, done.stdout.replace(root + os.sep, "")


def planted(**changes):
    """LAYERED with targets changed or added."""
    targets = dict(LAYERED)
    targets.update(changes)
    return targets


class LayeringTest(unittest.TestCase):
    def holds(self, targets=None, sources=None):
        code, out = run_check(targets, sources)
        self.assertEqual(code, 0, out)
        self.assertIn("holds:", out)
        return out

    def fails(self, expected, targets=None, sources=None):
        code, out = run_check(targets, sources)
        self.assertEqual(code, 1, out)
        faults = [line for line in out.splitlines() if line.startswith("FAILS: ")]
        self.assertEqual(faults, ["FAILS: " + e for e in expected], out)

    def test_a_tree_in_layers_holds(self):
        out = self.holds()
        self.assertIn("7 viewer -> shell, viewer/core, shell/core, text, platform", out)

    def test_a_link_to_a_higher_layer(self):
        # Planted in shell/core and reported there, not at every folder that links shell/core.
        self.fails(["shell/core/ uses the higher viewer/: karvenik_shell_core links karvenik_viewer"
                    " (shell/core/CMakeLists.txt:7)"],
                   planted(karvenik_shell_core=("shell/core", ["karvenik_viewer"]),
                           karvenik_viewer_core=("viewer/core",
                                                 LAYERED["karvenik_viewer_core"][1] + ["karvenik_viewer"])))

    def test_a_link_to_a_higher_layer_and_what_comes_with_it(self):
        # The search window brings the shell and its pictures along: one fault, at the link line.
        self.fails(["viewer/core/ uses the higher search/: karvenik_viewer_core links karvenik_search"
                    " (viewer/core/CMakeLists.txt:7)"],
                   planted(karvenik_viewer_core=("viewer/core", LAYERED["karvenik_viewer_core"][1] + [
                       "karvenik_search", "karvenik_shell", "karvenik_assets_shell"])))

    def test_a_link_to_a_neighbour(self):
        self.fails(["viewer/ uses its neighbour search/: karvenik_viewer links karvenik_search"
                    " (viewer/CMakeLists.txt:7)"],
                   planted(karvenik_viewer=("viewer", LAYERED["karvenik_viewer"][1] + ["karvenik_search"])))

    def test_a_link_to_the_pictures_of_a_higher_layer(self):
        self.fails(["shell/ uses the higher app/: karvenik_shell links karvenik_assets_app"
                    " (shell/CMakeLists.txt:7)"],
                   planted(karvenik_shell=("shell", LAYERED["karvenik_shell"][1] + ["karvenik_assets_app"])))

    def test_an_include_of_a_higher_layer(self):
        sources = dict(SOURCES)
        sources["shell/core/NavState.cpp"] += '#include "viewer/POpen_browser.h"\n'
        self.fails(['shell/core/NavState.cpp:2 includes "viewer/POpen_browser.h": shell/core/ uses the higher'
                    ' viewer/'], sources=sources)

    def test_an_include_of_a_neighbour(self):
        sources = dict(SOURCES)
        sources["viewer/POpen_browser.cpp"] += '#include "search/paxtar.h"\n'
        self.fails(['viewer/POpen_browser.cpp:4 includes "search/paxtar.h": viewer/ uses its neighbour search/'],
                   sources=sources)

    def test_an_include_of_a_lower_folder_not_linked(self):
        sources = dict(SOURCES)
        sources["viewer/core/OwnPages.cpp"] += '#include "report/ReportPage.h"\n'
        self.fails(['viewer/core/OwnPages.cpp:3 includes "report/ReportPage.h": viewer/core/ does not link'
                    ' report/'], sources=sources)

    def test_an_include_without_its_folder(self):
        sources = dict(SOURCES)
        sources["viewer/POpen_browser.cpp"] += '#include "POpen_browser.h"\n'
        self.fails(['viewer/POpen_browser.cpp:4 includes "POpen_browser.h" without its folder:'
                    ' "viewer/POpen_browser.h"'], sources=sources)

    def test_the_product_including_the_tests(self):
        sources = dict(SOURCES)
        sources["shell/ToolIcons.cpp"] = '#include "tests/common/ModalWatcher.h"\n'
        self.fails(['shell/ToolIcons.cpp:1 includes "tests/common/ModalWatcher.h": the product uses nothing'
                    ' of tests/'], sources=sources)

    def test_a_picture_of_a_higher_layer(self):
        sources = dict(SOURCES)
        sources["shell/ToolIcons.cpp"] += 'const char *logo = ":/app/logo.png";\n'
        self.fails(['shell/ToolIcons.cpp:2 loads ":/app/": shell/ uses the higher app/'], sources=sources)

    def test_a_folder_in_no_layer(self):
        self.fails(["plugins/ (target karvenik_plugins) stands in no layer: add it to LAYERS in"
                    " tools/layering.py"],
                   planted(karvenik_plugins=("plugins", ["karvenik_shell"])))

    def test_no_code_model(self):
        code, out = run_check(model=False)
        self.assertEqual(code, 2, out)
        self.assertIn("no code model", out)


if __name__ == "__main__":
    unittest.main()
