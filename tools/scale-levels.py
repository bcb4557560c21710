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
  tools/scale-levels.py --levels 10-16 --checkpoints 1 --waves 1 --hp 0.85

--checkpoints and --waves narrow the change to those checkpoints of each
level and those waves of each checkpoint (counted from 1, as the table
opens them).
"""
import argparse
import sys

COL_LEVEL, COL_CHECKPOINT, COL_WAVE, COL_BOSS_DAMAGE, COL_BOSS_HP, COL_COUNT, COL_DAMAGE, COL_HP = 0, 1, 2, 5, 6, 8, 9, 10


def parse_range(text, flag="levels"):
    first, _, last = text.partition("-")
    try:
        a, b = int(first), int(last or first)
    except ValueError:
        sys.exit(f"scale-levels: --{flag}: '{text}' is not a number or a range A-B")
    if a < 1 or a > b:
        sys.exit(f"scale-levels: --{flag}: '{text}' is not a range from 1 up")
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
    p.add_argument("--checkpoints", default="1-999", help="A or A-B: only these checkpoints of each level")
    p.add_argument("--waves", default="1-999", help="A or A-B: only these waves of each checkpoint")
    p.add_argument("--hp", type=float, default=1.0, help="factor on hit-point rates (enemies and bosses)")
    p.add_argument("--damage", type=float, default=1.0, help="factor on damage rates (enemies and bosses)")
    p.add_argument("--count", type=float, default=1.0, help="factor on enemy counts (rounded, at least 1)")
    args = p.parse_args()
    for name in ("hp", "damage", "count"):
        if not getattr(args, name) > 0:
            sys.exit(f"scale-levels: --{name}: must be above 0")
    first, last = parse_range(args.levels)
    first_cp, last_cp = parse_range(args.checkpoints, "checkpoints")
    first_wave, last_wave = parse_range(args.waves, "waves")

    with open(args.csv, newline="") as f:
        lines = f.read().split("\n")
    level = checkpoint = wave = 0
    changed = 0
    for i, line in enumerate(lines):
        if i < 3 or line == "":
            continue
        cells = line.split(",")
        if cells[COL_LEVEL].strip():
            level += 1
            checkpoint = 0
        if cells[COL_CHECKPOINT].strip():
            checkpoint += 1
            wave = 0
        if cells[COL_WAVE].strip():
            wave += 1
        if not (first <= level <= last and first_cp <= checkpoint <= last_cp and first_wave <= wave <= last_wave):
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
