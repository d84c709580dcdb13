#!/usr/bin/env bash
# Fuzzes every file reader of Kavaro, and the phones' check-in requests, with libFuzzer, built with clang 14 under
# AddressSanitizer + UndefinedBehaviorSanitizer (build-fuzz), each target for
# SECONDS on a copy of its seed corpus (fuzz/corpus/NAME) with its dictionary
# (fuzz/NAME.dict), two targets at a time. Prints one line per target,
#   NAME: N executions, K crashes
# and fails when any target crashed, hung, leaked, ran out of memory or had a
# sanitizer report. libFuzzer stops a target at its first finding; the
# input and the log are kept in build-fuzz/findings/NAME/.
#   scripts/fuzz.sh SECONDS
set -euo pipefail
seconds=${1:?usage: scripts/fuzz.sh SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

targets=(team_file settings_file game_plan last_session match_list extra_settings board_placement recovery_file
  checkin_request)
build=$root/build-fuzz
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DKAVARO_FUZZ=ON -DKAVARO_TESTS=OFF -DKAVARO_BENCH=OFF -DKAVARO_WERROR=ON &&
  cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"; } >"$build/build.log" 2>&1; then
  tail -n 60 "$build/build.log" >&2
  echo "fuzz build failed: $build/build.log" >&2
  exit 1
fi

# The corpora grow while fuzzing: copies, so that the seeds stay ours. The
# programs' folders go in memory too (see fuzz/FuzzProgram.cpp).
if [[ -d /dev/shm && -w /dev/shm ]]; then
  work=$(mktemp -d /dev/shm/kavaro-fuzz.XXXXXX)
else
  work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
export LC_ALL=C.UTF-8

# Fuzzes one target; its line goes to findings/NAME/result.
fuzz_target() {
  local t=$1 corpus=$work/corpus/$1 findings=$build/findings/$1 status=0 runs crashes
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  cp "$root/fuzz/corpus/$t/"* "$corpus/"
  "$build/fuzz/fuzz_$t" "$corpus" -dict="$root/fuzz/$t.dict" -max_total_time="$seconds" -timeout=5 \
    -rss_limit_mb=2048 -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$findings/" \
    >"$findings/log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$findings/log" | tail -n 1)
  crashes=$(find "$findings" -maxdepth 1 -type f \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  # A sanitizer report or a failed exit without an input kept still counts.
  if ((crashes == 0)) && { ((status != 0)) ||
    grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|^SUMMARY: ' "$findings/log"; }; then
    crashes=1
  fi
  echo "$t: ${runs:-0} executions, $crashes crashes" >"$findings/result"
}

# Two targets at a time, one a core; the lines come in the targets' order.
running=0
for t in "${targets[@]}"; do
  if ((running >= 2)); then
    wait -n
    running=$((running - 1))
  fi
  fuzz_target "$t" &
  running=$((running + 1))
done
wait

failed=()
for t in "${targets[@]}"; do
  line=$(cat "$build/findings/$t/result")
  echo "$line"
  [[ $line == *" 0 crashes" ]] || failed+=("$t")
done

for t in "${failed[@]}"; do
  {
    echo "== $t: $build/findings/$t/"
    grep -E -A 30 'ERROR: |runtime error:|^SUMMARY: |Test unit written' "$build/findings/$t/log" | head -n 80
  } >&2
done
((${#failed[@]} == 0))
