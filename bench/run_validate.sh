#!/usr/bin/env bash
# Builds the validator benchmark in an optimised build of its own and runs the validator (marker checks,
# feed check, podcast check) on synthetic feeds of 10,000 and 100,000 items (or the counts given) beside
# `xmllint --noout` (package libxml2-utils) on the same file: a plain feed (the shape of
# tidewell-bench-feeds) and a podcast. Each figure is the least CPU time (user + system, from the kernel's
# accounting of the finished process) of five runs; the load average is printed with them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIDEWELL_BENCH_BUILD:-$root/build-bench}"
python=/usr/bin/python3
command -v xmllint >/dev/null || { echo "xmllint is missing: apt-get install libxml2-utils" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target tidewell-bench-validate tidewell-bench-feeds -j 2 >/dev/null
bench="$build/bin/tidewell-bench-validate"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(10000 100000)

# "cpu_ms" of the least CPU of five runs of a command.
measure() {
    "$python" - "$@" <<'PY'
import os, sys
best = None
for _ in range(5):
    pid = os.fork()
    if pid == 0:
        fd = os.open(os.devnull, os.O_WRONLY)
        os.dup2(fd, 1)
        os.execvp(sys.argv[1], sys.argv[1:])
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: " + " ".join(sys.argv[1:]))
    cpu = (usage.ru_utime + usage.ru_stime) * 1000
    best = cpu if best is None else min(best, cpu)
print("%.0f" % best)
PY
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %-8s %7s %10s %10s %11s\n' feed items MB "valid ms" "noout ms" "valid/noout"
for kind in plain podcast; do
    for n in "${counts[@]}"; do
        feed="$work/$kind-$n.rss"
        if [ "$kind" = plain ]; then
            size=$("$build/bin/tidewell-bench-feeds" generate "$n" "$feed")
        else
            size=$("$bench" generate "$n" "$feed")
        fi
        val=$(measure "$bench" validate "$feed")
        lint=$(measure xmllint --noout "$feed")
        awk -v k="$kind" -v n="$n" -v s="$size" -v v="$val" -v l="$lint" \
            'BEGIN { printf "%-8s %-8d %7.1f %10d %10d %11.2f\n", k, n, s / 1048576, v, l, (l > 0 ? v / l : 0) }'
    done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "CPU ms, least of 5. Target: valid/noout <= 1.0, 10x the items at most 12x the time."
