#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, only those missing.
#
# A fresh machine often runs its automatic updates at first boot; they hold
# the package manager's locks (/var/lib/dpkg/lock-frontend, the apt lists
# lock) for minutes. Instead of failing then, this waits for them:
# apt-get install through DPkg::Lock::Timeout, apt-get update (which ignores
# that option on older apt) through a bounded retry loop. LOCK_WAIT_SECONDS
# bounds the wait (default 900), LOCK_RETRY_SECONDS spaces the retries.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libgl-dev libpng-dev
  xvfb xauth libgl1-mesa-dri
  clang-format-14 git
  clang-14 libclang-rt-14-dev
)

lock_wait=${LOCK_WAIT_SECONDS:-900}
retry_every=${LOCK_RETRY_SECONDS:-10}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
apt_options=(-o "DPkg::Lock::Timeout=${lock_wait}")

# apt-get update, retried while another process holds a package-manager lock
# (apt says "Could not get lock" or "Unable to lock"), for at most lock_wait
# seconds. Any other failure, or a lock still held then, fails the script.
waited=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
while true; do
  if $sudo apt-get "${apt_options[@]}" update -q 2>"$errors"; then
    cat "$errors" >&2
    break
  else
    status=$?
  fi
  cat "$errors" >&2
  if ! grep -qE "Could not get lock|Unable to lock|Unable to acquire" "$errors"; then
    exit "$status"
  fi
  if [ "$waited" -ge "$lock_wait" ]; then
    echo "install-deps: the package manager is still locked by another process after ${waited}s; try again later" >&2
    exit "$status"
  fi
  echo "install-deps: another process holds the package manager's lock (automatic updates?); waiting (${waited}s of ${lock_wait}s)"
  sleep "$retry_every"
  waited=$((waited + retry_every))
done

$sudo apt-get "${apt_options[@]}" install -y -q --no-install-recommends "${missing[@]}"
