#!/usr/bin/env python3
"""install-deps.sh waits for a package-manager lock held by another process, within its bound."""
import os
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "install-deps.sh"

# Stand-ins for the system's tools: every package reads as missing (or as
# installed), apt-get update fails with apt's lock message for its first
# LOCKED_UPDATES calls (or fails otherwise), sleep returns at once.
STUBS = {
    "id": "#!/bin/sh\necho 0\n",
    "sleep": "#!/bin/sh\nexit 0\n",
    "dpkg-query": '#!/bin/sh\n[ -n "$ALL_INSTALLED" ] && echo "install ok installed" && exit 0\nexit 1\n',
    "apt-get": """#!/bin/sh
echo "$*" >> "$STUB_LOG"
case "$*" in
  *update*)
    n=$(cat "$STUB_COUNT" 2>/dev/null || echo 0)
    echo $((n + 1)) > "$STUB_COUNT"
    if [ -n "$BROKEN" ]; then
      echo "E: Failed to fetch http://deb.example/dists/InRelease" >&2
      exit 100
    fi
    if [ "$n" -lt "$LOCKED_UPDATES" ]; then
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 321 (apt-get)" >&2
      echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
      exit 100
    fi
    exit 0;;
esac
exit 0
""",
}


def run(env_extra: dict[str, str]) -> tuple[subprocess.CompletedProcess, list[str]]:
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        bin_dir = root / "bin"
        bin_dir.mkdir()
        for name, text in STUBS.items():
            path = bin_dir / name
            path.write_text(text)
            path.chmod(0o755)
        env = dict(os.environ)
        env.update({
            "PATH": f"{bin_dir}:{os.environ.get('PATH', '/usr/bin:/bin')}",
            "STUB_LOG": str(root / "calls"),
            "STUB_COUNT": str(root / "count"),
            "LOCKED_UPDATES": "0",
            "LOCK_WAIT_SECONDS": "30",
            "LOCK_RETRY_SECONDS": "10",
        })
        env.update(env_extra)
        done = subprocess.run(["bash", str(SCRIPT)], capture_output=True, text=True, env=env,
                              timeout=60)
        log = root / "calls"
        calls = log.read_text().splitlines() if log.exists() else []
        return done, calls


def main() -> int:
    failures = []

    def check(label: str, ok: bool, done: subprocess.CompletedProcess, calls: list[str]) -> None:
        if not ok:
            failures.append(f"{label}: exit {done.returncode}\nstdout:\n{done.stdout}\n"
                            f"stderr:\n{done.stderr}\ncalls: {calls}")

    # The lock is released after two tries: it waits, then installs with the
    # dpkg lock timeout.
    done, calls = run({"LOCKED_UPDATES": "2"})
    updates = [c for c in calls if "update" in c]
    installs = [c for c in calls if " install " in f" {c} "]
    check("waits for the lock", done.returncode == 0 and len(updates) == 3 and
          done.stdout.count("waiting") == 2 and len(installs) == 1 and
          "DPkg::Lock::Timeout=30" in installs[0] and "DPkg::Lock::Timeout=30" in updates[0],
          done, calls)

    # Held for longer than the bound: it gives up, saying so.
    done, calls = run({"LOCKED_UPDATES": "99"})
    updates = [c for c in calls if "update" in c]
    check("gives up after the bound", done.returncode != 0 and len(updates) == 4 and
          "still locked" in done.stderr and not any(" install " in f" {c} " for c in calls),
          done, calls)

    # Any other failure is not waited for.
    done, calls = run({"BROKEN": "1"})
    check("fails at once on other errors", done.returncode != 0 and len(calls) == 1 and
          "waiting" not in done.stdout and "Failed to fetch" in done.stderr, done, calls)

    # Nothing missing: apt is never asked.
    done, calls = run({"ALL_INSTALLED": "1"})
    check("does nothing when all is there", done.returncode == 0 and not calls, done, calls)

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
