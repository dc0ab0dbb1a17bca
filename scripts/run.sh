#!/usr/bin/env bash
# Builds the page and opens it with the desktop's opener.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2
xdg-open build/page/KVH_Lewis_Structures.html
