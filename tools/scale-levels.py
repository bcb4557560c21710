#!/usr/bin/env python3
"""Scale the strength of levels in the level CSV, in place.

A designer's helper for a balance pass: multiply the hit-point rate, the
damage rate and (rounded) the enemy count of every enemy group of the chosen
levels, and the boss rates of their boss turns, then check the result with
`railguard check-data` and measure it with `railguard balance`. The three
heading rows and the free notes are kept as they are; rates are written with
at most two decimals and a point.

  tools/scale-levels.py --levels 4-16 --hp 1.15 --damage 1.1
  tools/scale-levels.py --levels 9 --count 1.2 --csv data/LD.csv
"""
import argparse
import sys

COL_LEVEL, COL_BOSS_DAMAGE, COL_BOSS_HP, COL_COUNT, COL_DAMAGE, COL_HP = 0, 5, 6, 8, 9, 10


def parse_levels(text):
    first, _, last = text.partition("-")
    try:
        a, b = int(first), int(last or first)
    except ValueError:
        sys.exit(f"scale-levels: --levels: '{text}' is not a level or a range A-B")
    if a < 1 or a > b:
        sys.exit(f"scale-levels: --levels: '{text}' is not a range of levels")
    return a, b


def scaled(cell, factor, as_int=False):
    if cell.strip() == "" or factor == 1.0:
        return cell
    value = float(cell) * factor
    if as_int:
        return str(max(1, round(value)))
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return text


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--csv", default="data/LD.csv")
    p.add_argument("--levels", required=True, help="A or A-B")
    p.add_argument("--hp", type=float, default=1.0, help="factor on hit-point rates (enemies and bosses)")
    p.add_argument("--damage", type=float, default=1.0, help="factor on damage rates (enemies and bosses)")
    p.add_argument("--count", type=float, default=1.0, help="factor on enemy counts (rounded, at least 1)")
    args = p.parse_args()
    for name in ("hp", "damage", "count"):
        if not getattr(args, name) > 0:
            sys.exit(f"scale-levels: --{name}: must be above 0")
    first, last = parse_levels(args.levels)

    with open(args.csv, newline="") as f:
        lines = f.read().split("\n")
    level = 0
    changed = 0
    for i, line in enumerate(lines):
        if i < 3 or line == "":
            continue
        cells = line.split(",")
        if cells[COL_LEVEL].strip():
            level += 1
        if not first <= level <= last:
            continue
        cells[COL_HP] = scaled(cells[COL_HP], args.hp)
        cells[COL_DAMAGE] = scaled(cells[COL_DAMAGE], args.damage)
        cells[COL_COUNT] = scaled(cells[COL_COUNT], args.count, as_int=True)
        cells[COL_BOSS_HP] = scaled(cells[COL_BOSS_HP], args.hp)
        cells[COL_BOSS_DAMAGE] = scaled(cells[COL_BOSS_DAMAGE], args.damage)
        lines[i] = ",".join(cells)
        changed += 1
    with open(args.csv, "w", newline="") as f:
        f.write("\n".join(lines))
    print(f"scale-levels: {changed} groups of levels {first}-{last} in {args.csv}")


if __name__ == "__main__":
    main()
