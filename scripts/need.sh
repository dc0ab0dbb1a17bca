# Sourced by run.sh and test.sh: need installs the Debian packages of the
# commands that are missing. Reads "command package" lines on standard input;
# returns non-zero when an install fails.
need() {
  local cmd pkg missing=()
  while read -r cmd pkg; do
    [ -n "$cmd" ] || continue
    command -v "$cmd" >/dev/null 2>&1 || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q "${missing[@]}"
}
