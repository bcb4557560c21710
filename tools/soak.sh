#!/usr/bin/env bash
# Soak: every shipped level x SEEDS seeds x both bots on the sanitizer build.
#
#   tools/soak.sh [SEEDS]            (default 10 seeds)
#
# Each run is `railguard sim --level L --seed S --bot B` from a fresh memory
# store, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/, built here when missing), every report halting the run. A
# run that exits other than 0, or whose error output carries a sanitizer
# report, counts as a failure and its log is kept under build-asan/soak/.
# Prints the runs, their results and the sanitizer reports; exits 1 when
# any run failed.
#
# Environment: SOAK_JOBS runs at once (default 4), RAILGUARD_ASAN_BIN to use
# another binary, SOAK_LEVELS "A-B" to play only some levels.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=${1:-10}
if ! [[ "$seeds" =~ ^[0-9]+$ ]] || [ "$seeds" -lt 1 ]; then
  echo "soak: SEEDS must be a whole number, 1 or more (got '$seeds')" >&2
  exit 2
fi
bin=${RAILGUARD_ASAN_BIN:-build-asan/railguard}
if [ -z "${RAILGUARD_ASAN_BIN:-}" ]; then
  cmake -S . -B build-asan -G Ninja -DRAILGUARD_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DRAILGUARD_SANITIZE=ON \
    -DRAILGUARD_BENCH=OFF >/dev/null
  cmake --build build-asan --parallel "${SOAK_BUILD_JOBS:-8}" --target railguard
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

max_level=$("$bin" check-data | sed -n 's/^LD\.csv: \([0-9]*\) levels.*/\1/p')
if [ -z "$max_level" ]; then
  echo "soak: cannot tell how many levels the shipped table has" >&2
  exit 2
fi
first=1
last=$max_level
if [ -n "${SOAK_LEVELS:-}" ]; then
  first=${SOAK_LEVELS%-*}
  last=${SOAK_LEVELS#*-}
fi

out=build-asan/soak
rm -rf "$out"
mkdir -p "$out"
started=$(date +%s)
for ((level = first; level <= last; ++level)); do
  for ((seed = 1; seed <= seeds; ++seed)); do
    for bot in smart idle; do
      echo "$level $seed $bot"
    done
  done
done | xargs -P "${SOAK_JOBS:-4}" -L 1 sh -c '
  name="'"$out"'/level$0-seed$1-$2"
  if "'"$bin"'" sim --store :memory: --quiet --level "$0" --seed "$1" --bot "$2" --report "$name.json" \
      2>"$name.log"; then status=0; else status=$?; fi
  if [ "$status" -ne 0 ] || grep -qE "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$name.log"; then
    echo "$0 $1 $2 exit $status" >>"'"$out"'/failures.txt"
  else
    rm -f "$name.log"
  fi'

runs=$(find "$out" -name '*.json' | wc -l)
results=$(cat "$out"/*.json 2>/dev/null | grep -o '"result": "[a-z]*"' | sort | uniq -c | awk '{printf "%s %s, ", $1, $3}')
failures=0
[ -f "$out/failures.txt" ] && failures=$(wc -l <"$out/failures.txt")
echo "soak: levels $first-$last x $seeds seeds x 2 bots: $runs runs in $(($(date +%s) - started)) s;" \
  "results: ${results%, }; sanitizer reports or failed runs: $failures"
if [ "$failures" -ne 0 ]; then
  sed 's/^/soak: failed: level /' "$out/failures.txt" >&2
  exit 1
fi
