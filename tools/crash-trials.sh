#!/usr/bin/env bash
# Crash trials for the save file: kills the game mid-run and checks what it kept.
#
#   tools/crash-trials.sh [N]        (default 1000 trials)
#
# Each trial starts `railguard sim --levels K` on one file store, kills it with
# SIGKILL at a random moment (start-up, mid-level, mid-write), and checks:
#   1. `PRAGMA integrity_check` says ok;
#   2. every win the run had already printed is stored ("CurrentLevel" is past
#      the level won);
#   3. the saved level never goes backwards from one trial to the next;
#   4. the next start runs: a whole one-level run on the same save exits 0.
# The save carries over from trial to trial, so later trials start deep in
# the campaign; a fresh save is taken every RESET trials (default 50) to go
# through the early levels again.
#
# Environment: RAILGUARD_BIN (default build/railguard), CRASH_SEED (the
# shell's random generator, default 1), CRASH_LEVELS (K, default 6),
# CRASH_MAX_MS (latest kill, default 400 ms), RESET.
# Exit 0 when every trial holds; 1 on the first breach, with the save kept
# in the work folder for a look.
set -euo pipefail
cd "$(dirname "$0")/.."

trials=${1:-1000}
if ! [[ "$trials" =~ ^[0-9]+$ ]] || [ "$trials" -lt 1 ]; then
  echo "crash-trials: N must be a whole number, 1 or more (got '$trials')" >&2
  exit 2
fi
bin=${RAILGUARD_BIN:-build/railguard}
if [ ! -x "$bin" ]; then
  echo "crash-trials: $bin is not built (cmake --build build)" >&2
  exit 2
fi
if ! command -v sqlite3 >/dev/null 2>&1; then
  echo "crash-trials: the sqlite3 command is not installed (tools/install-deps.sh installs it)" >&2
  exit 2
fi
levels=${CRASH_LEVELS:-6}
max_ms=${CRASH_MAX_MS:-400}
reset_every=${RESET:-50}
RANDOM=${CRASH_SEED:-1}

work=$(mktemp -d "${TMPDIR:-/tmp}/railguard-crash-XXXXXX")
save=$work/save.db
keep=0
cleanup() { if [ "$keep" -eq 0 ]; then rm -rf "$work"; fi; }
trap cleanup EXIT

fail() {
  keep=1
  echo "crash-trials: trial $1: $2 (save kept in $work)" >&2
  exit 1
}

stored_level() {
  sqlite3 "$save" "SELECT value FROM kv WHERE key = 'CurrentLevel'" 2>/dev/null || true
}

killed=0
finished=0
wins_checked=0
before=0
for ((t = 1; t <= trials; ++t)); do
  if [ $(((t - 1) % reset_every)) -eq 0 ]; then
    rm -f "$save" "$save-wal" "$save-shm"
    before=0
  fi
  log=$work/trial.log
  "$bin" sim --store "$save" --levels "$levels" --seed "$t" --report /dev/null >/dev/null 2>"$log" &
  pid=$!
  delay_ms=$((RANDOM % (max_ms + 1)))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  if kill -KILL "$pid" 2>/dev/null; then
    killed=$((killed + 1))
  else
    finished=$((finished + 1))
  fi
  wait "$pid" 2>/dev/null || true

  if [ ! -e "$save" ]; then
    before=0  # killed before the save was made: nothing to keep yet
    continue
  fi
  integrity=$(sqlite3 "$save" "PRAGMA integrity_check" 2>&1 || true)
  [ "$integrity" = ok ] || fail "$t" "integrity_check says: $integrity"
  now=$(stored_level)
  now=${now:-0}
  [ "$now" -ge "$before" ] || fail "$t" "the saved level went back from $before to $now"
  # "level L: win in ..." is printed after the win was written.
  while read -r won; do
    wins_checked=$((wins_checked + 1))
    [ "$now" -gt "$won" ] || fail "$t" "level $won was won and printed, but the save holds level $now"
  done < <(sed -n 's/^level \([0-9]*\): win in .*/\1/p' "$log")
  before=$now

  # The next start runs on what the kill left.
  if ! "$bin" sim --store "$save" --levels 1 --seed "$t" --quiet --report /dev/null 2>"$log"; then
    fail "$t" "the next start failed: $(head -c 400 "$log")"
  fi
  after=$(stored_level)
  [ "${after:-0}" -ge "$now" ] || fail "$t" "the next start took the saved level back from $now to $after"
  before=${after:-0}
done
echo "crash-trials: $trials trials ($killed killed mid-run, $finished finished first), $wins_checked printed wins" \
  "found stored, integrity ok, saved level never went back, every next start ran"
