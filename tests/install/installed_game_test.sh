#!/usr/bin/env bash
# The game as a player gets it: installed into a prefix, or straight from the build
# tree, started from a folder that is neither; it must find its content and open
# the main menu, or name the folder it could not find.
#   installed_game_test.sh BUILD_DIR BUILT_PROGRAM
set -euo pipefail
build=$1
built=$(realpath "$2")
work=$(cd "$(mktemp -d)" && pwd -P)  # as the program sees its own place, links resolved
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/snowfront share/snowfront/content/project.json share/applications/game.snowfront.snowfront.desktop \
            share/icons/hicolor/scalable/apps/game.snowfront.snowfront.svg share/metainfo/game.snowfront.snowfront.metainfo.xml; do
  [ -f "$prefix/$file" ] || { echo "the install lacks $file"; exit 1; }
done

fail() { echo "FAIL ($1): $2"; exit 1; }

# FOLDER PROGRAM [ARGS...]: a one-second headless run from FOLDER starts in the main menu.
starts_main_menu() {
  local folder=$1 program=$2
  shift 2
  local trace=$work/trace.jsonl
  (cd "$folder" && "$program" --headless --seconds 1 --data-dir "$work/data" --trace "$trace" "$@") ||
    fail "$program $* in $folder" "exit status $?"
  grep '"type":"scene"' "$trace" | grep -q '"name":"MainMenu"' ||
    fail "$program $* in $folder" "no main menu in the trace: $(head -c 600 "$trace")"
}

starts_main_menu / "$prefix/bin/snowfront"
starts_main_menu / "$built"
starts_main_menu "$work" "$prefix/bin/snowfront" --content "$prefix/share/snowfront/content"

# The window too (the suite runs under a display).
(cd / && "$prefix/bin/snowfront" --frames 5 --screenshot "$work/menu.png" --data-dir "$work/data") || fail window "exit status $?"
[ -s "$work/menu.png" ] || fail window "no screenshot"

# Content moved away: the default is missing and named; --content finds it, relative to the working folder too.
mv "$prefix/share/snowfront/content" "$work/moved"
status=0
(cd / && "$prefix/bin/snowfront" --headless --seconds 1 --data-dir "$work/data") 2>"$work/stderr" || status=$?
[ "$status" -eq 2 ] || fail "missing content" "exit status $status, not 2"
grep -qF "there is no content folder at $prefix/share/snowfront/content" "$work/stderr" ||
  fail "missing content" "the message does not name the folder: $(cat "$work/stderr")"
starts_main_menu / "$prefix/bin/snowfront" --content "$work/moved"
starts_main_menu "$work" "$prefix/bin/snowfront" --content moved
echo "the installed and the built game find their content from any folder"
