import pathlib
import tempfile
import unittest

import check_layering


class LayeringTest(unittest.TestCase):
    def tree(self, files):
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        for rel, text in files.items():
            path = root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return root

    def test_engine_including_a_game_header_is_reported_with_its_line(self):
        root = self.tree({
            "src/engine/ui/text.h": '#pragma once\n#include "engine/core/ref.h"\n#include "framework/utility.h"\n',
            "src/framework/utility.h": '#include "engine/ui/text.h"\n',
            "src/scenes/scenes.cpp": '#include "framework/utility.h"\n',
        })
        self.assertEqual(check_layering.violations(root),
                         ["src/engine/ui/text.h:3: the engine includes the game header framework/utility.h"])

    def test_sdl_outside_the_front_end_and_main(self):
        cases = [
            ("src/engine/frontend/window.cpp", "<SDL.h>", False),
            ("src/app/main.cpp", "<SDL2/SDL_events.h>", False),
            ("tests/engine/frontend/input_test.cpp", "<SDL.h>", False),
            ("src/engine/ui/canvas.cpp", "<SDL.h>", True),
            ("src/framework/boot/load_test.cpp", "<SDL2/SDL.h>", True),
            ("bench/whole_game.cpp", '"SDL_timer.h"', True),
            ("src/engine/ui/canvas.cpp", "<SDLx/other.h>", False),
        ]
        for rel, header, reported in cases:
            with self.subTest(rel=rel, header=header):
                root = self.tree({rel: f"  #  include {header}\n"})
                self.assertEqual(bool(check_layering.violations(root)), reported)

    def test_commented_out_includes_are_ignored(self):
        root = self.tree({"src/engine/core/a.cpp": '// #include "framework/b.h"\n', "src/framework/b.h": ""})
        self.assertEqual(check_layering.violations(root), [])

    def test_the_exit_code_tells_clean_from_faulty(self):
        clean = self.tree({"src/engine/core/a.cpp": '#include "engine/core/b.h"\n'})
        faulty = self.tree({"src/engine/core/a.cpp": '#include "scenes/scenes.h"\n', "src/scenes/scenes.h": ""})
        self.assertEqual(check_layering.main(["x", str(clean)]), 0)
        self.assertEqual(check_layering.main(["x", str(faulty)]), 1)


if __name__ == "__main__":
    unittest.main()
