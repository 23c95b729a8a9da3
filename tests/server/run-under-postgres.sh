#!/bin/sh
# Runs the server suite on a throwaway PostgreSQL cluster made by pg_virtualenv (postgresql-common),
# in a temporary folder of its own (-t), so that two runs on one machine do not meet.
# Exit 77 (skipped) only when no cluster can start here; otherwise the suite's own result.
program="$1"
if ! command -v pg_virtualenv >/dev/null 2>&1; then
  echo "SKIPPED: pg_virtualenv is not installed (postgresql-common)"; exit 77
fi
marker=$(mktemp)
pg_virtualenv -t sh -c 'echo up > "$1"; VARDLE_CLUB_TEST_POSTGRES=1 exec "$2" --gtest_filter=-ClubForm*:ClubAnswers*:ClubFields*' \
  sh "$marker" "$program"
result=$?
started=$(cat "$marker"); rm -f "$marker"
if [ "$started" != "up" ]; then
  echo "SKIPPED: PostgreSQL could not start here (pg_virtualenv exit $result)"; exit 77
fi
exit $result
