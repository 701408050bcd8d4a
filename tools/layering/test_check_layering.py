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
        self.assertEqual(check_layering.violations(root, set()),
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
                self.assertEqual(bool(check_layering.violations(root, set())), reported)

    def test_commented_out_includes_are_ignored(self):
        root = self.tree({"src/engine/core/a.cpp": '// #include "framework/b.h"\n', "src/framework/b.h": ""})
        self.assertEqual(check_layering.violations(root, set()), [])

    def test_the_exit_code_tells_clean_from_faulty(self):
        self.use_list("")
        clean = self.tree({"src/engine/core/a.cpp": '#include "engine/core/b.h"\n'})
        faulty = self.tree({"src/engine/core/a.cpp": '#include "scenes/scenes.h"\n', "src/scenes/scenes.h": ""})
        self.assertEqual(check_layering.main(["x", str(clean)]), 0)
        self.assertEqual(check_layering.main(["x", str(faulty)]), 1)

    def use_list(self, text):
        folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        path = folder / "upward_includes.txt"
        path.write_text(text)
        saved = check_layering.ALLOWED_FILE
        check_layering.ALLOWED_FILE = path
        self.addCleanup(setattr, check_layering, "ALLOWED_FILE", saved)
        return path

    def test_an_include_from_a_higher_floor_is_reported_unless_listed(self):
        cases = [
            ("src/economy/a.cpp", "screens/b.h", True),
            ("src/economy/a.h", "framework/b.h", False),
            ("src/economy/a.cpp", "publisher/b.h", False),  # the same floor
            ("src/head_factory/milk/a.cpp", "new_factory/curd/b.h", False),
            ("src/framework/save/a.cpp", "economy/b.h", True),
            ("src/scenes/a.cpp", "app/b.h", True),
            ("tests/economy/a.cpp", "scenes/b.h", False),  # tests sit on no floor
            ("src/economy/a.cpp", "fmt/format.h", False),
        ]
        for rel, header, reported in cases:
            with self.subTest(rel=rel, header=header):
                root = self.tree({rel: f'#include "{header}"\n'})
                self.assertEqual(bool(check_layering.violations(root, set())), reported)
                if reported:
                    self.assertEqual(check_layering.violations(root, {f"{rel} {header}"}), [])

    def test_a_listed_include_that_has_gone_fails_and_prune_drops_it(self):
        root = self.tree({"src/economy/a.cpp": '#include "screens/b.h"\n'})
        path = self.use_list("# header\nsrc/economy/a.cpp screens/b.h\nsrc/economy/gone.cpp screens/c.h\n")
        self.assertEqual(check_layering.main(["x", str(root)]), 1)
        self.assertEqual(check_layering.main(["x", "--prune", str(root)]), 0)
        self.assertEqual(check_layering.read_allowed(path), {"src/economy/a.cpp screens/b.h"})
        self.assertEqual(check_layering.main(["x", str(root)]), 0)


if __name__ == "__main__":
    unittest.main()
