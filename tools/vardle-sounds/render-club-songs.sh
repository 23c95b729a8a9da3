#!/usr/bin/env bash
# Makes the club's playlist folder: the songs vardle-sounds composes, rendered with FluidSynth and
# encoded as MP3 with lame, and the list "_playlist.html" (one "artist~file.mp3" a line).
#   render-club-songs.sh VARDLE_SOUNDS SOUNDFONT OUT_FOLDER
# Everything is made in a scratch folder and moved into place at the end, so a stopped build leaves
# either the old folder or the new one.
set -euo pipefail
sounds=$1 soundfont=$2 out=$3
artist=Vardle_Club
scratch=$(mktemp -d "${out%/}.part.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$sounds" --club-songs "$scratch/midi"
: > "$scratch/_playlist.html"
for midi in "$scratch"/midi/*.mid; do
  title=$(basename "$midi" .mid)
  timeout 120 fluidsynth -ni -q -g 1.4 -r 44100 -F "$scratch/$title.wav" "$soundfont" "$midi" > /dev/null
  timeout 120 lame --quiet -b 128 --tt "${title//_/ }" --ta "${artist//_/ }" "$scratch/$title.wav" \
    "$scratch/$artist~$title.mp3"
  rm -f "$scratch/$title.wav"
  echo "$artist~$title.mp3" >> "$scratch/_playlist.html"
done
chmod 755 "$scratch"
rm -rf "$scratch/midi" "$out"
mv "$scratch" "$out"
trap - EXIT
