#!/usr/bin/env python3
"""Writes a deterministic teller script of N actions (default one million) to stdout:
about a third pay-ins, a quarter pay-outs, transfers, interest at small rates, a few
closings, some unrecognised letters and names; items on one line or spread over lines."""
import random
import sys

def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    rng = random.Random(42)
    names = ["ostrun", "tilmo", "sabrok"]
    out = []
    for _ in range(count):
        r = rng.random()
        name = rng.choice(names) if rng.random() > 0.02 else "Ostrun"
        amount = f"{rng.randint(1, 500000) / 100:g}"
        if r < 0.34:
            items = ["e", name, amount]
        elif r < 0.59:
            items = ["a", name, amount]
        elif r < 0.84:
            target = rng.choice([n for n in names if n != name] or names)
            items = ["t", name, target, amount]
        elif r < 0.94:
            items = ["z", name, f"{rng.randint(1, 500) / 100:g}"]
        elif r < 0.95:
            items = ["s", name]
        else:
            items = [rng.choice("xE?q")]
        out.append(("\n" if rng.random() < 0.3 else " ").join(items))
    out.append("n")
    sys.stdout.write("\n".join(out) + "\n")

main()
