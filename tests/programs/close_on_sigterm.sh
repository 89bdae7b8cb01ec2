#!/usr/bin/env bash
# The real window, started from another folder with the save folder in KAVREK_HOME: SIGTERM saves
# the running game there, complete and with the day reached; a second window on the same folder is
# refused; continuing goes on from that day and autosaves, also when the save was damaged
# meanwhile; the working folder gets nothing.
set -euo pipefail
exe=$1 work=$2
rm -rf "$work"
mkdir -p "$work/elsewhere"
export KAVREK_HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
cd "$work/elsewhere"
fail() { echo "FAIL: $*" >&2; exit 1; }
save=$KAVREK_HOME/KAVREK_31.DAT
day() { sed -n '11p' "$save" | tr -d ' \r'; }

# Plays for about SECONDS, then ends by SIGNAL; the game must be saved.
play() {
  local start=$1 seconds=$2 signal=$3
  KAVREK_START=$start "$exe" 2> "$work/window.err" &
  local pid=$!
  sleep "$seconds"
  if [ "$start" = new ]; then
    # A second window on the same folder says so and ends at once.
    if "$exe" 2> "$work/second.err"; then fail "a second window started"; fi
    grep -q "läuft bereits" "$work/second.err" || fail "no message from the second window: $(cat "$work/second.err")"
  fi
  kill "-$signal" "$pid"
  wait "$pid" || fail "the window ended with $? after SIG$signal"
}

play new 4 TERM
[ -f "$save" ] || fail "no save in $KAVREK_HOME"
[ "$(wc -l < "$save")" -eq 360 ] || fail "the save has $(wc -l < "$save") lines"
[ "$(head -c 23 "$save")" = "- KAVREK_31-Save-File -" ] || fail "the save has no header"
first=$(day)
[ "$first" -ge 1 ] || fail "the save holds day $first"

# Continued with an autosave every day: the file follows the game while it runs.
printf '[General]\nautosaveDays=1\n' > "$KAVREK_HOME/kavrek31.conf"
KAVREK_START=continue "$exe" 2> "$work/window.err" &
pid=$!
for _ in $(seq 300); do
  [ "$(day)" -ge $((first + 2)) ] && break
  sleep 0.1
done
autosaved=$(day)
[ "$autosaved" -ge $((first + 2)) ] || fail "no autosave after continuing from day $first (file at day $autosaved)"
[ "$(wc -l < "$save")" -eq 360 ] || fail "the autosave has $(wc -l < "$save") lines"
kill -INT "$pid"
wait "$pid" || fail "the window ended with $? after SIGINT"
second=$(day)
[ "$second" -ge "$autosaved" ] || fail "closing saved day $second after the autosave of day $autosaved"
printf '[General]\nautosaveDays=0\n' > "$KAVREK_HOME/kavrek31.conf"
ls "$KAVREK_HOME"/backups/KAVREK_31_000001_Jahr0_Tag*.DAT > /dev/null || fail "the first game was not kept in backups/"
# A damaged save gives way to the newest good backup, and the game goes on from there.
head -c 300 "$save" > "$save.part" && mv "$save.part" "$save"
play continue 3 TERM
third=$(day)
[ "$(wc -l < "$save")" -eq 360 ] || fail "the damaged save was not replaced by a complete one"
[ "$third" -gt "$first" ] || fail "continuing after the damage did not go on from the backup (day $third)"
[ "$(wc -c < "$KAVREK_HOME/backups/KAVREK_31_beschaedigt.DAT")" -eq 300 ] || fail "the damaged file was not kept"

[ -z "$(ls -A "$work/elsewhere")" ] || fail "files in the working folder: $(ls -A "$work/elsewhere")"
[ ! -e "$KAVREK_HOME/kavrek31.lock" ] || fail "the lock outlived the game"
echo "saved day $first, then day $second; after damage day $third"
