#!/bin/sh
# Runs the sound benchmarks against a private PulseAudio with a null output, so that the song really
# plays and nothing of the machine's own sound server is touched: vardle-bench-music, then the web
# playlist's first Play after IDLE seconds (default 120) against a club server of its own.
# Usage: tools/vardle-bench-music/run.sh BUILD_DIR [SECONDS] [IDLE]
set -eu
build=$(cd "${1:?usage: run.sh BUILD_DIR [SECONDS] [IDLE]}" && pwd)
runtime=$(mktemp -d)
server=; club=
trap 'kill $server $club 2>/dev/null || true; rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime HOME=$runtime pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  -L "module-null-sink sink_name=nullsink" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$runtime/native" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do [ -S "$runtime/native" ] && break; sleep 0.1; done
export PULSE_SERVER=unix:$runtime/native
"$build/tools/vardle-bench-music/vardle-bench-music" "${2:-10}"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(cd "$build/server" && exec ./vardle-club --listen "127.0.0.1:$port" --db "$runtime/club.sqlite" >/dev/null 2>&1) &
club=$!
sleep 1
"$build/tools/vardle-bench-music/vardle-bench-playlist-play" "http://127.0.0.1:$port/musik/_playlist.html" "${3:-120}"
