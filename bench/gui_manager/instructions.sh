#!/bin/sh
# Instructions per key routed through three dialogs to an action that sets a variable, counted by
# callgrind inside GUIManager::processKey, and per openDialog of the 40-generic menu. The scene's
# set-up also opens dialogs and routes keys, so a run with none of its own is subtracted. Usage: bench/gui_manager/instructions.sh <build dir>
set -e
bin="${1:-build}/bin"
count() {
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
    --toggle-collect="$2" "$bin/gui_manager_key_instructions" "$1" $3 >/dev/null 2>&1
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
  rm -f "$out"
}
keys=1000
base=$(count 0 'GUIManager::processKey*')
total=$(count $keys 'GUIManager::processKey*')
awk -v t="$total" -v b="$base" -v k="$keys" \
  'BEGIN { printf "%.0f instructions per key routed through three dialogs\n", (t - b) / k }'
menus=20
base=$(count 0 'GUIManager::openDialog*' open)
total=$(count $menus 'GUIManager::openDialog*' open)
awk -v t="$total" -v b="$base" -v k="$menus" \
  'BEGIN { printf "%.0f instructions per openDialog of the 40-generic menu\n", (t - b) / k }'
