#!/usr/bin/env python3
"""Writes a deterministic teller script of N actions (default one million) to stdout.

mixed (the default): about a third pay-ins, a quarter pay-outs, transfers, interest at
small rates, a few closings, some unrecognised letters and names; amounts of up to six
digits; items on one line or spread over lines.

ledger: pay-ins, pay-outs and transfers of 8 to 10 digits with cents, as an export from
accounting software gives them (12345678.90), one action a line. The script keeps the
balances in cents and pays out or transfers only what an account holds, so they stay
between nothing and a few hundred million.

Usage: workload.py [actions] [mixed|ledger]"""
import random
import sys

NAMES = ["ostrun", "tilmo", "sabrok"]


def mixed(count, rng):
    out = []
    for _ in range(count):
        r = rng.random()
        name = rng.choice(NAMES) if rng.random() > 0.02 else "Ostrun"
        amount = f"{rng.randint(1, 500000) / 100:g}"
        if r < 0.34:
            items = ["e", name, amount]
        elif r < 0.59:
            items = ["a", name, amount]
        elif r < 0.84:
            target = rng.choice([n for n in NAMES if n != name] or NAMES)
            items = ["t", name, target, amount]
        elif r < 0.94:
            items = ["z", name, f"{rng.randint(1, 500) / 100:g}"]
        elif r < 0.95:
            items = ["s", name]
        else:
            items = [rng.choice("xE?q")]
        out.append(("\n" if rng.random() < 0.3 else " ").join(items))
    return out


def ledger(count, rng):
    lowest = 100_000_00  # cents: the smallest amount of 8 digits
    plenty = 300_000_000_00  # from here on an account pays out rather than in
    balance = dict.fromkeys(NAMES, 0)

    # Cents of 8, 9 or 10 digits, each as often, at most `most`.
    def amount(most):
        digits = rng.choice([d for d in (8, 9, 10) if 10 ** (d - 1) <= most])
        return rng.randint(10 ** (digits - 1), min(10**digits - 1, most))

    def text(cents):
        return f"{cents // 100}.{cents % 100:02d}"

    out = []
    for _ in range(count):
        name = rng.choice(NAMES)
        r = rng.random()
        if balance[name] < lowest or (r < 0.4 and balance[name] < plenty):
            cents = amount(10**10 - 1)
            balance[name] += cents
            out.append(f"e {name} {text(cents)}")
        elif r < 0.7:
            cents = amount(balance[name])
            balance[name] -= cents
            out.append(f"a {name} {text(cents)}")
        else:
            target = rng.choice([n for n in NAMES if n != name])
            cents = amount(balance[name])
            balance[name] -= cents
            balance[target] += cents
            out.append(f"t {name} {target} {text(cents)}")
    return out


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    kind = sys.argv[2] if len(sys.argv) > 2 else "mixed"
    workloads = {"mixed": mixed, "ledger": ledger}
    if kind not in workloads:
        sys.exit(f"workload.py: no workload {kind!r}; one of {', '.join(workloads)}")
    out = workloads[kind](count, random.Random(42))
    out.append("n")
    sys.stdout.write("\n".join(out) + "\n")


main()
