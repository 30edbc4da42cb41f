#!/usr/bin/python3
"""tools/check-layers, run on small source trees of its own and on this one.

    check_layers_test.py --source DIR
"""

import argparse
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = None


def check(root=None):
    """The script's exit code and its complaints, on `root` or, without one, on the checkout's own src/."""
    command = [sys.executable, "-B", os.path.join(SOURCE, "tools", "check-layers")]
    if root:
        command += ["--root", root]
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, check=False)
    return done.returncode, done.stderr.splitlines()


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.addCleanup(self.root.cleanup)

    def put(self, name, *includes):
        path = os.path.join(self.root.name, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as file:
            file.write("#pragma once\n\n" + "".join(f"#include {line}\n" for line in includes))

    def test_a_folder_may_include_itself_lower_folders_and_lower_layers(self):
        self.put("core/ground.h", '"base/object.h"', "<string>")
        self.put("tables/rows.h", '"tables/schema/rows.proto.h"', '"core/ground.h"', '"widgets/label.h"')
        self.put("game/top.cpp", '"avatar/model.h"', '"debug/tool.h"', '"core/ground.h"')
        self.put("app/main.cpp", '"game/top.h"')
        self.assertEqual(check(self.root.name), (0, []))

    def test_an_include_of_a_higher_folder_names_the_file_the_line_the_include_and_both_ranks(self):
        self.put("core/ground.h", '"base/object.h"')
        self.put("core/utility/text.cpp", '"core/ground.h"', '"tables/core/text_tables.h"')
        self.put("scene/view/map.cpp", '"scene/grid/cell.h"', '"avatar/sprite.h"')
        self.put("debug/hub.cpp", '"game/cs_game.h"')
        # Spelled beside the file, with "..", or in angle brackets, an include counts for the folder that it reaches.
        self.put("game/cs_game.h")
        self.put("game/top.cpp", '"cs_game.h"', '"../debug/hub.cpp"')
        self.put("debug/tool/panel.cpp", '"../hub.cpp"', '"../../game/cs_game.h"', "<game/cs_game.h>")
        code, lines = check(self.root.name)
        self.assertNotEqual(code, 0)
        self.assertEqual(lines, [
            "src/core/utility/text.cpp:4: tables/core/text_tables.h is in a higher folder "
            "(tables/ has rank 6, core/ has rank 1)",
            "src/debug/hub.cpp:3: game/cs_game.h is in a higher folder (game/ has rank 11, debug/ has rank 10)",
            "src/debug/tool/panel.cpp:4: ../../game/cs_game.h is in a higher folder "
            "(game/ has rank 11, debug/ has rank 10)",
            "src/debug/tool/panel.cpp:5: game/cs_game.h is in a higher folder (game/ has rank 11, debug/ has rank 10)",
            "src/scene/view/map.cpp:4: avatar/sprite.h is in a higher folder (avatar/ has rank 9, scene/ has rank 7)",
        ])

    def test_layers_libraries_and_unknown_folders_are_still_checked(self):
        self.put("engine/world/world.cpp", '"core/ground.h"', "<curl/curl.h>")
        self.put("stray/file.h")
        code, lines = check(self.root.name)
        self.assertNotEqual(code, 0)
        self.assertEqual(lines, [
            "src/engine/world/world.cpp:3: core/ground.h is in a higher layer",
            "src/engine/world/world.cpp:4: only engine/net/ may include curl/curl.h",
            "src/stray/file.h: its folder belongs to no layer",
        ])

    def test_this_checkout_keeps_the_order(self):
        self.assertEqual(check(), (0, []))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True)
    args, rest = parser.parse_known_args()
    SOURCE = os.path.abspath(args.source)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
