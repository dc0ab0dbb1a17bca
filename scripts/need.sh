# Sourced by run.sh and test.sh: need installs the Debian packages of the
# commands that are missing. Reads "command package" lines on standard input;
# its arguments go to apt-get install (--no-install-recommends, say); returns
# non-zero when an install fails. apt waits up to five minutes for another
# install's lock.
need() {
  local cmd pkg missing=()
  while read -r cmd pkg; do
    [ -n "$cmd" ] || continue
    command -v "$cmd" >/dev/null 2>&1 || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  local wait=(-o DPkg::Lock::Timeout=300)
  apt-get update -q "${wait[@]}" && apt-get install -y -q "${wait[@]}" "$@" "${missing[@]}"
}
