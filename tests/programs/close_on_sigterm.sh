#!/usr/bin/env bash
# The real window, started from another folder with the save folder in KAVREK_HOME: SIGTERM saves
# the running game there, complete and with the day reached; a second window on the same folder is
# refused; continuing goes on from that day and autosaves, also when the save was damaged
# meanwhile; the working folder gets nothing. Every other way out saves as well: SIGINT, SIGHUP,
# the terminal it was started from closing, and on a real X server (Xvfb) the window destroyed by
# another program, the X server cutting the game off, and the X server ending.
set -euo pipefail
exe=$1 work=$2
rm -rf "$work"
mkdir -p "$work/elsewhere"
export KAVREK_HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
# The window speaks the system's language at its first start; the words looked for below are German.
export LC_ALL=C.UTF-8
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
cd "$work/elsewhere"
stray=  # what a failure leaves running
fail() {
  echo "FAIL: $*" >&2
  [ -z "$stray" ] || kill -KILL $stray 2> /dev/null || true
  exit 1
}
save=$KAVREK_HOME/KAVREK_31.DAT
day() { sed -n '11p' "$save" | tr -d ' \r'; }

# Waits until the game answers SIGTERM, SIGINT and SIGHUP: its window is up then. A busy machine
# may take seconds to get there.
ready() {
  local pid=$1 caught
  for _ in $(seq 600); do
    caught=$(sed -n 's/^SigCgt:\t//p' "/proc/$pid/status" 2> /dev/null || true)
    [ -n "$caught" ] && (((0x$caught & 0x4003) == 0x4003)) && return 0
    sleep 0.05
  done
  fail "the game did not come up: $(cat "$work/window.err")"
}

# Plays for about SECONDS, then ends by SIGNAL; the game must be saved.
play() {
  local start=$1 seconds=$2 signal=$3
  KAVREK_START=$start "$exe" 2> "$work/window.err" &
  local pid=$!
  ready "$pid"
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
ready "$pid"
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

[ ! -e "$KAVREK_HOME/kavrek31.lock" ] || fail "the lock outlived the game"

# The number of the running game, from its lock, once it is there.
game_pid() {
  for _ in $(seq 200); do
    [ -s "$KAVREK_HOME/kavrek31.lock" ] && { head -n 1 "$KAVREK_HOME/kavrek31.lock"; return; }
    sleep 0.05
  done
  fail "the game took no lock"
}
# Waits for the game to end by itself after being cut off: gone, or a child not yet waited for.
wait_gone() {
  local pid=$1 how=$2 state
  for _ in $(seq 400); do
    state=$(sed -n 's/^State:\t\(.\).*/\1/p' "/proc/$pid/status" 2> /dev/null || true)
    [ -z "$state" ] || [ "$state" = Z ] && return 0
    sleep 0.05
  done
  fail "the game still runs after $how"
}
# The game saved on its way out: a later day than before, a complete file, no lock left.
saved_after() {
  local before=$1 how=$2 now
  now=$(day)
  [ "$(wc -l < "$save")" -eq 360 ] || fail "after $how the save has $(wc -l < "$save") lines"
  [ "$now" -gt "$before" ] || fail "$how saved nothing: the save still holds day $now"
  [ ! -e "$KAVREK_HOME/kavrek31.lock" ] || fail "the lock outlived $how"
  echo "$how: saved day $now"
}

play continue 3 HUP
saved_after "$third" SIGHUP

# The terminal it was started from closes: its session is hung up.
before=$(day)
script -qfec "KAVREK_START=continue '$exe'" /dev/null > /dev/null 2> "$work/window.err" &
terminal=$!
pid=$(game_pid)
stray=$pid
ready "$pid"
sleep 3
kill -KILL "$terminal"
wait "$terminal" 2> /dev/null || true
wait_gone "$pid" "its terminal closed"
saved_after "$before" "closing the terminal"

# A real X server: the window destroyed without a close request, the connection cut by the server,
# the server gone.
command -v Xvfb > /dev/null && command -v xdotool > /dev/null || fail "Xvfb and xdotool are needed (scripts/deps.sh)"
on_x() {
  local how=$1 before
  before=$(day)
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1000x24 3> "$work/display" 2> "$work/xvfb.err" &
  local server=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
  export DISPLAY=:$(cat "$work/display")
  QT_QPA_PLATFORM=xcb KAVREK_START=continue "$exe" 2> "$work/window.err" &
  local pid=$!
  stray="$pid $server"
  [ "$(game_pid)" = "$pid" ] || fail "another game holds the lock"
  ready "$pid"
  local win=
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | head -n 1) && [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window of the game on the X server"
  sleep 3
  case $how in
    windowclose) xdotool windowclose "$win" ;;
    windowkill) xdotool windowkill "$win" ;;
    server) kill "$server" ;;
  esac
  wait_gone "$pid" "$how"
  local code=0
  wait "$pid" || code=$?
  kill "$server" 2> /dev/null || true
  wait "$server" 2> /dev/null || true
  unset DISPLAY
  stray=
  case $how in
    windowclose)
      [ "$code" -eq 0 ] || fail "the destroyed window ended with $code: $(cat "$work/window.err")"
      grep -q "von außen zerstört" "$work/window.err" || fail "no word of the destroyed window" ;;
    *) grep -q "Verbindung zur Anzeige ist abgebrochen" "$work/window.err" ||
         fail "no word of the lost display after $how: $(cat "$work/window.err")" ;;
  esac
  saved_after "$before" "$how"
}
on_x windowclose
on_x windowkill
on_x server

[ -z "$(ls -A "$work/elsewhere")" ] || fail "files in the working folder: $(ls -A "$work/elsewhere")"
echo "saved day $first, then day $second; after damage day $third"
