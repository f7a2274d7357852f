#!/usr/bin/env python3
"""scripts/include-graph on small trees, one case a row: which includes it lets
through and which it refuses, with the line that names the fault."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "include-graph")

# name, files (path: text), exit code, a line the script must print on stderr
CASES = [
    ("clean tree", {
        "engine/files/file.h": "#include <vector>\n#include <windows.h>\n",
        "engine/graphics/blend.cpp": "#include <immintrin.h>\n#include <win32/gdi.h>\n",
        "game/runtime/stage.h": '#include "engine/files/file.h"\n',
        "game/story/story.h": '#include "game/runtime/stage.h"\n',
        "game/modes/menu.h": '#include "game/story/story.h"\n#include "demo/cast.h"\n',
        "game/shell/main.cpp": '#include "game/modes/menu.h"\n#include "game/runtime/stage.h"\n',
    }, 0, None),
    ("runtime reaching up to the shell", {
        "game/runtime/show.cpp": '#include "game/shell/stage_build.h"\n',
        "game/shell/stage_build.h": "",
    }, 1, "include-graph: game/runtime may not include game/shell:"),
    ("story reaching up to a mode", {
        "game/story/story.cpp": '#include "game/modes/menu_mode.h"\n',
        "game/modes/menu_mode.h": "",
    }, 1, "include-graph: game/story may not include game/modes:"),
    ("the engine reaching the game", {
        "engine/layers/layer.cpp": '#include "game/runtime/stage.h"\n',
        "game/runtime/stage.h": "",
    }, 1, "include-graph: engine/layers may not include game/runtime:"),
    ("a folder not placed in the order", {
        "game/extras/history.cpp": '#include "game/runtime/stage.h"\n',
        "game/runtime/stage.h": "",
    }, 1, "include-graph: game/extras may not include game/runtime (game/extras not yet in LAYERS):"),
    ("a POSIX header in the engine", {
        "engine/window/window.cpp": "#include <strings.h>\n",
    }, 1, "include-graph: engine/window may not include system header <strings.h>:"),
    ("a library behind the platform in the game", {
        "game/shell/win_main.cpp": "#include <SDL2/SDL.h>\n",
    }, 1, "include-graph: game/shell may not include system header <SDL2/SDL.h>:"),
    ("two modules of one folder in a loop", {
        "game/runtime/stage.h": '#include "game/runtime/wait_dialog.h"\n',
        "game/runtime/wait_dialog.h": '#include "game/runtime/base.h"\n',
        "game/runtime/base.h": "",
        "game/runtime/base.cpp": '#include "game/runtime/stage.h"\n',
    }, 1, "include-graph: modules include each other in a loop: game/runtime/base, game/runtime/stage, game/runtime/wait_dialog"),
    ("a header and its own source are one module, not a loop", {
        "game/runtime/stage.h": "",
        "game/runtime/stage.cpp": '#include "game/runtime/stage.h"\n',
    }, 0, None),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        for folder in ("engine", "game"):
            os.makedirs(os.path.join(root, folder), exist_ok=True)
        return subprocess.run([sys.executable, SCRIPT, "--quiet", "--root", root], capture_output=True, text=True)


def main():
    failures = 0
    for name, files, code, line in CASES:
        result = run(files)
        problems = []
        if result.returncode != code:
            problems.append(f"exit {result.returncode}, expected {code}")
        if line and line not in result.stderr.splitlines():
            problems.append(f"no line {line!r}")
        if code == 0 and result.stderr:
            problems.append("printed a fault")
        if problems:
            failures += 1
            print(f"FAIL {name}: {'; '.join(problems)}\n{result.stderr}")
        else:
            print(f"ok   {name}")
    # The project itself keeps the order.
    whole = subprocess.run([sys.executable, SCRIPT, "--quiet"], capture_output=True, text=True)
    if whole.returncode != 0:
        failures += 1
        print(f"FAIL this tree: {whole.stderr}")
    else:
        print("ok   this tree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
