#!/usr/bin/env bash
# A class set as a teacher prints it: 40 pupils, each with a named sheet of
# the default worksheet's problems and its own key, written by the companion.
#   tools/perf/class-set.sh [-r ROUNDS] [-n PUPILS] [-c COUNT] [BUILD_DIR]
# Prints one line per round: "<pupils> pupils <count> problems <pages> pages <seconds> s".
set -euo pipefail
rounds=5 pupils=40 count=20
while getopts r:n:c: opt; do
    case $opt in
    r) rounds=$OPTARG ;;
    n) pupils=$OPTARG ;;
    c) count=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=${1:-build}
cli=$build/bin/pebblecount-cli
[ -x "$cli" ] || { echo "$cli is not built" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
{
    echo "姓名"
    for i in $(seq 1 "$pupils"); do echo "学生$i"; done
} >"$dir/class.csv"
for round in $(seq 1 "$rounds"); do
    start=$(date +%s.%N)
    "$cli" worksheet --class-list "$dir/class.csv" --count "$count" --seed "$round" -o "$dir/class.pdf"
    end=$(date +%s.%N)
    pages=$(pdfinfo "$dir/class.pdf" | awk '/^Pages:/ {print $2}')
    echo "$pupils pupils $count problems $pages pages $(echo "$end - $start" | bc) s"
done
