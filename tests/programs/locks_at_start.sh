#!/usr/bin/env bash
# The real window started over what a lock can be left as: an empty file (also days old), random
# bytes, a lock of another computer, one left by a game killed outright, an empty folder: each is
# taken over, and the game runs and saves. A folder with content in its place is named and left
# alone; a save folder that cannot take the lock (full, read-only: a small tmpfs in a private mount
# namespace, as root) is named with its reason. A KAVREK_HOME or --home that is no UTF-8 is
# refused, not swapped for another folder.
set -euo pipefail
exe=$1 work=$2
if [ "${IN_PRIVATE_MOUNTS:-}" != 1 ] && [ "$(id -u)" -eq 0 ] && unshare -m --propagation private true 2> /dev/null; then
  IN_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
rm -rf "$work"
mkdir -p "$work"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts a new game in HOME and waits until its lock names it and its window is up (it answers
# SIGTERM then).
start_in() {
  local home=$1 caught
  KAVREK_HOME=$home KAVREK_START=new "$exe" 2> "$work/err" &
  pid=$!
  for _ in $(seq 600); do
    caught=$(sed -n 's/^SigCgt:\t//p' "/proc/$pid/status" 2> /dev/null || true)
    [ "$(head -n 1 "$home/kavrek31.lock" 2> /dev/null | tr -d "\\0")" = "$pid" ] && [ -n "$caught" ] &&
      (((0x$caught & 0x4000) != 0)) && return 0
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.05
  done
  fail "the lock in $home was not taken: $(cat "$work/err")"
}
# The game takes the folder over, runs and saves when it is ended.
runs_over() {
  local what=$1 home=$work/$1
  start_in "$home"
  kill -TERM "$pid"
  wait "$pid" || fail "$what: the game ended with $?"
  [ -f "$home/KAVREK_31.DAT" ] || fail "$what: nothing saved"
  [ ! -e "$home/kavrek31.lock" ] || fail "$what: the lock outlived the game"
  echo "taken over: $what"
}
# The game refuses to start and says WORDS.
refused() {
  local what=$1 words=$2
  shift 2
  if "$@" 2> "$work/err"; then fail "$what: the game started"; fi
  grep -qF "$words" "$work/err" || fail "$what: not said why: $(cat "$work/err")"
  echo "refused: $what: $(head -n 1 "$work/err")"
}
lock_in() { mkdir -p "$work/$1" && echo "$work/$1/kavrek31.lock"; }

: > "$(lock_in empty)"
runs_over empty
: > "$(lock_in old)"
touch -d '3 days ago' "$work/old/kavrek31.lock"
runs_over old
head -c 200 /dev/urandom > "$(lock_in random)"
runs_over random
printf '4242\nkavrek31\nanderer-rechner\nfremd\nfremd\n' > "$(lock_in elsewhere)"
runs_over elsewhere
mkdir -p "$(lock_in folder)"
runs_over folder
mkdir -p "$work/killed"
start_in "$work/killed"
kill -KILL "$pid"
wait "$pid" 2> /dev/null || true
runs_over killed

mkdir -p "$(lock_in full_folder)/darin"
refused "a folder with content" "liegt ein Ordner mit Inhalt: „$work/full_folder/kavrek31.lock“" \
  env KAVREK_HOME="$work/full_folder" KAVREK_START=new "$exe"
[ -d "$work/full_folder/kavrek31.lock/darin" ] || fail "the folder in the way was touched"

refused "KAVREK_HOME no UTF-8" "kein gültiges UTF-8" env KAVREK_HOME="$work/spiel"$'\xff' KAVREK_START=new "$exe"
refused "--home no UTF-8" "kein gültiges UTF-8" env KAVREK_START=new "$exe" --home "$work/spiel"$'\xfe'
[ -z "$(find "$work" -maxdepth 1 -name 'spiel*')" ] || fail "a folder was made in place of the one named"

if [ "${IN_PRIVATE_MOUNTS:-}" != 1 ]; then
  echo "no private mount namespace here: full and read-only disks skipped"
  exit 0
fi
disk=$work/disk
mkdir -p "$disk"
mount -t tmpfs -o size=64k tmpfs "$disk"
mkdir "$disk/home"
dd if=/dev/zero of="$disk/filler" bs=4k 2> /dev/null || true
refused "a full disk" "Sperrdatei „$disk/home/kavrek31.lock“ nicht schreiben: der Datenträger ist voll" \
  env KAVREK_HOME="$disk/home" KAVREK_START=new "$exe"
rm "$disk/filler"
mount -o remount,ro "$disk"
refused "a read-only disk" "Sperrdatei „$disk/home/kavrek31.lock“ nicht schreiben: der Datenträger ist schreibgeschützt" \
  env KAVREK_HOME="$disk/home" KAVREK_START=new "$exe"
umount "$disk"
