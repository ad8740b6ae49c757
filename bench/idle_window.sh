#!/usr/bin/env bash
# The idle 25 x 25 board in the real window: the share of one core the game's process takes while
# the player only looks (the gem countdown showing), from utime + stime of /proc/PID/stat.
#   bench/idle_window.sh [GAME ...]      (default: build/app/tessellane)
# Several games are measured in turn, RUNS times each (default 3), so that a busy machine hurts
# them alike; each run's figure is printed, then the median per game. IDLE_SECONDS (default 60) is
# the measured stretch. PERF=1 also records a profile of each run (perf, kept under $TMPDIR).
# MUSIC=off first switches the music off in settings (a headless run on the same data), so that
# nothing plays at all.
# Needs xvfb-run and xdotool (Debian packages); the window is driven by the pointer as a player
# would: Play on the start popup (7 gems leave 3, so the countdown runs), Play on the
# power-up panel, the pointer moved off the window.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
games=("$@")
[[ ${#games[@]} -gt 0 ]] || games=("$here/build/app/tessellane")
runs="${RUNS:-3}"
seconds="${IDLE_SECONDS:-60}"
for g in "${games[@]}"; do [[ -x "$g" ]] || { echo "no game at $g" >&2; exit 2; }; done
command -v xdotool >/dev/null || { echo "needs xdotool (apt-get install xdotool)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb xauth)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run inside its own X server: prints "percent frames-or-dash".
cat >"$work/one.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
game="$1" seconds="$2" data="$3" perfout="$4"
fresh=--fresh-data
if [[ "${MUSIC:-on}" == off ]]; then
  printf '%s\n' "frames 3" "tap @ButtonHandler.OnClick_SETTINNGS_Button" "wait 0.5" "tap @Settings_UI.OnClick_MUSIC_" \
    "wait 0.2" "expect pref music_status = 0" >"$data.script"
  "$game" --headless --data-dir "$data" --fresh-data --script "$data.script" >/dev/null 2>&1 || { echo "music not switched off" >&2; exit 1; }
  fresh=
fi
"$game" --data-dir "$data" $fresh --ads nofill --open-puzzle Hard_Levels/01_Night_And_Day Lighthouse \
  >"$data.log" 2>&1 &
pid=$!
# The 540 x 960 window sits centred on the 1280 x 1024 screen: Play at (640, 674), then the
# power-up panel's Play at (640, 803).
sleep 5
xdotool mousemove 640 674 click 1
sleep 2
xdotool mousemove 640 803 click 1
sleep 1
xdotool mousemove 100 500
sleep 5
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Per thread name (llvmpipe-0..N counted as one), "name ticks" lines.
threads() {
  for t in /proc/$pid/task/*; do
    sed -E 's/^[0-9]+ \((.*)\) [A-Z] (.*)$/\1 \2/' "$t/stat" | awk '{name = $1; sub(/-[0-9]+$/, "", name); print name, $12 + $13}'
  done | sort | awk '{s[$1] += $2} END {for (n in s) print n, s[n]}' | sort
}
hz=$(getconf CLK_TCK)
if [[ -n "$perfout" ]]; then
  perf record -q -g -p "$pid" -o "$perfout" -- sleep "$seconds" >/dev/null 2>&1 &
  perfpid=$!
fi
t0=$(date +%s.%N) c0=$(ticks)
threads >"$data.threads0"
sleep "$seconds"
c1=$(ticks) t1=$(date +%s.%N)
threads >"$data.threads1"
[[ -n "$perfout" ]] && wait "$perfpid" || true
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
split=$(join -a 2 -e 0 -o 2.1,1.2,2.2 "$data.threads0" "$data.threads1" |
  awk -v hz="$hz" -v t0="$t0" -v t1="$t1" '$3 > $2 { printf " %s %.3f", $1, 100 * ($3 - $2) / hz / (t1 - t0) }')
awk -v c=$((c1 - c0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" -v parts="$split" 'BEGIN { printf "%.3f  (threads:%s)\n", 100 * c / hz / (t1 - t0), parts }'
EOF
chmod +x "$work/one.sh"

declare -A figures
for ((r = 1; r <= runs; ++r)); do
  for i in "${!games[@]}"; do
    g="${games[$i]}"
    perfout=""
    [[ "${PERF:-0}" == 1 ]] && perfout="${TMPDIR:-/tmp}/idle-window-$i-$r.perf"
    p=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$work/one.sh" "$g" "$seconds" "$work/data-$i-$r" "$perfout")
    figures[$i]="${figures[$i]:-} ${p%% *}"
    echo "run $r  $g  ${p%% *} % of a core ${p#* }${perfout:+  (profile $perfout)}"
  done
done
for i in "${!games[@]}"; do
  median=$(echo ${figures[$i]} | tr ' ' '\n' | sort -g | awk '{v[NR] = $1} END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  echo "median ${games[$i]}: $median % of a core (runs:${figures[$i]})"
done
