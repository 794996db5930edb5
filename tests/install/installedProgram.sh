#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix, checks the menu entry and the
# AppStream file, then starts the game by its menu entry's command, headless, from there: it
# must find its own assets and database under the prefix it now sits in.
set -euo pipefail
build=$1
cmake=${2:-cmake}
app=org.numberplace.NumberPlace
work=$(mktemp -d "${TMPDIR:-/tmp}/numberplace-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "installed program: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved

desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null ||
  fail "appstreamcli refuses $app.metainfo.xml"
for size in 16 24 32 48 64 128 256; do
  [[ -s $prefix/share/icons/hicolor/${size}x${size}/apps/$app.png ]] || fail "no ${size}x${size} icon"
done
[[ -s $prefix/share/icons/hicolor/scalable/apps/$app.svg ]] || fail "no scalable icon"

# The command of the menu entry, found on the PATH as a desktop would find it.
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app.desktop")
read -r -a words <<<"$command"
export PATH="$prefix/bin:$PATH"
[[ $(command -v "${words[0]}") == "$prefix/bin/numberplace" ]] || fail "\"${words[0]}\" is not the installed program"

"${words[@]}" --help | grep -qF "not $prefix/share/numberplace" || fail "--help names no assets under $prefix"
env -u DISPLAY -u WAYLAND_DISPLAY "${words[@]}" --headless --lang en --writable-dir "$work/data" \
  --script - <<END
wait 1
dump $work/list.json
END
[[ -s $work/data/gamedata.db ]] || fail "no database copied into the writable directory"
grep -qF '"text": "Beginner"' "$work/list.json" || fail "the category list has no localized names"
grep -qF '"text": "0/120"' "$work/list.json" || fail "the category list shows no shipped puzzles"
echo "installed program: started from $prefix"
