#!/bin/sh
# The club server's load and attack figures, all on the loopback:
#  - the load (vardle-bench-club's clients signing in and reading the top ten), alone and with a
#    registration flood beside it, on one server on SQLite, one on PostgreSQL and two on one
#    PostgreSQL database (a throwaway cluster by pg_virtualenv; needs root); the flood once more on
#    SQLite with the default registration pace; beside each flood, ten members signing in for the
#    first time on that server (their passwords wait in the flood's hash queue);
#  - on SQLite: the load beside idle sockets, pipelined downloads never read, password guessing.
# Usage: tools/vardle-bench-club/run-benchmarks.sh BUILD_DIR [SECONDS] [CLIENTS]
# SECONDS is each load run's measured time (default 20); the two guessing runs take 60 s each.
# Interrupted, it stops its servers once the bench under way has finished.
set -eu
build=$(cd "$1" && pwd); seconds=${2:-20}; clients=${3:-30}
club="$build/server/vardle-club"; bench="$build/tools/vardle-bench-club/vardle-bench-club"
flooders=64            # more callers than the 32 hashes the server queues, so its 503 shows
idle=5600; idle_per_address=70  # 80 addresses, each 6 past the 64 one address may hold
pipelined=50
guess_seconds=60
fast_registrations="--registrations-per-hour 1000000"
work=$(mktemp -d)

# Starts a server on a free loopback port with the given database and options; prints its port;
# its pid goes to $work/pids.
start_server() {
  db=$1; shift
  out="$work/server$$_$(date +%s%N)"
  "$club" --listen 127.0.0.1:0 --tournament-port 0 --db "$db" "$@" >"$out" 2>&1 &
  echo $! >>"$work/pids"
  for _ in $(seq 100); do grep -q listening "$out" 2>/dev/null && break; sleep 0.1; done
  sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$out"
}
# Stops every server started, waiting at most 5 s for each before it is killed.
stop_servers() {
  [ -f "$work/pids" ] || return 0
  for p in $(cat "$work/pids"); do kill "$p" 2>/dev/null || true; done
  for p in $(cat "$work/pids"); do
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null || true
  done
  rm -f "$work/pids"
}
# The bench, bounded in time even if a server stops answering.
run_bench() { timeout 300 "$bench" "$@" || true; }
trap 'stop_servers; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

echo "== $(date -u +%FT%TZ) on $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg); busiest processes:"
ps -eo pcpu=,comm= --sort=-pcpu | head -5

echo "== SQLite, one server: the load; then with $flooders callers registering beside it"
port=$(start_server "$work/club.sqlite" $fast_registrations)
run_bench --server 127.0.0.1:$port --clients "$clients" --seconds "$seconds"
run_bench --server 127.0.0.1:$port --clients "$clients" --seconds "$seconds" --register-flood $flooders --first-sign-ins 10
stop_servers
echo "== SQLite, one server with the default registration pace: the load with $flooders callers registering"
port=$(start_server "$work/club.sqlite")
run_bench --server 127.0.0.1:$port --clients "$clients" --seconds "$seconds" --register-flood $flooders --first-sign-ins 10
stop_servers

export club bench clients seconds work flooders fast_registrations
cat >"$work/functions.sh" <<FUNCTIONS
$(sed -n '/^start_server() {/,/^}/p;/^stop_servers() {/,/^}/p;/^run_bench()/p' "$0")
FUNCTIONS
pg_virtualenv -t sh -c '
  . "$0"
  trap stop_servers EXIT
  url="postgresql:///$PGDATABASE"
  echo "== PostgreSQL, one server: the load; then with $flooders callers registering beside it"
  port=$(start_server "$url" $fast_registrations)
  run_bench --server 127.0.0.1:$port --clients "$clients" --seconds "$seconds"
  run_bench --server 127.0.0.1:$port --clients "$clients" --seconds "$seconds" --register-flood $flooders --first-sign-ins 10
  stop_servers
  echo "== PostgreSQL, two servers on one database: the load; then with $flooders callers registering"
  one=$(start_server "$url" $fast_registrations); two=$(start_server "$url" $fast_registrations)
  run_bench --server 127.0.0.1:$one --server 127.0.0.1:$two --clients "$clients" --seconds "$seconds"
  run_bench --server 127.0.0.1:$one --server 127.0.0.1:$two --clients "$clients" --seconds "$seconds" \
    --register-flood $flooders --first-sign-ins 10
  stop_servers
' "$work/functions.sh"

echo "== SQLite: the load with $idle idle sockets, $idle_per_address from each address"
port=$(start_server "$work/club.sqlite")
run_bench --server 127.0.0.1:$port --clients "$clients" --seconds "$seconds" \
  --idle-sockets $idle --idle-per-address $idle_per_address
stop_servers

echo "== SQLite: $pipelined connections, each asking for a 1 MB song 100 times and never reading"
mkdir "$work/musik"
head -c 1048576 /dev/urandom >"$work/musik/song.mp3"
port=$(start_server "$work/pipelined.sqlite" --musik "$work/musik")
run_bench --server 127.0.0.1:$port --pipelined $pipelined --server-pid "$(tail -n 1 "$work/pids")" \
  --song /musik/song.mp3 --hold-seconds 5
stop_servers

echo "== SQLite: password guessing for $guess_seconds s from one address, then from 50"
port=$(start_server "$work/guessing.sqlite")
run_bench --server 127.0.0.1:$port --guess 1 --guess-seconds $guess_seconds --failures-db "$work/guessing.sqlite"
run_bench --server 127.0.0.1:$port --guess 50 --guess-seconds $guess_seconds --failures-db "$work/guessing.sqlite"
stop_servers
echo "== $(date -u +%FT%TZ) done; load average $(cut -d' ' -f1-3 /proc/loadavg)"
