#!/bin/sh
# Synthesizes the menu sounds (WAV) and the menu music loop (Ogg Vorbis) into DATA_OUT.
# usage: make_sounds.sh SOX OGGENC DATA_OUT
set -e
SOX=$1
OGGENC=$2
OUT=$3
mkdir -p "$OUT/sounds" "$OUT/music"
# Short, quiet clicks: the menus play them on every focus move.
"$SOX" -q -n -r 22050 -c 1 -b 16 "$OUT/sounds/menu_move.wav" synth 0.06 sine 1400 fade q 0.002 0.06 0.05 vol 0.35
"$SOX" -q -n -r 22050 -c 1 -b 16 "$OUT/sounds/menu_select.wav" synth 0.16 sine 660-1320 fade q 0.005 0.16 0.1 vol 0.45
"$SOX" -q -n -r 22050 -c 1 -b 16 "$OUT/sounds/menu_back.wav" synth 0.16 sine 990-495 fade q 0.005 0.16 0.1 vol 0.45
# Music: four slow plucked chords (Am, F, C, G), two seconds each, with reverb; loops cleanly
# because each chord dies away before the loop point.
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
i=0
for chord in "A2 A3 C4 E4" "F2 F3 A3 C4" "C3 G3 C4 E4" "G2 G3 B3 D4"; do
  set -- $chord
  "$SOX" -q -n -r 44100 -c 2 -b 16 "$TMP/chord$i.wav" synth 2 pluck $1 pluck $2 pluck $3 pluck $4 \
    fade q 0.01 2 0.6 vol 0.5
  i=$((i + 1))
done
"$SOX" -q "$TMP/chord0.wav" "$TMP/chord1.wav" "$TMP/chord2.wav" "$TMP/chord3.wav" "$TMP/loop.wav" \
  reverb 40 gain -n -6
"$OGGENC" -Q -q 2 -o "$OUT/music/menu.ogg" "$TMP/loop.wav"
