#!/usr/bin/env bash
# Kills the real program at N random moments of a club evening and checks
# that the evening comes back: each time a fresh folder with a team of 24,
# the program (tests/crash/CrashDrive.cpp) driven through the evening on a
# virtual display (Xvfb), SIGKILL after a random 1-8 s, a restart that
# accepts the recovery, and the restored evening (courts, results, lists,
# court count, current round, the team file and the match list) compared
# with what the journal says the page held at its last completed action,
# or at the one being saved when it was killed.
#   scripts/crashtest.sh N
# The last line printed is one JSON object; it fails unless every kill was
# restored.
set -euo pipefail
kills=${1:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" >/dev/null
build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVARO_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target kavaro_crashdrive >/dev/null
drive="$build/tests/kavaro_crashdrive"
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# A display of our own: the server names a free one.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb

team_file() { # 12 men and 12 women, 20 lines each
  for i in $(seq 1 24); do
    if [ "$i" -le 12 ]; then printf 'Herre %s\r\n' "$i"; g=1; else printf 'Dame %s\r\n' "$i"; g=2; fi
    printf '%s\r\n' 30 40 30 0 0 $g $i 0 0 0 0 0 0 0 0 999 999 999 ""
  done
}

restored=0 lost=0 corrupt=0
for trial in $(seq 1 "$kills"); do
  dir="$work/trial$trial"
  mkdir -p "$dir"
  team_file > "$dir/Klub.lsf"
  printf 'Sidste holdfil:\r\n%s\r\n' "$dir/Klub.lsf" > "$dir/lastSession.ini"
  "$drive" evening "$dir" "$trial" >"$dir/evening.log" 2>&1 &
  pid=$!
  sleep "$(awk -v s="$RANDOM" 'BEGIN { srand(s); printf "%.3f", 1 + 7 * rand() }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  result=$("$drive" restore "$dir" 2>"$dir/restore.log" | tail -n1 || true)
  verdict=$(python3 - "$dir/journal.txt" "$result" <<'PY'
import json, sys
journal = [l.split() for l in open(sys.argv[1]).read().splitlines() if l.strip()] if len(sys.argv) > 1 else []
try:
    r = json.loads(sys.argv[2])
except Exception:
    print("corrupt"); sys.exit()
if r["damaged"] or not r["team_file_matches"]:
    print("corrupt"); sys.exit()
# The states that count: the last one saved, and one being saved.
done = [e for e in journal if e[0] == "D"]
pending = journal[-1] if journal and journal[-1][0] == "P" else None
candidates = ([done[-1]] if done else []) + ([pending] if pending else [])
def ok(state):
    hash_, worth = state[1], state[2] == "1"
    if worth:
        return r["asked"] and r["hash"] == hash_
    return not r["asked"]  # nobody took part: nothing to ask back
if not candidates:
    print("restored" if not r["asked"] else "lost")
else:
    print("restored" if any(ok(c) for c in candidates) else "lost")
PY
)
  case $verdict in
    restored) restored=$((restored + 1)) ;;
    lost) lost=$((lost + 1)); echo "trial $trial: lost ($result)" >&2 ;;
    *) corrupt=$((corrupt + 1)); echo "trial $trial: corrupt ($result)" >&2 ;;
  esac
done
echo "{\"kills\": $kills, \"restored\": $restored, \"lost\": $lost, \"corrupt\": $corrupt}"
[ "$restored" -eq "$kills" ]
