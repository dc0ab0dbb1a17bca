#!/usr/bin/env bash
# Launcher tests under Wine: the Windows executable in a fresh, headless Wine
# prefix whose system folder holds, in place of Wine's own rundll32.exe, a
# stub that logs beside itself how it was started and its arguments. Copies of
# the stub planted beside the launcher and in the current folder must never
# run. Started as root, everything runs as the unprivileged user nobody, so
# that a read-only file really is read-only. UNITS_EXE checks the platform
# layer on its own.
# Usage: wine.sh LAUNCHER_EXE STUB_EXE PAGE UNITS_EXE   (PAGE: the assembled page)
set -u
EXE=$1
STUB=$2
PAGE=$3
UNITS=$4
NAME=KVH_Lewis_Structures.html
SUB='Korvenhollow\LewisStructures'

command -v wine >/dev/null || { echo "wine is not installed"; exit 1; }
root=$(mktemp -d /tmp/kvh-wine.XXXXXX)
chmod 755 "$root"
prefix=$root/prefix
as=()
if [ "$(id -u)" -eq 0 ]; then
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$root"
fi

# Wine's load order for the commands below (set once the prefix is made).
overrides=
# Runs a Wine command headless, in this run's prefix, as the test user.
w() {
  timeout 300 "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$root" LC_ALL=C.UTF-8 \
    WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="$overrides" wine "$@"
}
trap 'w wineserver -k >/dev/null 2>&1; rm -rf "$root"' EXIT

# Unix path of a path on drive C: of the prefix.
unix_of() {
  local p=${1#C:}
  echo "$prefix/drive_c${p//\\//}"
}

# Makes the test user own what the test prepared.
own() { [ ${#as[@]} -eq 0 ] || chown -R 65534:65534 "$@"; }

# The first start makes the prefix (several seconds); it also tells the
# folders Wine gives the user.
w cmd /c 'echo %LOCALAPPDATA%& echo %TEMP%' >"$root/folders" 2>/dev/null ||
  { echo "Wine could not make a prefix"; exit 1; }
{ read -r LOCAL; read -r TEMPDIR; } < <(tr -d '\r' <"$root/folders")
app=$(unix_of 'C:\app')
mkdir -p "$app"
cp "$EXE" "$app/LewisStructures.exe"
# The opener the launcher must start: the stub, where GetSystemDirectoryW
# points a 64-bit program (Wine's own rundll32.exe is kept aside).
sys=$(unix_of 'C:\windows\system32')
mv "$sys/rundll32.exe" "$root/rundll32.exe.wine"
cp "$STUB" "$sys/rundll32.exe"
own "$sys/rundll32.exe"
log=$sys/rundll32.log
# For the system folder's rundll32.exe Wine starts its builtin one, whatever
# the file holds: this makes it start the file (the stub), and nothing when
# the file is missing. Making the prefix needs the builtin, so it comes now.
overrides=rundll32.exe=n
# A planted copy beside the launcher, which a lookup by name would find first.
cp "$STUB" "$app/rundll32.exe"
own "$app"
planted=$app/rundll32.log

failures=0
# Reports the current case as failed, with the reason given.
fail() { echo "not ok - $case: $*"; failures=$((failures + 1)); }
# Starts case $1 with no opener record and no fallback page left from before.
begin() {
  case=$1
  failed_before=$failures
  rm -f "$log" "$planted" "$(unix_of "$TEMPDIR\\$NAME")"
}
# Reports the current case as passed when it added no failure.
pass() { [ "$failures" -eq "$failed_before" ] && echo "ok - $case"; }

begin "a static, graphical x86-64 executable"
headers=$(x86_64-w64-mingw32-objdump -p "$EXE" 2>&1)
grep -q 'file format pei-x86-64' <<<"$headers" || fail "not an x86-64 PE file"
grep -qE '^Subsystem[[:space:]]+0+2[[:space:]]' <<<"$headers" || fail "not the graphical subsystem"
# Linked statically: none of the compiler's runtime DLLs is needed beside it.
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '\n' ' ')
grep -qiE 'libstdc|libgcc|libwinpthread' <<<"$dlls" && fail "needs runtime DLLs: $dlls"
pass

begin "the platform layer: quoting, LocalAppData and the temporary folder"
cp "$UNITS" "$app/win_units.exe"
own "$app"
w cmd /c 'start "" /wait C:\app\win_units.exe' >/dev/null 2>&1
grep '^not ok' "$app/win_units.log" 2>/dev/null | while read -r line; do echo "  $line"; done
[ "$(tail -n 1 "$app/win_units.log" 2>/dev/null)" == done ] || fail "see the lines above"
pass

# Runs C:\app\LewisStructures.exe with LocalAppData set to $1 ("-": Wine's
# own value; empty: unset, as cmd holds no empty variables), from the current
# folder $2 when given; sets $status to the launcher's exit status.
launch() {
  local set=""
  [ "$1" != - ] && set="set LOCALAPPDATA=$1&& "
  [ -n "${2:-}" ] && set="cd /d $2&& $set"
  w cmd /c "${set}start \"\" /wait C:\\app\\LewisStructures.exe" >"$root/out" 2>&1
  status=$?
}

# Checks one finished run: exit 0, the page at Windows path $1 byte for byte,
# and the system folder's stub started hidden with exactly the two arguments
# ($2 times, default 1), the one planted beside the launcher never.
expect_run() {
  local file=$1 calls=${2:-1} want i
  [ "$status" -eq 0 ] || fail "exit status $status"
  cmp -s "$PAGE" "$(unix_of "$file")" || fail "page not written byte for byte at $file"
  for ((i = 0; i < 200; i++)); do
    [ "$(cat "$log" 2>/dev/null | wc -l)" -ge "$calls" ] && break
    sleep 0.05
  done
  want=$(for ((i = 0; i < calls; i++)); do
    printf 'hidden\turl.dll,FileProtocolHandler\t%s\n' "$file"
  done)
  [ "$(cat "$log" 2>/dev/null)" == "$want" ] || fail "rundll32 got: $(cat "$log" 2>/dev/null)"
  [ -e "$planted" ] && fail "the rundll32.exe beside the launcher ran: $(cat "$planted")"
}

begin "Wine's LocalAppData, twice, over an older, longer page beside other files"
dir=$(unix_of "$LOCAL\\$SUB")
mkdir -p "$dir/sub"
head -c 200000 /dev/zero | tr '\0' x >"$dir/$NAME"
echo "own notes" >"$dir/notes.txt"
echo "kept" >"$dir/sub/file"
touch -d '2001-01-01' "$dir/notes.txt" "$dir/sub/file"
own "$(unix_of "$LOCAL\\Korvenhollow")"
before=$(cd "$dir" && find . -path "./$NAME" -prune -o -printf '%p %s %T@ %m\n' | sort)
launch -
launch -
expect_run "$LOCAL\\$SUB\\$NAME" 2
after=$(cd "$dir" && find . -path "./$NAME" -prune -o -printf '%p %s %T@ %m\n' | sort)
[ "$before" == "$after" ] || fail "page folder changed: $after"
pass

begin "a profile with spaces and non-ASCII letters, ending in a separator"
launch 'C:\Prof ile Ünïcodé\Local\'
expect_run "C:\\Prof ile Ünïcodé\\Local\\$SUB\\$NAME"
pass

begin "LocalAppData unset: subfolders of the temporary folder"
launch ''
expect_run "$TEMPDIR\\$SUB\\$NAME"
pass

begin "a rundll32.exe in the current folder is never started"
# The one beside the launcher is set aside, so that only this one stands
# before the system folder in a lookup by name.
here=$(unix_of 'C:\here')
mkdir -p "$here"
cp "$STUB" "$here/rundll32.exe"
own "$here"
mv "$app/rundll32.exe" "$root/planted.exe"
launch - 'C:\here'
expect_run "$LOCAL\\$SUB\\$NAME"
[ -e "$here/rundll32.log" ] && fail "the rundll32.exe in the current folder ran"
mv "$root/planted.exe" "$app/rundll32.exe"
pass

begin "the installed page is read-only"
dir=$(unix_of "C:\\ro\\$SUB")
mkdir -p "$dir"
echo "an older page" >"$dir/$NAME"
own "$(unix_of 'C:\ro')"
chmod 444 "$dir/$NAME"
launch 'C:\ro'
expect_run "$TEMPDIR\\$NAME"
[ "$(cat "$dir/$NAME")" == "an older page" ] || fail "read-only page changed"
pass

begin "a folder standing where the page file should be"
dir=$(unix_of "C:\\dir\\$SUB\\$NAME")
mkdir -p "$dir"
own "$(unix_of 'C:\dir')"
launch 'C:\dir'
expect_run "$TEMPDIR\\$NAME"
[ -d "$dir" ] && [ -z "$(ls -A "$dir")" ] || fail "folder touched"
pass

begin "the page folder cannot be created"
mkdir -p "$(unix_of 'C:\blocked')"
echo "a file, not a folder" >"$(unix_of 'C:\blocked\Korvenhollow')"
own "$(unix_of 'C:\blocked')"
launch 'C:\blocked'
expect_run "$TEMPDIR\\$NAME"
pass

begin "both writes fail: nothing is opened"
mkdir -p "$(unix_of 'C:\blocked2')"
echo "a file, not a folder" >"$(unix_of 'C:\blocked2\Korvenhollow')"
own "$(unix_of 'C:\blocked2')"
tmpfile=$(unix_of "$TEMPDIR\\$NAME")
echo "<p>not this run's page</p>" >"$tmpfile"
chmod 444 "$tmpfile" # another user's file in the test user's place
launch 'C:\blocked2'
[ "$status" -eq 0 ] || fail "exit status $status"
sleep 1
[ -e "$log" ] && fail "rundll32 got: $(cat "$log")"
[ "$(cat "$tmpfile")" == "<p>not this run's page</p>" ] || fail "the other file changed"
rm -f "$tmpfile"
pass

# Last, as it takes rundll32.exe out of the system folder: the page is still
# written and the exit status is still 0, and the planted copy beside the
# launcher is not started in its place.
begin "no rundll32.exe in the system folder"
rm "$sys/rundll32.exe"
launch -
[ "$status" -eq 0 ] || fail "exit status $status"
cmp -s "$PAGE" "$(unix_of "$LOCAL\\$SUB\\$NAME")" || fail "page not written"
sleep 1
[ -e "$planted" ] && fail "the rundll32.exe beside the launcher ran: $(cat "$planted")"
pass

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all Wine launcher cases passed"
