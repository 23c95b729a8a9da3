#!/bin/sh
# The club server's load figures: vardle-bench-club against one server on SQLite, one on PostgreSQL,
# and two on one PostgreSQL database (a throwaway cluster by pg_virtualenv; needs root).
# Usage: tools/vardle-bench-club/run-benchmarks.sh BUILD_DIR [SECONDS] [CLIENTS]
set -eu
build=$(cd "$1" && pwd); seconds=${2:-30}; clients=${3:-200}
club="$build/server/vardle-club"; bench="$build/tools/vardle-bench-club/vardle-bench-club"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Starts a server on a free loopback port; prints its port; its pid goes to $work/pids.
start_server() {
  out="$work/server$$_$(date +%s%N)"
  "$club" --listen 127.0.0.1:0 --tournament-port 0 --db "$1" >"$out" 2>&1 &
  echo $! >>"$work/pids"
  for _ in $(seq 100); do grep -q listening "$out" 2>/dev/null && break; sleep 0.1; done
  sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$out"
}
stop_servers() { [ -f "$work/pids" ] && for p in $(cat "$work/pids"); do kill "$p" 2>/dev/null || true; done; rm -f "$work/pids"; sleep 1; }

echo "== SQLite, one server"
port=$(start_server "$work/club.sqlite")
"$bench" --server 127.0.0.1:$port --clients "$clients" --seconds "$seconds" || true
stop_servers

export club bench clients seconds work
cat >"$work/functions.sh" <<FUNCTIONS
$(sed -n '/^start_server() {/,/^}/p;/^stop_servers()/p' "$0")
FUNCTIONS
pg_virtualenv -t sh -c '
  . "$0"
  url="postgresql:///$PGDATABASE"
  echo "== PostgreSQL, one server"
  port=$(start_server "$url")
  "$bench" --server 127.0.0.1:$port --clients "$clients" --seconds "$seconds" || true
  stop_servers
  echo "== PostgreSQL, two servers on one database"
  one=$(start_server "$url"); two=$(start_server "$url")
  "$bench" --server 127.0.0.1:$one --server 127.0.0.1:$two --clients "$clients" --seconds "$seconds" || true
  stop_servers
' "$work/functions.sh"
