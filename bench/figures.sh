# The benchmark scripts' figures: median, minimum and maximum of the numbers on standard
# input (one a line), and the machine's load average. Sourced, not run.
median() {
  sort -g | awk '{v[NR] = $1}
    END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
minimum() { sort -g | head -n 1; }
maximum() { sort -g | tail -n 1; }
load() { cut -d ' ' -f 1-3 /proc/loadavg; }
