#!/usr/bin/env bash
# Runs the quiz for a few seconds under strace on the offscreen platform and lists what it
# touched beyond the system's libraries, fonts, Qt's plugins, configuration and locale
# files and the basics of /proc, /sys and /dev.
#
#   tools/quiet_check.sh [PROGRAM]           list (PROGRAM defaults to build/bin/truth-tables)
#   tools/quiet_check.sh --check [PROGRAM]   also exit 1 when the program opened a file for
#                                            writing (or created, removed or renamed one)
#                                            outside /dev and fontconfig's cache, created a
#                                            network socket other than AF_UNIX, or did not
#                                            run until it was stopped
# Exits 77 when strace is missing or may not trace here.
set -uo pipefail

check=0
if [ "${1:-}" = "--check" ]; then
    check=1
    shift
fi
program=$(realpath "${1:-$(dirname "$0")/../build/bin/truth-tables}")
seconds=3
skip=77

if ! command -v strace >/dev/null 2>&1; then
    echo "quiet check skipped: strace is not installed"
    exit $skip
fi
if ! strace -f -qq -o /dev/null true >/dev/null 2>&1; then
    echo "quiet check skipped: strace may not trace processes here (ptrace not permitted)"
    exit $skip
fi
if [ ! -x "$program" ]; then
    echo "quiet check: no program at $program" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/strace.log"
# A desktop session provides a runtime directory; without one Qt would create its own
# fallback in /tmp, which is Qt's doing and not the program's.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
home=${HOME:-/nonexistent}
cache=${XDG_CACHE_HOME:-$home/.cache}
config=${XDG_CONFIG_HOME:-$home/.config}
data=${XDG_DATA_HOME:-$home/.local/share}

QT_QPA_PLATFORM=offscreen timeout -s TERM -k 5 "$seconds" \
    strace -f -qq -e trace=%file,%network -o "$log" "$program" >"$work/output" 2>&1
status=$?

# Where a Qt program may look without the program itself reading or writing anything.
# Each entry is a file or a folder with everything in it.
allowed_reads="/lib /lib64 /usr/lib /usr/lib64 /etc/ld.so.cache /etc/ld.so.preload
/usr/share/fonts /usr/local/share/fonts /etc/fonts /usr/share/fontconfig /var/cache/fontconfig
$cache/fontconfig $home/.fontconfig $home/.fonts $home/.fonts.conf $home/.fonts.conf.d $config/fontconfig $data/fonts
/usr/share/qt6 /etc/xdg/QtProject $config/QtProject
/usr/share/locale /usr/lib/locale /usr/share/X11 /usr/share/zoneinfo /etc/localtime
/etc/passwd /etc/group /etc/nsswitch.conf /var/run/nscd /run/nscd
/proc /sys /dev $XDG_RUNTIME_DIR $program"
# Where a write is no concern of the program's: devices, and fontconfig refreshing its cache.
allowed_writes="/dev $cache/fontconfig $home/.fontconfig"

awk -v reads="$allowed_reads" -v writes="$allowed_writes" -v bindir="$(dirname "$program")" \
    -v report="$work/report" '
function allowed(path, list,    n, parts, i) {
    n = split(list, parts, /[ \n]+/)
    for (i = 1; i <= n; i++)
        if (parts[i] != "" && (path == parts[i] || index(path, parts[i] "/") == 1))
            return 1
    return 0
}
{
    rest = $0
    sub(/^[0-9]+ +/, "", rest)
    if (rest ~ /^(\+\+\+|---|<\.\.\.)/)
        next
    name = rest
    sub(/\(.*/, "", name)
    result = rest
    if (!sub(/.* = /, "", result))
        result = "(unfinished)"
    path = ""
    if (match(rest, /"[^"]*"/))
        path = substr(rest, RSTART + 1, RLENGTH - 2)

    if (name == "socket" || name == "socketpair") {
        family = rest
        sub(/^[a-z]+\(/, "", family)
        sub(/,.*/, "", family)
        if (family != "AF_UNIX" && family != "AF_LOCAL")
            print "network socket: " rest > (report ".sockets")
        next
    }
    if (path == "")
        next
    writing = name ~ /^(creat|mkdir|mkdirat|mknod|mknodat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat)$/ ||
              (name ~ /^open/ && rest ~ /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND/)
    # Making sure a folder exists that is already there changes nothing.
    if (name ~ /^mkdir/ && result ~ /EEXIST/)
        writing = 0
    if (writing && (substr(path, 1, 1) != "/" || !allowed(path, writes)))
        print "write: " name " " path " = " result > (report ".writes")
    # Resolving a path walks its directories with readlink: that touches nothing.
    if (name == "readlink" && result ~ /EINVAL/)
        next
    if (path == "/" || path == bindir || allowed(path, reads))
        next
    # Qt looks beside the program for qt.conf and for plugin folders.
    if (index(path, bindir "/") == 1 && (path ~ /\/qt6?\.conf$/ || rest ~ /O_DIRECTORY/))
        next
    if (name == "execve" && index(path, bindir "/") == 1)
        next
    kind = result ~ /^-1 ENOENT/ ? "looked for, not there" : "touched"
    print kind ": " name " " path (kind == "touched" ? " = " result : "") > (report ".touched")
}' "$log"

echo "quiet check of $program: $seconds s on the offscreen platform under strace"
section() {
    local title=$1 file=$2
    if [ -s "$file" ]; then
        echo "$title:"
        sort -u "$file" | sed 's/^/  /'
    else
        echo "$title: none"
    fi
}
section "beyond system libraries, fonts, Qt's plugins, configuration and locale files, /proc, /sys, /dev" "$work/report.touched"
section "writes outside /dev and fontconfig's cache" "$work/report.writes"
section "network sockets other than AF_UNIX" "$work/report.sockets"

ran_to_the_end=1
if [ "$status" -ne 124 ]; then
    ran_to_the_end=0
    echo "the program did not run until it was stopped (exit status $status); its output:"
    sed 's/^/  /' "$work/output"
fi

if [ $check -eq 1 ] && { [ -s "$work/report.writes" ] || [ -s "$work/report.sockets" ] || [ $ran_to_the_end -eq 0 ]; }; then
    exit 1
fi
exit 0
