#!/bin/sh
# Instructions per voice per output frame in the mixer, counted by callgrind over Mixer::render.
# Usage: bench/audio/instructions.sh <build dir>
set -e
bin="${1:-build}/bin"
frames=44032
for resampled in 0 1; do
  for voices in 8 32 128; do
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
      --toggle-collect='Mixer::render*' "$bin/MixerInstructions" "$voices" "$resampled" "$frames" >/dev/null 2>&1
    total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
    rm -f "$out"
    awk -v t="$total" -v v="$voices" -v f="$frames" -v r="$resampled" 'BEGIN {
      printf "%-14s %3d voices: %6.1f instructions per output frame, %5.1f per voice per frame\n",
        (r ? "resampled" : "device format"), v, t / f, t / f / v }'
  done
done
