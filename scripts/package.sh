#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a built tree, unpacks it into a folder of its
# own and starts what it holds from there: faretool --help, and the simulator
# offscreen for a second. Prints the package's dependencies and leaves the
# package in BUILD-DIR.
#   scripts/package.sh [BUILD-DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
package=$(find "$work/cpack" -maxdepth 1 -name '*.deb' | head -1)
[ -n "$package" ] || { echo "cpack made no package" >&2; exit 1; }

depends=$(dpkg-deb -f "$package" Depends)
echo "$(basename "$package") depends on: $depends"
for needed in libqt6widgets6 libsdl2 libfluidsynth libespeak-ng1 libmecab2 libzint fonts-ipafont-gothic \
    timgm6mb-soundfont mecab-ipadic-utf8 espeak-ng-data qt6-translations-l10n; do
    grep -q "$needed" <<<"$depends" || { echo "the package does not depend on $needed" >&2; exit 1; }
done

installed="$work/root"
dpkg -x "$package" "$installed"
desktop-file-validate "$installed"/usr/share/applications/*.desktop
appstreamcli validate --no-net --explain "$installed"/usr/share/metainfo/*.metainfo.xml >/dev/null
[ -f "$installed/usr/share/517/517.in4" ] || { echo "the package has no default settings" >&2; exit 1; }
for dictionary in places.dic places-skk.dic; do
    [ -s "$installed/usr/share/517/$dictionary" ] || { echo "the package has no $dictionary" >&2; exit 1; }
done
for doc in copyright EDRDG-LICENCE; do
    grep -q "Attribution-ShareAlike" "$installed/usr/share/doc/fare-display/$doc" || {
        echo "the package's $doc does not name the EDRDG licence" >&2
        exit 1
    }
done
for shipped in usr/share/man/man1/517.1.gz usr/share/man/man1/faretool.1.gz \
    usr/share/icons/hicolor/scalable/apps/org.fare517.FareDisplay.svg usr/share/doc/fare-display/README.md \
    usr/share/doc/fare-display/docs/fare-data.md usr/share/doc/fare-display/examples/12.csv; do
    [ -s "$installed/$shipped" ] || { echo "the package has no $shipped" >&2; exit 1; }
done
for size in 48 64 128 256; do
    icon="$installed/usr/share/icons/hicolor/${size}x${size}/apps/org.fare517.FareDisplay.png"
    file "$icon" | grep -q "$size x $size" || { echo "the package has no ${size}-pixel icon" >&2; exit 1; }
done
grep -q "IPA-1" "$installed/usr/share/doc/fare-display/copyright" || {
    echo "the package's copyright does not name the fonts' licence" >&2
    exit 1
}
# The program's own licence and those of the libraries that bind it most.
for licence in GPL-3.0-or-later GPL-2+ LGPL-3; do
    grep -qFx "License: $licence" "$installed/usr/share/doc/fare-display/copyright" || {
        echo "the package's copyright does not name $licence" >&2
        exit 1
    }
done
grep -qF "<project_license>GPL-3.0-or-later</project_license>" "$installed"/usr/share/metainfo/*.metainfo.xml || {
    echo "the package's metainfo does not name the program's licence" >&2
    exit 1
}
[ ! -e "$installed/usr/bin/517.in4" ] || { echo "the package holds the build tree's settings file" >&2; exit 1; }

export LD_LIBRARY_PATH="$installed/usr/lib:$installed/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$installed/usr/bin/faretool" --help >/dev/null
"$installed/usr/bin/faretool" settings dump "$installed/usr/share/517/517.in4" | grep -q '"strFareDataDir": "/usr/share/517/demo"' || {
    echo "the default settings do not name the installed demo folder" >&2
    exit 1
}
# Still running after a second means it started; timeout's 124 says so.
status=0
(cd "$installed/usr/share/517/demo" && timeout 1 "$installed/usr/bin/517") >"$work/run.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    echo "the installed program ended with $status before a second had passed:" >&2
    cat "$work/run.log" >&2
    exit 1
fi
echo "the installed program started and ran for a second"
cp "$package" "$build/"
