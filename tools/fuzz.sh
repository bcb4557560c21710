#!/usr/bin/env bash
# Runs every libFuzzer harness of tests/fuzz for SECONDS each (default 600).
#
#   tools/fuzz.sh [SECONDS]
#
# Builds the harnesses with clang into build-fuzz/ (coverage, AddressSanitizer
# and UndefinedBehaviorSanitizer), seeds each corpus from data/ and
# tests/data/, replays tests/fuzz/regressions/<Harness>/ (every crash ever
# found, kept as a case), then fuzzes. The corpus grows in
# build-fuzz/corpus/<Harness>/ and is kept between runs. A crash leaves its
# input in build-fuzz/crashes/ and makes the script exit 1: copy that file
# into tests/fuzz/regressions/<Harness>/ when the fault is fixed, so it is
# replayed by every later run (and by ./test).
#
# Environment: FUZZ_JOBS harnesses at once (default 1), FUZZ_ONLY=Name to run
# one harness, FUZZ_BUILD_JOBS for the build (default 8).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz: SECONDS must be a whole number, 1 or more (got '$seconds')" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (tools/install-deps.sh installs it)" >&2
  exit 2
fi

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAILGUARD_FUZZ=ON \
  -DRAILGUARD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${FUZZ_BUILD_JOBS:-8}"

# Which shipped files seed which harness.
declare -A seeds=(
  [FuzzLevelCsv]="data/LD.csv tests/data/leveltables/LD.csv"
  [FuzzBossTable]="data/bosses.json tests/data/leveltables/bosses.json"
  [FuzzMapTable]="data/maps.json tests/data/leveltables/maps.json"
  [FuzzSceneTable]="data/scene.json"
  [FuzzSkeletonTable]="data/skeletons.json"
  [FuzzGunTable]="data/guns.json"
  [FuzzTrainTable]="data/trains.json"
  [FuzzRemoteConfigDefaults]="data/remote_config.json"
  [FuzzRemoteConfigBody]="data/remote_config.json"
  [FuzzAbilityTable]="data/abilities.json"
  [FuzzSoundTable]="data/sounds.json"
  [FuzzLookTable]="data/looks.json"
  [FuzzUiLookTable]="data/ui_looks.json"
  [FuzzSavedStore]=""
)

harnesses=()
for src in tests/fuzz/Fuzz*.cpp; do
  name=$(basename "$src" .cpp)
  if [ -n "${FUZZ_ONLY:-}" ] && [ "$name" != "$FUZZ_ONLY" ]; then
    continue
  fi
  harnesses+=("$name")
done

mkdir -p "$build/crashes" "$build/logs"
prepare() {
  local name=$1 corpus=$build/corpus/$1
  mkdir -p "$corpus" "tests/fuzz/regressions/$name"
  for f in ${seeds[$name]:-}; do
    cp -f "$f" "$corpus/seed-$(echo "$f" | tr '/' '_')"
  done
  if [ "$name" = FuzzSavedStore ]; then
    # A save of zeros, and one with every key at 1: the start of every plausible save.
    head -c 400 /dev/zero >"$corpus/seed-zeros"
    for _ in $(seq 100); do printf '\001\000\000\000'; done >"$corpus/seed-ones"
  fi
}

run_one() {
  local name=$1 log=$build/logs/$1.log status
  # -timeout: one input taking longer is a hang; -rss_limit_mb: one leaking is a fault.
  if "$build/$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$name-" "$build/corpus/$name" "tests/fuzz/regressions/$name" \
      >"$log" 2>&1; then
    status=ok
  else
    status=CRASH
  fi
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  printf '%-26s %-6s %10s executions in %ss (log: %s)\n' "$name" "$status" "${execs:-0}" "$seconds" "$log"
  echo "$status" >"$build/logs/$name.status"
}

for name in "${harnesses[@]}"; do
  prepare "$name"
  rm -f "$build/logs/$name.status"
done

jobs_at_once=${FUZZ_JOBS:-1}
for name in "${harnesses[@]}"; do
  run_one "$name" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do
    wait -n || true
  done
done
wait

failed=0
for name in "${harnesses[@]}"; do
  if [ "$(cat "$build/logs/$name.status" 2>/dev/null)" != ok ]; then
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a harness crashed; its input is in $build/crashes/ (see its log above)" >&2
  exit 1
fi
echo "fuzz: ${#harnesses[@]} harnesses, ${seconds}s each, no crash"
