#!/usr/bin/env bash
# Checks the installed program, from an existing build folder (no compiling):
#  1. `cmake --install` into a temporary prefix: the menu entry, the software-centre listing and the file type
#     pass their validators, the icons are where the theme looks, and the programs run from the prefix and
#     find their program folder there;
#  2. the Debian package made by CPack installs with apt-get (as root), both programs start, and it is
#     removed again whatever happens.
#   scripts/check_install.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
id=org.tidewell.Tidewell

tmp="$(mktemp -d)"
package_installed=""
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
cleanup() {
    local status=$?
    if [ -n "$package_installed" ]; then
        echo "Removing the package tidewell"
        DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 remove -y -qq tidewell >/dev/null || status=1
    fi
    rm -rf "$tmp"
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "check_install: $*" >&2
    exit 1
}

# The programs run with their own user folder and no display, whoever runs this.
mkdir -m 0700 "$tmp/runtime"
run_env=(env TIDEWELL_HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen)

# check_programs BINDIR: the command line finds the shipped files (the validator reads items.dat from the
# program folder), and the window program opens a document and quits.
check_programs() {
    local bin="$1" work="$tmp/work"
    rm -rf "${tmp:?}/work" "${tmp:?}/home"
    mkdir -p "$work"
    "${run_env[@]}" "$bin/tidewell-cli" --help >"$work/help.txt" || fail "$bin/tidewell-cli --help"
    grep -q "Usage: tidewell-cli" "$work/help.txt" || fail "$bin/tidewell-cli --help printed no usage"
    "${run_env[@]}" "$bin/tidewell-cli" new "$work/doc" >/dev/null || fail "$bin/tidewell-cli new"
    "${run_env[@]}" "$bin/tidewell-cli" validate "$work/doc.xml" >"$work/validate.txt" 2>&1 ||
        fail "$bin/tidewell-cli validate: $(cat "$work/validate.txt")"
    # The program ends itself through File > Exit; opening the document puts it on the recent-files list,
    # which is written on the way out.
    "${run_env[@]}" TIDEWELL_QUIT_AFTER_MS=1500 timeout 60 "$bin/tidewell" /NOSPLASH "$work/doc.chf" \
        >"$work/tidewell.log" 2>&1 || fail "$bin/tidewell did not open a document and quit: $(cat "$work/tidewell.log")"
    grep -q "$work/doc.chf" "$tmp/home/settings.conf" || fail "$bin/tidewell did not open $work/doc.chf"
}

echo "== Installing into a temporary prefix"
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"

desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"

# update-mime-database reports a broken package file but still succeeds: its output is the verdict.
out="$(XDG_DATA_DIRS="$share" update-mime-database "$share/mime" 2>&1)"
[ -z "$out" ] || fail "update-mime-database: $out"
grep -qx "application/x-tidewell-channel" "$share/mime/types" || fail "the channel document type is not registered"
printf '\001\002 no signature' >"$tmp/some.chf"
type="$(XDG_DATA_HOME="$tmp/none" XDG_DATA_DIRS="$share" gio info -a standard::content-type "$tmp/some.chf" |
    sed -n 's/^ *standard::content-type: //p')"
[ "$type" = "application/x-tidewell-channel" ] || fail "a .chf file is of type '$type'"
# ...and the desktop offers the program for it (an entry counts only when its program is on PATH).
handlers="$(PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$tmp/none" XDG_DATA_DIRS="$share" gio mime "$type")"
[[ "$handlers" == *"Registered applications:"*"$id.desktop"* ]] || fail "no program for $type: $handlers"

# Every icon of the theme's fixed sizes is as large as its folder says (the PNG header holds the width).
test -f "$share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    test -f "$png" || fail "no icon $png"
    width=$((16#$(od -An -tx1 -j16 -N4 "$png" | tr -d ' \n')))
    [ "$width" -eq "$size" ] || fail "$png is $width pixels wide"
done

for f in tidewell.html items.dat channel.dat tidewell.ntv.lng tidewell.de.lng tidewell.fr.lng; do
    test -f "$share/tidewell/$f" || fail "the program folder lacks $f"
done
check_programs "$prefix/bin"
echo "Installed into a prefix: files valid, programs run"

echo "== Debian package"
rm -f "$build"/tidewell_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/tidewell_*.deb)"
[[ "$(dpkg-deb --field "$deb" Depends)" == *libqt6widgets6* ]] || fail "the package names no library dependencies"
# Runs that share this machine take turns: each one installs, starts and removes the same package.
# (Opened for reading: whoever made the file, every user may lock it.)
lock=/tmp/tidewell-package-check.lock
[ -e "$lock" ] || (umask 0 && : >"$lock")
exec 9<"$lock"
flock 9
if [ "$(dpkg-query -W -f='${Status}' tidewell 2>/dev/null || true)" = "install ok installed" ]; then
    echo "A package tidewell is installed already: it is replaced and removed at the end"
fi
package_installed=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$deb" >/dev/null
check_programs /usr/bin
# The system's own databases were brought up to date by the installer.
type="$(gio info -a standard::content-type "$tmp/some.chf" | sed -n 's/^ *standard::content-type: //p')"
[ "$type" = "application/x-tidewell-channel" ] || fail "installed, a .chf file is of type '$type'"
echo "Package $(basename "$deb") installed, programs run"
