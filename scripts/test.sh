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
gzip gzip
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
# The assembled scripts are linted, since their sources are sections of one
# scope. They go in on standard input under their name in build/, so that a build
# folder outside the checkout (KVH_BUILD) is linted by the same rules.
lint() {
  local s rc=0
  npx eslint --max-warnings 0 eslint.config.js tests bench scripts || rc=1
  for s in unpack engine ui; do
    npx eslint --max-warnings 0 --stdin --stdin-filename "build/page/$s.js" <"$BUILD/page/$s.js" || rc=1
  done
  return $rc
}
stage lint lint
cpp=$(git ls-files '*.cpp' '*.h' '*.hpp')
[ -z "$cpp" ] || stage format clang-format --dry-run --Werror $cpp
# The test runners last, so the run ends with their summaries.
stage launcher ctest --test-dir "$BUILD" --output-on-failure
stage engine node --test tests/engine/
stage page node --test --test-concurrency=1 tests/page/
# The build's other form of the page (packed/ when plain/ is shipped, and the
# reverse): only how the scripts get in differs, so the engines, the file and
# frame, the offline copy and the three-engine checks run on it as well.
other_form() {
  local page=$BUILD/page other=packed
  cmp -s "$page/KVH_Lewis_Structures.html" "$page/plain/KVH_Lewis_Structures.html" || other=plain
  [ -f "$page/$other/KVH_Lewis_Structures.html" ] || { echo "no $other form built"; return 0; }
  echo "testing page/$other"
  KVH_PAGE=$page/$other/KVH_Lewis_Structures.html node --test tests/engine/ &&
    KVH_PAGE=$page/$other/KVH_Lewis_Structures.html node --test --test-concurrency=1 \
      tests/page/smoke.test.mjs tests/page/offline.test.mjs tests/page/engines.test.mjs
}
stage other-form other_form

if [ ${#failed[@]} -gt 0 ]; then
  echo "== FAILED: ${failed[*]}"
  exit 1
fi
echo "== all stages passed"
