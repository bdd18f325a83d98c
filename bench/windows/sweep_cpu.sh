#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Windows build takes of a core under wine, as process CPU time over a fixed wall
# time: kestrum-cli.exe's "AD0" sweep at the time fields' start (a sample every 4 ms) on a
# board that answers, the same on a silent board, and, when a display is there ($DISPLAY,
# e.g. Xvfb, and xdotool), kestrum.exe plotting "AD0" at that pace, and kestrum.exe idle in
# the editor on a silent board. The board is the Linux kestrum-board at the far end of COM5, a pseudo-terminal.
# Figures are per cent of one core for the program's own process and for wineserver, which
# serves many of its calls; the sweep's rows tell its pace (median step, goal 4.000 ms).
# Usage: bench/windows/sweep_cpu.sh LINUX_BUILD CORE_BUILD [WINDOW_BUILD]
#   LINUX_BUILD holds src/board/kestrum-board; CORE_BUILD src/cli/kestrum-cli.exe (build-win
#   of .ci/steps/windows.sh); WINDOW_BUILD src/app/kestrum.exe with its DLLs, as
#   scripts/build-windows makes it. KESTRUM_BENCH_SECONDS: the wall time of each figure (10).
set -euo pipefail
linux=$(cd "$1" && pwd)
core=$(cd "$2" && pwd)
window=${3:+$(cd "$3" && pwd)}
seconds=${KESTRUM_BENCH_SECONDS:-10}
wine=/usr/lib/wine/wine64
export PATH="/usr/lib/wine:$PATH"
work=$(mktemp -d /tmp/kestrum-sweep-cpu-XXXXXX)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
board_pid=""
cleanup() {
  [ -n "$board_pid" ] && kill "$board_pid" 2>/dev/null
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
timeout 120 "$wine" wineboot -i >/dev/null 2>&1
timeout 60 "$wine" reg add 'HKLM\Software\Wine\Ports' /v COM5 /t REG_SZ /d "$work/com5" /f \
  >/dev/null 2>&1
timeout 30 wineserver -k >/dev/null 2>&1 || true
timeout 30 wineserver -w >/dev/null 2>&1 || true
wineserver -p >/dev/null 2>&1

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# The wineserver of this prefix: it works in the folder wine names by the prefix's device and
# inode (other prefixes on the machine have servers of their own).
server_pid() {
  local folder p
  folder=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
  for p in $(pgrep -x wineserver64; pgrep -x wineserver); do
    case "$(readlink "/proc/$p/cwd")" in */"$folder") echo "$p" && return ;; esac
  done
  echo 0
}

start_board() {
  "$linux/src/board/kestrum-board" --link "$work/com5" "$@" >"$work/board.out" &
  board_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/board.out" ] && return
    sleep 0.05
  done
  echo "kestrum-board did not start" >&2
  exit 1
}
stop_board() {
  kill "$board_pid" 2>/dev/null
  wait "$board_pid" 2>/dev/null || true
  board_pid=""
}

# Starts the command, lets it settle for a second, then takes the CPU time of its process and
# of wineserver over $seconds; prints both as per cent of a core.
measure() {
  local what=$1
  shift
  "$@" >"$work/out.csv" 2>"$work/err.txt" &
  local pid=$!
  sleep 1
  local server
  server=$(server_pid)
  local own0 server0 own1 server1
  own0=$(cpu_ticks "$pid")
  server0=$(cpu_ticks "$server")
  sleep "$seconds"
  own1=$(cpu_ticks "$pid")
  server1=$(cpu_ticks "$server")
  kill -INT "$pid" 2>/dev/null || true
  sleep 1
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v what="$what" -v own=$((own1 - own0)) -v server=$((server1 - server0)) \
    -v ticks="$ticks" -v seconds="$seconds" 'BEGIN {
      printf "%-34s %5.1f %% of a core, wineserver %5.1f %%\n", what,
        100 * own / ticks / seconds, 100 * server / ticks / seconds }'
}

# The median step between the sweep's row times, in ms.
median_step() {
  awk -F, 'NR > 1 && NF >= 3 { if (NR > 2) print $1 - last; last = $1 }' "$work/out.csv" |
    sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%.3f ms over %d steps\n", v[int((NR + 1) / 2)], NR; else print "no rows" }'
}

cli="$core/src/cli/kestrum-cli.exe"
start_board
measure "sweep AD0 every 4 ms (answering)" "$wine" "$cli" --port COM5 sample AD0 --count 0
echo "  median step $(median_step)"
stop_board
start_board --silent
measure "sweep AD0 every 4 ms (silent)" "$wine" "$cli" --port COM5 sample AD0 --count 0
stop_board
# The window's "AD0" plot: the main window given the keyboard by a click on its background
# (Xvfb has no window manager), Alt+K for the lab panel, a click on the plot button "AD0" at
# (435, 421) design pixels from the window's corner (1/120 inch each; the prefix is at 96 dpi).
plot_ad0() {
  local main
  for _ in $(seq 120); do
    main=$(xdotool search --onlyvisible --name Quillet 2>/dev/null | head -n 1) && [ -n "$main" ] && break
    sleep 0.5
  done
  [ -n "$main" ] || { echo "no main window" >&2; return 1; }
  sleep 3
  local size
  size=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p')
  xdotool mousemove --window "$main" $((${size%x*} - 3)) $((${size#*x} - 3)) click 1
  sleep 0.5
  xdotool key alt+k
  sleep 2
  xdotool mousemove --window "$main" 348 337 click 1
}

# The window on COM5, measured once it is plotting (or, on a silent board, idle in the editor).
window_figure() {
  local what=$1 plot=$2
  mkdir -p "$work/run"
  printf 'COM5:\r\nPico\r\n' >"$work/run/Kestrum.ini"
  (
    cd "$work/run"
    "$wine" "$window/src/app/kestrum.exe" >/dev/null 2>&1 &
    local pid=$!
    if [ "$plot" = plot ]; then plot_ad0; else sleep 5; fi
    sleep 1
    local own0 own1
    own0=$(cpu_ticks "$pid")
    sleep "$seconds"
    own1=$(cpu_ticks "$pid")
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    awk -v what="$what" -v own=$((own1 - own0)) -v ticks="$ticks" -v seconds="$seconds" \
      'BEGIN { printf "%-34s %5.1f %% of a core\n", what, 100 * own / ticks / seconds }'
  )
}

if [ -n "${DISPLAY:-}" ] && [ -n "$window" ]; then
  start_board
  window_figure "window, AD0 every 4 ms (answering)" plot
  stop_board
  start_board --silent
  window_figure "window, editor, silent board" idle
  stop_board
fi
