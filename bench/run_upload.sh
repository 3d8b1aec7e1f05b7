#!/usr/bin/env bash
# Builds the upload benchmark in an optimised build of its own and runs it: a blog of 10,000 entries (or
# the count given) uploaded to loopback FTP and SFTP servers, beside `lftp mirror -R` (package lftp) of
# the same folder; then one entry edited, the blog published again and uploaded again. The servers need
# Debian's python3-pyftpdlib and python3-asyncssh under /usr/bin/python3. Files go to $TMPDIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIDEWELL_BENCH_BUILD:-$root/build-bench}"
if ! command -v lftp >/dev/null; then
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y lftp >/dev/null
    else
        echo "lftp is missing: apt-get install lftp" >&2
        exit 1
    fi
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target tidewell-bench-upload -j 2 >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bin/tidewell-bench-upload" "$@"
