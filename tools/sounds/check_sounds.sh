#!/bin/sh
# Listens to nothing, but checks what the ear would notice first: every file of the manifest is
# present, 16-bit mono PCM, audible, not clipped and short. Needs sox.
#   tools/sounds/check_sounds.sh build/Sounds
dir=${1:?usage: check_sounds.sh SOUNDS_DIR}
command -v sox >/dev/null || { echo "sox not installed" >&2; exit 2; }
[ -f "$dir/manifest.txt" ] || { echo "no manifest in $dir" >&2; exit 1; }
bad=0
while IFS= read -r f; do
  p="$dir/$f"
  if [ ! -f "$p" ]; then echo "MISSING $f"; bad=1; continue; fi
  info=$(soxi "$p" 2>&1)
  case "$info" in *"Channels       : 1"*"16-bit Signed Integer PCM"*) ;; *) echo "FORMAT  $f"; bad=1 ;; esac
  set -- $(sox "$p" -n stat 2>&1 | awk -F: '/Length/{l=$2}/Maximum amplitude/{mx=$2}/Minimum amplitude/{mn=$2}
        END{if(-mn>mx)mx=-mn; print l+0, mx+0}')
  len=$1 peak=$2
  verdict=ok
  awk "BEGIN{exit !($peak >= 0.999)}" && verdict=CLIPPED
  awk "BEGIN{exit !($peak < 0.05)}" && verdict=SILENT
  awk "BEGIN{exit !($len <= 0 || $len > 12)}" && verdict=LENGTH
  [ "$verdict" = ok ] || bad=1
  printf '%-8s %-20s %6.2f s  peak %.3f\n' "$verdict" "$f" "$len" "$peak"
done < "$dir/manifest.txt"
exit $bad
