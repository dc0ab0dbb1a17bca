#!/usr/bin/env bash
# Builds the page and the launcher, then runs the launcher: it writes the
# page into the user's cache folder and opens it with the desktop's opener
# (the default browser). Installs the build tools and the opener first when
# they are missing.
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
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2
build/launcher/LewisStructures
