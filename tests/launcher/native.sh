#!/usr/bin/env bash
# Launcher tests on this machine: each case runs the built launcher with a
# clean environment and a stub `xdg-open` first on PATH, then checks the files
# written and the arguments the stub received.
# Usage: native.sh LAUNCHER PAGE   (PAGE: the assembled page document)
set -u
LAUNCHER=$(realpath "$1")
PAGE=$(realpath "$2")
NAME=KVH_Lewis_Structures.html
SUB=Korvenhollow/LewisStructures

root=$(mktemp -d /tmp/kvh-native.XXXXXX)
trap 'rm -rf "$root"' EXIT
chmod 755 "$root" # the unprivileged case must reach its own folder

# The stub opener: records each argument, then "end", one call per record.
# With STUB_HOLD set it first waits (up to 20 s) for that file to appear.
# It also notes its standard streams and session in $STUB_LOG.proc.
mkdir "$root/bin"
cat >"$root/bin/xdg-open" <<'SH'
#!/bin/sh
if [ -n "${STUB_HOLD:-}" ]; then
  i=0
  while [ ! -e "$STUB_HOLD" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i + 1)); done
fi
echo "$(readlink /proc/$$/fd/0) $(readlink /proc/$$/fd/1) $(readlink /proc/$$/fd/2)" \
  "$(cut -d' ' -f6 /proc/$$/stat)" >"$STUB_LOG.proc"
rec=""
for a in "$@"; do rec="${rec}arg:$a
"; done
printf '%send\n' "$rec" >>"$STUB_LOG"
SH
chmod 755 "$root/bin/xdg-open"
mkdir "$root/nobin" # a PATH entry without any opener

failures=0
# Reports the current case as failed, with the reason given.
fail() { echo "not ok - $case: $*"; failures=$((failures + 1)); }
# Reports the current case as passed when it added no failure.
pass() { [ "$failures" -eq "$failed_before" ] && echo "ok - $case"; }

# Runs the launcher in case folder $d with only the given VAR=VALUE settings
# (plus PATH and STUB_LOG), from within $d; sets $status.
launch() {
  (cd "$d" && exec env -i PATH="$root/bin:/usr/bin:/bin" STUB_LOG="$d/opener.log" "$@" \
    "$LAUNCHER" </dev/null >"$d/out" 2>&1)
  status=$?
}

# Waits until the stub has recorded n calls; true when it has.
await_calls() {
  local n=$1 i
  for ((i = 0; i < 200; i++)); do
    [ "$(cat "$d/opener.log" 2>/dev/null | grep -c '^end$')" -ge "$n" ] && return 0
    sleep 0.05
  done
  return 1
}

# Checks that the stub opener was not started: the launcher has ended, and a
# started opener records its call within moments.
expect_no_call() {
  sleep 1
  [ -e "$d/opener.log" ] && fail "opener called: $(cat "$d/opener.log")"
}

# Checks one finished run: exit 0, nothing printed, the page at $1 byte for
# byte, and the stub called with exactly that path (as many times as $2, default 1).
expect_run() {
  local file=$1 calls=${2:-1} want i
  [ "$status" -eq 0 ] || fail "exit status $status"
  [ -s "$d/out" ] && fail "printed: $(head -c 200 "$d/out")"
  cmp -s "$PAGE" "$file" || fail "page not written byte for byte at $file"
  await_calls "$calls" || fail "opener not called $calls time(s)"
  want=$(for ((i = 0; i < calls; i++)); do printf 'arg:%s\nend\n' "$file"; done)
  [ "$(cat "$d/opener.log" 2>/dev/null)" == "$want" ] ||
    fail "opener got: $(cat "$d/opener.log" 2>/dev/null)"
}

# Starts case $1 in a fresh folder $d.
begin() {
  case=$1
  failed_before=$failures
  n=$((n + 1))
  d=$root/case$n
  mkdir -p "$d"
}
n=0

# --- Where the page goes: [case, settings, expected page file] -----------------
# Every folder in the case folder is made by the launcher, so modes are checked too.
umask 022
while IFS='|' read -r name settings want; do
  begin "$name"
  eval "settings=($settings)"
  launch "${settings[@]}"
  want=$(eval "echo \"$want\"")
  expect_run "$want"
  find "$d" -mindepth 1 -type d ! -perm 755 | grep . && fail "folders not made with mode 755"
  [ "$(stat -c %a "$want")" = 644 ] || fail "page has mode $(stat -c %a "$want")"
  pass
done <<'CASES'
absolute XDG_CACHE_HOME, cleaned|XDG_CACHE_HOME="$d//xdg/./" HOME="$d/home"|$d/xdg/$SUB/$NAME
relative XDG_CACHE_HOME is ignored for HOME/.cache|XDG_CACHE_HOME=rel/cache HOME="$d/home"|$d/home/.cache/$SUB/$NAME
profile with spaces and non-ASCII letters|HOME="$d/Prof ile Ünïcodé"|$d/Prof ile Ünïcodé/.cache/$SUB/$NAME
no cache folder: subfolders of TMPDIR (trailing slash)|TMPDIR="$d/tmp/"|$d/tmp/$SUB/$NAME
empty HOME and XDG_CACHE_HOME: TMPDIR|HOME= XDG_CACHE_HOME= TMPDIR="$d/tmp"|$d/tmp/$SUB/$NAME
CASES

# --- Rewritten at every start; the rest of the page folder left alone ----------
begin "twice in a row over an older, longer page, beside other files"
mkdir -p "$d/xdg/$SUB/sub"
head -c 200000 /dev/zero | tr '\0' x >"$d/xdg/$SUB/$NAME"
echo "own notes" >"$d/xdg/$SUB/notes.txt"
echo "kept" >"$d/xdg/$SUB/sub/file"
touch -d '2001-01-01' "$d/xdg/$SUB/notes.txt" "$d/xdg/$SUB/sub/file"
before=$(cd "$d/xdg/$SUB" && find . -path "./$NAME" -prune -o -printf '%p %s %T@ %m\n' | sort)
launch XDG_CACHE_HOME="$d/xdg"
launch XDG_CACHE_HOME="$d/xdg"
expect_run "$d/xdg/$SUB/$NAME" 2
after=$(cd "$d/xdg/$SUB" && find . -path "./$NAME" -prune -o -printf '%p %s %T@ %m\n' | sort)
[ "$before" == "$after" ] || fail "page folder changed: $after"
[ "$(cat "$d/xdg/$SUB/notes.txt")" == "own notes" ] || fail "notes.txt changed"
ls "$d/xdg/$SUB" | grep -vx -e "$NAME" -e notes.txt -e sub && fail "stray files"
pass

# --- Fallback: directly in the temporary folder ---------------------------------
begin "a folder standing where the page file should be"
mkdir -p "$d/xdg/$SUB/$NAME" "$d/tmp"
launch XDG_CACHE_HOME="$d/xdg" TMPDIR="$d/tmp"
expect_run "$d/tmp/$NAME"
[ -d "$d/xdg/$SUB/$NAME" ] && [ -z "$(ls -A "$d/xdg/$SUB/$NAME")" ] || fail "folder touched"
[ -e "$d/tmp/Korvenhollow" ] && fail "subfolders made in the temporary folder"
pass

begin "the page folder cannot be created"
mkdir -p "$d/xdg" "$d/tmp"
echo "a file, not a folder" >"$d/xdg/Korvenhollow"
launch XDG_CACHE_HOME="$d/xdg" TMPDIR="$d/tmp"
expect_run "$d/tmp/$NAME"
[ "$(cat "$d/xdg/Korvenhollow")" == "a file, not a folder" ] || fail "blocking file changed"
pass

# Root writes through read-only modes, so this case runs as nobody.
begin "the installed page is read-only (as an unprivileged user)"
as_nobody=()
[ "$(id -u)" -eq 0 ] && as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
mkdir -p "$d/xdg/$SUB" "$d/tmp"
echo "an older page" >"$d/xdg/$SUB/$NAME"
chmod 444 "$d/xdg/$SUB/$NAME"
cp "$LAUNCHER" "$d/launcher" # the build folder may be out of nobody's reach
[ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$d"
env -i PATH="$root/bin:/usr/bin:/bin" STUB_LOG="$d/opener.log" XDG_CACHE_HOME="$d/xdg" \
  TMPDIR="$d/tmp" "${as_nobody[@]}" "$d/launcher" </dev/null >"$d/out" 2>&1
status=$?
expect_run "$d/tmp/$NAME"
[ "$(cat "$d/xdg/$SUB/$NAME")" == "an older page" ] || fail "read-only page changed"
[ "$(stat -c %a "$d/xdg/$SUB/$NAME")" = 444 ] || fail "read-only page lost its mode"
pass

# A link planted at the fallback name (the temporary folder is shared) must
# not carry the write to the file it points at.
begin "a symbolic link at the fallback name is not followed"
mkdir -p "$d/xdg" "$d/tmp"
echo "a file, not a folder" >"$d/xdg/Korvenhollow"
echo "someone else's file" >"$d/victim"
ln -s "$d/victim" "$d/tmp/$NAME"
launch XDG_CACHE_HOME="$d/xdg" TMPDIR="$d/tmp"
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(cat "$d/victim")" == "someone else's file" ] || fail "write followed the link"
expect_no_call
pass

# Another user's file at the fallback name: it cannot be written, so it must
# not be opened as if it were the page. Root writes through modes, so this
# case runs as nobody, with the file owned by root in a sticky shared folder.
begin "another user's file at the fallback name is not opened (as an unprivileged user)"
mkdir -p "$d/xdg/$SUB/$NAME" "$d/tmp"
chmod 1777 "$d/tmp"
echo "<p>another user's page</p>" >"$d/tmp/$NAME"
chmod 644 "$d/tmp/$NAME"
cp "$LAUNCHER" "$d/launcher"
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$d/xdg" "$d/launcher"
  chown 65534:65534 "$d" # the stub opener records its calls here
else
  chmod 444 "$d/tmp/$NAME" # without root, a read-only file stands for one not ours
fi
env -i PATH="$root/bin:/usr/bin:/bin" STUB_LOG="$d/opener.log" XDG_CACHE_HOME="$d/xdg" \
  TMPDIR="$d/tmp" "${as_nobody[@]}" "$d/launcher" </dev/null >"$d/out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$d/out" ] && fail "printed: $(head -c 200 "$d/out")"
[ "$(cat "$d/tmp/$NAME")" == "<p>another user's page</p>" ] || fail "the other file changed"
expect_no_call
pass

# --- Failures never change the exit status ----------------------------------
begin "both writes fail: nothing is opened, exit status 0"
mkdir -p "$d/xdg"
echo "a file, not a folder" >"$d/xdg/Korvenhollow"
launch XDG_CACHE_HOME="$d/xdg" TMPDIR="$d/missing"
[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$d/out" ] && fail "printed: $(head -c 200 "$d/out")"
expect_no_call
pass

begin "no opener on PATH"
env -i PATH="$root/nobin" XDG_CACHE_HOME="$d/xdg" "$LAUNCHER" </dev/null >"$d/out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$d/out" ] && fail "printed: $(head -c 200 "$d/out")"
cmp -s "$PAGE" "$d/xdg/$SUB/$NAME" || fail "page not written"
pass

# --- The opener runs on its own ------------------------------------------------
# The stub holds until released; a launcher that waited for it would be
# stopped by `timeout` and report 124 instead of 0.
begin "the opener is detached: not waited for, own session, streams on /dev/null"
hold="$d/release"
timeout 15 env -i PATH="$root/bin:/usr/bin:/bin" STUB_LOG="$d/opener.log" STUB_HOLD="$hold" \
  XDG_CACHE_HOME="$d/xdg" "$LAUNCHER" </dev/null >"$d/out" 2>&1
status=$?
[ -e "$d/opener.log" ] && fail "opener finished before release"
touch "$hold"
expect_run "$d/xdg/$SUB/$NAME"
read -r in out err sid <"$d/opener.log.proc"
[ "$in $out $err" == "/dev/null /dev/null /dev/null" ] || fail "opener streams: $in $out $err"
[ "$sid" != "$(cut -d' ' -f6 /proc/$$/stat)" ] || fail "opener shares the test's session"
pass

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all native launcher cases passed"
