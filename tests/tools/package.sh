#!/usr/bin/env bash
# The Debian package: what it holds and the runtime packages it declares.
# usage: package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d /tmp/kisera-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/kisera_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
# The names alone, one a line. Debian 13 on names its libraries with 64-bit time "…t64".
depended=$(tr ',|' '\n\n' <<<"$depends" | awk 'NF { print $1 }')
for package in libqt6widgets6 libmpg123-0 libout123-0 mpg123 fonts-ipafont-gothic; do
    grep -qxE -- "$package(t64)?" <<<"$depended" || fail "Depends lacks $package: $depends"
done
# A Japanese voice for a screen reader, as the release has it: every package suggested but the
# voice (in contrib, which a machine need not list) is one the release's main archive has.
suggests=$(dpkg-deb -f "$deb" Suggests)
grep -q 'hts-voice-nitech-jp-atr503-m001' <<<"$suggests" || fail "Suggests lacks Open JTalk's voice: $suggests"
for package in $(tr ',' '\n' <<<"$suggests" | grep -v hts-voice); do
    apt-cache show "$package" >/dev/null 2>&1 || fail "Suggests $package, which this release does not have"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/games/kisera ./usr/libexec/kisera/kisera ./usr/share/kisera/sav.dat ./usr/share/kisera/dat/cl.bmp \
            ./usr/share/kisera/dat/rezizidaz.mp3 ./usr/share/applications/kisera.desktop \
            ./usr/share/icons/hicolor/48x48/apps/kisera.png ./usr/share/man/man6/kisera.6.gz \
            ./usr/share/doc/kisera/copyright ./usr/share/doc/kisera/changelog.gz \
            ./usr/share/metainfo/org.kisera.kisera.metainfo.xml; do
    grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done

# Debian's own checks: no lintian error or warning, a valid desktop entry and AppStream file.
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" ||
        fail "lintian finds fault with the package"
fi
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/kisera.desktop" || fail "desktop entry"
# Started by its full path, whatever PATH the session has; the desktop waits for its window.
grep -qx 'Exec=/usr/games/kisera' "$work/root/usr/share/applications/kisera.desktop" || fail "Exec is not /usr/games/kisera"
grep -qx 'StartupNotify=true' "$work/root/usr/share/applications/kisera.desktop" || fail "no startup notification"
# The manual names nothing the package does not install.
zcat "$work/root/usr/share/man/man6/kisera.6.gz" | sed -n '/^\.SH SEE ALSO/,$p' | grep -o '/usr/[^ ]*[a-z0-9]' |
    while read -r named; do [ -e "$work/root$named" ] || fail "the manual names $named, which is not installed"; done
# Software centres show what the metainfo says: clean even of the pedantic hints.
metainfo=$(appstreamcli validate --pedantic --no-net "$work/root/usr/share/metainfo/org.kisera.kisera.metainfo.xml" 2>&1) ||
    fail "metainfo: $metainfo"
! grep -qE '^[EWIP]: ' <<<"$metainfo" || fail "metainfo: $metainfo"
[ -z "$(dpkg-deb -I "$deb" | grep -E '^ *[0-9]+ bytes, +[0-9]+ lines +\* +(preinst|postinst|prerm|postrm) ')" ] ||
    fail "the package has maintainer scripts"
echo "ok"
