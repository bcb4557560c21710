#!/usr/bin/env bash
# The sanitizer build plays the same game as the normal build: for each seed,
# `railguard sim --levels K` from a fresh memory store, with both bots, must
# give the same report in build/ and build-asan/ (wall seconds aside).
#
#   tools/determinism.sh [SEEDS]     (default 8 seeds, 3 levels a run)
#
# Environment: RAILGUARD_BIN, RAILGUARD_ASAN_BIN (default build/railguard and
# build-asan/railguard), DETERMINISM_LEVELS (K). Exit 1 at the first
# difference, showing it.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=${1:-8}
if ! [[ "$seeds" =~ ^[0-9]+$ ]] || [ "$seeds" -lt 1 ]; then
  echo "determinism: SEEDS must be a whole number, 1 or more (got '$seeds')" >&2
  exit 2
fi
normal=${RAILGUARD_BIN:-build/railguard}
asan=${RAILGUARD_ASAN_BIN:-build-asan/railguard}
levels=${DETERMINISM_LEVELS:-3}
for bin in "$normal" "$asan"; do
  if [ ! -x "$bin" ]; then
    echo "determinism: $bin is not built" >&2
    exit 2
  fi
done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

work=$(mktemp -d "${TMPDIR:-/tmp}/railguard-determinism-XXXXXX")
trap 'rm -rf "$work"' EXIT
report() {
  "$1" sim --store :memory: --quiet --levels "$levels" --seed "$2" --bot "$3" | sed 's/"wallSeconds": [0-9.e+-]*/"wallSeconds": _/'
}
compared=0
for ((seed = 1; seed <= seeds; ++seed)); do
  for bot in smart idle; do
    report "$normal" "$seed" "$bot" >"$work/normal.json"
    report "$asan" "$seed" "$bot" >"$work/asan.json"
    if ! diff -u "$work/normal.json" "$work/asan.json" >"$work/diff.txt"; then
      echo "determinism: seed $seed, bot $bot: the sanitizer build's report differs:" >&2
      cat "$work/diff.txt" >&2
      exit 1
    fi
    compared=$((compared + 1))
  done
done
echo "determinism: $compared runs of $levels levels, the same report in both builds"
