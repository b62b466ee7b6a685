#!/usr/bin/env bash
# The school server's own cost of adding records: 40,000 problems sent through
# school.add_items in 200 batches of 200 (40 pupils, 50 sets of 20 each), on
# one connection, against a private PostgreSQL 15 started in a temporary
# folder (as the postgres user when run as root). Compare two versions of the
# schema by giving each script in turn.
#   tools/perf/school-add-items.sh [-r ROUNDS] [SCRIPT.sql ...]
# Prints one line per round and script: "<script> <milliseconds> <problems per second>".
set -euo pipefail
rounds=3
while getopts r: opt; do
    case $opt in
    r) rounds=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=(tools/school-server.sql)

bin=/usr/lib/postgresql/15/bin
[ -x "$bin/initdb" ] || { echo "PostgreSQL 15 is not installed" >&2; exit 1; }
as_server=()
[ "$(id -u)" = 0 ] && as_server=(runuser -u postgres --)
dir=$(mktemp -d)
[ "$(id -u)" = 0 ] && chown postgres "$dir"
trap '"${as_server[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
"${as_server[@]}" "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 --no-sync >/dev/null
"${as_server[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w \
    -o "-k $dir -p 5432 -c listen_addresses= -c fsync=off" start >/dev/null
export PGHOST=$dir PGPORT=5432 PGUSER=postgres

# Each pupil sends under their own login, as the computers do: the superuser
# takes each pupil's session in turn.
as_pupil() { echo "SET SESSION AUTHORIZATION pebblecount_pupil_$1;"; }
fill="UPDATE school.settings SET value = 10000000 WHERE name IN ('sets_per_day', 'items_per_day', 'rows_received_per_day');
SELECT count(*) FROM school.import_class('c', ARRAY(SELECT 'p' || g FROM generate_series(1, 40) g ORDER BY g));"
sessions=""
send=""
for ((p = 1; p <= 40; ++p)); do
    sessions+="$(as_pupil $p)
SELECT school.add_sessions((SELECT jsonb_agg(jsonb_build_object(
           'uuid', md5('s$p-' || s)::uuid, 'class_name', 'c', 'pupil_name', 'p$p', 'module', 'mixed',
           'started_at', timestamptz '2026-09-01 08:00+00' + s * interval '2 minutes'))
       FROM generate_series(1, 50) s));
RESET SESSION AUTHORIZATION;
"
    send+="$(as_pupil $p)"
    for ((b = 1; b <= 5; ++b)); do
        send+="
SELECT school.add_items((SELECT jsonb_agg(jsonb_build_object(
        'uuid', md5('i$p-' || s || '-' || n)::uuid, 'session_uuid', md5('s$p-' || s)::uuid,
        'seq', n, 'problem', (n * 7 % 50) || (ARRAY[' + ', ' - ', ' × ', ' ÷ '])[1 + n % 4] || (n % 9 + 1),
        'answer', '', 'verdict', CASE WHEN (s + n) % 5 = 0 THEN 'wrong' ELSE 'right' END,
        'answered_at', timestamptz '2026-09-01 08:00+00' + s * interval '2 minutes' + n * interval '5 seconds'))
    FROM generate_series($(((b - 1) * 10 + 1)), $((b * 10))) s, generate_series(1, 20) n));"
    done
    send+="
RESET SESSION AUTHORIZATION;
"
done

for ((round = 1; round <= rounds; ++round)); do
    for script in "${scripts[@]}"; do
        db=bench_${round}_$RANDOM
        createdb "$db"
        psql -q -X -d "$db" -v ON_ERROR_STOP=1 -c 'SET client_min_messages TO warning' -f "$script" >/dev/null
        psql -q -X -d "$db" -v ON_ERROR_STOP=1 -c "$fill" >/dev/null
        psql -q -X -d "$db" -v ON_ERROR_STOP=1 <<<"$sessions" >/dev/null
        start=$(date +%s%N)
        psql -q -X -d "$db" -v ON_ERROR_STOP=1 <<<"$send" >/dev/null
        ms=$((($(date +%s%N) - start) / 1000000))
        echo "$script $ms $((40000 * 1000 / ms))"
        dropdb "$db"
    done
done
