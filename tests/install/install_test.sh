#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game from elsewhere.
# Arguments: the build folder, the project version.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset GOBBLE_ASSETS

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || {
  cat "$work/install.log"
  fail "cmake --install"
}
for f in bin/gobble share/gobble/GameMain/DataTables/Food.txt \
  share/gobble/GameMain/Fonts/DejaVuSans.ttf \
  share/applications/io.github.gobble_game.Gobble.desktop \
  share/metainfo/io.github.gobble_game.Gobble.metainfo.xml \
  share/icons/hicolor/48x48/apps/gobble.png share/icons/hicolor/128x128/apps/gobble.png \
  share/icons/hicolor/256x256/apps/gobble.png share/icons/hicolor/scalable/apps/gobble.svg \
  share/man/man6/gobble.6.gz share/doc/gobble/copyright; do
  [[ -e "$work/prefix/$f" ]] || fail "not installed: $f"
done

# Plays 300 frames from an unrelated folder and checks the state it reached.
play() {
  local prefix=$1 data=$2
  (cd "$work" && "$prefix/bin/gobble" --headless --frames 300 --data-dir "$data" \
    --clock "02.01.2027 10.00.00" --seed 1 --dump-state "$data.json") >"$data.log" 2>&1 || {
    cat "$data.log"
    fail "the installed game exited with $?"
  }
  python3 - "$data.json" <<'PY' || fail "state dump of $prefix"
import json, sys
state = json.load(open(sys.argv[1]))
assert state["frame"] >= 300, state["frame"]
assert state["procedure"] == "ProcedureMain", state["procedure"]
assert state["log"]["errors"] == 0, state["log"]
PY
}
mkdir -p "$work/elsewhere"
play "$work/prefix" "$work/elsewhere/data1"

# The tree can move: the assets are found beside the executable, not where it was installed.
mv "$work/prefix" "$work/moved"
play "$work/moved" "$work/elsewhere/data2"

# Without assets anywhere: one clear error naming the places, exit code 2.
mkdir -p "$work/bare/bin"
cp "$work/moved/bin/gobble" "$work/bare/bin/"
set +e
"$work/bare/bin/gobble" --headless --frames 1 --data-dir "$work/elsewhere/data3" \
  >"$work/bare.log" 2>&1
status=$?
set -e
[[ $status -eq 2 ]] || {
  cat "$work/bare.log"
  fail "no assets: exit $status, not 2"
}
grep -q "Gobble cannot start: no assets" "$work/bare.log" || fail "no assets: no clear error"
grep -q "share/gobble (beside the executable)" "$work/bare.log" || fail "no assets: places not named"

"$work/moved/bin/gobble" --version | grep -q "^gobble $version" || fail "--version"

desktop-file-validate "$work/moved/share/applications/io.github.gobble_game.Gobble.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic \
  "$work/moved/share/metainfo/io.github.gobble_game.Gobble.metainfo.xml" || fail "appstreamcli"
echo "installed game: ok"
