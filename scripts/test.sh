#!/usr/bin/env bash
# Installs whatever is missing, builds the page and the launcher, and runs
# every test: launcher (ctest), engine and browser (node --test), lint.
# Every stage runs; the exit status is non-zero when any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${KVH_BUILD:-$PWD/build}
export KVH_BUILD=$BUILD

# System packages: command → Debian package, installed only when missing.
. scripts/need.sh
need <<'LIST' || exit 1
cmake cmake
g++ g++
make make
node nodejs
npm npm
chromium chromium
clang-format clang-format
x86_64-w64-mingw32-g++ g++-mingw-w64-x86-64
wine wine
setpriv util-linux
esbuild esbuild
firefox-esr firefox-esr
LIST
# WebKit's WebDriver and MiniBrowser, and the X server they draw on, without
# the desktop their recommends would bring.
need --no-install-recommends <<'LIST' || exit 1
WebKitWebDriver webkit2gtk-driver
Xvfb xvfb
LIST
# npm packages: reinstalled when the lock file is newer than the install.
[ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund || exit 1

failed=()
stage() { # name command...
  local name=$1; shift
  echo "== $name"
  "$@" || failed+=("$name")
}
build() { cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release && cmake --build "$BUILD" -j2; }
stage build build
lint() { npx eslint --max-warnings 0 .; }
stage lint lint
cpp=$(git ls-files '*.cpp' '*.h' '*.hpp')
[ -z "$cpp" ] || stage format clang-format --dry-run --Werror $cpp
# The test runners last, so the run ends with their summaries.
stage launcher ctest --test-dir "$BUILD" --output-on-failure
stage engine node --test tests/engine/
stage page node --test --test-concurrency=1 tests/page/

if [ ${#failed[@]} -gt 0 ]; then
  echo "== FAILED: ${failed[*]}"
  exit 1
fi
echo "== all stages passed"
