#!/usr/bin/env bash
# Builds the page and the native launcher, runs the launcher (it writes the
# page into the user's cache folder and opens it in the default browser), then
# prints where the page was written. Installs the build tools and the opener
# first when they are missing. Builds in build-run/, apart from the tests'
# build/, and without the Windows launcher, which the run does not use.
set -eu
cd "$(dirname "$0")/.."
. scripts/need.sh
need <<'LIST'
cmake cmake
g++ g++
make make
esbuild esbuild
xdg-open xdg-utils
LIST
BUILD=build-run
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DKVH_WINDOWS=OFF >/dev/null
cmake --build "$BUILD" --target launcher -j2
"$BUILD/launcher/LewisStructures"

# The launcher prints nothing, so say where the page is, in case no browser
# opened. It writes under $XDG_CACHE_HOME, ~/.cache or the temporary folder
# (absolute paths only), and directly in the temporary folder when that fails:
# the first of the two that holds this build's page is named.
NAME=KVH_Lewis_Structures.html
tmp=${TMPDIR:-/tmp}
if [[ ${XDG_CACHE_HOME:-} == /* ]]; then
  base=$XDG_CACHE_HOME
elif [[ ${HOME:-} == /* ]]; then
  base=$HOME/.cache
else
  base=$tmp
fi
for page in "$base/Korvenhollow/LewisStructures/$NAME" "$tmp/$NAME"; do
  page=$(realpath -ms "$page")
  if cmp -s "$BUILD/page/$NAME" "$page"; then
    echo "The page is at $page; if no browser opened, open that file in any browser."
    exit 0
  fi
done
echo "The page could not be written in $base/Korvenhollow/LewisStructures or $tmp." >&2
exit 1
