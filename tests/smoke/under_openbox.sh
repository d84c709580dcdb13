# Sourced by the tests that drive the real program under a window manager,
# after own_display.sh. Needs $work; sets $python and $wm.

# A python3 that can import MODULE (Debian's own, when one of the machine's
# own lacks the module): $python.
use_python_with() {
  python=
  for p in python3 /usr/bin/python3; do
    "$p" -c "import $1" 2>/dev/null && { python=$p; return; }
  done
  echo "no python3 with $1"
  exit 1
}

# A team file of NAME:GENDER players (1 a man, 2 a woman) as the program
# writes one, Windows-1252 with CR LF, 20 lines a player, and the last
# session naming it, so that the program opens it at start.
write_team() { # FILE NAME:GENDER...
  local file=$1 player
  shift
  for player in "$@"; do
    printf '%s\r\n' "${player%:*}" 20 50 30 0 0 "${player##*:}" 0 1 3 2 4 1 3 0 0 999 999 999 0
  done | iconv -f UTF-8 -t CP1252 >"$file"
  printf 'Sidste holdfil:\r\n%s\r\n' "$file" >"$work/lastSession.ini"
}

# Openbox on the display, with CONFIG (an rc.xml) when given: $wm.
start_openbox() { # [CONFIG]
  openbox --sm-disable ${1:+--config-file "$1"} >"$work/openbox.txt" 2>&1 &
  wm=$!
  local _
  for _ in $(seq 1 100); do wm_runs && return; sleep 0.05; done
  echo "openbox did not start:"
  cat "$work/openbox.txt"
  exit 1
}
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
