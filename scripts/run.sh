#!/usr/bin/env bash
# Builds the page and opens it with the desktop's opener, installing the
# build tools and the opener first when they are missing.
set -eu
cd "$(dirname "$0")/.."
. scripts/need.sh
need <<'LIST'
cmake cmake
g++ g++
xdg-open xdg-utils
LIST
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2
xdg-open build/page/KVH_Lewis_Structures.html
