#!/usr/bin/env bash
# Times our exact solver and pbnsolve side by side on the same clue files, alternating per board,
# each run a fresh process on both sides, and prints per set the median and worst ratio
# (ours / pbnsolve), the boards we left undecided and any verdict the two disagree on.
#   bench/solver_vs_pbnsolve.sh [BUILD_DIR] [OTHER_SOLVER_CLUE_FILES]
# OTHER_SOLVER_CLUE_FILES: another build of our tool (say, of main), timed in the same rounds.
# ROUNDS (default 3) runs per board and solver, SMALL_ROUNDS (default 9) where both take under
# 1 ms; the median counts. PBNSOLVE_SRC: where its sources are when the checkout is not beside
# shared/. PEER_LIMIT (default 10) seconds of wall time per pbnsolve run: past it the run counts
# as "timeout" at the limit, so the ratio shown is an upper bound (pbnsolve has boards it does
# not finish for many minutes). SETS (default all): which of random30 random50 random70 library
# examples to run.
# Both programs time their own solve in CPU time, after reading the board. Both run with the
# loader's symbols bound at start: lazily bound, a solve pays for the library functions the
# reading happened not to call (about 4 us, on 5 x 5 boards that take 15 us), more so for ours.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
other="${2:-}"
rounds="${ROUNDS:-3}"
limit="${PEER_LIMIT:-10}"
small="${SMALL_ROUNDS:-9}"
sets="${SETS:-random30 random50 random70 library examples}"
export LD_BIND_NOW=1
ours="$build/bench/solver_clue_files"
writer="$build/bench/write_clue_files"
peer_src="${PBNSOLVE_SRC:-$here/../shared/peers/pbnsolve}"
[[ -x "$ours" && -x "$writer" ]] || { echo "build them first (cmake --build $build --target solver_clue_files write_clue_files)" >&2; exit 2; }
[[ -d "$peer_src/src" ]] || { echo "no pbnsolve sources at $peer_src" >&2; exit 2; }

if ! dpkg -s libxml2-dev >/dev/null 2>&1; then
  if [[ $(id -u) -eq 0 ]]; then apt-get install -y libxml2-dev >/dev/null; else sudo apt-get install -y libxml2-dev >/dev/null; fi
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$peer_src/src" "$work/pbnsolve"
# Its default lowers its own priority, which skews a wall-time comparison on a busy machine.
sed -i 's|^#define NICENESS.*|/* NICENESS undefined */|' "$work/pbnsolve/config.h"
make -s -C "$work/pbnsolve" CFLAGS="-O2 -I/usr/include/libxml2" >/dev/null 2>&1 || { echo "pbnsolve did not build" >&2; exit 1; }
peer="$work/pbnsolve/pbnsolve"

"$writer" "$work/boards" "$here/assets"
mkdir -p "$work/boards/examples"
cp "$peer_src"/examples/*.mk "$work/boards/examples/"

# One line per run: set board solver verdict seconds
runs="$work/runs.txt"
: >"$runs"
for set in $sets; do
  for file in "$work/boards/$set"/*.mk; do
    board="$(basename "$file" .mk)"
    count=$rounds
    for ((round = 0; round < count; ++round)); do
      if out="$(timeout "$limit" "$peer" -u -b -t "$file" 2>/dev/null)"; then
        # Here-strings, not pipes: a reader that stops early would kill the script under pipefail.
        verdict="$(awk 'NR == 1 {print $1}' <<<"$out")"
        secs="$(awk '/^Processing Time:/ {print $3}' <<<"$out")"
      else
        verdict=timeout secs="$limit"
      fi
      echo "$set $board pbnsolve ${verdict:-failed} ${secs:-nan}" >>"$runs"
      peer_secs="${secs:-nan}"
      read -r verdict _ secs < <("$ours" solve "$file")
      echo "$set $board ours $verdict $secs" >>"$runs"
      # A board both finish in under a millisecond gets SMALL_ROUNDS: at tens of microseconds a
      # busy machine doubles single runs on either side, and more runs cost next to nothing.
      if ((round == 0)) && awk -v p="$peer_secs" -v o="$secs" 'BEGIN { exit !(p + 0 < 0.001 && o + 0 < 0.001) }'; then
        count=$((small > rounds ? small : rounds))
      fi
      if [[ -n "$other" ]]; then
        read -r verdict _ secs < <("$other" solve "$file")
        echo "$set $board other $verdict $secs" >>"$runs"
      fi
    done
  done
done

# pbnsolve's clock counts microseconds: a floor of 1 us keeps ratios finite.
awk -v other="$other" -v limit="$limit" -v setlist="$sets" '
  function median(list, n,   a, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { key = $1 SUBSEP $2; times[key, $3] = times[key, $3] " " $5; verdict[key, $3] = $4
    if (!(key in seen)) { seen[key] = 1; order[++boards] = key; sets[$1] = sets[$1] " " key } }
  END {
    count = split(setlist, names, " ")
    for (s = 1; s <= count; ++s) {
      set = names[s]; n = split(sets[set], keys, " ")
      if (!n) continue
      delete ratios; delete oratios; undecided = ""; disagree = ""; timeouts = ""; tp = ""; to = ""; tx = ""
      for (i = 1; i <= n; ++i) {
        k = keys[i]; split(k, part, SUBSEP)
        p = median(times[k, "pbnsolve"]); o = median(times[k, "ours"])
        if (p < 1e-6) p = 1e-6
        ratios[i] = o / p; tp = tp " " p; to = to " " o
        if (verdict[k, "ours"] == "undecided") undecided = undecided " " part[2]
        pv = verdict[k, "pbnsolve"]; ov = verdict[k, "ours"]
        if (pv == "trivial") pv = "unique"
        if (pv == "timeout") timeouts = timeouts " " part[2]
        else if (!((pv == "unique" && ov == "unique") || (pv == "multiple" && ov == "multiple") || (pv == "contradiction" && ov == "none")))
          disagree = disagree " " part[2] "(" pv "/" ov ")"
        if (other != "") { x = median(times[k, "other"]); oratios[i] = x / p; tx = tx " " x
          if (verdict[k, "other"] != ov) disagree = disagree " " part[2] "(other " verdict[k, "other"] ")" }
      }
      line = ""; worst = 0; for (i = 1; i <= n; ++i) { line = line " " ratios[i]; if (ratios[i] > worst) { worst = ratios[i]; at = keys[i] } }
      split(at, part, SUBSEP)
      printf "%-9s %4d boards  pbnsolve median %8.3f ms  ours median %8.3f ms  ratio median %6.2f worst %7.2f (%s)", set, n, 1000 * median(tp), 1000 * median(to), median(line), worst, part[2]
      if (other != "") {
        line = ""; worst = 0; for (i = 1; i <= n; ++i) { line = line " " oratios[i]; if (oratios[i] > worst) worst = oratios[i] }
        printf "  | other median %8.3f ms ratio median %6.2f worst %7.2f", 1000 * median(tx), median(line), worst
      }
      printf "\n"
      if (undecided != "") printf "  undecided:%s\n", undecided
      if (timeouts != "") printf "  pbnsolve past %s s (counted at the limit):%s\n", limit, timeouts
      if (disagree != "") printf "  verdicts differ (pbnsolve/ours):%s\n", disagree
    }
  }' "$runs"
