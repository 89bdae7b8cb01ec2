#!/usr/bin/env bash
# Start-up time and peak memory of the window, under an X server of its own (Xvfb).
#
#   scripts/startup_measure.sh [-n RUNS] [-p SECONDS] BINARY
#
# Starts BINARY RUNS times (default 5) with KAVREK_STARTUP_TRACE=1 and a fresh KAVREK_HOME, and
# prints each run's phases and the median time to the first painted frame. With -p it instead
# starts a game (N, then Return on the introduction), lets it play SECONDS, ends it with SIGTERM
# and prints the peak memory (VmHWM) of each run and their median.
set -euo pipefail
runs=5
play=0
while getopts "n:p:" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    p) play=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
bin=$(realpath "$1")
for tool in Xvfb xdotool; do command -v $tool > /dev/null || { echo "$tool is needed" >&2; exit 2; }; done

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy KAVREK_STARTUP_TRACE=1

median() { sort -n | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]}'; }

results=()
cpu=()
for ((i = 1; i <= runs; i++)); do
  home=$(mktemp -d -p "$work")
  log=$home/trace.txt
  if ((play == 0)); then
    KAVREK_HOME=$home "$bin" 2> "$log" &
    pid=$!
    for _ in $(seq 100); do grep -q "first frame" "$log" && break; sleep 0.05; done
    kill -TERM $pid
    wait $pid || true
    grep "^startup:" "$log" | grep -v "peak memory" | sed 's/^startup: //' | paste -sd ',' | sed "s/^/run $i: /"
    results+=("$(sed -n 's/^startup: first frame \([0-9.]*\) ms.*/\1/p' "$log")")
    cpu+=("$(sed -n 's/^startup: first frame .* thread \([0-9.]*\) ms.*/\1/p' "$log")")
  else
    KAVREK_HOME=$home "$bin" 2> "$log" &
    pid=$!
    for _ in $(seq 100); do grep -q "first frame" "$log" && break; sleep 0.05; done
    win=$(xdotool search --sync --pid $pid --onlyvisible --name . | head -1)
    xdotool windowfocus --sync "$win"
    xdotool key --window "$win" n
    sleep 1
    xdotool key --window "$win" Return
    sleep "$play"
    kill -TERM $pid
    wait $pid || true
    kb=$(sed -n 's/^startup: peak memory \([0-9]*\) kB/\1/p' "$log")
    echo "run $i: peak memory $kb kB"
    results+=("$kb")
  fi
done
if ((play == 0)); then
  echo "median first frame: $(printf '%s\n' "${results[@]}" | median) ms" \
    "(window thread's work $(printf '%s\n' "${cpu[@]}" | median) ms)"
else
  echo "median peak memory: $(printf '%s\n' "${results[@]}" | median) kB"
fi
