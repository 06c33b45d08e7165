#!/usr/bin/env python3
"""The layering check passes a tree that includes downward and fails one that doesn't."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"


def run(files: dict[str, str]) -> subprocess.CompletedProcess:
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return subprocess.run([sys.executable, str(CHECK), "--root", str(root)],
                              capture_output=True, text=True)


def main() -> int:
    failures = []
    good = run({
        "engine/core/Object.h": '#include <string>\n#include "engine/math/Vector3.h"\n',
        "framework/utility/KV_Utility.h": '#include "engine/core/Log.h"\n',
        "puzzle/board/Tower.h": '#include "gameflow/state/KV_GameManager.h"\n#include "framework/utility/KV_Utility.h"\n',
        "app/main.cpp": '#include "puzzle/board/Tower.h"\n#include "engine/sdl/Window.h"\n',
        "tests/puzzle/TowerTest.cpp": '#include "services/Ads.h"\n',
    })
    if good.returncode != 0:
        failures.append(f"a downward tree was rejected: {good.stderr}")
    cases = {
        "upward": {"framework/KV_Pool.h": '#include "puzzle/board/Tower.h"\n'},
        "sideways": {"village/VillageData.h": '#include "puzzle/board/Tower.h"\n'},
        "engine up": {"engine/scene/Scene.cpp": '#include "framework/utility/KV_Utility.h"\n'},
        "backend": {"puzzle/board/Tower.cpp": '#include "engine/sdl/Window.h"\n'},
        "into app": {"services/Ads.cpp": '#include "app/scenes/Main.h"\n'},
    }
    for name, files in cases.items():
        bad = run(files)
        if bad.returncode == 0 or "may not include" not in bad.stderr and "backend" not in bad.stderr:
            failures.append(f"{name}: a wrong include passed: {bad.stdout}{bad.stderr}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
