#!/usr/bin/env bash
# A full disk, a nearly full one and a read-only disk: the save, its backups, the settings and the
# restore of a damaged save fail with a clear reason and leave what was there as it was; the real
# window keeps its settings file when it cannot write it on the way out. Needs a private mount
# namespace for a small tmpfs (root); without one the test is skipped (exit 77) and the
# fault-injecting tests cover the writer alone.
set -euo pipefail
loop=$1 exe=${2:-}
if [ "${IN_PRIVATE_MOUNTS:-}" != 1 ]; then
  if [ "$(id -u)" -ne 0 ] || ! unshare -m --propagation private true 2> /dev/null; then
    echo "no private mount namespace here: skipped"
    exit 77
  fi
  IN_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d)
mount -t tmpfs -o size=64k tmpfs "$dir" || { echo "cannot mount a tmpfs: skipped"; exit 77; }
save=$dir/KAVREK_31.DAT conf=$dir/kavrek31.conf
"$loop" once "$dir" 1
"$loop" once "$dir" 2
"$loop" settings "$dir" eins
snapshot() { (cd "$dir" && find . -type f ! -name filler ! -name spare | sort | xargs md5sum); }
# Fills every free block; with an argument, leaves that many 4 KiB pages free.
fill() {
  [ "${1:-0}" -gt 0 ] && dd if=/dev/zero of="$dir/spare" bs=4k count="$1" 2> /dev/null
  dd if=/dev/zero of="$dir/filler" bs=4k 2> /dev/null || true
  rm -f "$dir/spare"
}
unclear() { ! grep -qiE "$1" "$dir.err"; }

# Full: save, settings.
fill
before=$(snapshot)
if "$loop" once "$dir" 3 2> "$dir.err"; then fail "saving on a full disk succeeded"; fi
full=$(cat "$dir.err")
unclear "no space|kein Platz|nicht vollständig" && fail "unclear reason on a full disk: $(cat "$dir.err")"
unclear "bleibt erhalten" && fail "the old save was not said to be kept: $(cat "$dir.err")"
if "$loop" settings "$dir" zwei 2> "$dir.err"; then fail "writing the settings on a full disk succeeded"; fi
unclear "kein Platz" && fail "unclear reason for the settings on a full disk: $(cat "$dir.err")"
[ "$(snapshot)" = "$before" ] || fail "a failed save or settings write on a full disk changed the folder"
grep -q "probe=eins" "$conf" || fail "the settings lost what they held: $(cat "$conf")"

# A damaged save on a full disk: the backup cannot come back, and nothing is emptied.
printf 'kaputt' > "$save"
if "$loop" restore "$dir" 2> "$dir.err"; then fail "a restore on a full disk succeeded"; fi
unclear "nicht zurückgeholt.*kein Platz" && fail "unclear reason for a failed restore: $(cat "$dir.err")"
[ "$(cat "$save")" = kaputt ] || fail "a failed restore changed the save: $(head -c 100 "$save")"
ls "$dir"/backups/KAVREK_31_00000?_Jahr1_Tag1.DAT > /dev/null || fail "the backup went away"
rm "$dir/filler"

# Nearly full: a page free, less than the save being restored (a game of long numbers).
"$loop" once "$dir/big" 12345678901 && cp "$dir/big/KAVREK_31.DAT" "$dir/backups/KAVREK_31_000009_Jahr1_Tag1.DAT"
rm -r "$dir/big"
fill 1
if "$loop" restore "$dir" 2> "$dir.err"; then fail "a restore larger than the free space succeeded"; fi
unclear "kein Platz" && fail "unclear reason for a failed restore: $(cat "$dir.err")"
[ "$(cat "$save")" = kaputt ] || fail "a failed restore changed the save: $(head -c 100 "$save")"
[ "$(cat "$dir/backups/KAVREK_31_beschaedigt.DAT")" = kaputt ] || fail "the damaged save was not kept"
rm "$dir/filler"
"$loop" restore "$dir" 2> "$dir.err" || fail "no restore with room: $(cat "$dir.err")"
cmp -s "$save" "$dir/backups/KAVREK_31_000009_Jahr1_Tag1.DAT" || fail "the restored save is not the backup"

# The real window: the settings it keeps on the way out are not emptied by a full disk.
if [ -n "$exe" ]; then
  home=$dir/home
  mkdir -p "$home"
  printf '[General]\nautosaveDays=7\n' > "$home/kavrek31.conf"
  mkdir -p -m 700 "$dir.runtime"
  KAVREK_HOME=$home XDG_RUNTIME_DIR=$dir.runtime "$exe" 2> "$dir.err" &
  pid=$!
  for _ in $(seq 100); do [ -e "$home/kavrek31.lock" ] && break; sleep 0.1; done
  sleep 1
  fill
  kill -TERM "$pid"
  wait "$pid" || fail "the window ended with $? on a full disk"
  [ "$(cat "$home/kavrek31.conf")" = "$(printf '[General]\nautosaveDays=7')" ] ||
    fail "the settings file changed on a full disk: $(cat "$home/kavrek31.conf")"
  unclear "Einstellungen.*kein Platz" && fail "the window did not say why its settings were not kept: $(cat "$dir.err")"
  rm -rf "$dir/filler" "$home" "$dir.runtime"
fi

# Read-only.
before=$(snapshot)
mount -o remount,ro "$dir"
if "$loop" once "$dir" 3 2> "$dir.err"; then fail "saving on a read-only disk succeeded"; fi
unclear "read-only|not writable|schreibgeschützt|nicht geschrieben" && fail "unclear reason on a read-only disk: $(cat "$dir.err")"
if "$loop" settings "$dir" drei 2> "$dir.err"; then fail "writing the settings on a read-only disk succeeded"; fi
[ "$(snapshot)" = "$before" ] || fail "a failed save on a read-only disk changed the folder"
echo "full disk: $full; read-only: $(cat "$dir.err")"
umount "$dir"
rm -f "$dir.err"
rmdir "$dir"
