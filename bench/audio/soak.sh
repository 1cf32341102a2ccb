#!/bin/sh
# The streaming soak run: 1 000 stream cycles while sounds play, on SDL's dummy audio driver
# (real-time), under a time limit that turns a deadlock into a failure.
# Usage: bench/audio/soak.sh <build dir> [cycles]
bin="${1:-build}/bin"
cycles="${2:-1000}"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" timeout 900 "$bin/AudioSoak" "$cycles"
status=$?
[ $status -eq 124 ] && echo "soak: FAILED (no progress within 900 s: deadlock)"
exit $status
