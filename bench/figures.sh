# What the benchmark scripts share: the figures (median, minimum and maximum of the numbers
# on standard input, one a line, and the machine's load average), and the set-up of the
# shows they measure. Sourced, not run.
median() {
  sort -g | awk '{v[NR] = $1}
    END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
minimum() { sort -g | head -n 1; }
maximum() { sort -g | tail -n 1; }
load() { cut -d ' ' -f 1-3 /proc/loadavg; }

# Gives the programs started from here folders of their own below $1: the web engine's
# profile, cache and run-time files stay out of the user's.
private_folders() {
  export XDG_CACHE_HOME="$1/cache" XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config"
  export XDG_RUNTIME_DIR="$1/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# Two local pages of one solid colour each, $1/red.htm and $1/green.htm, in the colours
# $red and $green.
red=ff0000
green=00ff00
colour_pages() {
  local colour
  for colour in red green; do
    printf "<html><body style='margin:0;background:#%s'></body></html>\n" "${!colour}" \
      >"$1/$colour.htm"
  done
}
