#!/usr/bin/env bash
# Two hundred phones on the check-in link of the real headless program
# (bench/CheckInLoad.cpp: a team of 60, 11 courts, a new round drawn every
# 5 s): each phone, from a loopback address of its own, opens the page,
# checks a player in and asks for the player's court every 2 s
# (scripts/loadtest_phones.py). Beside them 50 slow clients send headers and
# bodies a little at a time, leave uploads halfway and keep connections idle.
# Measured: the phones' answer times, how late the program's own 500 ms
# ranking timer ticks meanwhile, how much the program's memory grows after a
# warm-up, and its open file descriptors before the phones start and after
# they and the slow clients are gone.
#   scripts/loadtest.sh [SECONDS]        (60 by default; PHONES=200, SLOW=50)
# The last line printed is one JSON object; it fails when a request failed,
# p99 of the answers is 50 ms or more, p99 of the timer's delay 30 ms or
# more, the memory grew by 10 MiB or more, a slow client was not answered or
# closed as it should be, or the program holds other descriptors than before.
set -euo pipefail
seconds=${1:-60}
phones=${PHONES:-200}
slow=${SLOW:-50}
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
descriptors() { find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l; }
fds_before=$(descriptors)

# Debian's own Python, nothing but its standard library.
/usr/bin/python3 "$root/scripts/loadtest_phones.py" "$port" "$token" --phones "$phones" --slow "$slow" \
  --seconds "$seconds" >"$work/phones.out" 2>"$work/phones.err" || true
# Every client is gone: what the program let go of it has let go at once
# (a second for the loopback's last packets, and a write of the recovery
# file that may be open just then).
fds_after=$(descriptors)
for _ in $(seq 1 10); do
  [ "$fds_after" -eq "$fds_before" ] && break
  sleep 0.1
  fds_after=$(descriptors)
done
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

/usr/bin/python3 - "$(tail -n1 "$work/phones.out")" "$(sed -n 's/^STATS //p' "$work/program.out")" \
  "$fds_before" "$fds_after" <<'PY'
import json, sys
phones, program = json.loads(sys.argv[1]), json.loads(sys.argv[2])
fds_before, fds_after = int(sys.argv[3]), int(sys.argv[4])
result = {
    "phones": phones["phones"],
    "requests": phones["requests"],
    "errors": phones["errors"],
    "p50_ms": phones["p50_ms"],
    "p99_ms": phones["p99_ms"],
    "ui_delay_ms_p99": program["ui_delay_ms_p99"],
    "mem_growth_mib": round((program["rss_end_kib"] - program["rss_start_kib"]) / 1024, 2),
    "slow_clients": phones["slow_clients"],
    "slow_rounds": phones["slow_rounds"],
    "slow_errors": phones["slow_errors"],
    "fds_before": fds_before,
    "fds_after": fds_after,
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
if result["slow_errors"] > 0:
    missed.append(f"{result['slow_errors']} slow clients were not answered or closed as they should be "
                  f"{phones.get('slow_error_kinds')}")
if fds_after != fds_before:
    missed.append(f"the program holds {fds_after} descriptors after the clients, {fds_before} before")
if program.get("unexpected_dialogs"):
    missed.append(f"{program['unexpected_dialogs']} unexpected dialogs")
print(f"program: {json.dumps(program)}", file=sys.stderr)
for why in missed:
    print(f"missed: {why}", file=sys.stderr)
print(json.dumps(result))
sys.exit(1 if missed else 0)
PY
