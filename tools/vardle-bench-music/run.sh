#!/bin/sh
# Runs vardle-bench-music against a private PulseAudio with a null output, so that the song really
# plays and nothing of the machine's own sound server is touched.
# Usage: tools/vardle-bench-music/run.sh BUILD_DIR [SECONDS]
set -eu
build=${1:?usage: run.sh BUILD_DIR [SECONDS]}
runtime=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime HOME=$runtime pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  -L "module-null-sink sink_name=nullsink" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$runtime/native" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do [ -S "$runtime/native" ] && break; sleep 0.1; done
PULSE_SERVER=unix:$runtime/native "$build/tools/vardle-bench-music/vardle-bench-music" "${2:-10}"
