#!/usr/bin/env python3
"""Fails when a source file includes a header of a module it may not use.

Headers are included from the repository root ("framework/utility/KV_Utility.h"), so
the first folder of an include names the module it belongs to. Each module may
include itself and the modules listed for it below; the composition root, the
tests and the benchmarks may include everything.
"""
import argparse
import pathlib
import re
import sys

ALLOWED = {
    "engine": {"engine"},
    "framework": {"engine", "framework"},
    "gameflow": {"engine", "framework", "gameflow"},
    "puzzle": {"engine", "framework", "gameflow", "puzzle"},
    "screens": {"engine", "framework", "gameflow", "puzzle", "screens"},
    "village": {"engine", "framework", "gameflow", "screens", "village"},
    "services": {"engine", "framework", "gameflow", "village", "services"},
}
UNRESTRICTED = {"app", "tests", "bench"}
# Engine parts that only the composition root and the tests may include.
ENGINE_BACKENDS = ("engine/sdl/",)

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def check_file(root: pathlib.Path, path: pathlib.Path) -> list[str]:
    rel = path.relative_to(root).as_posix()
    module = rel.split("/", 1)[0]
    if module in UNRESTRICTED or module not in ALLOWED:
        return []
    problems = []
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        target = match.group(1)
        target_module = target.split("/", 1)[0]
        if "/" not in target:
            continue  # a header beside the file itself
        if target_module in ALLOWED or target_module in UNRESTRICTED:
            if target_module not in ALLOWED.get(module, set()):
                problems.append(f"{rel}:{number}: {module} may not include \"{target}\"")
            elif target.startswith(ENGINE_BACKENDS) and not rel.startswith(ENGINE_BACKENDS):
                problems.append(f"{rel}:{number}: only app/ and tests/ may include the backend \"{target}\"")
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent, type=pathlib.Path)
    root = parser.parse_args().root.resolve()
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix in SUFFIXES and path.is_file():
            parts = path.relative_to(root).parts
            if parts[0].startswith("build") or parts[0].startswith("."):
                continue
            problems.extend(check_file(root, path))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"layering check: {len(problems)} wrong include(s)", file=sys.stderr)
        return 1
    print("layering check: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
