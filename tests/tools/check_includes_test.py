"""tools/check-includes on small trees of its own: what it lets through and
what it names, with file and line."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "tools" / "check-includes"


def check(files):
    """Runs the check on a tree holding `files` (path: text); its exit code
    and what it printed."""
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        run = subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)],
                             capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr


class CheckIncludes(unittest.TestCase):
    def test_includes_that_follow_the_order_pass(self):
        code, output = check({
            "engine/core/Log.cpp": '#include "core/Log.h"\n#include <cstdio>\n',
            "engine/render/SceneDrawer.cpp":
                '#include "render/SceneDrawer.h"\n#include "scene/Node.h"\n'
                '#include "services/Renderer.h"\n#include "core/Math.h"\n',
            "engine/runtime/Director.cpp": '#include "render/SceneDrawer.h"\n#include "actions/Action.h"\n',
            "engine/backends/sdl/SdlRuntime.cpp": '#include "runtime/Director.h"\n#include <SDL.h>\n',
            "engine/backends/web/WebRuntime.cpp": '#include "backends/xmlprefs/PrefsXml.h"\n',
            "engine/qa/Harness.cpp": '#include "backends/sdl/SdlRuntime.h"\n#include <nlohmann/json.hpp>\n',
            "app/mechanics/Layout.h": '#include "app/GameState.h"\n#include "runtime/Director.h"\n',
            "scenes/spa/Spa_View.cpp": '#include "app/mechanics/Layout.h"\n#include "scenes/menus/X.h"\n',
        })
        self.assertEqual(code, 0, output)

    def test_each_include_against_the_order_is_named_with_its_file_and_line(self):
        cases = [
            # a folder reaching above itself
            ("engine/render/SceneDrawer.cpp", '#include "runtime/Transition.h"'),
            ("engine/scene/Canvas.cpp", '#include "render/SceneDrawer.h"'),
            ("engine/core/Log.cpp", "#include <scene/Node.h>"),
            ("engine/actions/Action.cpp", '#include "events/Touch.h"'),
            ("engine/services/Services.cpp", '#include "backends/sdl/SdlAudio.h"'),
            ("engine/backends/sdl/SdlAudio.cpp", '#include "qa/Harness.h"'),
            ("engine/runtime/Director.cpp", '#include "app/GameState.h"'),
            # the game: no backend, no platform, no QA tool; app/ no screen
            ("app/GameApplication.cpp", '#include "backends/sdl/SdlRuntime.h"'),
            ("app/Helpers.cpp", '#include "platform/desktop/Launch.h"'),
            ("scenes/spa/Spa_View.cpp", "#include <platform/desktop/Photo.h>"),
            ("scenes/spa/Spa_Tools.cpp", '#include "qa/Harness.h"'),
            ("app/FirstScene.cpp", '#include "scenes/menus/Loading_Screen.h"'),
            # a quoted include that names no folder of the order
            ("app/Bridge.cpp", '#include "Bridge.h"'),
        ]
        for path, include in cases:
            with self.subTest(path=path, include=include):
                code, output = check({path: f'// first line\n{include}\n'})
                self.assertEqual(code, 1, output)
                self.assertIn(f"{path}:2: {include}:", output)

    def test_a_folder_the_order_does_not_know_fails(self):
        code, output = check({"engine/physics/Body.cpp": '#include "core/Math.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("engine/physics/Body.cpp: its folder is not in tools/include-order.txt",
                      output)


if __name__ == "__main__":
    unittest.main()
