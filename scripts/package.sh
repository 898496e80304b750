#!/usr/bin/env bash
# Makes the .deb from the release build with CPack and checks it as a packager and a player
# would: lintian (no errors), desktop-file-validate, appstreamcli and man on what it installs,
# then unpacks it into an empty folder and runs the installed programs from there, the game
# playing two levels headless with no flag that says where its data is.
#   scripts/package.sh [BUILD_DIR]   (default build-release, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$build"/package/snapdoll_*.deb)
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --field "$deb" Depends | sed 's/^/depends: /'

echo "lintian:"
lintian --fail-on error --info --display-level '>=warning' "$deb" | sed 's/^/  /'

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/io.snapdoll.snapdoll.desktop"
echo "desktop entry: valid"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/io.snapdoll.snapdoll.metainfo.xml" | sed 's/^/appstream: /'
for page in "$root"/usr/share/man/man*/*.gz; do
  MANWIDTH=80 man -l "$page" >/dev/null 2>"$root/man.err" || { cat "$root/man.err" >&2; exit 1; }
  [ ! -s "$root/man.err" ] || { echo "man -l $page:" >&2; cat "$root/man.err" >&2; exit 1; }
done
echo "man pages: $(ls "$root"/usr/share/man/man*/*.gz | wc -l) shown by man -l"

# The installed programs, run from the unpacked tree: they find their data beside themselves.
for program in "$root"/usr/games/snapdoll "$root"/usr/bin/snapdoll-*; do
  "$program" --version
done
mkdir -p "$root/home"
echo '{"resolver": {"mode": "online"}}' > "$root/services-sim.json"
out=$(HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" SNAPDOLL_DATA_DIR= SNAPDOLL_ASSETS_DIR= \
  "$root/usr/games/snapdoll" --headless --autoplay 2 --services-sim "$root/services-sim.json" 2>/dev/null)
echo "$out" | grep '^autoplay: [0-9]* of'
echo "$out" | grep -q '^autoplay: 2 of 2 levels won' || { echo "the installed game did not win two levels" >&2; exit 1; }
[ -f "$root/home/.local/share/snapdoll/PlayerData.txt" ] || { echo "the installed game kept no save" >&2; exit 1; }
echo "installed game: played two levels from $deb"
