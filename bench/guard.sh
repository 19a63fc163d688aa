#!/usr/bin/env bash
# The guard of a password-protected show, each measure next to a baseline taken in the same
# run:
#
#   1. start to first entry painted: the protected show (the guard, then the show inside
#      its window) against the same show without a password; rounds taking turns;
#   2. the answer to a key: from the key to the screen leaving the page. Protected, the
#      password panel comes (goal: within a second), with no session locker (every way to
#      lock passed over at once) and with a locker that takes each request and never locks
#      (the panel must not wait for it); the baseline is the show without a password, which
#      ends on the key;
#   3. memory: the guard's own proportional set size against the whole protected show's
#      (the guard, the show and the web engine's processes), 8 s after the start;
#   4. a show that dies: from SIGKILL of the show under the guard to its entry on the screen
#      again, the screen covered meanwhile.
#
# Usage: bench/guard.sh [BUILD_FOLDER]    (default: build; it must already be built)
#   ROUNDS=N   rounds of measures 1, 2 and 4 (default 8)
# Runs on a virtual display (Xvfb, 1920x1080) of its own.
set -euo pipefail

build=${1:-build}
rounds=${ROUNDS:-8}
watcher="$build/bench/page_watch"
for file in "$watcher" "$build/bin/Pagewheel.scr" "$build/bin/pagewheel-guard"; do
  if [[ ! -x $file ]]; then
    echo "guard.sh: $file is missing; build the folder $build first" >&2
    exit 1
  fi
done

. "$(dirname "$0")/../tools/common.sh"
. "$(dirname "$0")/figures.sh"
work=$(mktemp -d)
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1920x1080
export QT_QPA_PLATFORM=xcb

# The programs run from copies, beside a settings file of their own; no desktop bus, and a
# PATH of the copies' own folders with only the ways to lock each measure wants.
cp -a "$build/bin" "$work/bin"
private_folders "$work"
colour_pages "$work"
export DBUS_SESSION_BUS_ADDRESS=disabled: DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent
mkdir "$work/no-locker" "$work/deaf-locker"
printf '#!/bin/sh\nexit 0\n' >"$work/deaf-locker/loginctl"
chmod +x "$work/deaf-locker/loginctl"
saver="$work/bin/Pagewheel.scr"
log="$work/programs.log"

# A password as the settings file keeps it: each byte XOR 0xB3.
scrambled() {
  local text=$1 i code
  for ((i = 0; i < ${#text}; i++)); do
    printf -v code '%d' "'${text:i:1}"
    printf "\\$(printf '%03o' $((code ^ 0xB3)))"
  done
}

# Writes pgwh.ini: the red page, a minute each, no effect; with a password when asked.
settings() {
  {
    printf '[Pages]\r\nPage0=%s\r\n[Display]\r\nWithold=60\r\nEfekat=0\r\n' "$work/red.htm"
    if [[ $1 == protected ]]; then
      printf 'Protection=true\r\nPassword=%s\r\n' "$(scrambled secret)"
    fi
  } >"$work/bin/pgwh.ini"
}

# Runs page_watch with PATH=$1; on failure shows its complaint and the programs' last words.
run_watch() {
  local path=$1
  shift
  if ! PATH="$path:/usr/bin:/bin" "$watcher" --log "$log" "$@" 2>"$work/watch.err"; then
    echo "guard.sh: page_watch $* failed:" >&2
    cat "$work/watch.err" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
}

table() {
  local title=$1 base_file=$2
  shift 2
  echo "$title"
  printf '%-34s %10s %10s %10s %14s\n' measure "median ms" "min ms" "max ms" "median / base"
  local base
  base=$(median <"$base_file")
  for file in "$base_file" "$@"; do
    local med
    med=$(median <"$file")
    printf '%-34s %10.1f %10.1f %10.1f %14.2f\n' "$(basename "$file")" "$med" \
      "$(minimum <"$file")" "$(maximum <"$file")" \
      "$(awk -v m="$med" -v b="$base" 'BEGIN {print m / b}')"
  done
  echo "load average after: $(load)"
  echo
}

echo "The guard of a protected show, Xvfb 1920x1080, $(nproc) cores"
echo "load average (1, 5, 15 min) at the start: $(load)"
echo

# 1. Start to first entry painted.
mkdir "$work/start"
for kind in open protected; do
  settings "$kind"
  run_watch "$work/no-locker" first "$red" "$saver" /S >/dev/null # files cached, profile made
done
for ((round = 1; round <= rounds; round++)); do
  for kind in open protected; do
    settings "$kind"
    run_watch "$work/no-locker" first "$red" "$saver" /S >>"$work/start/$kind"
  done
done
table "1. Start to first entry painted, $rounds rounds taking turns" \
  "$work/start/open" "$work/start/protected"

# 2. The answer to a key.
mkdir "$work/key"
for ((round = 1; round <= rounds; round++)); do
  settings open
  run_watch "$work/no-locker" answer "$red" 2 "xdotool key space" "$saver" /S \
    >>"$work/key/ends-without-password"
  settings protected
  run_watch "$work/no-locker" answer "$red" 2 "xdotool key space" "$saver" /S \
    >>"$work/key/panel-no-locker"
  run_watch "$work/deaf-locker" answer "$red" 2 "xdotool key space" "$saver" /S \
    >>"$work/key/panel-locker-never-locks"
done
table "2. From a key to the screen's answer, $rounds rounds" "$work/key/ends-without-password" \
  "$work/key/panel-no-locker" "$work/key/panel-locker-never-locks"

# The processes that descend from $1, $1 among them.
family() {
  local pid=$1 child
  echo "$pid"
  for child in $(ps -o pid= --ppid "$pid"); do family "$child"; done
}
pss() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }

# The colour of the middle of the screen, as six hex digits.
centre() {
  import -window root -crop 1x1+960+540 -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' |
    tr 'A-F' 'a-f'
}
now_ms() { date +%s%3N; }
wait_for_red() {
  local until=$(($(now_ms) + 60000))
  until [[ $(centre) == "$red" ]]; do
    if (($(now_ms) > until)); then
      echo "guard.sh: the show never showed its entry" >&2
      exit 1
    fi
  done
}

# 3. Memory, and 4. a show that dies.
settings protected
PATH="$work/no-locker:/usr/bin:/bin" "$saver" /S >>"$log" 2>&1 &
guard=$!
wait_for_red
sleep 8
whole=0
for pid in $(family "$guard"); do whole=$((whole + $(pss "$pid"))); done
echo "3. Proportional set size, 8 s after the start"
printf '%-34s %10s %14s\n' measure "kB" "/ whole show"
printf '%-34s %10d %14.3f\n' "guard (pagewheel-guard)" "$(pss "$guard")" \
  "$(awk -v g="$(pss "$guard")" -v w="$whole" 'BEGIN {print g / w}')"
printf '%-34s %10d %14.3f\n' "guard, show and web engine" "$whole" 1
echo

mkdir "$work/restart"
for ((round = 1; round <= rounds; round++)); do
  shown=$(pgrep -f -- "^$saver -guard-window" | head -n 1)
  from=$(now_ms)
  kill -KILL "$shown"
  until [[ $(pgrep -f -- "^$saver -guard-window" | head -n 1) =~ ^[0-9]+$ &&
    $(pgrep -f -- "^$saver -guard-window" | head -n 1) != "$shown" ]]; do
    sleep 0.02
  done
  wait_for_red
  echo $(($(now_ms) - from)) >>"$work/restart/killed-to-entry-again"
  # A run of answers between two deaths: the next pause starts short again.
  sleep 12
done
kill -TERM "$guard"
wait "$guard" || true
echo "4. From SIGKILL of the show to its entry on the screen again, $rounds rounds"
printf '%-34s %10s %10s %10s\n' measure "median ms" "min ms" "max ms"
printf '%-34s %10d %10d %10d\n' "killed to entry again" "$(median <"$work/restart/killed-to-entry-again")" \
  "$(minimum <"$work/restart/killed-to-entry-again")" \
  "$(maximum <"$work/restart/killed-to-entry-again")"
echo "load average after: $(load)"
