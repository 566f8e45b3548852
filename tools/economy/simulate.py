#!/usr/bin/env python3
"""A quick model of the economy in the shipped tables, for tuning them before the headless bot
plays them for real: a player who taps about three times a second, sells whenever the hero is
full and always buys the cheapest of the next food and the three counted upgrades.

It ignores ads, buffs, offline income and the automatic bite, and it sells at no cost, so it
runs a little ahead of a real player. Usage: tools/economy/simulate.py [HOURS]
"""
import math
import os
import sys

TABLES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "GameMain", "DataTables")


def rows(name):
    with open(os.path.join(TABLES, name), encoding="utf-8") as table:
        return [line.rstrip("\n").split("\t") for line in table if not line.startswith("#")]


def main():
    hours = float(sys.argv[1]) if len(sys.argv) > 1 else 30.0
    foods = [(int(r[5]), int(r[4])) for r in rows("Food.txt")]  # (kcal, price)
    ups = [(int(r[3]), int(r[4]), int(r[5]), int(r[7])) for r in rows("Upgrade.txt")]
    top = len(ups)
    t = coin = kcal = 0.0
    food, speed, earning, capacity = 1, 1, 1, 1
    reached = {}
    while t < hours * 3600 and food < len(foods):
        bite_seconds = max(ups[speed - 1][1] / 100 * 0.5, 0.13, 1 / 3)  # tapped bites, 3 taps/s
        bite = math.floor(ups[earning - 1][2] / 100 * foods[food - 1][0])
        full = ups[capacity - 1][3]
        bites = max(1, math.ceil((full - kcal) / max(bite, 1)))
        t += bites * bite_seconds
        coin += kcal + bites * bite
        kcal = 0
        while True:
            offers = []
            if food < len(foods):
                offers.append((foods[food][1], "food"))
            for level, track in ((speed, "speed"), (earning, "earning"), (capacity, "capacity")):
                if level < top:
                    offers.append((ups[level - 1][0], track))
            if not offers:
                break
            price, what = min(offers)
            if price > coin:
                break
            coin -= price
            if what == "food":
                food += 1
                reached[food] = t
            elif what == "speed":
                speed += 1
            elif what == "earning":
                earning += 1
            else:
                capacity += 1
    for f in sorted(reached):
        print(f"food {f:2d} after {reached[f] / 60:7.1f} min")
    print(f"levels: speed {speed}, earning {earning}, capacity {capacity}")


if __name__ == "__main__":
    main()
