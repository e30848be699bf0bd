#!/usr/bin/env python3
"""An executable model of teller's dialogue, written from its manual page.

    python3 tests/modell/modell.py < session

reads a whole session from standard input, as bytes, and writes to standard output
exactly the bytes teller writes for it into a pipe or a file, then exits with teller's
status. Read errors and terminals are left out: the input is a file that ends.

Every number is an exact rational (fractions.Fraction), and every rounding of the
program's single-precision arithmetic is done here by integer arithmetic: no float of
the platform, no C library number reading or writing. So the model shares nothing with
the program but the rules it follows, and gives the same bytes on every machine.

The tests import it and call sitzung(); see tests/modell/vergleich.py.
"""

import sys
from fractions import Fraction

# A mantissa may be typed with any number of digits.
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

# --- Texts of the dialogue

MENUE = b"Aktion: <t>ransfer <e>inzahlen <a>uszahlen <s>chliessen ver<z>insen e<n>de "
KONTO = b"konto: "
BETRAG = b"betrag: "
ZINSFUSS = b"zinsfuss: "
QUELLKONTO = b"quellkonto: "
ZIELKONTO = b"zielkonto: "

# The accounts in the order of the listing at start: the name typed to choose one, its
# label in a listing and its label in the balance report.
OSTRUN, TILMO, SABROK = 0, 1, 2
NAMEN = (b"ostrun", b"tilmo", b"sabrok")
LISTENLABEL = (b"Ostrun: ", b"Tilmo: ", b"Sabrok: ")
BERICHTLABEL = (b"kontostand Ostrun:\n", b"kontostand Tilmo:\n", b"kontostand Sabrok:\n")
BERICHTSFOLGE = (OSTRUN, SABROK, TILMO)
# Closing an account lists the other two in this order.
NACH_DEM_SCHLIESSEN = {OSTRUN: (TILMO, SABROK), TILMO: (SABROK, OSTRUN), SABROK: (TILMO, OSTRUN)}

# Exit statuses.
BEENDET = 0  # the letter n, or the input ended where an action letter was expected
ABGEBROCHEN = 1  # the input ended inside an action, before a name or the amount

# --- Single-precision values
#
# A value is a tuple (art, negativ, betrag): art ENDLICH with the exact magnitude
# betrag, a Fraction that a float holds, or UNENDLICH, or NAN; negativ is the sign bit,
# so that -0 is told from 0.

ENDLICH, UNENDLICH, NAN = 0, 1, 2
NULL = (ENDLICH, False, Fraction(0))
KEINE_ZAHL = (NAN, False, Fraction(0))

FLOAT_STELLEN = 24  # bits of a float's significand
FLOAT_KLEINSTE_STUFE = -149  # the exponent of the smallest subnormal, 2^-149
FLOAT_GRENZE = Fraction(2) ** 128  # a rounded magnitude this large is inf
ERWEITERT_STELLEN = 64  # bits of the significand the interest sum is rounded to


def zweier_exponent(x):
    """floor(log2(x)) for a Fraction x > 0."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    return e


def gerundet(x, stellen, kleinste_stufe=None):
    """The Fraction x >= 0 rounded to `stellen` significant bits, to nearest with ties
    to even; no finer than 2^kleinste_stufe where that is given (subnormals)."""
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


def als_float(x, negativ_bei_null=False):
    """The float nearest to the exact rational x (ties to even, subnormals, overflow to
    inf). A zero result takes the sign of x, or negativ_bei_null where x is 0."""
    negativ = x < 0 or (x == 0 and negativ_bei_null)
    betrag = gerundet(abs(x), FLOAT_STELLEN, FLOAT_KLEINSTE_STUFE)
    if betrag >= FLOAT_GRENZE:
        return (UNENDLICH, negativ, Fraction(0))
    return (ENDLICH, negativ, betrag)


def wert(f):
    """The signed exact value of a finite float."""
    return -f[2] if f[1] else f[2]


def summe(a, b):
    """a + b rounded to float, as IEEE 754 adds (round to nearest)."""
    if a[0] == NAN or b[0] == NAN:
        return KEINE_ZAHL
    if a[0] == UNENDLICH or b[0] == UNENDLICH:
        if a[0] == UNENDLICH and b[0] == UNENDLICH and a[1] != b[1]:
            return KEINE_ZAHL
        return a if a[0] == UNENDLICH else b
    # An exact zero sum is -0 only when both are -0.
    return als_float(wert(a) + wert(b), a[1] and b[1])


def negiert(a):
    return (a[0], not a[1], a[2])


def differenz(a, b):
    """a - b rounded to float."""
    return summe(a, negiert(b))


def verzinst(stand, zinsfuss):
    """The balance after interest at zinsfuss percent: the factor is zinsfuss / 100
    rounded to float; stand + stand * factor is exact in its product, rounded to a
    64-bit significand as a sum, and then to float."""
    # zinsfuss is a number read, so finite; the quotient keeps its sign at zero.
    faktor = als_float(wert(zinsfuss) / 100, zinsfuss[1])
    if stand[0] == NAN:
        return KEINE_ZAHL
    produkt_negativ = stand[1] != faktor[1]
    if stand[0] == UNENDLICH:
        if faktor[0] == ENDLICH and faktor[2] == 0:
            return KEINE_ZAHL  # inf * 0
        # inf + (+-inf): the same sign stays inf, opposite signs give nan.
        return stand if produkt_negativ == stand[1] else KEINE_ZAHL
    produkt = wert(stand) * wert(faktor)
    s = wert(stand) + produkt
    if s == 0:
        # An exact zero: -0 only as -0 + -0.
        return als_float(s, stand[1] and produkt_negativ)
    auf64 = gerundet(abs(s), ERWEITERT_STELLEN)
    return als_float(auf64 if s > 0 else -auf64)


# --- Writing a balance: %g of the float widened to double, six significant digits

ZEHN = 10


def zehner_exponent(x):
    """floor(log10(x)) for a Fraction x > 0."""
    # From the binary exponent: log10(2) is a hair above 0.30103; corrected below.
    e = (zweier_exponent(x) * 30103) // 100000
    while Fraction(ZEHN) ** e > x:
        e -= 1
    while Fraction(ZEHN) ** (e + 1) <= x:
        e += 1
    return e


def ohne_nachnullen(ziffern):
    """Digits after a point with trailing zeros dropped, and the point with them."""
    ziffern = ziffern.rstrip(b"0")
    return b"." + ziffern if ziffern else b""


def sechs_stellen(x):
    """The text of the Fraction x > 0 as %g writes it with precision 6."""
    x_exp = zehner_exponent(x)
    skaliert = x / Fraction(ZEHN) ** (x_exp - 5)  # in [100000, 1000000)
    ganz, rest = divmod(skaliert.numerator, skaliert.denominator)
    if 2 * rest > skaliert.denominator or (2 * rest == skaliert.denominator and ganz % 2):
        ganz += 1
    if ganz == 10**6:  # rounded up to the next power of ten
        ganz = 10**5
        x_exp += 1
    ziffern = b"%d" % ganz  # six digits; an integer's text, no float involved
    if -4 <= x_exp < 6:
        if x_exp >= 0:
            return ziffern[: x_exp + 1] + ohne_nachnullen(ziffern[x_exp + 1 :])
        return b"0" + ohne_nachnullen(b"0" * (-x_exp - 1) + ziffern)
    hoch = b"%02d" % abs(x_exp)
    return ziffern[:1] + ohne_nachnullen(ziffern[1:]) + b"e" + (b"-" if x_exp < 0 else b"+") + hoch


_geschrieben = {}


def text(f):
    """A balance as the program writes it: 0, -0, 12.5, 1e+06, 1.23457e+06, inf, -inf,
    nan (without a sign)."""
    if f[0] == NAN:
        return b"nan"
    vorzeichen = b"-" if f[1] else b""
    if f[0] == UNENDLICH:
        return vorzeichen + b"inf"
    if f[2] == 0:
        return vorzeichen + b"0"
    if f not in _geschrieben:
        _geschrieben[f] = vorzeichen + sechs_stellen(f[2])
    return _geschrieben[f]


# --- Reading the input: items separated by white space, across lines

LEERRAUM = frozenset(b" \t\n\v\f\r")
ZIFFERN = frozenset(b"0123456789")


def zahl_aus_text(negativ, ganz, bruch, hoch):
    """The nearest float to the decimal digits ganz.bruch times 10^hoch (ganz and bruch
    digit strings, at least one of them not empty; hoch an integer, in size possibly far
    beyond any float); None when it lies beyond the float range."""
    ziffern = (ganz + bruch).lstrip(b"0")
    if not ziffern:
        return (ENDLICH, negativ, Fraction(0))
    exponent = hoch - len(bruch)
    # The value lies in [10^(exponent + n - 1), 10^(exponent + n)), n digits.
    n = len(ziffern)
    if exponent + n - 1 >= 39:  # at least 10^39, beyond 2^128
        return None
    if exponent + n <= -46:  # below 10^-46, under half of 2^-149: rounds to 0
        return (ENDLICH, negativ, Fraction(0))
    x = int(ziffern) * Fraction(ZEHN) ** exponent
    f = als_float(-x if negativ else x)
    return None if f[0] == UNENDLICH else f


class Eingabe:
    """The bytes of a session and the position of the next one not yet taken."""

    def __init__(self, daten):
        self.daten = daten
        self.pos = 0

    def vor_dem_wort(self):
        """Skips white space; False at the end of the input."""
        d, p = self.daten, self.pos
        while p < len(d) and d[p] in LEERRAUM:
            p += 1
        self.pos = p
        return p < len(d)

    def aktion(self):
        """The next byte after white space; None at the end of the input."""
        if not self.vor_dem_wort():
            return None
        self.pos += 1
        return self.daten[self.pos - 1]

    def wort(self):
        """The bytes up to the next white space, which stays; None at the end of the
        input before the word."""
        if not self.vor_dem_wort():
            return None
        d, anfang = self.daten, self.pos
        p = anfang
        while p < len(d) and d[p] not in LEERRAUM:
            p += 1
        self.pos = p
        return d[anfang:p]

    def betrag(self):
        """A number as ('zahl', value), or ('nichts', None) when the text taken is no
        number or lies beyond the float range (the rest of its word is then taken as
        well), or None at the end of the input before the number."""
        if not self.vor_dem_wort():
            return None
        d, p = self.daten, self.pos
        ende = len(d)

        def ziffern_ab(p):
            q = p
            while q < ende and d[q] in ZIFFERN:
                q += 1
            return q

        negativ = False
        if p < ende and d[p] in b"+-":
            negativ = d[p] == ord("-")
            p += 1
        q = ziffern_ab(p)
        ganz = d[p:q]
        p = q
        bruch = b""
        if p < ende and d[p] == ord("."):
            q = ziffern_ab(p + 1)
            bruch = d[p + 1 : q]
            p = q
        f = None
        if ganz or bruch:
            hoch = 0
            vollstaendig = True
            if p < ende and d[p] in b"eE":
                p += 1
                hoch_negativ = False
                if p < ende and d[p] in b"+-":
                    hoch_negativ = d[p] == ord("-")
                    p += 1
                q = ziffern_ab(p)
                vollstaendig = q > p
                hoch = exponent_aus(d[p:q], hoch_negativ)
                p = q
            if vollstaendig:
                f = zahl_aus_text(negativ, ganz, bruch, hoch)
        if f is None:
            # Not a number, or too large: nothing is booked, and the rest of the word
            # is taken with what was read of it.
            while p < ende and d[p] not in LEERRAUM:
                p += 1
            self.pos = p
            return ("nichts", None)
        self.pos = p
        return ("zahl", f)


def exponent_aus(ziffern, negativ):
    """The exponent's digits as an integer, or, for more than 13 significant digits,
    the first 13 of them: from 10^12 on its size no longer matters, as a mantissa
    would need about that many digits to bring the value back into the float range."""
    ziffern = ziffern.lstrip(b"0")[:13] or b"0"
    wert = int(ziffern)
    return -wert if negativ else wert


# --- The dialogue


def bericht(aus, konten):
    for i in BERICHTSFOLGE:
        aus.append(BERICHTLABEL[i] + text(konten[i]) + b"\n")
    aus.append(b"\n")


def liste(aus, konten, welche):
    aus.append(b"vorhandene Konten:\n")
    for i in welche:
        aus.append(LISTENLABEL[i] + text(konten[i]) + b"\n")


def konto_zu(name):
    """The account a typed name chooses, compared exactly; None if none."""
    return NAMEN.index(name) if name in NAMEN else None


def einzelbuchung(ein, aus, konten, zahl_prompt, buchung):
    """Letters e, a and z: a name, then a number, both read before the name is looked
    at. False if the input ended before either."""
    aus.append(KONTO)
    name = ein.wort()
    if name is None:
        return False
    aus.append(zahl_prompt)
    zahl = ein.betrag()
    if zahl is None:
        return False
    i = konto_zu(name)
    if i is not None and zahl[0] == "zahl":
        konten[i] = buchung(konten[i], zahl[1])
        bericht(aus, konten)
    return True


def transfer(ein, aus, konten):
    aus.append(QUELLKONTO)
    quelle = ein.wort()
    if quelle is None:
        return False
    aus.append(ZIELKONTO)
    ziel = ein.wort()
    if ziel is None:
        return False
    aus.append(BETRAG)
    zahl = ein.betrag()
    if zahl is None:
        return False
    q, z = konto_zu(quelle), konto_zu(ziel)
    if q is not None and z is not None and q != z and zahl[0] == "zahl":
        konten[q] = differenz(konten[q], zahl[1])
        konten[z] = summe(konten[z], zahl[1])
        bericht(aus, konten)
    return True


def schliessen(ein, aus, konten):
    aus.append(KONTO)
    name = ein.wort()
    if name is None:
        return False
    i = konto_zu(name)
    if i is not None:
        konten[i] = NULL
        liste(aus, konten, NACH_DEM_SCHLIESSEN[i])
    return True


def sitzung(daten):
    """The output bytes and the exit status of a run whose input is the bytes `daten`."""
    ein = Eingabe(daten)
    aus = []
    konten = [NULL, NULL, NULL]
    liste(aus, konten, (OSTRUN, TILMO, SABROK))
    aus.append(b"\n")
    status = BEENDET
    while True:
        aus.append(MENUE)
        buchstabe = ein.aktion()
        if buchstabe is None or buchstabe == ord("n"):
            break
        if buchstabe == ord("t"):
            weiter = transfer(ein, aus, konten)
        elif buchstabe == ord("e"):
            weiter = einzelbuchung(ein, aus, konten, BETRAG, summe)
        elif buchstabe == ord("a"):
            weiter = einzelbuchung(ein, aus, konten, BETRAG, differenz)
        elif buchstabe == ord("z"):
            weiter = einzelbuchung(ein, aus, konten, ZINSFUSS, verzinst)
        elif buchstabe == ord("s"):
            weiter = schliessen(ein, aus, konten)
        else:
            weiter = True  # any other byte is ignored
        if not weiter:
            status = ABGEBROCHEN
            break
    return b"".join(aus), status


def main():
    ausgabe, status = sitzung(sys.stdin.buffer.read())
    sys.stdout.buffer.write(ausgabe)
    sys.stdout.buffer.flush()
    return status


if __name__ == "__main__":
    sys.exit(main())
