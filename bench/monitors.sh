#!/usr/bin/env bash
# The show on two monitors of 1920x1080 side by side against the show on one, each measure
# next to its baseline taken in the same run, on an X server of the script's own: Xorg on
# its dummy video driver, the monitors laid out with xrandr (Xvfb shows Qt a single
# screen). The one-monitor runs turn the second monitor off with xrandr before the show
# starts, so both kinds run on the same server, taking turns.
#
#   a. start to first entries painted: from process start until the centre of every
#      monitor shows an entry (Monitors=each with a red and a green entry, so each monitor
#      shows its own); one monitor against two, rounds taking turns, medians;
#   b. memory: the sum of Pss (smaps_rollup) of the program and all its descendants, once
#      the first entries show and SETTLE seconds have passed; one monitor against two. Pss
#      shares a library's pages among all the processes that map it, so other programs of
#      the web engine running meanwhile on the machine lower it: Rss is given beside;
#   c. processor time per change of entry, Withold=2: the program and all its descendants
#      (the web engine's helpers, those that ended on the way included) over CHANGES whole
#      changes, from one change seen at the first monitor's centre to another, divided by
#      the changes, for each effect of EFFECTS against Efekat=0 (no effect) in the same
#      run, on one monitor and on two. Beside it: per monitor, the part above Efekat=0 (the
#      transition's own cost), the X server's time, and the program's llvmpipe threads
#      (Mesa's software OpenGL) and main thread.
#
# Usage: bench/monitors.sh [BUILD_FOLDER]    (default: build; it must already be built)
#   ROUNDS=N          rounds of the start-up measure (default 5)
#   MEMORY_ROUNDS=N   rounds of the memory measure (default 3)
#   SETTLE=S          seconds from the first entries to the memory reading (default 5)
#   CHANGES=N         changes of entry in each processor-time run (default 10)
#   CPU_ROUNDS=N      rounds of the processor-time measure (default 1)
#   EFFECTS="C..."    effect codes measured against Efekat=0 (default "9 7": "Erase
#                     top-down" and random effects)
#   TOOLS=FOLDER      where page_watch is (default BUILD_FOLDER/bench)
#   OTHERS="F..."     build folders of other versions of Pagewheel.scr (F/bin/Pagewheel.scr),
#                     measured the same way in the same run, taking turns with the build
# About six minutes with the defaults, as much again for each version of OTHERS.
# Needs Xorg with the dummy video driver (xserver-xorg-video-dummy), xrandr and cvt, and
# the rights to start Xorg (root).
set -euo pipefail

build=${1:-build}
tools=${TOOLS:-$build/bench}
rounds=${ROUNDS:-5}
memory_rounds=${MEMORY_ROUNDS:-3}
settle=${SETTLE:-5}
changes=${CHANGES:-10}
cpu_rounds=${CPU_ROUNDS:-1}
read -r -a effects <<<"${EFFECTS:-9 7}"
read -r -a others <<<"${OTHERS:-}"
watcher="$tools/page_watch"
for file in "$watcher" "$build/bin/Pagewheel.scr" "${others[@]/%//bin/Pagewheel.scr}"; do
  if [[ ! -x $file ]]; then
    echo "monitors.sh: $file is missing; build the folder $build first" >&2
    exit 1
  fi
done

. "$(dirname "$0")/figures.sh"
work=$(mktemp -d)
xorg=
cleanup() {
  if [[ -n $xorg ]]; then
    kill "$xorg" 2>/dev/null || true
    wait "$xorg" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

width=1920
height=1080

# Xorg with a configuration of its own, as tests/support/monitors_display.h starts it:
# no input devices and no graphics card of the machine, the dummy device alone, whose
# framebuffer holds up to 4096x2160. It writes the display number it took once it takes
# connections.
cat >"$work/xorg.conf" <<'EOF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 4096 2160
  EndSubSection
EndSection
EOF
: >"$work/display"
Xorg -displayfd 3 -config "$work/xorg.conf" -logfile "$work/Xorg.log" -noreset -nolisten tcp \
  3>"$work/display" >"$work/Xorg.out" 2>&1 &
xorg=$!
for ((tries = 0; tries < 300; tries++)); do
  [[ -s $work/display ]] && break
  if ! kill -0 "$xorg" 2>/dev/null; then
    echo "monitors.sh: Xorg did not start:" >&2
    cat "$work/Xorg.out" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -s $work/display ]]; then
  echo "monitors.sh: Xorg named no display" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb

# The monitors' mode, under the name cvt gives it, on the outputs DUMMY0 and DUMMY1.
read -r -a modeline <<<"$(cvt "$width" "$height" | sed -n 's/^Modeline //p' | tr -d '"')"
mode=${modeline[0]}
xrandr --newmode "${modeline[@]}"
xrandr --addmode DUMMY0 "$mode"
xrandr --addmode DUMMY1 "$mode"

# Shows 1 or 2 monitors left to right, the first one primary, and waits until the server
# lists that many.
monitors() {
  if (($1 == 2)); then
    xrandr --output DUMMY0 --mode "$mode" --pos 0x0 --primary \
      --output DUMMY1 --mode "$mode" --pos "${width}x0"
  else
    xrandr --output DUMMY0 --mode "$mode" --pos 0x0 --primary --output DUMMY1 --off
  fi
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    xrandr --listmonitors | grep -q "^Monitors: $1\$" && return 0
    sleep 0.1
  done
  echo "monitors.sh: the server does not list $1 monitor(s):" >&2
  xrandr --listmonitors >&2
  exit 1
}

# page_watch's points for 1 or 2 monitors: the middle of each monitor that is on.
first_centre="$((width / 2)),$((height / 2))"
second_centre="$((width + width / 2)),$((height / 2))"
centres() {
  centres=(--at "$first_centre")
  if (($1 == 2)); then
    centres+=(--at "$second_centre")
  fi
}

# Every version runs from a copy of its folder, so no settings file beside a build's
# programs is read or written. The web engine's profile, cache and run-time files go to
# the temporary folder as well.
versions=("$build" "${others[@]}")
names=()
for ((v = 0; v < ${#versions[@]}; v++)); do
  cp -a "${versions[$v]}/bin" "$work/bin$v"
  names[v]=$(basename "${versions[$v]}")
done
private_folders "$work"
log="$work/programs.log"

colour_pages "$work"

# Writes every version's pgwh.ini (CR LF line ends): the two entries, each monitor its
# own, and the given withhold time and effect.
settings() {
  local v
  for ((v = 0; v < ${#versions[@]}; v++)); do
    printf '[Pages]\r\nPage0=%s\r\nPage1=%s\r\n' "$work/red.htm" "$work/green.htm" \
      >"$work/bin$v/pgwh.ini"
    printf '[Display]\r\nWithold=%s\r\nEfekat=%s\r\nMonitors=each\r\nHidemouse=False\r\n' \
      "$1" "$2" >>"$work/bin$v/pgwh.ini"
  done
}

# Runs page_watch on the show of version $1: page_watch's options and mode follow; on
# failure shows its complaint and the programs' last words.
run_watch() {
  local v=$1
  shift
  if ! "$watcher" --log "$log" "$@" "$work/bin$v/Pagewheel.scr" /S 2>"$work/watch.err"; then
    echo "monitors.sh: page_watch $* failed:" >&2
    cat "$work/watch.err" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

echo "Pagewheel show on two monitors against one: Xorg (dummy driver), ${width}x${height}" \
  "each, side by side; $(nproc) cores"
((${#others[@]})) && echo "versions: ${names[*]} (build folders, taking turns)"
echo "load average (1, 5, 15 min) at the start: $(load)"
echo

# a. Start to first entries painted.
settings 60 0
# One untimed run of each version first: files in the page cache, the profiles made.
monitors 2
centres 2
for ((v = 0; v < ${#versions[@]}; v++)); do
  run_watch "$v" "${centres[@]}" first "$red,$green" >/dev/null
done
for ((round = 1; round <= rounds; round++)); do
  # One and two monitors take turns, and which goes first alternates.
  for count in $((1 + round % 2)) $((2 - round % 2)); do
    monitors "$count"
    centres "$count"
    for ((v = 0; v < ${#versions[@]}; v++)); do
      run_watch "$v" "${centres[@]}" first "$red,$green" >>"$work/first.$v.$count"
    done
  done
done
echo "a. Start to first entries painted (the centre of every monitor showing an entry),"
echo "   Monitors=each, $rounds rounds taking turns. Goal: two at most 1.2 x one"
printf '%-16s %9s %10s %8s %12s\n' version monitors "median ms" "min ms" "median / one"
for ((v = 0; v < ${#versions[@]}; v++)); do
  one=$(median <"$work/first.$v.1")
  for count in 1 2; do
    med=$(median <"$work/first.$v.$count")
    printf '%-16s %9d %10.1f %8.1f %12s\n' "${names[$v]}" "$count" "$med" \
      "$(minimum <"$work/first.$v.$count")" "$(ratio "$med" "$one")"
  done
done
echo "load average after: $(load)"
echo

# b. Memory once the first entries show.
for ((round = 1; round <= memory_rounds; round++)); do
  for count in $((1 + round % 2)) $((2 - round % 2)); do
    monitors "$count"
    centres "$count"
    for ((v = 0; v < ${#versions[@]}; v++)); do
      run_watch "$v" "${centres[@]}" memory "$red,$green" "$settle" \
        >>"$work/memory.$v.$count"
    done
  done
done
echo "b. Memory $settle s after the first entries show: sums of Rss and of Pss of the program"
echo "   and all its descendants, $memory_rounds rounds taking turns, medians."
echo "   Goal: Pss of two at most 1.5 x one"
printf '%-16s %9s %9s %9s %10s %11s\n' version monitors "Rss MB" "Pss MB" processes \
  "Pss / one"
for ((v = 0; v < ${#versions[@]}; v++)); do
  one=$(cut -d ' ' -f 2 "$work/memory.$v.1" | median)
  for count in 1 2; do
    pss=$(cut -d ' ' -f 2 "$work/memory.$v.$count" | median)
    printf '%-16s %9d %9.1f %9.1f %10s %11s\n' "${names[$v]}" "$count" \
      "$(cut -d ' ' -f 1 "$work/memory.$v.$count" | median | awk '{print $1 / 1024}')" \
      "$(awk -v p="$pss" 'BEGIN {print p / 1024}')" \
      "$(cut -d ' ' -f 3 "$work/memory.$v.$count" | median)" "$(ratio "$pss" "$one")"
  done
done
echo "load average after: $(load)"
echo

# c. Processor time per change. Each run's result line gets the seconds of the program's
# llvmpipe threads and of its main thread appended, from page_watch's breakdown.
thread_seconds() {
  awk -v kind="$1" '$2 == "s" && $3 == "thread" && $5 == kind {sum += $1} END {print sum + 0}' \
    "$work/watch.err"
}
codes=(0 "${effects[@]}")
for ((round = 1; round <= cpu_rounds; round++)); do
  for count in $((1 + round % 2)) $((2 - round % 2)); do
    monitors "$count"
    for code in "${codes[@]}"; do
      settings 2 "$code"
      for ((v = 0; v < ${#versions[@]}; v++)); do
        run_watch "$v" --at "$first_centre" --every 5 --steady 300 --server "$xorg" \
          transitions "$red" "$green" "$changes" >"$work/result"
        echo "$(cat "$work/result") $(thread_seconds llvmpipe) $(thread_seconds Pagewheel.scr)" \
          >>"$work/cpu.$v.$count.$code"
      done
    done
  done
done
echo "c. Processor time per change of entry (Withold=2, Monitors=each, a red and a green"
echo "   entry): program and all its descendants over $changes changes, $cpu_rounds round(s),"
echo "   medians; s per change, and per monitor; \"transition\": per monitor above Efekat=0"
echo "   in the same run. Beside: the X server, the program's llvmpipe threads and main"
echo "   thread, s per change. Goal: transition at most 0.15 s per monitor"
printf '%-16s %8s %6s %9s %11s %11s %11s %9s %9s %8s\n' version monitors Efekat "s/change" \
  "per monitor" "transition" "/ Efekat=0" "X server" llvmpipe "main"
for ((v = 0; v < ${#versions[@]}; v++)); do
  for count in 1 2; do
    base=
    for code in "${codes[@]}"; do
      file="$work/cpu.$v.$count.$code"
      per_change=$(awk '{print $1 / $2}' "$file" | median)
      [[ -z $base ]] && base=$per_change
      printf '%-16s %8d %6s %9.3f %11.3f %11.3f %11s %9.3f %9.3f %8.3f\n' "${names[$v]}" \
        "$count" "$code" "$per_change" "$(awk -v c="$per_change" -v n="$count" \
          'BEGIN {print c / n}')" \
        "$(awk -v c="$per_change" -v b="$base" -v n="$count" 'BEGIN {print (c - b) / n}')" \
        "$(ratio "$per_change" "$base")" "$(awk '{print $4 / $2}' "$file" | median)" \
        "$(awk '{print $5 / $2}' "$file" | median)" "$(awk '{print $6 / $2}' "$file" | median)"
    done
  done
done
echo "load average at the end: $(load)"
