#!/bin/sh
# Installs this build into a temporary prefix, moves the installed tree elsewhere, checks
# the menu entry, icons and AppStream metainfo, and plays a script with the installed game
# from another working directory: its picture of the home screen must match the build
# tree's, pixel for pixel.
#
#   installed_game.sh BUILD_DIR BUILT_GAME SCRIPT WORK_DIR SOURCE_DIR sanitized|plain
set -eu
build=$1 built_game=$2 script=$3 work=$4 source=$5 kind=$6
id=net.gildmere.casino

rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/from-build"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
# A relocated install: nothing may point back at where it was installed, nor at the build.
mv "$work/prefix" "$work/moved"
p=$work/moved

fail() {
    echo "installed_game: $*" >&2
    exit 1
}
for f in bin/gildmere share/gildmere/content/shell.json share/gildmere/assets/ui/coin.png \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$p/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
    png=$p/share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$png" ] || fail "the ${size}x$size icon is not installed"
    file "$png" | grep -q "$size x $size" || fail "the ${size}x$size icon is $(file -b "$png")"
done
[ ! -e "$p/share/gildmere/assets/speech/welcome.txt" ] || fail "build records were installed"
# The binary holds no path of the machine it was built on (the build tree lies inside or
# beside the source, so both are looked for). A sanitizer build is the exception: the
# sanitizers' runtime keeps the header paths it reports with, and no such build is shipped.
if [ "$kind" = plain ]; then
    for folder in "$source" "$build"; do
        ! grep -qaF "$(cd "$folder" && pwd -P)" "$p/bin/gildmere" ||
            fail "the installed binary holds the path $folder"
    done
fi
desktop-file-validate "$p/share/applications/$id.desktop"
appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; fail "the metainfo is not valid"; }

# The same script with the installed game and with the build's, neither told where the data is.
cp "$script" "$work/home.txt"
run() {
    (cd "$1" && env -u GILDMERE_ASSETS "$2" --headless --fixed-dt 0.02 --fast --seed 7 \
        --data-dir "$1/save" --script "$work/home.txt") || fail "$2 failed (log: $1/save/gildmere.log)"
}
run "$work/elsewhere" "$p/bin/gildmere" &
installed=$!
run "$work/from-build" "$built_game"
wait $installed
grep -q "game data from $p/share/gildmere (install prefix)" "$work/elsewhere/save/gildmere.log" ||
    fail "the installed game did not read its own data: $(grep 'game data' "$work/elsewhere/save/gildmere.log")"
cmp "$work/elsewhere/home.png" "$work/from-build/home.png" ||
    fail "the installed game's home screen differs from the build tree's ($work/*/home.png)"
rm -rf "$work"
