#!/usr/bin/env python3
"""The layer check (cmake/CheckLayer.cmake) and the member-name check, run on small trees.

    checks_test.py CMAKE REPOSITORY [unittest arguments]
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

CMAKE, REPO = sys.argv[1], pathlib.Path(sys.argv[2])
HERE = pathlib.Path(__file__).resolve().parent

# A clean tree: every layer includes itself, each layer below it, outside headers, and the two
# named exceptions; folder-relative and unlisted-folder includes are not the check's business.
CLEAN = {
    'engine/math/Curve.cpp': '#include "engine/math/Vector.h"\n#include "engine/core/Log.h"\n#include <cmath>\n',
    'engine/core/Log.h': '#include <engine/math/Vector.h>\n#include <fmt/core.h>\n',
    'engine/render/Camera.h': '#include "engine/core/Log.h"\n#include "engine/content/Prefab.h"\n',
    'engine/ui/UIPressFilter.h': '#include "engine/physics/PhysicsWorld.h"\n#include "engine/anim/Skeleton.h"\n',
    'engine/app/Player.cpp': '#include "engine/ui/Canvas.h"\n#include "engine/services/Ads.h"\n',
    'sdk/Mediation/Hub.cpp': '#include "sdk/VL_Data.h"\n#include <engine/app/Player.h>\n#include <nlohmann/json.hpp>\n',
    'ump/UMPManager.h': '#include "sdk/Mediation/Hub.h"\n#include "engine/core/Log.h"\n',
    'game/core/Profile.h': '#include "game/core/Events.h"\n#include "sdk/VL_Data.h"\n#include <engine/core/Ref.h>\n',
    'game/gameplay/Dragon.cpp': '#include "game/gameplay/Node.h"\n#include <game/core/Profile.h>\n'
                                '#include "Gameplay/AmmoBox.h"\n',
    'game/ui/Hud.h': '#include "game/gameplay/Dragon.h"\n#include "ump/UMPManager.h"\n#include <vector>\n',
    'game/app/Boot.cpp': '#include "game/ui/Hud.h"\n#include "game/core/Profile.h"\n#include "ump/UMPManager.h"\n',
    'tests/game/BootTest.cpp': '#include "game/app/Boot.h"\n#include "tools/level_design/Design.h"\n',
    'tests/sdk/HubTest.cpp': '#include "sdk/Mediation/Hub.h"\n#include "engine/core/Log.h"\n'
                             '#include "tests/support/EngineStatics.h"\n',
    'tests/ump/GateTest.cpp': '#include <ump/UMPManager.h>\n#include "tests/support/EngineStatics.h"\n',
}

# One include a layer may not make: the file it goes in and the header, given without its form.
UPWARD = [
    ('engine/core/Object.h', 'engine/render/Camera.h'),  # core does not depend on render
    ('engine/math/Spline.cpp', 'engine/core/Time.h'),  # only core's Log is named for math
    ('engine/anim/Skeleton.cpp', 'engine/ui/Canvas.h'),
    ('engine/ui/Button.h', 'engine/physics/Collider2D.h'),  # the exception is one header, not the module
    ('engine/services/Ads.cpp', 'sdk/VL_Data.h'),
    ('sdk/VL_Data.h', 'ump/UMPManager.h'),
    ('sdk/Mediation/Hub.cpp', 'game/Manager/GameManager.h'),
    ('ump/CheckQC.cpp', 'game/core/Profile.h'),
    ('game/core/Profile.cpp', 'game/gameplay/Dragon.h'),
    ('game/core/Events.h', 'ump/UMPManager.h'),
    ('game/gameplay/Dragon.h', 'game/ui/Hud.h'),
    ('game/gameplay/Node.cpp', 'ump/UMPManager.h'),
    ('game/ui/Hud.cpp', 'game/app/Boot.h'),
    ('game/app/Boot.h', 'tests/support/Fixture.h'),
    ('tests/sdk/HubTest.cpp', 'game/core/Profile.h'),  # the SDK's tests see the SDK only
    ('tests/sdk/HubTest.cpp', 'ump/UMPManager.h'),
    ('tests/ump/GateTest.cpp', 'tests/game/ui/UIFixture.h'),
]
FORMS = ['#include "{}"', '#include <{}>', '  #  include <{}>  // spaced']


def write_tree(root, files):
    for rel, text in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def check_layers(root):
    run = subprocess.run([CMAKE, f'-DROOT={root}', '-P', str(REPO / 'cmake/CheckLayer.cmake')],
                         capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


class LayerCheck(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(pathlib.Path(tmp), CLEAN)
            code, out = check_layers(tmp)
            self.assertEqual(code, 0, out)

    def test_upward_include_fails_in_every_layer_and_form(self):
        for rel, header in UPWARD:
            for form in FORMS:
                with self.subTest(file=rel, include=form.format(header)), tempfile.TemporaryDirectory() as tmp:
                    root = pathlib.Path(tmp)
                    write_tree(root, CLEAN)
                    path = root / rel
                    path.parent.mkdir(parents=True, exist_ok=True)
                    with path.open('a') as f:
                        f.write(form.format(header) + '\n')
                    code, out = check_layers(tmp)
                    self.assertNotEqual(code, 0, out)
                    self.assertIn(f'{rel}: {header} (', out)
                    self.assertEqual(out.count(' may include '), 1, out)  # the clean files stay quiet

    def test_missing_layer_folder_is_skipped(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(pathlib.Path(tmp), {'engine/core/Object.h': '#include "engine/math/Vector.h"\n'})
            code, out = check_layers(tmp)
            self.assertEqual(code, 0, out)

    def test_repository_passes(self):
        code, out = check_layers(REPO)
        self.assertEqual(code, 0, out)


def check_members(root, folder):
    run = subprocess.run([sys.executable, str(HERE / 'member_names.py'), folder], cwd=root,
                         capture_output=True, text=True)
    names = [line.split(': ')[1] for line in run.stdout.splitlines()]
    return run.returncode, names, run.stdout + run.stderr


# (folder, header text, the Class::member names reported)
MEMBER_CASES = [
    ('game', 'class A {\n  int _design;\n  int ours_;\n  int bad;\n};\n', ['A::bad']),
    ('engine', 'class A {\n  int ours_;\n  int _design;\n  int bad;\n};\n', ['A::_design', 'A::bad']),
    ('game', 'class A {\n  int _both_;\n  int __twice;\n  int Pascal_;\n};\n',
     ['A::_both_', 'A::__twice', 'A::Pascal_']),
    ('game', 'struct P {\n  int x;\n  int OnClick;\n  int y_;\n  int _z;\n};\n', ['P::y_', 'P::_z']),
    ('game', 'struct S {\n  int x;\n private:\n  int y;\n};\nclass C {\n protected:\n  bool on;\n};\n',
     ['S::y', 'C::on']),
    ('game', 'struct K {\n  static constexpr int MAX_LEVEL = 3;\n  static constexpr int kMax = 3;\n'
             '  static constexpr int maxLevel = 3;\n  static constexpr const char* Name = "";\n'
             '  const int* ptr;\n private:\n  static inline const bool added_ = Register();\n'
             '  static inline const bool added = Register();\n};\n',
     ['K::maxLevel', 'K::Name', 'K::added']),
    # A defaulted parameter, an inline body and an initialiser must not hide the access that follows.
    ('engine', 'class A {\n public:\n  void Set(int x = 0) { x_ = x; }\n  A() : x_(1), y_{2} {}\n'
               ' private:\n  int x_ = 0, y;\n  std::function<void(int)> done = [](int) {};\n  int z{3};\n};\n',
     ['A::y', 'A::done', 'A::z']),
    ('game', 'class Call {\n public:\n  Call(int m, F f)\n      : m_(m),\n        add_([f](int n) { Register(n, f); }) {}\n\n'
             ' private:\n  int m_;\n  F add_;\n  F bad;\n};\n', ['Call::bad']),
    ('engine', 'class A {\n  // int bad;\n  const char* text_ = "int bad; }";\n  enum class E { one, two };\n};\n', []),
    ('game', 'namespace n {\ntemplate <typename T>\nclass Box : public Base<T> {\n  struct Inner {\n    int v;\n'
             '  };\n  T value;\n};\n}  // namespace n\n', ['Box::value']),
    ('game', 'class SettingButton {\n  int state;\n};\nclass Other {\n  int state;\n};\n', ['Other::state']),
]


class MemberNames(unittest.TestCase):
    def test_cases(self):
        for folder, text, faults in MEMBER_CASES:
            with self.subTest(folder=folder, text=text), tempfile.TemporaryDirectory() as tmp:
                write_tree(pathlib.Path(tmp), {f'{folder}/X.h': text})
                code, names, out = check_members(tmp, folder)
                self.assertEqual(names, faults, out)
                self.assertEqual(code, 1 if faults else 0, out)

    def test_renamed_member_of_a_real_header_is_caught(self):
        header = (REPO / 'engine/tween/Tween.h').read_text()
        self.assertIn(' paused_', header)
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(pathlib.Path(tmp), {'engine/tween/Tween.h': header})
            code, names, out = check_members(tmp, 'engine')
            self.assertEqual((code, names), (0, []), out)
            write_tree(pathlib.Path(tmp), {'engine/tween/Tween.h': header.replace(' paused_', ' paused')})
            code, names, out = check_members(tmp, 'engine')
            self.assertEqual((code, names), (1, ['Tween::paused']), out)

    def test_repository_passes(self):
        code, names, out = check_members(REPO, 'engine')
        self.assertEqual(code, 0, out)
        for folder in ('game', 'sdk', 'ump'):
            code, names, out = check_members(REPO, folder)
            self.assertEqual(code, 0, out)


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
