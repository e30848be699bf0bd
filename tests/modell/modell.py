#!/usr/bin/env python3
"""An executable model of teller's dialogue, written from its manual page.

    python3 tests/modell/modell.py < session

reads a whole session from standard input, as bytes, and writes to standard output
exactly the bytes teller writes for it into a pipe or a file, then exits with teller's
status. Read errors and terminals are left out: the input is a file that ends.

Where each rule comes from, by the sections of man/teller.1 (man/de/teller.1 says the
same in German):

- DESCRIPTION: the listing at start, the menu prompt, the action letters with the
  prompts each asks in turn and what each does with the answers (the table AKTIONEN),
  the balance report after every booking and its order Ostrun, Sabrok, Tilmo, the
  listing of the other two accounts after closing one, in the order it gives for each,
  without an empty line, and that a transfer needs two different accounts.
- DESCRIPTION, Input: the input as items separated by white space, and which bytes
  that is (LEERRAUM); the action letter
  as the first byte after white space, the rest of its word the next item; names
  compared exactly; the form of a number and that its reading stops at the first byte
  that does not fit; six significant digits, and an exponent from a rounded magnitude
  of a million on; inf, -inf and nan.
- DESCRIPTION, Unrecognised input: an unknown letter brings back the menu prompt; an
  unknown name books nothing and the amount is still read; an amount that is no number
  or lies beyond the range books nothing, and the rest of its word is skipped.
- EXIT STATUS: 0 after the letter n or at the end of the input at the menu, 1 at the
  end of the input inside an action.
- ARITHMETIC: an amount rounded to the nearest float with halfway cases to even, to 0
  with its sign near zero, beyond the range from 2^128 - 2^103 on; sums and
  differences rounded the same way, with inf, nan and -0; the interest rule (the
  factor rate / 100 rounded to float, the balance plus the exact product rounded to a
  64-bit significand and then to float); a balance written as %g writes its exact
  value with six digits, the exponent below 0.0001, -0, and nan without a sign.

Every number is an exact rational (fractions.Fraction), and every rounding is done here
by integer arithmetic: no float of the platform, no C library number reading or
writing. So the model shares nothing with the program but the rules it follows, and
gives the same bytes on every machine.

The tests import it and call sitzung(); see tests/modell/vergleich.py.
"""

import functools
import re
import sys
from fractions import Fraction
from typing import Callable, NamedTuple, Tuple

# A mantissa may be typed with any number of digits.
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

# --- Numbers of single precision (ARITHMETIC)

ENDLICH, UNENDLICH, NAN = "endlich", "unendlich", "nan"


class Zahl(NamedTuple):
    """A single-precision number: finite with an exact magnitude, or inf, or nan. The
    sign is kept apart from the magnitude, so that -0 is told from 0."""

    art: str  # ENDLICH, UNENDLICH or NAN
    negativ: bool  # the sign bit
    betrag: Fraction = Fraction(0)  # the magnitude, a value a float holds; 0 unless finite

    def wert(self):
        """The signed exact value of a finite number."""
        return -self.betrag if self.negativ else self.betrag


NULL = Zahl(ENDLICH, False)
KEINE_ZAHL = Zahl(NAN, False)

SIGNIFIKANT = 24  # bits of a float's significand
KLEINSTE_STUFE = -149  # the floats near zero are 2^-149 apart
GRENZE = Fraction(2) ** 128  # a magnitude that rounds to this or more is inf
ZINS_SIGNIFIKANT = 64  # bits the interest sum is rounded to first


def zweier_exponent(x):
    """floor(log2(x)) for a Fraction x > 0."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    return e


def gerundet(x, stellen, kleinste_stufe=None):
    """The Fraction x >= 0 rounded to `stellen` significant bits, to nearest with
    halfway cases to even; no finer than 2^kleinste_stufe where that is given."""
    if x == 0:
        return x
    stufe = zweier_exponent(x) - (stellen - 1)
    if kleinste_stufe is not None:
        stufe = max(stufe, kleinste_stufe)
    vielfaches = x / Fraction(2) ** stufe
    ganz, rest = divmod(vielfaches.numerator, vielfaches.denominator)
    if 2 * rest > vielfaches.denominator or (2 * rest == vielfaches.denominator and ganz % 2):
        ganz += 1
    return ganz * Fraction(2) ** stufe


def einfach(x, negativ_bei_null=False):
    """The exact rational x rounded to single precision: inf beyond the range, 0 with
    the sign of x near zero. An x of exactly 0 gives -0 only with negativ_bei_null."""
    negativ = x < 0 or (x == 0 and negativ_bei_null)
    betrag = gerundet(abs(x), SIGNIFIKANT, KLEINSTE_STUFE)
    if betrag >= GRENZE:
        return Zahl(UNENDLICH, negativ)
    return Zahl(ENDLICH, negativ, betrag)


def summe(a, b):
    """a + b, the exact sum rounded to single precision."""
    if NAN in (a.art, b.art):
        return KEINE_ZAHL
    if a.art == UNENDLICH or b.art == UNENDLICH:
        if a.art == b.art and a.negativ != b.negativ:
            return KEINE_ZAHL  # inf - inf
        return a if a.art == UNENDLICH else b
    # An exact 0 is -0 only when both are -0.
    return einfach(a.wert() + b.wert(), a.negativ and b.negativ)


def differenz(a, b):
    """a - b: the sum with b's sign turned."""
    return summe(a, b._replace(negativ=not b.negativ))


def mit_zinsen(stand, zinsfuss):
    """The balance after interest at `zinsfuss` percent: the factor zinsfuss / 100
    rounded to single precision; stand + stand * factor, exact, rounded to a 64-bit
    significand and that to single precision."""
    # zinsfuss is a number read, so finite; the quotient keeps its sign at 0.
    faktor = einfach(zinsfuss.wert() / 100, zinsfuss.negativ)
    if stand.art == NAN:
        return KEINE_ZAHL
    produkt_negativ = stand.negativ != faktor.negativ
    if stand.art == UNENDLICH:
        # inf times a factor above 0 is inf of the balance's sign, and stays; times 0
        # it is nan, and times a factor below 0 it is the opposite inf: inf - inf.
        if faktor.betrag == 0 or produkt_negativ != stand.negativ:
            return KEINE_ZAHL
        return stand
    genau = stand.wert() + stand.wert() * faktor.wert()
    if genau == 0:
        # -0 only as -0 + -0.
        return einfach(genau, stand.negativ and produkt_negativ)
    auf64 = gerundet(abs(genau), ZINS_SIGNIFIKANT)
    return einfach(auf64 if genau > 0 else -auf64)


# --- Writing a balance (ARITHMETIC, Writing a balance; DESCRIPTION, Input)


def zehner_exponent(x):
    """floor(log10(x)) for a Fraction x > 0."""
    # From the binary exponent: log10(2) is a hair above 0.30103; put right below.
    e = (zweier_exponent(x) * 30103) // 100000
    while Fraction(10) ** e > x:
        e -= 1
    while Fraction(10) ** (e + 1) <= x:
        e += 1
    return e


def ohne_nachnullen(ziffern):
    """Digits after a point with trailing zeros dropped, and the point with them."""
    ziffern = ziffern.rstrip(b"0")
    return b"." + ziffern if ziffern else b""


# Cached as aus_dezimaltext is: the sessions write the same few magnitudes again and
# again.
@functools.lru_cache(maxsize=None)
def sechs_stellen(x):
    """The Fraction x > 0 with six significant digits, as %g writes it."""
    hoch = zehner_exponent(x)
    skaliert = x / Fraction(10) ** (hoch - 5)  # in [100000, 1000000)
    ganz, rest = divmod(skaliert.numerator, skaliert.denominator)
    if 2 * rest > skaliert.denominator or (2 * rest == skaliert.denominator and ganz % 2):
        ganz += 1
    if ganz == 10**6:  # rounded up to the next power of ten
        ganz = 10**5
        hoch += 1
    ziffern = b"%d" % ganz  # six digits; an integer's text, no float involved
    if -4 <= hoch < 6:
        if hoch >= 0:
            return ziffern[: hoch + 1] + ohne_nachnullen(ziffern[hoch + 1 :])
        return b"0" + ohne_nachnullen(b"0" * (-hoch - 1) + ziffern)
    exponent = (b"-" if hoch < 0 else b"+") + b"%02d" % abs(hoch)
    return ziffern[:1] + ohne_nachnullen(ziffern[1:]) + b"e" + exponent


def schreibweise(z):
    """A balance as it is written: 0, -0, 12.5, 1e+06, 1.23457e+06, inf, -inf, nan."""
    if z.art == NAN:
        return b"nan"
    vorzeichen = b"-" if z.negativ else b""
    if z.art == UNENDLICH:
        return vorzeichen + b"inf"
    if z.betrag == 0:
        return vorzeichen + b"0"
    return vorzeichen + sechs_stellen(z.betrag)


# --- Reading the input (DESCRIPTION, Input and Unrecognised input)

LEERRAUM = rb" \t\n\v\f\r"
_VOR = rb"[" + LEERRAUM + rb"]*"
_WORTZEICHEN = rb"[^" + LEERRAUM + rb"]"
# After white space: one byte; a word; the longest text of a number's form, then the
# rest of its word. A number's text is a sign, digits with at most one point, and an
# exponent letter with a sign and digits; each part may be missing, and whether the
# text taken is a number is decided after it is taken.
BUCHSTABE = re.compile(_VOR + rb"(" + _WORTZEICHEN + rb")")
WORT = re.compile(_VOR + rb"(" + _WORTZEICHEN + rb"+)")
ZAHLTEXT = re.compile(
    _VOR
    + rb"(?=" + _WORTZEICHEN + rb")"
    + rb"(?P<zeichen>[+-]?)(?P<ganz>[0-9]*)(?:\.(?P<bruch>[0-9]*))?"
    + rb"(?:[eE](?P<hochzeichen>[+-]?)(?P<hoch>[0-9]*))?"
    + rb"(?P<rest>" + _WORTZEICHEN + rb"*)"
)

KEIN_BETRAG = "kein Betrag"  # read, but no number or beyond the range


# A plain cache of the model's own, for speed only: the sessions type the same few
# amounts again and again.
@functools.lru_cache(maxsize=None)
def aus_dezimaltext(negativ, ganz, bruch, hochnegativ, hoch):
    """The number the digits ganz.bruch times 10 to the (signed) digits hoch round to;
    None if it lies beyond the range."""
    ziffern = (ganz + bruch).lstrip(b"0")
    if not ziffern:
        return Zahl(ENDLICH, negativ)
    stellen = len(ganz) + len(bruch)
    hoch = hoch.lstrip(b"0")
    # The first significant digit stands at a power of ten between E - stellen and
    # E + stellen, for the exponent E typed. An E with two digits more than the number
    # stellen has is over 99 times stellen, and the value far beyond the range or far
    # below the smallest float; so a long E is never converted.
    if len(hoch) > len(b"%d" % stellen) + 2:
        return None if not hochnegativ else Zahl(ENDLICH, negativ)
    exponent = (-int(hoch or b"0") if hochnegativ else int(hoch or b"0")) - len(bruch)
    erste = exponent + len(ziffern) - 1
    if erste >= 39:  # 10^39 and more is beyond 2^128
        return None
    if erste <= -47:  # below 10^-46, less than 2^-150: rounds to 0
        return Zahl(ENDLICH, negativ)
    x = int(ziffern) * Fraction(10) ** exponent
    z = einfach(-x if negativ else x)
    return None if z.art == UNENDLICH else z


class Eingabe:
    """The bytes of a session and the position of the first not yet read."""

    def __init__(self, daten):
        self.daten = daten
        self.pos = 0

    def buchstabe(self):
        """The first byte after white space; None at the end of the input."""
        m = BUCHSTABE.match(self.daten, self.pos)
        if m is None:
            return None
        self.pos = m.end()
        return m.group(1)

    def wort(self):
        """The bytes after white space up to the next white space, which stays; None
        at the end of the input."""
        m = WORT.match(self.daten, self.pos)
        if m is None:
            return None
        self.pos = m.end()
        return m.group(1)

    def zahl(self):
        """After white space, a number (a Zahl), or KEIN_BETRAG when the text taken is
        none or lies beyond the range, and then the rest of its word is taken too;
        None at the end of the input."""
        m = ZAHLTEXT.match(self.daten, self.pos)
        if m is None:
            return None
        ganz, bruch, hoch = m["ganz"], m["bruch"] or b"", m["hoch"]
        # A number needs a digit before the exponent, and an exponent letter digits
        # after it (hoch is None without the letter).
        z = None
        if (ganz or bruch) and hoch != b"":
            z = aus_dezimaltext(m["zeichen"] == b"-", ganz, bruch,
                                m["hochzeichen"] == b"-", hoch or b"")
        if z is None:
            self.pos = m.end()
            return KEIN_BETRAG
        self.pos = m.start("rest")
        return z


# --- The dialogue (DESCRIPTION; EXIT STATUS)

MENUE = b"Aktion: <t>ransfer <e>inzahlen <a>uszahlen <s>chliessen ver<z>insen e<n>de "
BEENDET = 0  # the letter n, or the end of the input where a letter was asked for
ABGEBROCHEN = 1  # the end of the input inside an action

# The accounts by the names typed to choose them, in the order of the listing at start;
# the listing and the report write each name with a capital: Ostrun.
KONTEN = (b"ostrun", b"tilmo", b"sabrok")
BERICHTSFOLGE = (b"ostrun", b"sabrok", b"tilmo")
LISTENLABEL = {n: n.capitalize() + b": " for n in KONTEN}
BERICHTSLABEL = {n: b"kontostand " + n.capitalize() + b":\n" for n in KONTEN}
# The order of the other two after closing one, as DESCRIPTION gives it for the letter s.
NACH_DEM_SCHLIESSEN = {
    b"ostrun": (b"tilmo", b"sabrok"),
    b"tilmo": (b"sabrok", b"ostrun"),
    b"sabrok": (b"tilmo", b"ostrun"),
}


def auflistung(stand, namen):
    """A listing of the accounts `namen`, a line each, with no empty line after it."""
    zeilen = [b"vorhandene Konten:\n"]
    for n in namen:
        zeilen.append(LISTENLABEL[n] + schreibweise(stand[n]) + b"\n")
    return b"".join(zeilen)


def bericht(stand):
    """The balance report: each label on a line of its own above its balance, then an
    empty line."""
    zeilen = []
    for n in BERICHTSFOLGE:
        zeilen.append(BERICHTSLABEL[n] + schreibweise(stand[n]) + b"\n")
    zeilen.append(b"\n")
    return b"".join(zeilen)


NAME, BETRAG = "Name", "Betrag"  # what an answer is read as


class Frage(NamedTuple):
    prompt: bytes
    liest: str  # NAME or BETRAG


class Aktion(NamedTuple):
    """An action letter: its questions, asked and answered in this order; the
    booking, from the balances and the answers to the new balances of the accounts it
    changes; and what is written after it."""

    fragen: Tuple[Frage, ...]
    buchung: Callable
    danach: Callable


KONTO_FRAGE = Frage(b"konto: ", NAME)
BETRAG_FRAGE = Frage(b"betrag: ", BETRAG)


def nach_buchung(stand, *antworten):
    return bericht(stand)


# The action letters as DESCRIPTION lists them: e pays in, a pays out, t transfers, z
# credits interest and s closes an account. The letter n, and every letter not here,
# are for the session itself.
AKTIONEN = {
    b"e": Aktion((KONTO_FRAGE, BETRAG_FRAGE),
                 lambda stand, konto, betrag: {konto: summe(stand[konto], betrag)},
                 nach_buchung),
    b"a": Aktion((KONTO_FRAGE, BETRAG_FRAGE),
                 lambda stand, konto, betrag: {konto: differenz(stand[konto], betrag)},
                 nach_buchung),
    b"t": Aktion((Frage(b"quellkonto: ", NAME), Frage(b"zielkonto: ", NAME), BETRAG_FRAGE),
                 lambda stand, quelle, ziel, betrag: {quelle: differenz(stand[quelle], betrag),
                                                      ziel: summe(stand[ziel], betrag)},
                 nach_buchung),
    b"z": Aktion((KONTO_FRAGE, Frage(b"zinsfuss: ", BETRAG)),
                 lambda stand, konto, zinsfuss: {konto: mit_zinsen(stand[konto], zinsfuss)},
                 nach_buchung),
    b"s": Aktion((KONTO_FRAGE,),
                 lambda stand, konto: {konto: NULL},
                 lambda stand, konto: auflistung(stand, NACH_DEM_SCHLIESSEN[konto])),
}


def gilt(aktion, antworten):
    """Whether an action books: every name names an account, no two the same, and
    every amount is a number."""
    namen = []
    for frage, antwort in zip(aktion.fragen, antworten):
        if frage.liest == NAME:
            if antwort not in KONTEN or antwort in namen:
                return False
            namen.append(antwort)
        elif antwort is KEIN_BETRAG:
            return False
    return True


def sitzung(daten):
    """The output bytes and the exit status of a run whose input is the bytes `daten`."""
    ein = Eingabe(daten)
    stand = dict.fromkeys(KONTEN, NULL)
    aus = [auflistung(stand, KONTEN), b"\n"]
    while True:
        aus.append(MENUE)
        buchstabe = ein.buchstabe()
        if buchstabe is None or buchstabe == b"n":
            return b"".join(aus), BEENDET
        aktion = AKTIONEN.get(buchstabe)
        if aktion is None:
            continue  # an unknown letter
        antworten = []
        for frage in aktion.fragen:
            aus.append(frage.prompt)
            antwort = ein.wort() if frage.liest == NAME else ein.zahl()
            if antwort is None:
                return b"".join(aus), ABGEBROCHEN
            antworten.append(antwort)
        if gilt(aktion, antworten):
            stand.update(aktion.buchung(stand, *antworten))
            aus.append(aktion.danach(stand, *antworten))


def main():
    ausgabe, status = sitzung(sys.stdin.buffer.read())
    sys.stdout.buffer.write(ausgabe)
    sys.stdout.buffer.flush()
    return status


if __name__ == "__main__":
    sys.exit(main())
