#!/usr/bin/env bash
# The save file is a symbolic link to a file of the player's, and what it shows is no save: the real
# window restores the backup in the link's place without writing through it, and keeps a real
# copy of what the link showed.
set -euo pipefail
exe=$1 loop=$2 work=$3
rm -rf "$work"
export KAVREK_HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$KAVREK_HOME/backups"
fail() { echo "FAIL: $*" >&2; exit 1; }
save=$KAVREK_HOME/KAVREK_31.DAT kept=$KAVREK_HOME/backups/KAVREK_31_beschaedigt.DAT
"$loop" once "$work/good" 10
good=$work/good/KAVREK_31.DAT
cp "$good" "$KAVREK_HOME/backups/KAVREK_31_000001_Jahr0_Tag10.DAT"
echo WERTVOLL > "$work/victim.txt"
ln -s "$work/victim.txt" "$save"

"$exe" 2> "$work/window.err" &
pid=$!
for _ in $(seq 100); do [ -e "$KAVREK_HOME/kavrek31.lock" ] && break; sleep 0.1; done
sleep 1
kill -TERM "$pid"
wait "$pid" || fail "the window ended with $?"
[ "$(cat "$work/victim.txt")" = WERTVOLL ] || fail "the link's target was written: $(head -c 80 "$work/victim.txt")"
[ -f "$save" ] && [ ! -L "$save" ] || fail "the save is not a file of its own: $(ls -l "$save")"
cmp -s "$good" "$save" || fail "the save is not the backup"
[ -f "$kept" ] && [ ! -L "$kept" ] || fail "the damaged save was not kept as a file: $(ls -l "$kept")"
rm "$work/victim.txt"
[ "$(cat "$kept")" = WERTVOLL ] || fail "the kept copy is no copy of what the link showed"
grep -q "Der Spielstand war beschädigt" "$work/window.err" || fail "the player was not told: $(cat "$work/window.err")"
echo "restored in place of the link; $(wc -c < "$kept") bytes kept"
