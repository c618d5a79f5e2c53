#!/bin/bash
# What a player downloads: kisera.exe (64-bit, a GUI program, needing only Windows' own DLLs, with its
# icon, version and manifest), the zip (the folder that plays as it is) and the installer's tables.
# usage: package.sh KISERA_EXE ZIP MSI
set -euo pipefail
exe=$1 zip=$2 msi=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d /tmp/kisera-package-XXXXXX)
trap 'rm -rf "$work"' EXIT

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Magic[[:space:]]*020b' <<<"$headers" || fail "not a 64-bit program"
grep -q '^Subsystem[[:space:]]*00000002' <<<"$headers" || fail "not a GUI program (no console wanted)"
dlls=$(awk '/DLL Name:/ { print toupper($3) }' <<<"$headers" | sort -u | tr '\n' ' ')
for dll in $dlls; do
    case $dll in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | WINMM.DLL | MSVCRT.DLL | ADVAPI32.DLL) ;;
    OLE32.DLL | OLEAUT32.DLL | OLEACC.DLL) ;; # COM and Active Accessibility, for screen readers
    *) fail "needs $dll, which Windows does not have of its own (all: $dlls)" ;;
    esac
done

resources=$(wrestool -l "$exe")
# The window loads its icon as resource 1; Windows applies a program's manifest only as resource 1.
grep -q -- '--type=14 --name=1 ' <<<"$resources" || fail "no icon as resource 1: $resources"
grep -q 'type=version' <<<"$resources" || fail "no version"
grep -q -- '--type=24 --name=1 ' <<<"$resources" || fail "no manifest as resource 1: $resources"
wrestool -x -t 14 "$exe" >"$work/kisera.ico"
sizes=$(icotool -l "$work/kisera.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16x16 32x32 48x48 256x256 " ] || fail "icon sizes: $sizes"
# Each tool's whole output is taken before it is searched: grep -q would stop reading at the first
# match, and the tool, cut off, would fail the pipeline (pipefail).
# The version's strings are UTF-16: "FileVersion" then "1.3".
version=$(wrestool -x --raw -t 16 "$exe" | tr -d '\0')
grep -a -q 'FileVersion.*1\.3' <<<"$version" || fail "no version 1.3"
manifest=$(wrestool -x --raw -t 24 "$exe")
grep -q 'Microsoft.Windows.Common-Controls' <<<"$manifest" || fail "the manifest asks for no Common Controls 6"

listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
expected="kisera-1.3/ kisera-1.3/dat/ kisera-1.3/dat/0.bmp kisera-1.3/dat/1.bmp kisera-1.3/dat/2.bmp kisera-1.3/dat/3.bmp kisera-1.3/dat/4.bmp kisera-1.3/dat/5.bmp kisera-1.3/dat/6.bmp kisera-1.3/dat/7.bmp kisera-1.3/dat/cl.bmp kisera-1.3/dat/rezizidaz.mp3 kisera-1.3/kisera.exe kisera-1.3/sav.dat "
[ "$listing" = "$expected" ] || fail "the zip holds: $listing"
[ "$(unzip -p "$zip" kisera-1.3/sav.dat)" = "$(printf '0\r\n')" ] || fail "the zip's sav.dat does not hold 0"

files=$(msiinfo export "$msi" File | cut -f3 | sort | tr '\n' ' ')
for name in kisera.exe sav.dat 0.bmp 7.bmp cl.bmp rezizidaz.mp3; do
    grep -qw "$name" <<<"$files" || fail "the installer has no $name: $files"
done
count=$(msiinfo export "$msi" Component | awk -F'\t' '$1 == "Count" { print $4 }')
[ $((count & 16)) -ne 0 ] && [ $((count & 128)) -ne 0 ] || fail "the count's component is not permanent and kept: $count"
# The Start menu's shortcut starts the program with its own folder as the current one (WkDir, the
# table's twelfth column), where it finds its pictures and the count.
workingFolder=$(msiinfo export "$msi" Shortcut | awk -F'\t' '$1 == "KiseraShortcut" { print $12 }')
[ "$workingFolder" = INSTALLDIR ] || fail "the shortcut starts in '$workingFolder', not the install folder"
directories=$(msiinfo export "$msi" Directory)
grep -q '^INSTALLDIR	LocalAppDataFolder	' <<<"$directories" ||
    fail "not installed in the player's own folder: $directories"
echo "kisera.exe needs $dlls; icon $sizes"
