#!/usr/bin/env python3
"""Draws the pacing bot's progression curve as an SVG: foods unlocked against play time, with
the quick economy model's curve beside it, and the coins and kcal held on a log scale.

Usage: tools/pacing/plot_bot.py REPORT.csv OUT.svg [--table]

REPORT.csv is what `gobble --headless --bot HOURS --bot-report REPORT.csv` writes. With --table
it also prints a Markdown table of when each food came, next to the model's times. Only the
standard library is used.
"""
import csv
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = os.path.join(HERE, "..", "economy", "simulate.py")

WIDTH, HEIGHT = 900, 720
LEFT, RIGHT = 80, 30
TOP_PANEL = (50, 360)  # y of the top and bottom edges of the foods panel
LOW_PANEL = (420, 670)  # the same for the balances panel
X_TICKS = [(1, "1 min"), (2, "2"), (6, "6"), (10, "10"), (30, "30"), (60, "1 h"), (120, "2 h"),
           (240, "4 h"), (480, "8 h"), (1200, "20 h")]
SUFFIXES = [(1e3, "K"), (1e6, "M"), (1e9, "B"), (1e12, "T")]


def read_report(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    return [{k: float(v) for k, v in row.items()} for row in rows]


def model_times(hours):
    """{food: minute} from the economy model's own output."""
    out = subprocess.run([sys.executable, MODEL, str(hours)], capture_output=True, text=True,
                         check=True).stdout
    return {int(m.group(1)): float(m.group(2))
            for m in re.finditer(r"food\s+(\d+) after\s+([\d.]+) min", out)}


def food_times(rows):
    """{food: first minute the report shows it}."""
    times = {}
    for row in rows:
        food = int(row["foods"])
        for f in range(2, food + 1):
            times.setdefault(f, row["minute"])
    return times


def short(value):
    for limit, suffix in reversed(SUFFIXES):
        if value >= limit:
            return f"{value / limit:.3g}{suffix}"
    return f"{value:.0f}"


class Plot:
    def __init__(self, minutes_max):
        self.x_min, self.x_max = math.log10(0.5), math.log10(max(minutes_max, 2))
        self.parts = []

    def x(self, minute):
        m = math.log10(max(minute, 0.5))
        return LEFT + (m - self.x_min) / (self.x_max - self.x_min) * (WIDTH - LEFT - RIGHT)

    def add(self, text):
        self.parts.append(text)

    def x_axis(self, panel):
        top, bottom = panel
        for minute, label in X_TICKS:
            if math.log10(minute) > self.x_max + 1e-9:
                continue
            x = self.x(minute)
            self.add(f'<line x1="{x:.1f}" y1="{top}" x2="{x:.1f}" y2="{bottom}" class="grid"/>')
            self.add(f'<text x="{x:.1f}" y="{bottom + 16}" class="tick" '
                     f'text-anchor="middle">{label}</text>')
        self.add(f'<rect x="{LEFT}" y="{top}" width="{WIDTH - LEFT - RIGHT}" '
                 f'height="{bottom - top}" class="frame"/>')

    def polyline(self, points, css):
        path = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
        self.add(f'<polyline points="{path}" class="{css}"/>')

    def svg(self):
        style = ("<style>.grid{stroke:#ddd;stroke-width:1}.frame{fill:none;stroke:#888}"
                 ".tick{font:12px sans-serif;fill:#444}.title{font:bold 15px sans-serif}"
                 ".bot{fill:none;stroke:#d2542b;stroke-width:2.5}"
                 ".model{fill:none;stroke:#3a6fb0;stroke-width:1.8;stroke-dasharray:6 4}"
                 ".coins{fill:none;stroke:#c99a06;stroke-width:2}"
                 ".kcal{fill:none;stroke:#3f9a4a;stroke-width:1.2}"
                 ".target{fill:#2b8a3e;opacity:0.18}.mark{font:11px sans-serif;fill:#2b6b36}"
                 "</style>")
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
                f'viewBox="0 0 {WIDTH} {HEIGHT}"><rect width="100%" height="100%" fill="white"/>'
                + style + "".join(self.parts) + "</svg>\n")


def draw(rows, model, out_path):
    minutes_max = rows[-1]["minute"]
    foods_max = 30
    plot = Plot(minutes_max)
    top, bottom = TOP_PANEL

    def fy(food):
        return bottom - (food - 1) / (foods_max - 1) * (bottom - top)

    plot.add(f'<text x="{LEFT}" y="30" class="title">Foods unlocked against play time '
             f'(the bot, solid; the economy model, dashed)</text>')
    # The pacing targets: food 2 by 2 min, food 3 by 6 min, food 15 by 2 h, food 30 in 8-20 h.
    for food, start, end, label in ((2, 0.5, 2, "food 2 by 2 min"), (3, 0.5, 6, "food 3 by 6 min"),
                                    (15, 0.5, 120, "food 15 by 2 h"),
                                    (30, 480, 1200, "food 30 after 8-20 h")):
        if math.log10(start) > plot.x_max:
            continue
        x1, x2 = plot.x(start), plot.x(min(end, 10 ** plot.x_max))
        plot.add(f'<rect x="{x1:.1f}" y="{fy(food) - 4:.1f}" width="{x2 - x1:.1f}" height="8" '
                 f'class="target"/>')
        # Labels beside their bands (the bands of foods 2 and 3 are too close for labels above).
        if end >= 480:
            plot.add(f'<text x="{x1 - 4:.1f}" y="{fy(food) + 4:.1f}" class="mark" '
                     f'text-anchor="end">{label}</text>')
        else:
            plot.add(f'<text x="{x2 + 4:.1f}" y="{fy(food) + 4:.1f}" class="mark">{label}</text>')
    plot.x_axis(TOP_PANEL)
    for food in (1, 5, 10, 15, 20, 25, 30):
        plot.add(f'<text x="{LEFT - 8}" y="{fy(food) + 4:.1f}" class="tick" '
                 f'text-anchor="end">{food}</text>')
    steps, last = [], None
    for row in rows:
        # 0 foods: the catalogue had not loaded yet in the first frames; the Apple is always there.
        x, y = plot.x(row["minute"]), fy(max(row["foods"], 1))
        if last is not None:
            steps.append((x, last))
        steps.append((x, y))
        last = y
    plot.polyline(steps, "bot")
    if model:
        points, food = [(plot.x(0.5), fy(1))], 1
        for f in sorted(model):
            if model[f] > minutes_max:
                break
            x = plot.x(model[f])
            points += [(x, fy(food)), (x, fy(f))]
            food = f
        points.append((plot.x(minutes_max), fy(food)))
        plot.polyline(points, "model")

    top, bottom = LOW_PANEL
    values = [r["coins"] for r in rows] + [r["kcal"] for r in rows]
    v_max = max(1.0, max(values))
    decades = max(1, math.ceil(math.log10(v_max)))

    def vy(value):
        return bottom - math.log10(max(value, 1.0)) / decades * (bottom - top)

    plot.add(f'<text x="{LEFT}" y="{top - 12}" class="title">Coins (gold) and kcal held (green), '
             f'log scale</text>')
    plot.x_axis(LOW_PANEL)
    # 1000T is past what the HUD shortens: it shows such a balance in full.
    for limit, suffix in [(1.0, "1")] + [(v, s) for v, s in SUFFIXES] + [(1e15, "1000T")]:
        if math.log10(limit) <= decades:
            y = vy(limit)
            plot.add(f'<line x1="{LEFT}" y1="{y:.1f}" x2="{WIDTH - RIGHT}" y2="{y:.1f}" '
                     f'class="grid"/>')
            plot.add(f'<text x="{LEFT - 8}" y="{y + 4:.1f}" class="tick" '
                     f'text-anchor="end">{suffix}</text>')
    plot.polyline([(plot.x(r["minute"]), vy(r["kcal"])) for r in rows], "kcal")
    plot.polyline([(plot.x(r["minute"]), vy(r["coins"])) for r in rows], "coins")
    plot.add(f'<text x="{WIDTH / 2:.0f}" y="{HEIGHT - 14}" class="tick" '
             f'text-anchor="middle">play time (log scale)</text>')
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(plot.svg())


def hm(minute):
    if minute is None:
        return "-"
    if minute < 60:
        return f"{minute:.1f} min"
    return f"{minute / 60:.2f} h"


def table(rows, model):
    bot = food_times(rows)
    lines = ["| Food | Bot | Model |", "|---|---|---|"]
    for food in range(2, 31):
        if food in bot or food in model:
            lines.append(f"| {food} | {hm(bot.get(food))} | {hm(model.get(food))} |")
    return "\n".join(lines)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    rows = read_report(args[0])
    if not rows:
        print(f"{args[0]}: no samples", file=sys.stderr)
        return 1
    model = model_times(max(rows[-1]["minute"] / 60.0, 1.0))
    draw(rows, model, args[1])
    if "--table" in sys.argv:
        print(table(rows, model))
    return 0


if __name__ == "__main__":
    sys.exit(main())
