#!/usr/bin/env python3
"""Compares the dialogue with the model, session by session.

    python3 tests/modell/vergleich.py SET [--anzahl N] -- PROGRAM [ARGUMENT...]

PROGRAM is tests/modell/sitzungslauf.cpp's program, with the emulator that runs it
before it where there is one (qemu, wine). It runs the sessions of SET through the
dialogue and gives back, per session, the exit status, the length of the output and a
checksum of both; the model (modell.py, beside this file) computes each session's
output and status here. For the first sessions that differ, the program's whole
output is fetched and shown against the model's. The sets:

    zufall    N random sessions of tests/zufallssitzung.cpp (seed 20261222), made by
              the program, as it makes them for the other tests
    kurz      every session of up to 4 items over 24 (action letters, one unknown
              letter, the names, a capitalised and an unknown one, amounts), joined
              by spaces, once with " n" at the end and once without; then the few
              sessions of ZINSFAELLE, on the interest rule's corners
    geklebt   every session of up to 4 items over a smaller set, each pair joined by
              nothing, a tab or CR LF

Exit status 0 if every session gives the model's bytes and status, 1 otherwise. With
TELLER_MODELL_ABLAGE set to a directory, the model's results are kept there and used
again for the same sessions and the same model (see modellsummen); .ci/run sets it.
"""

import argparse
import hashlib
import itertools
import os
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modell  # noqa: E402

SAAT = 20261222
GEZEIGT = 5  # differing sessions shown whole
UMFELD = 120  # bytes of output shown before the first difference

KURZ = [b"t", b"e", b"a", b"z", b"s", b"n", b"x",
        b"ostrun", b"tilmo", b"sabrok", b"Ostrun", b"otto",
        b"100", b"-2.5", b"0.1", b"3", b"123456.5", b"1e39", b"-1e39", b"1e-46", b"abc", b"7e", b".5", b"+"]
GEKLEBT = [b"e", b"t", b"z", b"n", b"ostrun", b"tilmo", b"100", b"-2.5", b"7e"]
# Run with kurz: the interest rule where few sessions reach it. A balance of 1 + 3 * 2^-23
# at a factor of 2^-24 * (1 - 3 * 2^-23) lies 9 * 2^-70 below a midpoint of two floats:
# the 64-bit sum is the midpoint, and its tie goes up; a balance of 1 + 9 * 2^-23 at
# 2^-24 * (1 - 9 * 2^-23) lies 81 * 2^-70 below one, which a 64-bit sum keeps and a
# double would not. Paying the balance out again shows the last bit. Then -0 through
# interest, and inf and -inf at factors above 0, of 0 and below 0.
ZINSFAELLE = [
    b"e ostrun 1.00000035762786865234375 z ostrun 0.00000596046220380230806767940521240234375"
    b" a ostrun 1.00000035762786865234375 n",
    b"e ostrun 1.00000107288360595703125 z ostrun 0.0000059604581110761500895023345947265625"
    b" a ostrun 1.00000107288360595703125 n",
    b"a ostrun 1e-45 z ostrun -99.99 z ostrun 5 e ostrun -0 z ostrun -0 n",
    b"e ostrun 3e38 e ostrun 3e38 z ostrun 3 z ostrun 1e-45 a tilmo 3e38 a tilmo 3e38"
    b" z tilmo 3 z tilmo -3 a sabrok 3e38 a sabrok 3e38 z sabrok -0 n",
]
TRENNER = [b"", b"\t", b"\r\n"]


def kurze_sitzungen():
    for laenge in range(1, 5):
        for items in itertools.product(KURZ, repeat=laenge):
            s = b" ".join(items)
            yield s + b" n"
            yield s
    yield from ZINSFAELLE


def geklebte_sitzungen():
    for laenge in range(1, 5):
        for items in itertools.product(GEKLEBT, repeat=laenge):
            for trenner in itertools.product(TRENNER, repeat=laenge - 1):
                s = items[0]
                for t, item in zip(trenner, items[1:]):
                    s += t + item
                yield s


def literal(daten):
    """The bytes as a string literal: \\n \\t \\r \\v \\f \\\\ \\" and \\xNN for
    every other byte outside printable ASCII."""
    namen = {0x0A: "\\n", 0x09: "\\t", 0x0D: "\\r", 0x0B: "\\v", 0x0C: "\\f",
             0x5C: "\\\\", 0x22: '\\"'}
    teile = []
    for b in daten:
        if b in namen:
            teile.append(namen[b])
        elif 0x20 <= b < 0x7F:
            teile.append(chr(b))
        else:
            teile.append("\\x%02x" % b)
    return '"' + "".join(teile) + '"'


def eintraege_schreiben(pfad, liste):
    with open(pfad, "wb") as f:
        for eintrag in liste:
            f.write(b"%d\n" % len(eintrag))
            f.write(eintrag)


def eintraege_lesen(daten, mit_status=False):
    """The entries of a file the program wrote: (status, bytes) or bytes."""
    liste = []
    pos = 0
    while pos < len(daten):
        zeile = daten.index(b"\n", pos)
        kopf = daten[pos:zeile].split(b" ")
        laenge = int(kopf[-1])
        eintrag = daten[zeile + 1:zeile + 1 + laenge]
        liste.append((int(kopf[0]), eintrag) if mit_status else eintrag)
        pos = zeile + 1 + laenge
    return liste


def starte(befehl, verzeichnis, *argumente):
    """Starts the program in `verzeichnis`, where its files are, by their bare names, so
    that a Windows program under wine finds them as well."""
    return subprocess.Popen(befehl + list(argumente), cwd=verzeichnis)


def warte(lauf):
    if lauf.wait() != 0:
        sys.exit("%s failed with status %d" % (" ".join(lauf.args), lauf.returncode))


def programm(befehl, verzeichnis, *argumente):
    warte(starte(befehl, verzeichnis, *argumente))


def erwartet(sitzung):
    ausgabe, status = modell.sitzung(sitzung)
    return ausgabe, status


def modellsummen(sitzungen, sitzungsdatei):
    """Per session the model's status, output length and checksum, as the program gives
    them. With TELLER_MODELL_ABLAGE naming a directory, they are kept there under a hash
    of the sessions and of the model's and this file's code, and taken from there when
    they are: the builds of one CI run, each comparing the same sessions, have the model
    compute them once (about 10 s of Python for kurz) instead of once per build."""
    ablage = os.environ.get("TELLER_MODELL_ABLAGE")
    if ablage:
        schluessel = hashlib.sha256()
        for datei in (modell.__file__, __file__, sitzungsdatei):
            with open(datei, "rb") as f:
                schluessel.update(hashlib.sha256(f.read()).digest())
        pfad = os.path.join(ablage, schluessel.hexdigest())
        try:
            with open(pfad, "rb") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            pass
    summen = []
    for sitzung in sitzungen:
        ausgabe, status = erwartet(sitzung)
        summen.append(b"%d %d %d" % (status, len(ausgabe),
                                     zlib.crc32(ausgabe + bytes([ord("0") + status]))))
    if ablage:
        # Written whole under another name first, so that a build reading at the same
        # time finds the whole file or none.
        os.makedirs(ablage, exist_ok=True)
        neu = "%s.%d.neu" % (pfad, os.getpid())
        with open(neu, "wb") as f:
            f.write(b"".join(s + b"\n" for s in summen))
        os.replace(neu, pfad)
    return summen


def unterschied(sitzung, soll, ist):
    """The lines that show a differing session: the input, then both outputs from a
    little before their first difference."""
    (soll_text, soll_status), (ist_text, ist_status) = soll, ist
    erste = next((i for i, (a, b) in enumerate(zip(soll_text, ist_text)) if a != b),
                 min(len(soll_text), len(ist_text)))
    anfang = max(0, erste - UMFELD)
    zeilen = ["input: " + literal(sitzung)]
    if soll_text == ist_text:
        zeilen.append("  same output, but status %d expected, %d given" % (soll_status, ist_status))
        return zeilen
    zeilen.append("  first difference at output byte %d; from byte %d on:" % (erste, anfang))
    for name, text, status in (("expected", soll_text, soll_status), ("actual", ist_text, ist_status)):
        zeilen.append("  %-8s %s%s  (status %d)" % (
            name + ":", literal(text[anfang:erste + UMFELD]),
            " ..." if len(text) > erste + UMFELD else "", status))
    return zeilen


def main():
    teile = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    teile.add_argument("satz", choices=["zufall", "kurz", "geklebt"])
    teile.add_argument("--anzahl", type=int, default=3000, help="random sessions (zufall)")
    teile.add_argument("befehl", nargs="+", help="sitzungslauf, after its emulator")
    argumente = teile.parse_args()
    # The program starts in a directory of its own (see starte), so a path relative to
    # here, such as build-test/sitzungslauf, is made absolute first.
    befehl = [os.path.abspath(t) if os.sep in t and os.path.exists(t) else t
              for t in argumente.befehl]

    with tempfile.TemporaryDirectory() as verzeichnis:
        sitzungsdatei = os.path.join(verzeichnis, "sitzungen")
        if argumente.satz == "zufall":
            programm(befehl, verzeichnis, "zufall", str(SAAT), str(argumente.anzahl), "sitzungen")
            with open(sitzungsdatei, "rb") as f:
                sitzungen = eintraege_lesen(f.read())
        else:
            erzeuger = kurze_sitzungen if argumente.satz == "kurz" else geklebte_sitzungen
            sitzungen = list(erzeuger())
            eintraege_schreiben(sitzungsdatei, sitzungen)
        # The model works while the program runs.
        lauf = starte(befehl, verzeichnis, "summen", "sitzungen", "summen")
        sollwerte = modellsummen(sitzungen, sitzungsdatei)
        warte(lauf)
        with open(os.path.join(verzeichnis, "summen"), "rb") as f:
            summen = f.read().splitlines()
        if len(summen) != len(sitzungen):
            sys.exit("%d results for %d sessions" % (len(summen), len(sitzungen)))
        anders = [i for i, (soll, ist) in enumerate(zip(sollwerte, summen)) if soll != ist]

        if not anders:
            print("%d sessions (%s): each gives the model's output and status"
                  % (len(sitzungen), argumente.satz))
            return 0

        gezeigt = anders[:GEZEIGT]
        eintraege_schreiben(sitzungsdatei, [sitzungen[i] for i in gezeigt])
        programm(befehl, verzeichnis, "ausgaben", "sitzungen", "ausgaben")
        with open(os.path.join(verzeichnis, "ausgaben"), "rb") as f:
            ausgaben = eintraege_lesen(f.read(), mit_status=True)
        print("%d of %d sessions (%s) differ from the model; the first %d:"
              % (len(anders), len(sitzungen), argumente.satz, len(gezeigt)))
        for i, (status, text) in zip(gezeigt, ausgaben):
            print("session %d" % i)
            print("\n".join(unterschied(sitzungen[i], erwartet(sitzungen[i]), (text, status))))
        print("An input is a Python bytes literal with b before it; to run one again:\n"
              "  python3 -c 'import sys; sys.stdout.buffer.write(b\"...\")' |"
              " python3 tests/modell/modell.py")
        return 1


if __name__ == "__main__":
    sys.exit(main())
