#!/usr/bin/env bash
# Whether a Windows program folder loads on Windows 7 SP1: every system DLL that its .exe
# and .dll files import at load time must be one that Windows 7 has, and every function
# taken from it one that Windows 7 has. A missing one stops the program before its first
# line runs ("The procedure entry point … could not be located"). Wine cannot show it: it
# has the later functions too.
#
# Which functions are later than Windows 7 is read from MinGW-w64's own headers: each
# imported name is compiled once as Windows 7 (_WIN32_WINNT 0x0601) and once as Windows 10
# sees it; a name declared only for Windows 10 is later. The few later functions those
# headers declare for every version are listed below. A name declared for neither cannot
# be judged and fails the check too, so that nothing goes through unread.
#
#   system_imports.sh FOLDER [FILE...]
# checks every .exe and .dll under FOLDER, or only the FILEs named (paths inside FOLDER,
# shell patterns allowed);
# the DLLs under FOLDER are the program's own either way. Exit 0: loads on Windows 7;
# 1: it does not, each reason listed.
set -uo pipefail

[ $# -ge 1 ] && [ -d "$1" ] || { echo "usage: $0 FOLDER [FILE...]" >&2; exit 2; }
folder=${1%/}
shift
objdump=${TT_MINGW_OBJDUMP:-i686-w64-mingw32-objdump}
compiler=${TT_MINGW_GCC:-i686-w64-mingw32-gcc-posix}
for tool in "$objdump" "$compiler"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (Debian: binutils-mingw-w64, gcc-mingw-w64)"; exit 77; }
done

# System DLLs of Windows 7 SP1 that programs built with MinGW-w64 and Qt import. Not on
# the list, and so refused: shcore.dll (Windows 8.1), the api-ms-win-* API sets of
# Windows 8 and later, and anything else not yet read.
windows7_dlls=$(echo " advapi32.dll authz.dll comctl32.dll comdlg32.dll crypt32.dll d2d1.dll d3d9.dll
    d3d11.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll mpr.dll msvcrt.dll
    netapi32.dll ole32.dll oleacc.dll oleaut32.dll secur32.dll setupapi.dll shell32.dll
    shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll winspool.drv ws2_32.dll
    wtsapi32.dll " | tr -s ' \n' '  ')

# Later than Windows 7, but declared by MinGW-w64's headers for every version.
later_undeclared=" CreateDXGIFactory2 RoGetActivationFactory WaitOnAddress WakeByAddressAll
    WakeByAddressSingle WindowsCreateStringReference "

# The C runtime: MinGW-w64 links the msvcrt.dll that every Windows since XP has, and only
# the functions that it has; its names are not in the Windows headers.
crt_dll=msvcrt.dll

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t everything < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort)
[ ${#everything[@]} -gt 0 ] || { echo "no .exe or .dll in $folder"; exit 1; }
# DLLs of the folder itself are not the system's.
own=" $(for b in "${everything[@]}"; do basename "$b"; done | tr 'A-Z' 'a-z' | tr '\n' ' ') "
binaries=("${everything[@]}")
if [ $# -gt 0 ]; then
    binaries=()
    for file in "$@"; do
        mapfile -t matches < <(compgen -G "$folder/$file")
        [ ${#matches[@]} -gt 0 ] || { echo "no $file in $folder"; exit 1; }
        binaries+=("${matches[@]}")
    done
fi

# "FILE DLL FUNCTION" for every import by name; "FILE DLL #ORDINAL" for one by number.
for binary in "${binaries[@]}"; do
    "$objdump" -p "$binary" | awk -v file="${binary#"$folder"/}" '
        /^The Import Tables/ { on = 1; next }
        /^The / { on = 0 }
        on && /DLL Name:/ { dll = tolower($3); next }
        on && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+$/ { print file, dll, $NF; next }
        on && /^\t[0-9a-f]+\t +[0-9]+ +<none>$/ { print file, dll, "#" $2 }'
done >"$work/imports"

awk -v own="$own" -v crt="$crt_dll" 'index(own, " " $2 " ") == 0 && $2 != crt' "$work/imports" >"$work/system"

status=0
# DLLs that Windows 7 does not have.
while read -r dll files; do
    echo "not on Windows 7: $dll, imported by $files"
    status=1
done < <(awk -v known="$windows7_dlls" 'index(known, " " $2 " ") == 0 && !seen[$2 " " $1]++ { users[$2] = users[$2] " " $1 }
                                        END { for (d in users) print d, users[d] }' "$work/system" | sort)

# Functions, each judged by the headers as Windows 7 and as Windows 10 declare it.
awk '$3 !~ /^#/ { print $3 }' "$work/system" | sort -u >"$work/names"
{
    # Winsock first: windows.h would bring in the old winsock.h.
    printf '#include <%s>\n' winsock2.h ws2tcpip.h windows.h shellapi.h shlobj.h shlwapi.h \
        objbase.h oleauto.h commdlg.h commctrl.h mmsystem.h imm.h dwmapi.h uxtheme.h d3d9.h \
        d3d11.h dxgi1_3.h d2d1.h dwrite.h wtsapi32.h userenv.h lm.h winnetwk.h authz.h aclapi.h \
        sddl.h oleacc.h setupapi.h wincrypt.h security.h winspool.h psapi.h roapi.h winstring.h \
        shellscalingapi.h
    awk '{ printf "void *imported_%d = (void *)&%s;\n", NR, $1 }' "$work/names"
} >"$work/imports.c"
undeclared() {
    LC_ALL=C "$compiler" -fsyntax-only -fmax-errors=0 -w -x c -DSECURITY_WIN32 -D_WIN32_WINNT="$1" -DWINVER="$1" \
        -DNTDDI_VERSION="$2" "$work/imports.c" 2>&1 |
        sed -nE "s/.*error: '([A-Za-z_0-9]+)' undeclared.*/\1/p" | sort -u
}
undeclared 0x0601 0x06010000 >"$work/undeclared-7"
undeclared 0x0A00 0x0A00000C >"$work/undeclared-10"
tr -s ' \n' '\n\n' <<<"$later_undeclared" | grep . | sort >"$work/later-listed"
later=$(comm -23 "$work/undeclared-7" "$work/undeclared-10"; comm -12 "$work/later-listed" "$work/names")
unknown=$(comm -12 "$work/undeclared-7" "$work/undeclared-10" | comm -23 - "$work/later-listed")

report() {
    local what=$1 names=$2 name
    for name in $names; do
        echo "$what: $name ($(awk -v n="$name" '$3 == n { print $2 " by " $1 }' "$work/system" | paste -sd, - | sed 's/,/, /g'))"
        status=1
    done
}
report "later than Windows 7" "$(sort -u <<<"$later")"
report "not in MinGW-w64's headers, cannot be judged" "$unknown"

count=$(wc -l <"$work/names")
if [ $status -eq 0 ]; then
    echo "loads on Windows 7: ${#binaries[@]} files, $count system functions from $(awk '{ print $2 }' "$work/system" | sort -u | wc -l) DLLs"
fi
exit $status
