#!/usr/bin/env python3
"""Writes the shipped unit catalogue (vardomex.dat), the unit descriptions
(vardinfo.dat) and the table of independent reference expressions used by
the catalogue test (tests/data/reference_units.txt).

Each unit is given by its size in the category's base amount, written as an
exact rational (Fraction) wherever its definition is exact. The stored factor
is the number of such units in the base amount, 1/size: written exactly when
it is a short decimal, otherwise with 17 significant digits, which picks out
the nearest double.

Run from anywhere: python3 data/gen_catalogue.py
"""
from fractions import Fraction as F
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Constants with more digits than a double holds, for the derived factors.
PI = F("3.14159265358979323846264338327950288419716939937510")

# --- exact definitions -------------------------------------------------------
# International yard and pound (1959).
INCH = F("0.0254")
FOOT = 12 * INCH
YARD = 3 * FOOT
MILE = 1760 * YARD
LB = F("0.45359237")
OZ = LB / 16
GRAIN = LB / 7000
# US survey foot (1893, kept for old land records).
SURVEY_FOOT = F(1200, 3937)
# Gravity and volumes.
G_N = F("9.80665")
GAL_US = 231 * INCH ** 3
GAL_UK = F("0.00454609")
BUSHEL_US = F("2150.42") * INCH ** 3
LBF = LB * G_N
KGF = G_N
# Energy.
CAL_TH = F("4.184")
CAL_IT = F("4.1868")
BTU_IT = CAL_IT * 1000 * LB * F(5, 9)   # IT calorie per gram-degree Celsius
EV = F("1.602176634e-19")
E_CHARGE = EV
HP_MECH = 550 * FOOT * LBF
# Time.
MINUTE = 60
HOUR = 3600
DAY = 86400
WEEK = 7 * DAY
YEAR_JULIAN = F("365.25") * DAY
YEAR_GREGORIAN = F("365.2425") * DAY
YEAR_COMMON = 365 * DAY
# Astronomy.
AU = F(149597870700)
C_LIGHT = F(299792458)
LIGHT_YEAR = C_LIGHT * YEAR_JULIAN
PARSEC = AU * 648000 / PI
ATM = F(101325)
TORR = ATM / 760
MMHG = F("13.5951") * G_N   # conventional mercury column, per millimetre
INHG = MMHG * F("25.4")
INH2O = F("0.0254") * 1000 * G_N  # conventional water column (1 g/cm3)
AVOGADRO = F("6.02214076e23")
FARADAY = E_CHARGE * AVOGADRO


class Unit:
    def __init__(self, name, size, ref, text):
        self.name, self.size, self.ref, self.text = name, F(size), ref, text


class Category:
    def __init__(self, kind, name, base, source, units):
        self.kind, self.name, self.base, self.source, self.units = kind, name, base, source, units


def U(name, size, ref, text):
    return Unit(name, size, ref, text)


# --- number text ------------------------------------------------------------

def significant_digits(x, count):
    """x > 0 as (digits, e): x is about 0.d1d2d3... * 10^(e+1) rounded to
    count digits; exact tells whether no digit was lost."""
    e = 0
    while x >= 10:
        x /= 10
        e += 1
    while x < 1:
        x *= 10
        e -= 1
    scaled = x * 10 ** (count - 1)
    m = round(scaled)
    exact = m == scaled
    if m == 10 ** count:
        m //= 10
        e += 1
    return str(m).rstrip("0") or "0", e, exact


def number_text(x):
    """The shortest exact decimal text of x if it has at most 17 significant
    digits, otherwise x rounded to 17 significant digits. Where that rounding
    would read as a double other than the one nearest to x, the 17 digits of
    that nearest double are written instead."""
    digits, e, exact = significant_digits(x, 17)
    text = decimal_text(digits, e)
    if float(text) != float(x):
        digits, e, exact = significant_digits(F(float(x)), 17)
        text = decimal_text(digits, e)
    assert float(text) == float(x)
    return text


def decimal_text(digits, e):
    if -6 <= e <= 14:
        if e >= 0:
            whole = digits[: e + 1].ljust(e + 1, "0")
            rest = digits[e + 1:]
            return whole + ("." + rest if rest else "")
        return "0." + "0" * (-e - 1) + digits
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return "%sE%+03d" % (mantissa, e)


def factor_text(size):
    return number_text(1 / size)


# --- the catalogue ------------------------------------------------------------

LENGTH = Category("C", "Length", "m",
    "Length: the metre of the SI; inch, foot, yard and mile of the 1959"
    " international yard; US survey foot 1200/3937 m; nautical mile 1852 m;"
    " astronomical unit of the IAU (2012); light year of 365.25 days.", [
    U("Metre", 1, "m", "The SI base unit of length, the distance light travels in vacuum in 1/299792458 of a second."),
    U("Kilometre", 1000, "km", "1000 metres. The usual unit for distances on land outside the US and UK."),
    U("Centimetre", F(1, 100), "cm", "One hundredth of a metre (0.01 m)."),
    U("Millimetre", F(1, 1000), "mm", "One thousandth of a metre (0.001 m). Standard for engineering drawings."),
    U("Inch", INCH, "inch", "Exactly 2.54 cm since the 1959 international yard and pound agreement. One twelfth of a foot."),
    U("Foot", FOOT, "ft", "12 inches, exactly 0.3048 m (1959 international foot)."),
    U("Yard", YARD, "yd", "3 feet, exactly 0.9144 m (1959 international yard)."),
    U("Mile", MILE, "mi", "The statute mile: 5280 feet or 1760 yards, exactly 1609.344 m."),
])

MASS = Category("C", "Mass", "kg",
    "Mass: the kilogram of the SI; pound of the 1959 agreement (0.45359237 kg)"
    " and the avoirdupois, troy and apothecaries' units built on it.", [
    U("Kilogram", 1, "kg", "The SI base unit of mass, fixed since 2019 through the Planck constant."),
    U("Gram", F(1, 1000), "g", "One thousandth of a kilogram."),
    U("Pound", LB, "lb", "The avoirdupois pound, exactly 0.45359237 kg since 1959. 16 ounces or 7000 grains."),
    U("Ounce", OZ, "oz", "The avoirdupois ounce, 1/16 pound, exactly 28.349523125 g."),
])

TEMPERATURE = Category("T", "Temperature", None,
    "Temperature: converted by the program from the Celsius, Fahrenheit,"
    " kelvin and Rankine scale definitions; the factors are not used.", [
    U("Degrees Celsius", 1, None, "Celsius scale: the kelvin temperature minus 273.15. Water freezes near 0 and boils near 100 degrees Celsius at standard pressure."),
    U("Degrees Fahrenheit", 1, None, "Fahrenheit scale: 180 degrees between the freezing (32) and boiling (212) points of water. Degrees Fahrenheit = degrees Celsius * 1.8 + 32."),
    U("Kelvin", 1, None, "The SI base unit of thermodynamic temperature, counted from absolute zero. A step of 1 kelvin equals a step of 1 degree Celsius."),
    U("Degrees Rankine", 1, None, "Absolute scale with Fahrenheit-sized degrees: 0 at absolute zero, so degrees Rankine = kelvin * 1.8. Found in older US engineering work."),
])

ROMAN = Category("R", "Roman Numerals", None,
    "Roman numerals: converted by the program, Arabic number first,"
    " Roman numeral second; the factors are not used.", [
    U("Arabic number", 1, None, "An ordinary whole number written with the decimal digits 0 to 9. Numbers from 1 to 9999 can be written as Roman numerals."),
    U("Roman numeral", 1, None, "A number written with the letters I (1), V (5), X (10), L (50), C (100), D (500) and M (1000), in upper case. A smaller letter before a larger one is subtracted, as in IV (4) and XC (90)."),
])

DATES = Category("D", "Calendar Dates", None,
    "Calendar dates: converted by the program between the Gregorian and the"
    " Julian calendar, Gregorian first; the factors are not used.", [
    U("Gregorian date", 1, None, "A date of the Gregorian calendar, written year-month-day, for example 2000-1-5. Introduced on 1582-10-15; leap years are those divisible by 4, except centuries not divisible by 400."),
    U("Julian date", 1, None, "A date of the Julian calendar, written year-month-day, for example 1582-10-4. Every fourth year is a leap year; it was replaced by the Gregorian calendar from 1582 on, in some countries only in the 20th century."),
])


def base_units():
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    names = {2: "binary", 3: "ternary", 8: "octal", 10: "decimal", 12: "duodecimal", 16: "hexadecimal", 36: "hexatrigesimal"}
    units = []
    for b in range(2, 37):
        name = "Base %d" % b + (" (%s)" % names[b] if b in names else "")
        text = "Whole numbers written with %d digits, 0 to %s. " % (b, digits[b - 1])
        text += "Each place is worth %d times the place to its right." % b
        if b > 10:
            text += " Letters stand for the digits from 10 up and may be typed in either case."
        extra = {2: " The notation of digital logic and computer memory.",
                 8: " Once common for computer words of 12, 24 or 36 bits and still used for Unix file permissions.",
                 10: " The everyday way of writing numbers.",
                 16: " Two hexadecimal digits make up one byte.",
                 36: " The largest base that the digits and the letters A to Z can write."}
        text += extra.get(b, "")
        units.append(U(name, 1, None, text))
    return units


BASES = Category("B", "Number Bases", None,
    "Number bases: converted by the program; the units stand for the bases"
    " 2 to 36 in order; the factors are not used.", base_units())

CATEGORIES = [LENGTH, MASS, TEMPERATURE, ROMAN, DATES, BASES]


def wrap(text, width=76):
    words, lines, line = text.split(" "), [], ""
    for w in words:
        if line and len(line) + 1 + len(w) > width:
            lines.append(line)
            line = w
        else:
            line = w if not line else line + " " + w
    if line:
        lines.append(line)
    return lines


def check(categories):
    assert len(categories) <= 35
    names = set()
    for c in categories:
        assert len(c.name) <= 30 and "\\" not in c.name, c.name
        assert c.name not in names, c.name
        names.add(c.name)
        assert 1 <= len(c.units) <= 100, c.name
        unit_names = set()
        sizes = [u.size for u in c.units]
        if c.kind == "C":
            assert max(sizes) / min(sizes) < F(10) ** 37, c.name
        for u in c.units:
            assert len(u.name) <= 30 and "\\" not in u.name, u.name
            assert u.name == u.name.strip(), u.name
            assert u.name not in unit_names, (c.name, u.name)
            unit_names.add(u.name)
            assert u.size > 0, u.name
            assert all(32 <= ord(ch) < 127 for ch in u.name + u.text), u.name
            assert u.text and not u.text.endswith("\\n"), u.name
            assert len(u.text) + 1 <= 767, u.name


def main():
    categories = CATEGORIES
    check(categories)
    dat = ["* Vardomex unit catalogue.",
           "* Lines: C (T R D B for the converted-by-code kinds) and a name ending",
           "* in a backslash open a category; a blank, a name, a backslash, the",
           "* factor and the description number add a unit. The factor is how",
           "* many of the unit make up the category's base amount. Z ends the file.",
           "* Written by gen_catalogue.py; edit the tables there."]
    info = ["* Vardomex unit descriptions, keyed by the numbers of vardomex.dat.",
            "* A line _N opens description N; each following line that starts",
            "* with a dot adds its text. A separator line stands between two",
            "* descriptions. Written by gen_catalogue.py."]
    ref = ["# category<TAB>unit<TAB>base expression<TAB>unit expression (GNU units)",
           "# Written by data/gen_catalogue.py."]
    number = 0
    for c in categories:
        dat.append("*")
        for line in wrap(c.source, 72):
            dat.append("* " + line)
        dat.append("%s%s\\" % (c.kind, c.name))
        for u in c.units:
            number += 1
            f = factor_text(u.size) if c.kind == "C" else "1"
            dat.append(" %s\\ %s %d" % (u.name, f, number))
            info.append("*")
            info.append("_%d" % number)
            for line in wrap(u.text):
                info.append("." + line)
            if c.kind == "C":
                ref.append("\t".join([c.name, u.name, c.base, u.ref]))
    dat.append("Z")
    info.append("* end")
    with open(os.path.join(HERE, "vardomex.dat"), "w", newline="") as out:
        out.write("\r\n".join(dat) + "\r\n")
    with open(os.path.join(HERE, "vardinfo.dat"), "w", newline="") as out:
        out.write("\r\n".join(info) + "\r\n")
    with open(os.path.join(ROOT, "tests", "data", "reference_units.txt"), "w", newline="") as out:
        out.write("\n".join(ref) + "\n")
    units = sum(len(c.units) for c in categories)
    print("%d categories, %d units" % (len(categories), units))


if __name__ == "__main__":
    main()
