#!/usr/bin/env bash
# Installs whatever is missing, builds the page and the launcher, and runs
# every test: launcher (ctest), engine and browser (node --test), lint.
# Every stage runs; the exit status is non-zero when any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${KVH_BUILD:-$PWD/build}
export KVH_BUILD=$BUILD

# System packages: command → Debian package, installed only when missing.
missing=()
while read -r cmd pkg; do
  command -v "$cmd" >/dev/null 2>&1 || missing+=("$pkg")
done <<'LIST'
cmake cmake
g++ g++
node nodejs
npm npm
chromium chromium
clang-format clang-format
x86_64-w64-mingw32-g++ g++-mingw-w64-x86-64
wine wine64
setpriv util-linux
LIST
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q "${missing[@]}" || exit 1
fi
npm ci --no-audit --no-fund || exit 1

failed=()
stage() { # name command...
  local name=$1; shift
  echo "== $name"
  "$@" || failed+=("$name")
}
build() { cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release && cmake --build "$BUILD" -j2; }
stage build build
stage launcher ctest --test-dir "$BUILD" --output-on-failure
stage engine node --test tests/engine/
stage page node --test --test-concurrency=1 tests/page/
stage lint npx eslint eslint.config.js tests bench "$BUILD/page/engine.js" "$BUILD/page/ui.js"
cpp=$(git ls-files '*.cpp' '*.h' '*.hpp')
[ -z "$cpp" ] || stage format clang-format --dry-run --Werror $cpp

if [ ${#failed[@]} -gt 0 ]; then
  echo "== FAILED: ${failed[*]}"
  exit 1
fi
echo "== all stages passed"
