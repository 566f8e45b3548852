#!/usr/bin/env bash
# Renders the PNG icons from gobble.svg (Debian's librsvg2-bin). The PNGs are committed; run
# this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 128 256; do
  rsvg-convert -w "$size" -h "$size" gobble.svg -o "gobble-$size.png"
done
