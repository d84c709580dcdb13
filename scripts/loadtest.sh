#!/usr/bin/env bash
# Two hundred phones on the check-in link of the real headless program
# (bench/CheckInLoad.cpp: a team of 60, 11 courts, a new round drawn every
# 5 s): each phone, from a loopback address of its own, opens the page,
# checks a player in and asks for the player's court every 2 s
# (scripts/loadtest_phones.py). Measured: the phones' answer times, how late
# the program's own 500 ms ranking timer ticks meanwhile, and how much the
# program's memory grows after a warm-up.
#   scripts/loadtest.sh [SECONDS]        (60 by default; PHONES=200)
# The last line printed is one JSON object; it fails when a request failed,
# p99 of the answers is 50 ms or more, p99 of the timer's delay 30 ms or
# more, or the memory grew by 10 MiB or more.
set -euo pipefail
seconds=${1:-60}
phones=${PHONES:-200}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" >/dev/null
build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVARO_WERROR=ON -DKAVARO_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target kavaro_checkin_load >/dev/null
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

# The program outlives the phones by 5 s: the memory it holds at the end is
# read after they are gone.
"$build/bench/kavaro_checkin_load" $((seconds + 5)) >"$work/program.out" 2>"$work/program.err" &
pid=$!
for _ in $(seq 1 300); do
  grep -q '^READY ' "$work/program.out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^READY ' "$work/program.out"; then
  echo "the program did not start listening:" >&2
  cat "$work/program.err" >&2
  exit 1
fi
read -r _ port token < <(grep '^READY ' "$work/program.out")

# Debian's own Python, nothing but its standard library.
/usr/bin/python3 "$root/scripts/loadtest_phones.py" "$port" "$token" --phones "$phones" --seconds "$seconds" \
  >"$work/phones.out" 2>"$work/phones.err" || true
status=0
wait "$pid" || status=$?
pid=
cat "$work/phones.err" "$work/program.err" >&2
if [ "$status" -ne 0 ] || ! grep -q '^STATS ' "$work/program.out"; then
  echo "the program ended with status $status and no figures" >&2
  exit 1
fi
if [ ! -s "$work/phones.out" ]; then
  echo "the phones ended without figures" >&2
  exit 1
fi

/usr/bin/python3 - "$(tail -n1 "$work/phones.out")" "$(sed -n 's/^STATS //p' "$work/program.out")" <<'PY'
import json, sys
phones, program = json.loads(sys.argv[1]), json.loads(sys.argv[2])
result = {
    "phones": phones["phones"],
    "requests": phones["requests"],
    "errors": phones["errors"],
    "p50_ms": phones["p50_ms"],
    "p99_ms": phones["p99_ms"],
    "ui_delay_ms_p99": program["ui_delay_ms_p99"],
    "mem_growth_mib": round((program["rss_end_kib"] - program["rss_start_kib"]) / 1024, 2),
}
missed = []
if result["errors"] > 0:
    missed.append(f"{result['errors']} requests failed {phones.get('error_kinds')}")
if result["p99_ms"] >= 50:
    missed.append("p99 of the answers is 50 ms or more")
if result["ui_delay_ms_p99"] >= 30:
    missed.append("p99 of the ranking timer's delay is 30 ms or more")
if result["mem_growth_mib"] >= 10:
    missed.append("the memory grew by 10 MiB or more")
if program.get("unexpected_dialogs"):
    missed.append(f"{program['unexpected_dialogs']} unexpected dialogs")
print(f"program: {json.dumps(program)}", file=sys.stderr)
for why in missed:
    print(f"missed: {why}", file=sys.stderr)
print(json.dumps(result))
sys.exit(1 if missed else 0)
PY
