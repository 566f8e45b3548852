#!/bin/sh
# Rebuilds the game's sounds and music from tools/audio/SoundSynth.cpp:
#   assets/GameMain/Resources_Release/Sounds/Sound_*.wav       (mono 22.05 kHz, 16-bit)
#   assets/GameMain/Resources_Release/UI/UISounds/UISound_*.wav
#   assets/GameMain/Resources_Release/Music/Music_Main.mp3     (mono, 96 kbit/s CBR)
# Needs a C++20 compiler and lame (apt-get install lame). The same tools give the same files.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/GameMain/Resources_Release"
cxx=${CXX:-c++}

if ! command -v lame >/dev/null 2>&1; then
  echo "make_sounds.sh: lame is missing (apt-get install lame)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cxx" -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Werror \
  "$here/SoundSynth.cpp" -o "$work/SoundSynth"

mkdir -p "$out/Sounds" "$out/UI/UISounds" "$out/Music"
"$work/SoundSynth" "$out/Sounds" "$out/UI/UISounds" "$work"
# No tags, fixed bitrate: nothing in the file depends on when or where it was made.
lame --quiet --noreplaygain -m m -b 96 --cbr -q 2 "$work/Music_Main.wav" \
  "$out/Music/Music_Main.mp3"
echo "$out/Music/Music_Main.mp3"
