#!/usr/bin/env bash
# Pictures of the window at a few moments of a game, and the contact sheet of every picture, into
# a folder (default: screenshots/). Uses the test build; run scripts/test.sh once before.
# busy-facility.png is the screenshot of the store listing (data/*.metainfo.xml.in).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-screenshots}
exe=build/test/kavrek31
[ -x "$exe" ] || { echo "build the game first: scripts/test.sh" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen

shot() {  # shot NAME: the script on standard input, ending with the picture
  { cat; echo "png $out/$1.png"; } | "$OLDPWD/$exe" --script - > /dev/null
  echo "$out/$1.png"
}

busy="new 5
click KIBootSeq
set dayCount 400"
for i in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25; do
  types=(1 2 3 4 5 8 10 12 29 6 9 13 17 18 19 30 14 26 23 7 24 25 22 11 21 1)
  busy+=$'\n'"set slotType[$i] ${types[$i]}"$'\n'"set slotState[$i] AKTIV"
done

echo "new 5" | shot new-game
{ echo "new 5"; echo "click BOX_OK"; echo "run 3000"; } | shot handbook-closed
{ echo "$busy"; echo "run 6000"; } | shot busy-facility
{ echo "$busy"; echo "set slotState[12] BURNING"; echo "set slotState[13] BURNED"; echo "run 3000"; } | shot fire
{ echo "$busy"; echo "set slotType[54] 6"; echo "set slotState[54] AKTIV"; echo "set floodLevel 10"; echo "call floodLevel7";
  echo "run 8000"; } | shot flood
cd "$OLDPWD"
build/test/tools/art/kavrek_art --contact-sheet "$out/contact-sheet.png" > /dev/null && echo "$out/contact-sheet.png"
