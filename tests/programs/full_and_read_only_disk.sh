#!/usr/bin/env bash
# A full disk and a read-only disk: the save fails with a clear reason and leaves the old file and
# its backups as they were. Needs a private mount namespace for a small tmpfs (root); without one
# the test is skipped (exit 77) and the fault-injecting window tests cover the close path alone.
set -euo pipefail
loop=$1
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
"$loop" once "$dir" 1
"$loop" once "$dir" 2
snapshot() { (cd "$dir" && find . -type f | sort | xargs md5sum); }
before=$(snapshot)

# Full: fill every free block, then save.
dd if=/dev/zero of="$dir/filler" bs=4k 2> /dev/null || true
before=$(snapshot)
if "$loop" once "$dir" 3 2> "$dir.err"; then fail "saving on a full disk succeeded"; fi
full=$(cat "$dir.err")
grep -qiE "no space|kein Platz|nicht vollständig" "$dir.err" || fail "unclear reason on a full disk: $(cat "$dir.err")"
[ "$(snapshot)" = "$before" ] || fail "a failed save on a full disk changed the folder"
rm "$dir/filler"

# Read-only.
before=$(snapshot)
mount -o remount,ro "$dir"
if "$loop" once "$dir" 3 2> "$dir.err"; then fail "saving on a read-only disk succeeded"; fi
grep -qiE "read-only|not writable|schreibgeschützt|nicht geschrieben" "$dir.err" || fail "unclear reason on a read-only disk: $(cat "$dir.err")"
[ "$(snapshot)" = "$before" ] || fail "a failed save on a read-only disk changed the folder"
echo "full disk: $full; read-only: $(cat "$dir.err")"
umount "$dir"
rm -f "$dir.err"
rmdir "$dir"
