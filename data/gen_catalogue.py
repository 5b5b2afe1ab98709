#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the shipped unit catalogue (vardomex.dat), the unit descriptions
(vardinfo.dat), the command line's aliases (vardomex.sym) and the table of
independent reference expressions used by the catalogue test
(tests/data/reference_units.txt). previous_units.txt, read here, holds the
unit lists of the earlier catalogue, whose positions must stay.

Each unit is given by its size in the category's base amount, written as an
exact rational (Fraction) wherever its definition is exact. The stored factor
is the number of such units in the base amount, 1/size: written exactly when
it is a short decimal, otherwise with 17 significant digits, which picks out
the nearest double.

Run from anywhere: python3 data/gen_catalogue.py (with --check it only
tells whether the written files are up to date).
"""
from fractions import Fraction as F
import os
import re
import sys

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
# The IT calorie warms a gram by a degree Celsius; the Btu a pound by a
# degree Fahrenheit.
BTU_IT = CAL_IT * 1000 * LB * F(5, 9)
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
# Conventional liquid columns under standard gravity: mercury of 13595.1
# kg/m^3 one millimetre high, water of 1000 kg/m^3 one inch high.
MMHG = F("13.5951") * G_N
INHG = MMHG * F("25.4")
INH2O = INCH * 1000 * G_N
AVOGADRO = F("6.02214076e23")
FARADAY = E_CHARGE * AVOGADRO


# GNU units' names that pint spells otherwise, for writing a units
# expression for pint.
PINT_NAMES = {
    "usgallon": "gallon", "brgallon": "imperial_gallon", "uscup": "cup", "fluiddram": "fluid_dram",
    "brquart": "imperial_quart", "brpint": "imperial_pint", "brfloz": "imperial_fluid_ounce",
    "brgill": "imperial_gill", "drygallon": "dry_gallon", "dryquart": "dry_quart", "drypint": "dry_pint",
    "brbushel": "imperial_bushel", "brpeck": "imperial_peck", "acrefoot": "acre_foot", "boardfoot": "board_foot",
    "shortton": "short_ton", "longton": "long_ton", "ushundredweight": "short_hundredweight",
    "brhundredweight": "long_hundredweight", "troyounce": "troy_ounce", "troypound": "troy_pound",
    "apdram": "apothecary_dram", "gregorianyear": "gregorian_year", "julianyear": "julian_year",
    "siderealday": "sidereal_day", "calorie_th": "thermochemical_calorie", "calorie_IT": "international_calorie",
    "kilocalorie_th": "kilocalorie", "kilocalorie_IT": "(1000 * international_calorie)", "btu": "Btu_it",
    "UStherm": "US_therm", "metrichorsepower": "metric_horsepower", "electrichorsepower": "electrical_horsepower",
    "boilerhorsepower": "boiler_horsepower", "surveyfoot": "survey_foot", "surveymile": "survey_mile",
    "texpoint": "tex_point", "circularmil": "circular_mil", "force": "g_0", "tnt": "ton_TNT / ton",
    "hr": "hour",
}


def pint_expression(ref):
    """The units expression ref with pint's names, or None for none."""
    if ref is None:
        return None
    return re.sub(r"[A-Za-z_]+", lambda m: PINT_NAMES.get(m.group(0), m.group(0)), ref)


class Unit:
    """name, size in the category's base amount, the same unit written for
    GNU units, the description, and why the two may differ on purpose; the
    unit written for pint (the units expression when not given, None where
    pint has no such unit) and why pint differs or lacks it."""
    def __init__(self, name, size, ref, text, why="", pint="", pint_why=""):
        self.name, self.size, self.ref, self.text, self.why = name, F(size), ref, text, why
        self.pint = pint_expression(ref) if pint == "" else pint
        self.pint_why = pint_why
        self.reciprocal = False  # set by R(): size is the K of base = K / value
        self.symbols = ()  # set by si(): the unit's SI symbol
        self.sized = False  # set by si(): the text states the size in words


class Category:
    def __init__(self, kind, name, base, source, units, pint_base=None):
        self.kind, self.name, self.base, self.source, self.units = kind, name, base, source, units
        self.pint_base = pint_base or base


def U(name, size, ref, text, why="", pint="", pint_why=""):
    return Unit(name, size, ref, text, why, pint, pint_why)


def R(name, k, ref, text, why="", pint="", pint_why=""):
    """A reciprocal unit: a value x of it is k / x of the category's base
    amount (and the base amount b is k / b of it). ref and pint name the
    unit itself; the reference tables write its reciprocal."""
    unit = Unit(name, k, ref, text, why, pint, pint_why)
    unit.reciprocal = True
    unit.sized = True
    return unit


# --- number text ------------------------------------------------------------

def significant_digits(x, count):
    """x > 0 rounded to count significant digits, as (digits, e, exact):
    x is about d1.d2d3... * 10^e (trailing zeros dropped from digits) and
    exact tells whether no digit was lost."""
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
    """digits (d1 d2 ...) * 10^e written plainly, or with an exponent when
    very large or small."""
    if -6 <= e <= 14:
        if e >= 0:
            whole = digits[: e + 1].ljust(e + 1, "0")
            rest = digits[e + 1:]
            return whole + ("." + rest if rest else "")
        return "0." + "0" * (-e - 1) + digits
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return "%sE%+03d" % (mantissa, e)


def factor_text(size):
    """The stored factor: how many of the unit make up the base amount."""
    return number_text(1 / size)


# --- the catalogue ------------------------------------------------------------

def si(name, power, unit_word, symbol, ref, extra=""):
    """A unit that is a power of ten of a named unit."""
    plural = unit_word if unit_word.endswith(("z", "x")) else unit_word + "s"
    article = "an" if unit_word[0] in "aeiou" else "a"
    # Up to a million in figures or words, beyond that as a power of ten.
    words = {1: "10 " + plural, 2: "100 " + plural, 3: "1000 " + plural, 6: "One million " + plural,
             -1: "One tenth of %s %s" % (article, unit_word), -2: "One hundredth of %s %s" % (article, unit_word),
             -3: "One thousandth of %s %s" % (article, unit_word), -6: "One millionth of %s %s" % (article, unit_word)}
    if power in words:
        text = words[power] + " (%s)." % symbol
    elif power > 0:
        smaller = {9: "mega", 12: "giga", 15: "tera", 18: "peta"}[power]
        text = "10^%d %s (%s), 1000 %s%s." % (power, plural, symbol, smaller, plural)
    else:
        larger = {-9: "micro", -12: "nano", -15: "pico", -18: "femto"}[power]
        text = "10^%d %s (%s), one thousandth of a %s%s." % (power, unit_word, symbol, larger, unit_word)
    unit = U(name, F(10) ** power, ref, text + (" " + extra if extra else ""))
    unit.symbols = (symbol,)
    unit.sized = True
    return unit


# pint takes the surveyor's units (link, rod, chain, furlong, league, fathom
# and the acre) in US survey feet.
_PINT_SURVEY = "pint takes it in US survey feet; here the international foot of 1959, as the other English units"
_PINT_HAS_NO = "pint 0.19 has no such unit"

LENGTH = Category("C", "Length", "m",
    "Length: the metre of the SI; inch, foot, yard and mile of the 1959"
    " international yard (0.9144 m); US survey foot 1200/3937 m; nautical"
    " mile 1852 m; astronomical unit of the IAU (2012); light year of"
    " 365.25 days; parsec from the astronomical unit (IAU 2015); desktop"
    " (PostScript) point 1/72 inch; TeX point 1/72.27 inch; Didot point"
    " 0.376065 mm, the traditional continental European value (the French"
    " standard NF Q 60-010 of 1978 differs); agate line of advertising 1/14"
    " inch; CSS pixel 1/96 inch; Q a quarter millimetre.", [
    U("Metre", 1, "m", "The SI base unit of length: the distance light travels in vacuum in 1/299792458 of a second."),
    si("Kilometre", 3, "metre", "km", "km", "The usual unit of road distances in most of the world."),
    si("Centimetre", -2, "metre", "cm", "cm"),
    si("Millimetre", -3, "metre", "mm", "mm", "Used on engineering drawings and for small dimensions."),
    U("Micrometre (micron)", F(1, 10 ** 6), "micron", "One millionth of a metre, also called a micron. Used for cell sizes, fibres and machining tolerances."),
    si("Nanometre", -9, "metre", "nm", "nm", "Used for wavelengths of light and the features of microchips."),
    U("Inch", INCH, "inch", "Exactly 2.54 cm since the 1959 international yard and pound agreement; one twelfth of a foot, 72 desktop points."),
    U("Foot", FOOT, "ft", "12 inches, exactly 0.3048 m (the international foot of 1959)."),
    U("Yard", YARD, "yd", "3 feet or 36 inches, exactly 0.9144 m. The 1959 agreement defines the other English units through it."),
    U("Mile", MILE, "mi", "The statute mile: 5280 feet or 1760 yards, exactly 1609.344 m."),
    U("Nautical mile", 1852, "nmi", "Exactly 1852 m by international agreement (1929), close to one minute of latitude. Used at sea and in aviation."),
    si("Decimetre", -1, "metre", "dm", "dm"),
    U("Hectometre", 100, "hm", "100 metres (hm). Rare in everyday use; the side of a square hectare."),
    si("Picometre", -12, "metre", "pm", "pm", "Used for atomic radii and bond lengths."),
    U("Femtometre (fermi)", F(1, 10 ** 15), "fermi", "10^-15 m, also called a fermi. The scale of atomic nuclei."),
    U("Angstrom", F(1, 10 ** 10), "angstrom", "Exactly 10^-10 m (0.1 nm). Used in crystallography and spectroscopy for atomic distances and wavelengths."),
    U("Thou (mil)", INCH / 1000, "mil", "One thousandth of an inch (25.4 micrometres), called a mil in the US and a thou in the UK. Used for wire, sheet and coating thickness.", pint="thou"),
    U("Hand", 4 * INCH, "hand", "4 inches (10.16 cm). Used to give the height of horses."),
    U("Span", 9 * INCH, "9 inch", "9 inches, about the width of a spread hand from thumb to little finger.", why="units' span is 9 British imperial inches of the 1895 yard; here 9 international inches like the other English units"),
    U("Link", FOOT * F(66, 100), "link", "One hundredth of a chain: 0.66 foot or 7.92 inches (20.1168 cm). A surveyor's unit.", pint_why=_PINT_SURVEY),
    U("Rod (pole, perch)", F(11, 2) * YARD, "rod", "5.5 yards or 16.5 feet (5.0292 m). Also called a pole or perch; a quarter of a chain.", pint_why=_PINT_SURVEY),
    U("Chain", 66 * FOOT, "chain", "Gunter's chain: 66 feet, 22 yards or 100 links (20.1168 m). Used in land surveying; a cricket pitch is one chain long.", pint_why=_PINT_SURVEY),
    U("Furlong", 660 * FOOT, "furlong", "220 yards or 10 chains, one eighth of a mile (201.168 m). Still used in horse racing.", pint_why=_PINT_SURVEY),
    U("League", 3 * MILE, "league", "3 statute miles (4828.032 m). An old measure of travel, roughly an hour's walk.", pint_why=_PINT_SURVEY),
    U("Fathom", 6 * FOOT, "fathom", "6 feet (1.8288 m). Used for the depth of water.", pint_why=_PINT_SURVEY),
    U("Cable", F(1852, 10), "cable", "One tenth of a nautical mile (185.2 m), the international cable length."),
    U("Foot (US survey)", SURVEY_FOOT, "surveyfoot", "1200/3937 m, about 0.3048006 m, two parts in a million longer than the international foot. Deprecated in the US since 1 January 2023 and still found in older surveys, maps and land records."),
    U("Mile (US survey)", 5280 * SURVEY_FOOT, "surveymile", "5280 US survey feet (about 1609.347 m). Found in older US land records."),
    U("Mil (Scandinavian)", 10000, "10 km", "10 kilometres. The everyday unit for longer distances in Sweden and Norway."),
    U("Megametre", 10 ** 6, "Mm", "One million metres (1000 km). Used for planetary sizes: the Earth is about 12.7 Mm across."),
    U("Light second", C_LIGHT, "lightsecond", "The distance light travels in vacuum in one second, exactly 299792458 m.", pint="speed_of_light * second"),
    U("Light minute", 60 * C_LIGHT, "60 lightsecond", "The distance light travels in one minute, exactly 17987547480 m. Sunlight takes about 8.3 light minutes to reach Earth.", pint="speed_of_light * minute"),
    U("Astronomical unit", AU, "au", "Exactly 149597870700 m (IAU, 2012), about the mean distance from the Earth to the Sun."),
    U("Light year", LIGHT_YEAR, "lightyear", "The distance light travels in vacuum in one Julian year of 365.25 days: exactly 9460730472580800 m."),
    U("Parsec", PARSEC, "648000 au/pi", "The distance at which one astronomical unit spans one second of arc: 648000/pi astronomical units, about 3.2616 light years.", why='units takes au/tan(1 arcsec); the IAU (2015) fixes 648000/pi au, 8e-12 smaller'),
    U("Kiloparsec", 1000 * PARSEC, "648000000 au/pi", "1000 parsecs (about 3262 light years). Used for distances within and between nearby galaxies.", why='as Parsec'),
])

AREA = Category("C", "Area", "m^2",
    "Area: squares of the length units (1959 international yard); hectare"
    " and are as accepted for use with the SI; acre 4840 square yards; barn"
    " 10^-28 square metre.", [
    U("Square metre", 1, "m^2", "The SI unit of area: a square one metre on each side."),
    U("Square kilometre", 10 ** 6, "km^2", "One million square metres, or 100 hectares. Used for the areas of towns and countries."),
    U("Hectare", 10000, "hectare", "10000 square metres, a square of 100 m by 100 m. The usual unit for land and farm areas."),
    U("Are", 100, "are", "100 square metres, a square of 10 m by 10 m."),
    U("Square centimetre", F(1, 10 ** 4), "cm^2", "One ten-thousandth of a square metre."),
    U("Square millimetre", F(1, 10 ** 6), "mm^2", "One millionth of a square metre. Used for the cross-section of electric wires."),
    U("Square inch", INCH ** 2, "in^2", "A square one inch on each side: exactly 6.4516 square centimetres."),
    U("Square foot", FOOT ** 2, "ft^2", "144 square inches, exactly 0.09290304 square metre. Used for floor space."),
    U("Square yard", YARD ** 2, "yd^2", "9 square feet, exactly 0.83612736 square metre. Used for carpets and fabric."),
    U("Square mile", MILE ** 2, "mi^2", "640 acres, about 2.59 square kilometres."),
    U("Acre", 4840 * YARD ** 2, "acre", "4840 square yards or 43560 square feet (about 4046.86 square metres): originally the land one ox could plough in a day. Used for land in the US and UK.", pint_why=_PINT_SURVEY),
    U("Rood", 1210 * YARD ** 2, "acre/4", "A quarter of an acre: 1210 square yards (about 1011.7 square metres).", pint_why=_PINT_SURVEY),
    U("Square rod (perch)", (F(11, 2) * YARD) ** 2, "rod^2", "A square one rod (16.5 feet) on each side: 30.25 square yards. Old UK unit for allotment gardens.", pint_why=_PINT_SURVEY),
    U("Square chain", (66 * FOOT) ** 2, "chain^2", "A square one chain on each side: 4356 square feet, one tenth of an acre.", pint_why=_PINT_SURVEY),
    U("Acre (US survey)", 43560 * SURVEY_FOOT ** 2, "43560 surveyfoot^2", "43560 square US survey feet, about 4046.873 square metres. Found in older US land records."),
    U("Section", (5280 * SURVEY_FOOT) ** 2, "surveymile^2", "One square US survey mile (640 survey acres, about 2589998.5 square metres), the unit of the US Public Land Survey System. Taken in survey measure, as the survey's records are; a square international mile is about 10 square metres smaller.", why="units' section is a square international mile; the Public Land Survey System measured in US survey feet"),
    U("Township", 36 * (5280 * SURVEY_FOOT) ** 2, "36 surveymile^2", "36 sections, a square of 6 US survey miles on each side (about 93.24 square kilometres) in the US Public Land Survey System; in survey measure, as Section.", why="as Section", pint="36 * section"),
    U("Dunam (metric)", 1000, "1000 m^2", "1000 square metres. Used for land in Israel, Turkey and other countries of the former Ottoman Empire."),
    U("Circular mil", PI / 4 * (INCH / 1000) ** 2, "circularmil", "The area of a circle one mil (0.001 inch) across: pi/4 square mils. Used in North America for the cross-section of wires."),
    U("Square micrometre", F(1, 10 ** 12), "micron^2", "One millionth of a square millimetre."),
    U("Barn", F(1, 10 ** 28), "barn", "10^-28 square metre. Used in nuclear and particle physics for cross-sections."),
])

_CUP = GAL_US / 16
_FLOZ = GAL_US / 128
_IMP_FLOZ = GAL_UK / 160
VOLUME = Category("C", "Volume and Capacity", "m^3",
    "Volume: the cubic metre of the SI and the litre (one cubic decimetre);"
    " US gallon 231 cubic inches; imperial gallon 4.54609 litres; US bushel"
    " 2150.42 cubic inches; metric kitchen measures 250, 15 and 5 mL; US"
    " legal cup 240 mL for food labels.", [
    U("Litre", F(1, 1000), "liter", "One cubic decimetre, 0.001 cubic metre (the definition since 1964)."),
    U("Millilitre", F(1, 10 ** 6), "ml", "One thousandth of a litre, the same as a cubic centimetre."),
    U("Cubic metre", 1, "m^3", "The SI unit of volume: a cube one metre on each side, 1000 litres."),
    U("Cubic centimetre", F(1, 10 ** 6), "cm^3", "A cube one centimetre on each side; equal to a millilitre. Written cc for engine sizes and doses."),
    U("Centilitre", F(1, 10 ** 5), "cl", "One hundredth of a litre (10 mL). Seen on drinks labels."),
    U("Decilitre", F(1, 10 ** 4), "dl", "One tenth of a litre (100 mL). Used in recipes in parts of Europe."),
    U("Hectolitre", F(1, 10), "hl", "100 litres. Used for wine, beer and grain."),
    U("Cubic millimetre", F(1, 10 ** 9), "mm^3", "One thousandth of a millilitre (a microlitre)."),
    U("Microlitre", F(1, 10 ** 9), "microliter", "One millionth of a litre. Used in laboratories."),
    U("Gallon (US liquid)", GAL_US, "usgallon", "231 cubic inches, exactly 3.785411784 litres. Used in the US for fuel, milk and other liquids."),
    U("Quart (US liquid)", GAL_US / 4, "quart", "A quarter of a US gallon: 2 US pints or 57.75 cubic inches (about 0.946 L)."),
    U("Pint (US liquid)", GAL_US / 8, "pint", "One eighth of a US gallon: 16 US fluid ounces (about 473.2 mL)."),
    U("Cup (US customary)", _CUP, "uscup", "Half a US pint: 8 US fluid ounces (about 236.6 mL). The customary cup of American recipes."),
    U("Fluid ounce (US)", _FLOZ, "floz", "1/128 of a US gallon (about 29.57 mL). Used for drinks and medicines in the US."),
    U("Tablespoon (US)", _FLOZ / 2, "tablespoon", "Half a US fluid ounce (about 14.79 mL); 3 teaspoons."),
    U("Teaspoon (US)", _FLOZ / 6, "teaspoon", "One sixth of a US fluid ounce (about 4.93 mL)."),
    U("Gill (US)", GAL_US / 32, "gill", "4 US fluid ounces, a quarter of a US pint (about 118.3 mL)."),
    U("Fluid dram (US)", _FLOZ / 8, "fluiddram", "One eighth of a US fluid ounce (about 3.70 mL). An old apothecaries' measure."),
    U("Minim (US)", _FLOZ / 480, "minim", "1/60 of a US fluid dram (about 61.6 microlitres), roughly one drop."),
    U("Cup (US legal)", F(240, 10 ** 6), "legalcup", "Exactly 240 mL. The cup used on US nutrition labels."),
    U("Cup (metric)", F(250, 10 ** 6), "metriccup", "Exactly 250 mL. Used in recipes in Australia, Canada, New Zealand and South Africa."),
    U("Tablespoon (metric)", F(15, 10 ** 6), "15 ml", "Exactly 15 mL. The tablespoon of recipes in most countries outside the US (20 mL in Australia)."),
    U("Tablespoon (Australian)", F(20, 10 ** 6), "20 ml", "Exactly 20 mL, four metric teaspoons. Used in Australian recipes."),
    U("Teaspoon (metric)", F(5, 10 ** 6), "5 ml", "Exactly 5 mL. The usual teaspoon of recipes and medicine doses."),
    U("Gallon (imperial)", GAL_UK, "brgallon", "Exactly 4.54609 litres (1985 definition), originally the volume of 10 pounds of water. Used in the UK, Canada and Ireland."),
    U("Quart (imperial)", GAL_UK / 4, "brquart", "A quarter of an imperial gallon, 2 imperial pints (about 1.137 L)."),
    U("Pint (imperial)", GAL_UK / 8, "brpint", "One eighth of an imperial gallon: 20 imperial fluid ounces (about 568.3 mL). Beer and milk are sold by it in the UK."),
    U("Fluid ounce (imperial)", _IMP_FLOZ, "brfloz", "1/160 of an imperial gallon (about 28.41 mL), slightly smaller than the US fluid ounce."),
    U("Gill (imperial)", GAL_UK / 32, "brgill", "5 imperial fluid ounces, a quarter of an imperial pint (about 142.1 mL)."),
    U("Cubic inch", INCH ** 3, "in^3", "A cube one inch on each side, exactly 16.387064 cubic centimetres. Used for engine displacement in the US."),
    U("Cubic foot", FOOT ** 3, "ft^3", "1728 cubic inches, about 28.317 litres."),
    U("Cubic yard", YARD ** 3, "yd^3", "27 cubic feet, about 0.7646 cubic metre. Used for concrete, soil and gravel."),
    U("Barrel (oil)", 42 * GAL_US, "bbl", "42 US gallons (about 158.99 litres). The unit of crude oil trade.", pint="oil_barrel"),
    U("Bushel (US)", BUSHEL_US, "bushel", "2150.42 cubic inches (about 35.24 L), the Winchester bushel. A dry measure for grain and fruit."),
    U("Peck (US)", BUSHEL_US / 4, "peck", "A quarter of a US bushel (about 8.81 L)."),
    U("Gallon (US dry)", BUSHEL_US / 8, "drygallon", "One eighth of a US bushel (268.8025 cubic inches, about 4.405 L)."),
    U("Quart (US dry)", BUSHEL_US / 32, "dryquart", "A quarter of a US dry gallon (about 1.101 L). Used for berries."),
    U("Pint (US dry)", BUSHEL_US / 64, "drypint", "Half a US dry quart (about 550.6 mL). Used for berries and small produce in the US."),
    U("Bushel (imperial)", 8 * GAL_UK, "brbushel", "8 imperial gallons (36.36872 L). A dry measure."),
    U("Peck (imperial)", 2 * GAL_UK, "brpeck", "2 imperial gallons (9.09218 L), a quarter of an imperial bushel."),
    U("Acre-foot", 43560 * FOOT ** 3, "acrefoot", "The volume of water that covers one acre one foot deep: 43560 cubic feet (about 1233.5 cubic metres). Used for reservoirs and irrigation.", pint_why=_PINT_SURVEY),
    U("Board foot", 144 * INCH ** 3, "boardfoot", "A board one foot square and one inch thick: 144 cubic inches. A unit of lumber in North America."),
    U("Cord", 128 * FOOT ** 3, "cord", "A stack of firewood 4 feet high, 4 feet deep and 8 feet long: 128 cubic feet (about 3.62 cubic metres)."),
    U("Cubic kilometre", 10 ** 9, "km^3", "10^9 cubic metres. Used for volumes of lakes, glaciers and eruptions."),
    U("Megalitre", 1000, "megaliter", "One million litres, 1000 cubic metres (ML). Used for water supply, reservoirs and irrigation; an Olympic pool holds about 2.5 megalitres."),
    U("Cup (imperial)", GAL_UK / 16, "brcup", "Half an imperial pint: 10 imperial fluid ounces (about 284.1 mL). The cup of older British recipes."),
])

_TROY_OZ = 480 * GRAIN
MASS = Category("C", "Mass", "kg",
    "Mass: the kilogram of the SI; pound of the 1959 agreement, exactly"
    " 0.45359237 kg, with the avoirdupois, troy and apothecaries' units"
    " built on it (grain 1/7000 pound); metric carat 0.2 g.", [
    U("Kilogram", 1, "kg", "The SI base unit of mass, fixed since 2019 through the Planck constant."),
    si("Gram", -3, "kilogram", "g", "g"),
    si("Milligram", -6, "kilogram", "mg", "mg", "Used for medicine doses and nutrients."),
    U("Microgram", F(1, 10 ** 9), "microgram", "One millionth of a gram. Used for vitamins and trace substances."),
    U("Tonne (metric ton)", 1000, "tonne", "1000 kilograms. Also called the metric ton."),
    U("Pound", LB, "lb", "The avoirdupois pound, exactly 0.45359237 kg since 1959: 16 ounces or 7000 grains. The everyday pound of the US and UK."),
    U("Ounce", OZ, "oz", "The avoirdupois ounce: one sixteenth of a pound, exactly 28.349523125 g."),
    U("Stone", 14 * LB, "stone", "14 pounds (about 6.35 kg). Used in the UK and Ireland for body weight."),
    U("Ton (short, US)", 2000 * LB, "shortton", "2000 pounds (907.18474 kg). The ton of the US."),
    U("Ton (long, UK)", 2240 * LB, "longton", "2240 pounds (1016.0469088 kg). The traditional British ton, still used for ships' displacement."),
    U("Hundredweight (short, US)", 100 * LB, "ushundredweight", "100 pounds (45.359237 kg). Used in the US for livestock and grain."),
    U("Hundredweight (long, UK)", 112 * LB, "brhundredweight", "112 pounds or 8 stone (about 50.80 kg)."),
    U("Grain", GRAIN, "grain", "1/7000 of a pound, exactly 64.79891 mg; the same in the avoirdupois, troy and apothecaries' systems. Used for bullets, arrows and gunpowder."),
    U("Dram (avoirdupois)", OZ / 16, "dram", "One sixteenth of an ounce (about 1.772 g)."),
    U("Ounce (troy)", _TROY_OZ, "troyounce", "480 grains, exactly 31.1034768 g. The unit of trade for gold, silver and platinum."),
    U("Pound (troy)", 12 * _TROY_OZ, "troypound", "12 troy ounces or 5760 grains (about 373.24 g)."),
    U("Pennyweight", 24 * GRAIN, "pennyweight", "24 grains, one twentieth of a troy ounce (1.55517384 g). Used by jewellers."),
    U("Carat (metric)", F(2, 10000), "carat", "Exactly 200 mg (since 1907). The unit of mass for gemstones; not the karat of gold purity."),
    U("Scruple (apothecaries')", 20 * GRAIN, "scruple", "20 grains (about 1.296 g). An old pharmacy unit."),
    U("Dram (apothecaries')", 60 * GRAIN, "apdram", "60 grains or 3 scruples (about 3.888 g), one eighth of an apothecaries' ounce."),
    U("Slug", LBF / FOOT, "slug", "The mass that one pound-force accelerates at one foot per second squared: about 14.594 kg. Used in US engineering."),
    U("Quintal (metric)", 100, "quintal", "100 kilograms. Used in agriculture in many countries."),
    U("Kilotonne", 10 ** 6, "kilotonne", "1000 tonnes (one million kilograms). Used for cargo, harvests and emissions."),
    U("Megatonne", 10 ** 9, "1e6 tonne", "One million tonnes. Used for output of mines and emissions."),
    U("Nanogram", F(1, 10 ** 12), "nanogram", "10^-9 gram (ng). Used in chemical and medical analysis."),
    U("Tola", F("0.0116638038"), "tola", "180 grains (11.6638038 g). Used in South Asia for gold and silver."),
    # The dalton (1.66 * 10^-27 kg) stood here. Beside the gigatonne the
    # ratio of the two is 6 * 10^38, more than the Formula field can show
    # (see check()); atomic masses are given in daltons directly and are
    # rarely converted to everyday masses, emissions in gigatonnes often are.
    U("Gigatonne", 10 ** 12, "1e9 tonne", "10^9 tonnes (Gt). Used for global emissions of carbon dioxide and for the mass of ice sheets."),
])

TIME = Category("C", "Time", "s",
    "Time: the second of the SI; minute, hour and day as accepted for use"
    " with it; Julian year 365.25 days, Gregorian mean year 365.2425 days;"
    " mean tropical year 365.242189670 days at epoch J2000 (Laskar, 1986);"
    " sidereal day 86164.09054 s.", [
    U("Second", 1, "s", "The SI base unit of time, defined by 9192631770 periods of the radiation of the caesium-133 atom."),
    U("Minute", MINUTE, "min", "60 seconds, one sixtieth of an hour."),
    U("Hour", HOUR, "hr", "60 minutes or 3600 seconds, one 24th of a day."),
    U("Day", DAY, "day", "24 hours, 86400 seconds. A calendar day with a leap second has one second more."),
    U("Week", WEEK, "week", "7 days (604800 seconds). The cycle of working days and rest days."),
    U("Fortnight", 2 * WEEK, "fortnight", "14 days (1209600 seconds), two weeks. Common in British and Australian English for pay periods."),
    U("Month (Gregorian mean)", YEAR_GREGORIAN / 12, "365.2425 day/12", "One twelfth of the mean Gregorian year: 30.436875 days. Calendar months have 28 to 31 days.", why="units' month is 1/12 of its tropical year; here 1/12 of the Gregorian mean year"),
    U("Month (30 days)", 30 * DAY, "30 day", "30 days, a month as counted in some interest and rental calculations."),
    U("Year (Gregorian mean)", YEAR_GREGORIAN, "gregorianyear", "365.2425 days, the average length of a year of the Gregorian calendar over its 400-year cycle."),
    U("Year (Julian)", YEAR_JULIAN, "julianyear", "Exactly 365.25 days (31557600 seconds). Used in astronomy; the light year is based on it."),
    U("Year (common, 365 days)", YEAR_COMMON, "365 day", "365 days, a calendar year that is not a leap year."),
    U("Year (leap, 366 days)", 366 * DAY, "366 day", "366 days, a calendar year with 29 February."),
    U("Year (tropical)", F("365.242189670") * DAY, "365.242189670 day",
      "The mean time in which the Sun's mean longitude, counted from the moving equinox, grows by 360 degrees: "
      "365.242189670 days (31556925.19 s) at epoch J2000. The time from one March equinox to the next is at present "
      "about 16 seconds longer; both slowly change over the centuries.",
      why="units' tropicalyear is Newcomb's value for epoch 1900, 365.242198781 days; here Laskar's for J2000",
      pint="tropical_year",
      pint_why="pint's tropical_year, 365.242190402 days, is another J2000 figure (0.06 s longer); "
               "here Laskar's 365.2421896698 days (1986) to nine decimals"),
    U("Decade (Gregorian years)", 10 * YEAR_GREGORIAN, "10 gregorianyear", "10 years of 365.2425 days (the Gregorian mean year).", why="units' decade counts tropical years; here Gregorian mean years"),
    U("Century (Gregorian years)", 100 * YEAR_GREGORIAN, "100 gregorianyear", "100 years of 365.2425 days (the Gregorian mean year).", why='as Decade'),
    U("Millennium (Gregorian years)", 1000 * YEAR_GREGORIAN, "1000 gregorianyear", "1000 years of 365.2425 days (the Gregorian mean year).", why='as Decade'),
    si("Millisecond", -3, "second", "ms", "ms"),
    si("Microsecond", -6, "second", "us", "microsecond"),
    si("Nanosecond", -9, "second", "ns", "ns", "Light travels about 30 cm in a nanosecond."),
    si("Picosecond", -12, "second", "ps", "ps", "Used for fast electronics and laser pulses."),
    si("Femtosecond", -15, "second", "fs", "fs", "The time scale of laser pulses and chemical reactions."),
    U("Shake", F(1, 10 ** 8), "shake", "10 nanoseconds. A nuclear physics unit, after a 'shake of a lamb's tail'."),
    U("Sidereal day", F("86164.09054"), "siderealday", "One turn of the Earth relative to the vernal equinox, about 23 h 56 min 4.09 s (86164.09054 s). A turn relative to the fixed stars takes about 0.008 s longer."),
])

SPEED = Category("C", "Speed", "m/s",
    "Speed: metre per second of the SI; units built from the length and time"
    " units above; knot one nautical mile per hour; speed of light"
    " 299792458 m/s exactly.", [
    U("Metre per second", 1, "m/s", "The SI unit of speed: one metre covered in each second."),
    U("Kilometre per hour", F(1000, 3600), "km/hr", "1000 metres in 3600 seconds (exactly 1/3.6 m/s). The speed unit of road signs in most countries."),
    U("Mile per hour", MILE / HOUR, "mph", "One statute mile per hour, exactly 0.44704 m/s. Used on roads in the US and UK."),
    U("Knot", F(1852, 3600), "knot", "One nautical mile per hour (about 0.5144 m/s). Used at sea, in aviation and for wind speeds."),
    U("Foot per second", FOOT, "ft/s", "One foot each second, exactly 0.3048 m/s. Used in US engineering and ballistics."),
    U("Kilometre per second", 1000, "km/s", "1000 metres per second. Used for the speeds of spacecraft and planets."),
    U("Centimetre per second", F(1, 100), "cm/s", "One hundredth of a metre per second."),
    U("Millimetre per second", F(1, 1000), "mm/s", "One thousandth of a metre per second."),
    U("Metre per minute", F(1, 60), "m/min", "One metre per minute."),
    U("Kilometre per minute", F(1000, 60), "km/min", "1000 metres per minute (60 km/h)."),
    U("Foot per minute", FOOT / 60, "ft/min", "One foot per minute (0.00508 m/s). Used for lifts and air flow speeds."),
    U("Foot per hour", FOOT / 3600, "ft/hr", "One foot per hour."),
    U("Inch per second", INCH, "inch/s", "Exactly 0.0254 m/s. Used for machine feeds and tape speeds."),
    U("Inch per minute", INCH / 60, "inch/min", "One inch per minute. Used for machine feed rates."),
    U("Mile per minute", MILE / 60, "mile/min", "One statute mile per minute (60 mph)."),
    U("Mile per second", MILE, "mile/s", "One statute mile per second (3600 mph)."),
    U("Yard per second", YARD, "yd/s", "One yard per second (0.9144 m/s)."),
    U("Speed of light", C_LIGHT, "c", "The speed of light in vacuum, exactly 299792458 m/s since 1983."),
    U("Mach (sea level, 340.29 m/s)", F("340.29"), "340.29 m/s", "The speed of sound in the standard atmosphere at sea level (15 degrees Celsius), taken here as 340.29 m/s (about 1225 km/h). The speed of sound falls with the air temperature, so Mach 1 high up is slower: about 295 m/s at 11 km.", why="units' mach is the speed of sound at 0 degrees Celsius, 331.46 m/s; here the standard atmosphere at sea level"),
])

ACCELERATION = Category("C", "Acceleration", "m/s^2",
    "Acceleration: metre per second squared of the SI; standard gravity"
    " 9.80665 m/s^2 (CGPM 1901); gal of the CGS system 0.01 m/s^2.", [
    U("Metre per second squared", 1, "m/s^2", "The SI unit of acceleration: a speed change of one metre per second in each second."),
    U("Standard gravity (g)", G_N, "gravity", "Exactly 9.80665 m/s^2, a standard value of the acceleration of free fall at the Earth's surface. Used for g-forces."),
    U("Foot per second squared", FOOT, "ft/s^2", "A speed change of one foot per second in each second, exactly 0.3048 m/s^2."),
    U("Inch per second squared", INCH, "inch/s^2", "A speed change of one inch per second in each second, exactly 0.0254 m/s^2."),
    U("Gal (centimetre per s^2)", F(1, 100), "galileo", "One centimetre per second squared, named after Galileo. Used in geophysics and gravimetry."),
    U("Milligal", F(1, 10 ** 5), "milligalileo", "One thousandth of a gal (10^-5 m/s^2). Used in gravity surveys."),
    U("Millimetre per second squared", F(1, 1000), "mm/s^2", "One thousandth of a metre per second squared."),
    U("Kilometre per hour per second", F(1000, 3600), "km/hr/s", "A gain of one kilometre per hour in each second (1/3.6 m/s^2)."),
    U("Mile per hour per second", MILE / HOUR, "mph/s", "A gain of one mile per hour in each second (0.44704 m/s^2). Used for car performance in the US."),
    U("Knot per second", F(1852, 3600), "knot/s", "A gain of one knot in each second."),
    U("Kilometre per second squared", 1000, "km/s^2", "1000 metres per second squared, about 102 times standard gravity."),
    U("Mile per second squared", MILE, "mile/s^2", "One statute mile per second squared."),
])

FORCE = Category("C", "Force", "N",
    "Force: the newton of the SI; dyne of the CGS system; kilogram-force,"
    " gram-force and pound-force from standard gravity 9.80665 m/s^2 and the"
    " 1959 pound; poundal one pound at one foot per second squared.", [
    U("Newton", 1, "N", "The SI unit of force: the force that gives one kilogram an acceleration of one metre per second squared."),
    si("Kilonewton", 3, "newton", "kN", "kN", "Used in structural engineering."),
    si("Meganewton", 6, "newton", "MN", "MN", "Used for the thrust of large rockets."),
    si("Millinewton", -3, "newton", "mN", "mN"),
    U("Dyne", F(1, 10 ** 5), "dyne", "The CGS unit of force: one gram at one centimetre per second squared, 10^-5 N."),
    U("Kilogram-force", KGF, "kgf", "The weight of one kilogram under standard gravity: exactly 9.80665 N. Also called the kilopond."),
    U("Gram-force", KGF / 1000, "gram force", "The weight of one gram under standard gravity: 9.80665 mN."),
    U("Tonne-force", 1000 * KGF, "tonne force", "The weight of one tonne under standard gravity: 9806.65 N."),
    U("Pound-force", LBF, "lbf", "The weight of one avoirdupois pound under standard gravity: exactly 4.4482216152605 N."),
    U("Ounce-force", LBF / 16, "ounce force", "One sixteenth of a pound-force (about 0.278 N)."),
    U("Kip (kilopound-force)", 1000 * LBF, "kip", "1000 pounds-force (about 4448.2 N). Used in US structural engineering."),
    U("Ton-force (short)", 2000 * LBF, "ton force", "The weight of a short ton (2000 lb) under standard gravity (about 8896.4 N)."),
    U("Ton-force (long)", 2240 * LBF, "longton force", "The weight of a long ton (2240 lb) under standard gravity (about 9964.0 N)."),
    U("Poundal", LB * FOOT, "poundal", "The force that gives one pound an acceleration of one foot per second squared: exactly 0.138254954376 N."),
    U("Sthene", 1000, "sthene", "1000 newtons, the unit of force of the old metre-tonne-second system."),
])

_MMH2O = G_N  # 1 mm of water at 1000 kg/m^3 under standard gravity
PRESSURE = Category("C", "Pressure", "Pa",
    "Pressure: the pascal of the SI; bar 10^5 Pa; standard atmosphere 101325"
    " Pa; torr 1/760 atmosphere; conventional columns of mercury (13595.1"
    " kg/m^3) and water (1000 kg/m^3) under standard gravity; pound-force"
    " per square inch from the 1959 pound and inch.", [
    U("Pascal", 1, "Pa", "The SI unit of pressure: one newton per square metre."),
    si("Kilopascal", 3, "pascal", "kPa", "kPa", "Used for tyre pressures and weather in many countries."),
    si("Megapascal", 6, "pascal", "MPa", "MPa", "Equal to one newton per square millimetre; used for material strengths."),
    si("Gigapascal", 9, "pascal", "GPa", "GPa", "Used for the stiffness of materials."),
    U("Hectopascal", 100, "hPa", "100 pascals, equal to one millibar. The unit of air pressure in weather reports."),
    U("Bar", 10 ** 5, "bar", "Exactly 100000 pascals, close to the air pressure at sea level."),
    U("Millibar", 100, "millibar", "One thousandth of a bar, equal to one hectopascal. Used in meteorology."),
    U("Atmosphere (standard)", ATM, "atm", "Exactly 101325 pascals, the mean air pressure at sea level by convention."),
    U("Atmosphere (technical)", KGF * 10 ** 4, "at", "One kilogram-force per square centimetre: exactly 98066.5 pascals."),
    U("Pound per square inch (psi)", LBF / INCH ** 2, "psi", "One pound-force per square inch (about 6894.76 Pa). Used for tyre and gas pressures in the US."),
    U("Kip per square inch (ksi)", 1000 * LBF / INCH ** 2, "ksi", "1000 pounds-force per square inch (about 6.895 MPa). Used for material strengths in US engineering."),
    U("Pound per square foot", LBF / FOOT ** 2, "lbf/ft^2", "One pound-force per square foot (about 47.88 Pa). Used for loads on floors and roofs."),
    U("Torr", ATM / 760, "torr", "1/760 of a standard atmosphere (about 133.322 Pa). Used for vacuum work."),
    U("Millitorr", ATM / 760000, "millitorr", "One thousandth of a torr. Used for vacuum work."),
    U("Millimetre of mercury", MMHG, "mmHg", "The pressure of a 1 mm column of mercury of the conventional density 13595.1 kg/m^3 under standard gravity (about 133.322 Pa). Used for blood pressure."),
    U("Centimetre of mercury", 10 * MMHG, "cm Hg", "10 millimetres of mercury (about 1333.22 Pa).", pint="centimeter_Hg"),
    U("Inch of mercury", INHG, "inHg", "The pressure of a 1 inch column of mercury (about 3386.39 Pa). Used for air pressure in North American weather reports and aviation."),
    U("Millimetre of water", _MMH2O, "mm water", "The pressure of a 1 mm column of water of density 1000 kg/m^3 under standard gravity: 9.80665 Pa.", pint="millimeter * water * g_0"),
    U("Centimetre of water", 10 * _MMH2O, "cm water", "The pressure of a 1 cm column of water: 98.0665 Pa. Used for breathing machines.", pint="centimeter_H2O"),
    U("Inch of water", INH2O, "inH2O", "The pressure of a 1 inch column of water (249.08891 Pa). Used for gas and air duct pressures.", pint="inch * water * g_0"),
    U("Foot of water", 12 * INH2O, "ft water", "The pressure of a 1 foot column of water (about 2989.07 Pa). Used for pump heads.", pint="foot_H2O"),
    U("Metre of water", 1000 * _MMH2O, "m water", "The pressure of a 1 m column of water: 9806.65 Pa.", pint="meter * water * g_0"),
    U("Kilogram-force per sq metre", KGF, "kgf/m^2", "One kilogram-force per square metre: 9.80665 Pa."),
    U("Dyne per square centimetre", F(1, 10), "barye", "The CGS unit of pressure, also called the barye: 0.1 Pa."),
    U("Ton-force (short) per sq inch", 2000 * LBF / INCH ** 2, "ton force/inch^2", "One short ton-force per square inch (about 13.79 MPa)."),
    U("Newton per square metre", 1, "N/m^2", "One newton on each square metre, the same as one pascal."),
    U("Newton per square millimetre", 10 ** 6, "N/mm^2", "One newton per square millimetre, the same as one megapascal. Used for material strengths."),
])

_WH = F(3600)
_TNT = 4184 * 10 ** 6
ENERGY = Category("C", "Energy", "J",
    "Energy: the joule of the SI; thermochemical calorie 4.184 J and"
    " International Table calorie 4.1868 J; IT British thermal unit from the"
    " IT calorie and the 1959 pound; electronvolt from the elementary charge"
    " (2019); ton of TNT 10^9 thermochemical calories by convention; tonne of"
    " oil equivalent 10^10 IT calories; US therm 105480400 J, EC therm"
    " 105506000 J.", [
    U("Joule", 1, "J", "The SI unit of energy and work: one newton acting over one metre, or one watt for one second."),
    si("Kilojoule", 3, "joule", "kJ", "kJ", "Used for food energy on labels next to kilocalories."),
    si("Megajoule", 6, "joule", "MJ", "MJ"),
    si("Gigajoule", 9, "joule", "GJ", "GJ", "Used for natural gas and large amounts of heat."),
    si("Millijoule", -3, "joule", "mJ", "mJ"),
    U("Kilowatt-hour", 1000 * _WH, "kWh", "One kilowatt for one hour: exactly 3.6 MJ. The unit of electricity bills."),
    U("Watt-hour", _WH, "Wh", "One watt for one hour: 3600 joules. Used for battery capacities."),
    U("Megawatt-hour", 10 ** 6 * _WH, "MWh", "One megawatt for one hour: 3.6 GJ. Used for wholesale electricity trade."),
    U("Gigawatt-hour", 10 ** 9 * _WH, "GWh", "One gigawatt for one hour: 3.6 TJ. Used for the output of power stations."),
    U("Watt-second", 1, "W s", "One watt for one second, the same as one joule. Used for flash units."),
    U("Calorie (thermochemical)", CAL_TH, "calorie_th", "Exactly 4.184 joules. The calorie of chemistry."),
    U("Kilocalorie (food Calorie)", 1000 * CAL_TH, "kilocalorie_th", "1000 thermochemical calories, exactly 4184 joules: the Calorie (with a capital C) or kcal of food labels, where 1 kcal is 4.184 kJ."),
    U("Calorie (International Table)", CAL_IT, "calorie_IT", "Exactly 4.1868 joules (1956). Used in steam tables and engineering."),
    U("Kilocalorie (IT)", 1000 * CAL_IT, "kilocalorie_IT", "1000 International Table calories, 4186.8 joules."),
    U("British thermal unit (IT)", BTU_IT, "btu", "The heat that warms one pound of water by one degree Fahrenheit, in the International Table version: about 1055.056 J. Used for heating and cooling in the US."),
    U("Therm (US)", F(105480400), "UStherm", "Exactly 105480400 joules, close to 100000 Btu. Used for natural gas in the US."),
    U("Therm (EC)", F(105506000), "105506000 J", "Exactly 105506000 joules, 100000 IT Btu rounded to six figures: the therm of the European Community's directive on units of measurement. Once used for gas bills in the UK; gas in Europe is now billed in kilowatt-hours."),
    U("Quad", 10 ** 15 * BTU_IT, "quad", "10^15 IT British thermal units (about 1.055 * 10^18 J). Used for national energy budgets.", pint_why="pint's quad is 10^15 ISO Btu of 1055.056 J; here IT Btu, as the Btu units above"),
    U("Electronvolt", EV, "eV", "The energy an electron gains across one volt: exactly 1.602176634 * 10^-19 J. Used in atomic and particle physics."),
    U("Kiloelectronvolt", 1000 * EV, "keV", "1000 electronvolts. Used for X-ray energies."),
    U("Megaelectronvolt", 10 ** 6 * EV, "MeV", "One million electronvolts. Used in nuclear physics."),
    U("Gigaelectronvolt", 10 ** 9 * EV, "GeV", "10^9 electronvolts. Used in particle physics."),
    U("Erg", F(1, 10 ** 7), "erg", "The CGS unit of energy: one dyne over one centimetre, 10^-7 J."),
    U("Foot-pound-force", FOOT * LBF, "ft lbf", "One pound-force acting over one foot (about 1.3558 J)."),
    U("Inch-pound-force", INCH * LBF, "inch lbf", "One pound-force acting over one inch (about 0.11298 J)."),
    U("Foot-poundal", FOOT * LB * FOOT, "ft poundal", "One poundal acting over one foot (about 0.04214 J)."),
    U("Kilogram-force metre", KGF, "kgf m", "One kilogram-force acting over one metre: 9.80665 J."),
    U("Horsepower-hour", HP_MECH * 3600, "hp hr", "One mechanical horsepower for one hour (about 2.6845 MJ)."),
    U("Litre-atmosphere", ATM / 1000, "liter atm", "The work of one standard atmosphere on one litre: 101.325 J."),
    U("Ton of TNT", _TNT, "ton tnt", "By convention 10^9 thermochemical calories (4.184 GJ), about the energy released by one tonne of TNT."),
    U("Kiloton of TNT", 1000 * _TNT, "kiloton tnt", "1000 tons of TNT (4.184 TJ). Used for the yield of explosions."),
    U("Megaton of TNT", 10 ** 6 * _TNT, "megaton tnt", "One million tons of TNT (4.184 PJ). Used for the yield of the largest explosions."),
    U("Tonne of oil equivalent", 10 ** 10 * CAL_IT, "toe", "By convention 10^10 IT calories (41.868 GJ), about the heat of burning one tonne of crude oil."),
    U("Barrel of oil equivalent", F(58, 10) * 10 ** 6 * BTU_IT, "barreloil", "By convention 5.8 million IT British thermal units (about 6.12 GJ), about the heat of burning one barrel of crude oil."),
    U("Hartree", F("4.3597447222060e-18"), "hartree", "The atomic unit of energy, twice the binding energy of hydrogen's electron: about 4.35974 * 10^-18 J (CODATA 2022)."),
    si("Terajoule", 12, "joule", "TJ", "TJ", "Used for the energy of large plants and for explosions."),
    si("Petajoule", 15, "joule", "PJ", "PJ", "Used for the energy use of cities and industries."),
    si("Exajoule", 18, "joule", "EJ", "EJ", "Used for the energy use of countries and the world (about 600 EJ a year)."),
])

_HP_METRIC = 75 * KGF
POWER = Category("C", "Power", "W",
    "Power: the watt of the SI; mechanical horsepower 550 foot-pounds-force"
    " per second; metric horsepower 75 kilogram-force metres per second;"
    " electric horsepower 746 W; IT British thermal unit and calorie as in"
    " Energy; ton of refrigeration 12000 Btu per hour.", [
    U("Watt", 1, "W", "The SI unit of power: one joule per second."),
    si("Kilowatt", 3, "watt", "kW", "kW", "Used for engines, heaters and electric supply."),
    si("Megawatt", 6, "watt", "MW", "MW", "Used for power stations and large machines."),
    si("Gigawatt", 9, "watt", "GW", "GW", "Used for the output of large power stations and grids."),
    si("Milliwatt", -3, "watt", "mW", "mW", "Used for lasers and radio transmitters."),
    si("Microwatt", -6, "watt", "uW", "microwatt"),
    U("Terawatt", 10 ** 12, "TW", "10^12 watts. Used for the world's power demand (about 20 TW) and for very short laser pulses."),
    U("Horsepower (mechanical)", HP_MECH, "hp", "550 foot-pounds-force per second (about 745.70 W). The horsepower of US and UK engine ratings."),
    U("Horsepower (metric)", _HP_METRIC, "metrichorsepower", "75 kilogram-force metres per second: 735.49875 W. Also called PS or CV; used for car engines in Europe."),
    U("Horsepower (electric)", 746, "electrichorsepower", "Exactly 746 watts. Used to rate electric motors."),
    U("Horsepower (boiler)", F("9809.5"), "boilerhorsepower", "About 9809.5 watts, the rate of evaporating 34.5 pounds of water per hour at 100 degrees Celsius. Used for steam boilers.", pint_why="pint's boiler horsepower is 9810.55 W; here 9809.5 W, as NIST SP 811 gives it"),
    U("BTU (IT) per hour", BTU_IT / 3600, "btu/hr", "One IT British thermal unit per hour (about 0.29307 W). Used for heaters and air conditioners."),
    U("BTU (IT) per minute", BTU_IT / 60, "btu/min", "One IT British thermal unit per minute (about 17.584 W)."),
    U("BTU (IT) per second", BTU_IT, "btu/s", "One IT British thermal unit per second (about 1055.06 W)."),
    U("Ton of refrigeration", 12000 * BTU_IT / 3600, "12000 btu/hr", "12000 IT Btu per hour (about 3516.85 W), about the rate of melting one short ton of ice a day. Used for air conditioning."),
    U("Kilocalorie (IT) per hour", 1000 * CAL_IT / 3600, "kilocalorie_IT/hr", "1000 IT calories per hour (1.163 W)."),
    U("Calorie (th) per second", CAL_TH, "calorie_th/s", "One thermochemical calorie (th) per second: 4.184 W."),
    U("Foot-pound-force per second", FOOT * LBF, "ft lbf/s", "One foot-pound-force per second (about 1.3558 W)."),
    U("Foot-pound-force per minute", FOOT * LBF / 60, "ft lbf/min", "One foot-pound-force per minute (about 0.0226 W)."),
    U("Erg per second", F(1, 10 ** 7), "erg/s", "The CGS unit of power: 10^-7 W. Used in astronomy."),
    U("Joule per second", 1, "J/s", "One joule per second, the same as one watt."),
    U("Joule per hour", F(1, 3600), "J/hr", "One joule per hour."),
    U("Kilojoule per hour", F(1000, 3600), "kJ/hr", "1000 joules per hour. Used for heating appliances in some countries."),
])

ANGLE = Category("C", "Angle", "degree",
    "Angle: the radian of the SI; degree pi/180 radian with its minute and"
    " second; gradian 1/400 turn; NATO mil 1/6400 turn; compass point 1/32"
    " turn. The base amount here is one degree.", [
    U("Degree", 1, "degree", "One 360th of a full turn: pi/180 radian."),
    U("Radian", 180 / PI, "radian", "The SI unit of plane angle: the angle whose arc equals the radius, 180/pi (about 57.2958) degrees."),
    U("Minute of arc", F(1, 60), "arcmin", "One sixtieth of a degree. Used in navigation, astronomy and for the accuracy of rifles."),
    U("Second of arc", F(1, 3600), "arcsec", "One sixtieth of a minute of arc, 1/3600 degree. Used in astronomy."),
    U("Milliarcsecond", F(1, 3600000), "milliarcsec", "One thousandth of a second of arc. Used for star positions."),
    U("Turn (revolution)", 360, "turn", "A full circle: 360 degrees or 2 pi radians."),
    U("Gradian (gon)", F(9, 10), "gon", "One 400th of a turn, 0.9 degree, so a right angle is 100 gradians. Used in surveying."),
    U("Milliradian", 180 / PI / 1000, "milliradian", "One thousandth of a radian (about 0.0573 degree). Used for rifle sights and optics."),
    U("Mil (NATO)", F(360, 6400), "circle/6400", "One 6400th of a turn (0.05625 degree), close to a milliradian. Used for artillery and military compasses.", why="units' mil is the thousandth of an inch"),
    U("Right angle (quadrant)", 90, "rightangle", "A quarter turn, 90 degrees: the angle between perpendicular lines."),
    U("Point (compass)", F(360, 32), "circle/32", "One 32nd of a turn (11.25 degrees), the step between the named points of a mariner's compass."),
    U("Hour of arc", 15, "circle/24", "One 24th of a turn, 15 degrees: the angle the sky turns in one hour of sidereal time (in an hour of solar time it turns about 15.04 degrees). Right ascension in astronomy is counted in hours, minutes and seconds of this kind."),
    U("Sextant (60 degrees)", 60, "circle/6", "One sixth of a turn, 60 degrees: the angle of an equilateral triangle."),
])

DENSITY = Category("C", "Density", "kg/m^3",
    "Density: kilogram per cubic metre of the SI; the mass and volume units"
    " of the catalogue (1959 pound and inch, US and imperial gallons).", [
    U("Kilogram per cubic metre", 1, "kg/m^3", "The SI unit of density. Water has about 1000 kg/m^3, air about 1.2 kg/m^3."),
    U("Gram per cubic centimetre", 1000, "g/cm^3", "1000 kg/m^3. Water has about 1 g/cm^3; the same as one gram per millilitre."),
    U("Gram per litre", 1, "g/liter", "One gram per litre, equal to one kilogram per cubic metre."),
    U("Kilogram per litre", 1000, "kg/liter", "One kilogram per litre, equal to one gram per cubic centimetre."),
    U("Milligram per litre", F(1, 1000), "mg/liter", "One milligram per litre; in dilute water solutions about one part per million by mass."),
    U("Microgram per cubic metre", F(1, 10 ** 9), "microgram/m^3", "One millionth of a gram per cubic metre. Used for air pollution."),
    U("Tonne per cubic metre", 1000, "tonne/m^3", "1000 kg/m^3, the same as one gram per cubic centimetre."),
    U("Pound per cubic foot", LB / FOOT ** 3, "lb/ft^3", "About 16.018 kg/m^3. Water has about 62.4 lb/ft^3."),
    U("Pound per cubic inch", LB / INCH ** 3, "lb/in^3", "About 27679.9 kg/m^3. Used for metals in US engineering."),
    U("Pound per gallon (US)", LB / GAL_US, "lb/usgallon", "About 119.83 kg/m^3. Water has about 8.34 lb per US gallon."),
    U("Pound per gallon (imperial)", LB / GAL_UK, "lb/brgallon", "About 99.776 kg/m^3. Water has about 10 lb per imperial gallon."),
    U("Ounce per cubic inch", OZ / INCH ** 3, "oz/in^3", "One avoirdupois ounce in each cubic inch, about 1729.99 kg/m^3."),
    U("Ounce per gallon (US)", OZ / GAL_US, "oz/usgallon", "One avoirdupois ounce in each US gallon, about 7.489 kg/m^3."),
    U("Slug per cubic foot", LBF / FOOT / FOOT ** 3, "slug/ft^3", "About 515.38 kg/m^3. Used in US aerodynamics."),
    U("Ton (short) per cubic yard", 2000 * LB / YARD ** 3, "shortton/yd^3", "About 1186.55 kg/m^3. Used for gravel and earth."),
    U("Grain per gallon (US)", GRAIN / GAL_US, "grain/usgallon", "About 17.118 mg per litre. Used for the hardness of water."),
])

VOLUME_FLOW = Category("C", "Volume Flow", "m^3/s",
    "Volume flow: cubic metre per second of the SI; the volume and time"
    " units of the catalogue.", [
    U("Cubic metre per second", 1, "m^3/s", "The SI unit of volume flow. Used for the flow of rivers."),
    U("Cubic metre per hour", F(1, 3600), "m^3/hr", "One cubic metre per hour. Used for pumps and ventilation."),
    U("Cubic metre per day", F(1, DAY), "m^3/day", "One cubic metre per day. Used for water supply."),
    U("Litre per second", F(1, 1000), "liter/s", "One litre per second."),
    U("Litre per minute", F(1, 60000), "liter/min", "One litre per minute. Used for taps, showers and oxygen supply."),
    U("Litre per hour", F(1, 3600000), "liter/hr", "One litre per hour. Used for fuel use and drip irrigation."),
    U("Millilitre per minute", F(1, 60 * 10 ** 6), "ml/min", "One millilitre per minute. Used for laboratory and medical pumps."),
    U("Millilitre per hour", F(1, 3600 * 10 ** 6), "ml/hr", "One millilitre per hour. Used for infusion pumps."),
    U("Cubic foot per second", FOOT ** 3, "ft^3/s", "About 28.317 litres per second. Used for river flow in the US."),
    U("Cubic foot per minute", FOOT ** 3 / 60, "ft^3/min", "About 0.4719 litre per second, written CFM. Used for fans and compressors."),
    U("Cubic foot per hour", FOOT ** 3 / 3600, "ft^3/hr", "About 7.866 millilitres per second. Used for gas appliances."),
    U("Cubic inch per minute", INCH ** 3 / 60, "in^3/min", "One cubic inch per minute."),
    U("Gallon (US) per minute", GAL_US / 60, "usgallon/min", "One US gallon per minute (about 0.0631 L/s), written GPM. Used for pumps and plumbing."),
    U("Gallon (US) per hour", GAL_US / 3600, "usgallon/hr", "One US gallon per hour."),
    U("Gallon (US) per day", GAL_US / DAY, "usgallon/day", "One US gallon per day."),
    U("Million gallons (US) per day", 10 ** 6 * GAL_US / DAY, "1e6 usgallon/day", "One million US gallons per day (about 43.81 L/s). Used for water works."),
    U("Gallon (imperial) per minute", GAL_UK / 60, "brgallon/min", "One imperial gallon per minute (about 0.0758 L/s)."),
    U("Gallon (imperial) per hour", GAL_UK / 3600, "brgallon/hr", "One imperial gallon per hour."),
    U("Barrel (oil) per day", 42 * GAL_US / DAY, "bbl/day", "One 42-gallon barrel per day (about 0.00184 L/s). Used for oil production.", pint="oil_barrel/day"),
    U("Acre-foot per day", 43560 * FOOT ** 3 / DAY, "acrefoot/day", "One acre-foot per day (about 14.28 L/s). Used for irrigation.", pint_why=_PINT_SURVEY),
])

MASS_FLOW = Category("C", "Mass Flow", "kg/s",
    "Mass flow: kilogram per second of the SI; the mass and time units of"
    " the catalogue.", [
    U("Kilogram per second", 1, "kg/s", "The SI unit of mass flow: one kilogram passing in each second."),
    U("Kilogram per minute", F(1, 60), "kg/min", "One kilogram per minute."),
    U("Kilogram per hour", F(1, 3600), "kg/hr", "One kilogram per hour. Used for fuel, steam and feeders."),
    U("Kilogram per day", F(1, DAY), "kg/day", "One kilogram per day."),
    U("Gram per second", F(1, 1000), "g/s", "One gram per second. Used for engine air flow sensors."),
    U("Gram per minute", F(1, 60000), "g/min", "One gram per minute."),
    U("Gram per hour", F(1, 3600000), "g/hr", "One gram per hour."),
    U("Tonne per hour", F(1000, 3600), "tonne/hr", "1000 kilograms per hour. Used for conveyors and plants."),
    U("Tonne per day", F(1000, DAY), "tonne/day", "1000 kilograms per day. Used for plant capacities."),
    U("Tonne per year (365 d)", F(1000) / YEAR_COMMON, "tonne/365 day", "1000 kilograms per 365-day year. Used for production and emissions.", why="units' year is the tropical year; here a year of 365 days, as production and emission figures count it", pint="tonne / (365 * day)"),
    U("Pound per second", LB, "lb/s", "One pound per second (0.45359237 kg/s)."),
    U("Pound per minute", LB / 60, "lb/min", "One pound per minute."),
    U("Pound per hour", LB / 3600, "lb/hr", "One pound per hour. Used for steam and fuel flow in the US."),
    U("Pound per day", LB / DAY, "lb/day", "One pound per day."),
    U("Ton (short) per hour", 2000 * LB / 3600, "shortton/hr", "One short ton (2000 lb) per hour. Used for conveyors and crushers in the US."),
    U("Ounce per second", OZ, "oz/s", "One avoirdupois ounce per second."),
])

TORQUE = Category("C", "Torque", "N m",
    "Torque: newton metre of the SI; the force and length units of the"
    " catalogue (pound-force and kilogram-force from standard gravity).", [
    U("Newton metre", 1, "N m", "The SI unit of torque: one newton acting at one metre from the axis."),
    U("Kilonewton metre", 1000, "kN m", "1000 newton metres. Used for large engines and structures."),
    U("Newton centimetre", F(1, 100), "N cm", "One newton acting at one centimetre, 0.01 N m."),
    U("Newton millimetre", F(1, 1000), "N mm", "One newton acting at one millimetre, 0.001 N m."),
    U("Pound-force foot", LBF * FOOT, "lbf ft", "One pound-force at one foot (about 1.3558 N m). The usual torque unit for bolts and engines in the US."),
    U("Pound-force inch", LBF * INCH, "lbf inch", "One pound-force at one inch (about 0.11298 N m)."),
    U("Ounce-force inch", LBF / 16 * INCH, "ounce force inch", "One ounce-force at one inch (about 7.0616 mN m). Used for small motors."),
    U("Kilogram-force metre", KGF, "kgf m", "One kilogram-force at one metre: 9.80665 N m."),
    U("Kilogram-force centimetre", KGF / 100, "kgf cm", "One kilogram-force at one centimetre: 0.0980665 N m. Used for servo motors."),
    U("Gram-force centimetre", KGF / 100000, "gram force cm", "One gram-force at one centimetre."),
    U("Dyne centimetre", F(1, 10 ** 7), "dyne cm", "The CGS unit of torque, one dyne at one centimetre: 10^-7 N m."),
    U("Kip foot", 1000 * LBF * FOOT, "kip ft", "1000 pounds-force at one foot (about 1355.8 N m). Used in structural engineering."),
])

FREQUENCY = Category("C", "Frequency", "Hz",
    "Frequency: the hertz of the SI, one cycle per second; one revolution is"
    " taken as one cycle; the radian per second as 1/(2 pi) cycle per"
    " second.", [
    U("Hertz", 1, "Hz", "The SI unit of frequency: one cycle per second."),
    si("Kilohertz", 3, "hertz", "kHz", "kHz", "Used for sound and long-wave radio."),
    si("Megahertz", 6, "hertz", "MHz", "MHz", "Used for FM radio and older processors."),
    si("Gigahertz", 9, "hertz", "GHz", "GHz", "Used for processor clocks, Wi-Fi and mobile networks."),
    si("Terahertz", 12, "hertz", "THz", "THz", "Used for far infrared light."),
    si("Millihertz", -3, "hertz", "mHz", "mHz"),
    U("Cycle per second", 1, "1/s", "One full cycle each second, the same as one hertz."),
    U("Revolution per minute", F(1, 60), "1/min", "One full turn each minute (1/60 Hz), written rpm. Used for engines and motors.", why="units' rpm is 2 pi/60 Hz, since it takes the radian as 1 and a revolution as 2 pi; here one revolution is one cycle"),
    U("Revolution per second", 1, "1/s", "One full turn each second, one hertz. Used for fast spindles and turbines.", why='as Revolution per minute'),
    U("Revolution per hour", F(1, 3600), "1/hr", "One full turn each hour.", why='as Revolution per minute'),
    U("Radian per second", 1 / (2 * PI), "1/(2 pi s)", "The angular frequency unit: 2 pi radians per second make one cycle per second, so one radian per second is about 0.159 Hz.", why='units takes the radian as 1, so its rad/s is 1 Hz; here 2 pi radians make one cycle'),
    U("Degree per second", F(1, 360), "1/(360 s)", "One degree of turn each second: 360 of them make one cycle per second.", why='as Radian per second'),
    U("Beat per minute", F(1, 60), "1/min", "One beat each minute. Used for heart rate and musical tempo."),
])

TEMPERATURE_INTERVAL = Category("C", "Temperature Interval", "K",
    "Temperature interval: differences of temperature. The kelvin and the"
    " Celsius degree are equal steps; the Fahrenheit and Rankine degrees 5/9"
    " kelvin; the Reaumur degree 5/4 kelvin (80 between the freezing and"
    " boiling points of water).", [
    U("Kelvin (interval)", 1, "K", "A temperature difference of one kelvin. Use this category for a rise, a fall or a range of temperature, such as a heating of 10 kelvin; for a reading on a thermometer use the Temperature category."),
    U("Celsius degree (interval)", 1, "degC", "A temperature difference of one degree Celsius, the same step as one kelvin. A rise of 10 degrees Celsius is a rise of 18 degrees Fahrenheit (not 50, which is what 10 degrees Celsius reads as on a Fahrenheit thermometer).", pint="delta_degC"),
    U("Fahrenheit degree (interval)", F(5, 9), "degF", "A temperature difference of one degree Fahrenheit: 5/9 kelvin, since 180 Fahrenheit degrees span what 100 Celsius degrees span. A rise of 18 degrees Fahrenheit is a rise of 10 kelvin.", pint="delta_degF"),
    U("Rankine degree (interval)", F(5, 9), "degR", "A temperature difference of one degree Rankine, the same step as one degree Fahrenheit: 5/9 kelvin."),
    U("Reaumur degree (interval)", F(5, 4), "degreaumur", "A temperature difference of one degree Reaumur: 5/4 kelvin, since the Reaumur scale has 80 degrees between the freezing and boiling points of water. Found in old European texts.", pint="delta_degRe", pint_why="pint's Reaumur degree is 4/5 kelvin, the scale's 80 degrees for 100 kelvins taken the wrong way round; 5/4 kelvin, as GNU units has it"),
    U("Millikelvin (interval)", F(1, 1000), "millikelvin", "One thousandth of a kelvin as a temperature difference. Used for small changes and in precise thermometry."),
    U("Microkelvin (interval)", F(1, 10 ** 6), "microkelvin", "One millionth of a kelvin as a temperature difference. Used in precise measurement and cryogenics."),
])

KINEMATIC_VISCOSITY = Category("C", "Viscosity (Kinematic)", "m^2/s",
    "Kinematic viscosity: square metre per second of the SI; stokes one"
    " square centimetre per second of the CGS system; the length and time"
    " units of the catalogue.", [
    U("Square metre per second", 1, "m^2/s", "The SI unit of kinematic viscosity: the dynamic viscosity divided by the density of the fluid."),
    U("Stokes", F(1, 10 ** 4), "stokes", "The CGS unit of kinematic viscosity: one square centimetre per second, 10^-4 m2/s."),
    U("Centistokes", F(1, 10 ** 6), "centistokes", "One hundredth of a stokes, the same as one square millimetre per second. Water at 20 degrees Celsius has about 1 centistokes; used for oils and lubricants."),
    U("Square millimetre per second", F(1, 10 ** 6), "mm^2/s", "One square millimetre per second, the same as one centistokes. Oil grades give their viscosity in it."),
    U("Square centimetre per second", F(1, 10 ** 4), "cm^2/s", "One square centimetre per second, the same as one stokes."),
    U("Square metre per hour", F(1, 3600), "m^2/hr", "One square metre per hour, 1/3600 m2/s."),
    U("Square foot per second", FOOT ** 2, "ft^2/s", "One square foot per second, exactly 0.09290304 m2/s. Used in US engineering."),
    U("Square foot per hour", FOOT ** 2 / 3600, "ft^2/hr", "One square foot per hour, 2.58064 * 10^-5 m2/s."),
    U("Square inch per second", INCH ** 2, "in^2/s", "One square inch per second, exactly 0.00064516 m2/s."),
])



def data_units(suffix, ref_suffix, what):
    """Bits and bytes with decimal (SI) and binary (IEC) prefixes."""
    units = []
    for i, (si_name, iec_name, si_ref, iec_ref) in enumerate(
            [("Kilo", "Kibi", "kilo", "kibi"), ("Mega", "Mebi", "mega", "mebi"), ("Giga", "Gibi", "giga", "gibi"),
             ("Tera", "Tebi", "tera", "tebi"), ("Peta", "Pebi", "peta", "pebi"), ("Exa", "Exbi", "exa", "exbi"),
             ("Zetta", "Zebi", "zetta", "zebi"), ("Yotta", "Yobi", "yotta", "yobi")], start=1):
        for kind, mult in (("bit", F(1)), ("byte", F(8))):
            if what == "rate" and i > 5:
                continue
            si_size, iec_size = mult * F(1000) ** i, mult * F(1024) ** i
            si_unit = si_name + kind + suffix
            iec_unit = iec_name + kind + suffix
            decimal = "10^%d %ss%s, with the decimal (SI) prefix %s." % (3 * i, kind, suffix, si_ref)
            if i in (2, 3, 4) and what == "storage" and kind == "byte":
                decimal += " Makers of disks and memory cards count in decimal prefixes."
            binary = "2^%d (1024^%d) %ss%s, with the binary prefix %s of IEC 80000-13." % (10 * i, i, kind, suffix, iec_ref)
            if i in (1, 2, 3) and what == "storage" and kind == "byte":
                binary += " Memory sizes are binary multiples, often given with the decimal prefix name."
            si_u = U(si_unit, si_size, "%s%s%s" % (si_ref, kind, ref_suffix), decimal)
            iec_u = U(iec_unit, iec_size, "%s%s%s" % (iec_ref, kind, ref_suffix), binary)
            si_u.symbols = data_symbols("kMGTPEZY"[i - 1], kind, what)
            iec_u.symbols = data_symbols("KMGTPEZY"[i - 1] + "i", kind, what)
            if i == 1 and kind == "byte" and what == "storage":
                si_u.symbols += ("KB",)  # used for both: listed as ambiguous
                iec_u.symbols += ("KB",)
            units.append((i, kind, 0, si_u))
            units.append((i, kind, 1, iec_u))
    return units


def data_symbols(prefix, kind, what):
    """The usual symbols of a prefixed bit or byte (or its rate)."""
    if kind == "byte":
        return (prefix + "B",) if what == "storage" else (prefix + "B/s", prefix + "Bps")
    if what == "storage":
        return (prefix + "bit", prefix + "b")
    return (prefix + "bit/s", prefix + "b/s", prefix + "bps")


def storage_units():
    base = [
        U("Bit", 1, "bit", "A binary digit, 0 or 1: the smallest unit of information."),
        U("Nibble", 4, "nibble", "4 bits, half a byte; one hexadecimal digit."),
        U("Byte", 8, "byte", "8 bits (an octet). The unit in which memory and files are counted."),
    ]
    prefixed = data_units("", "", "storage")
    order = sorted(prefixed, key=lambda t: (t[0], 0 if t[1] == "byte" else 1, t[2]))
    # Bytes first at each step, since sizes are usually given in bytes.
    units = base + [t[3] for t in order]
    units += [
        U("Ronnabyte", 8 * F(10) ** 27, "1e27 byte", "10^27 bytes, the decimal (SI) prefix ronna of 2022."),
        U("Quettabyte", 8 * F(10) ** 30, "1e30 byte", "10^30 bytes, the decimal (SI) prefix quetta of 2022."),
        U("Word (16 bits)", 16, "16 bit", "16 bits, the word of many 16-bit processors and of Windows programming."),
        U("Double word (32 bits)", 32, "32 bit", "32 bits, two 16-bit words, as in a 32-bit integer."),
        U("Quad word (64 bits)", 64, "64 bit", "64 bits, four 16-bit words, as in a 64-bit integer."),
    ]
    return units


DATA_STORAGE = Category("C", "Data Storage", "bit",
    "Data storage: bit and byte (8 bits); decimal prefixes of the SI, ronna"
    " and quetta of 2022 included; binary prefixes kibi to yobi of IEC"
    " 80000-13 (first set in IEC 60027-2 in 1998). The base amount here is"
    " one bit.", storage_units())


def rate_units():
    units = [U("Bit per second", 1, "bit/s", "One bit each second, the unit of data transfer rates."),
             U("Byte per second", 8, "byte/s", "One byte (8 bits) each second. File transfer speeds are usually given in bytes per second.")]
    prefixed = data_units(" per second", "/s", "rate")
    # At each step the bit rates first, since links are rated in bits.
    order = sorted(prefixed, key=lambda t: (t[0], 0 if t[1] == "bit" else 1, t[2]))
    return units + [t[3] for t in order]


DATA_RATE = Category("C", "Data Rate", "bit/s",
    "Data rate: bit per second; prefixes as in Data Storage.", rate_units())

ELECTRIC_CURRENT = Category("C", "Electric Current", "A",
    "Electric current: the ampere of the SI (fixed by the elementary charge"
    " since 2019); abampere 10 A of the electromagnetic CGS system;"
    " statampere of the electrostatic CGS system, 1/(10 c) A with c the speed"
    " of light in m/s.", [
    U("Ampere", 1, "A", "The SI base unit of electric current: a flow of 1/(1.602176634 * 10^-19) elementary charges per second."),
    si("Milliampere", -3, "ampere", "mA", "mA", "Used for electronic circuits."),
    si("Microampere", -6, "ampere", "uA", "microampere"),
    si("Nanoampere", -9, "ampere", "nA", "nA"),
    si("Picoampere", -12, "ampere", "pA", "pA", "Used for leakage currents and sensitive instruments."),
    si("Kiloampere", 3, "ampere", "kA", "kA", "Used for welding, smelting and lightning currents."),
    U("Abampere (biot)", 10, "abampere", "The current unit of the electromagnetic CGS system: exactly 10 amperes. Also called the biot."),
    U("Statampere", 1 / (10 * C_LIGHT), "statampere", "The current unit of the electrostatic CGS system: 1/2997924580 A (about 3.3356 * 10^-10 A)."),
    U("Coulomb per second", 1, "C/s", "One coulomb each second, the same as one ampere."),
])

ELECTRIC_CHARGE = Category("C", "Electric Charge", "C",
    "Electric charge: the coulomb of the SI; ampere-hour 3600 C; elementary"
    " charge 1.602176634 * 10^-19 C and Faraday constant from the Avogadro"
    " constant (both exact since 2019); CGS units as in Electric Current.", [
    U("Coulomb", 1, "C", "The SI unit of electric charge: one ampere flowing for one second."),
    si("Millicoulomb", -3, "coulomb", "mC", "mC"),
    si("Microcoulomb", -6, "coulomb", "uC", "microcoulomb"),
    si("Nanocoulomb", -9, "coulomb", "nC", "nC"),
    si("Picocoulomb", -12, "coulomb", "pC", "pC", "Used for the output of piezoelectric sensors."),
    si("Kilocoulomb", 3, "coulomb", "kC", "kC", "Used in electrochemistry and for large batteries."),
    U("Ampere-hour", 3600, "A hr", "One ampere flowing for one hour: 3600 coulombs. Used for the capacity of batteries."),
    U("Milliampere-hour", F(36, 10), "mA hr", "One thousandth of an ampere-hour: 3.6 coulombs. The capacity unit of phone batteries."),
    U("Ampere-minute", 60, "A min", "One ampere flowing for one minute: 60 coulombs."),
    U("Ampere-second", 1, "A s", "One ampere for one second, the same as one coulomb."),
    U("Faraday", FARADAY, "faraday", "The charge of one mole of electrons: about 96485.33 coulombs. Used in electrochemistry."),
    U("Elementary charge", E_CHARGE, "e", "The charge of a proton, exactly 1.602176634 * 10^-19 coulomb."),
    U("Abcoulomb", 10, "abcoulomb", "The charge unit of the electromagnetic CGS system: 10 coulombs."),
    U("Statcoulomb", 1 / (10 * C_LIGHT), "statcoulomb", "The charge unit of the electrostatic CGS system, also called the franklin: about 3.3356 * 10^-10 coulomb."),
])


FLUX_DENSITY = Category("C", "Magnetic Flux Density", "T",
    "Magnetic flux density: the tesla of the SI; gauss 10^-4 T of the CGS"
    " system; gamma 1 nT.", [
    U("Tesla", 1, "T", "The SI unit of magnetic flux density: one weber per square metre. Hospital MRI magnets reach a few tesla."),
    si("Millitesla", -3, "tesla", "mT", "mT"),
    si("Microtesla", -6, "tesla", "uT", "microtesla", "The Earth's field is about 25 to 65 microtesla."),
    si("Nanotesla", -9, "tesla", "nT", "nT", "Used in geomagnetism."),
    U("Gauss", F(1, 10 ** 4), "gauss", "The CGS unit: 10^-4 tesla. Still common for magnets and the Earth's field (about 0.5 gauss)."),
    U("Milligauss", F(1, 10 ** 7), "milligauss", "One thousandth of a gauss. Used for fields near power lines."),
    U("Kilogauss", F(1, 10), "kilogauss", "1000 gauss, 0.1 tesla. Used for strong permanent magnets."),
    U("Gamma", F(1, 10 ** 9), "nT", "One nanotesla. Used in geophysics.", why="units' gamma is the microgram; the magnetic gamma is 1 nT"),
    U("Weber per square metre", 1, "Wb/m^2", "One weber over one square metre, the same as one tesla."),
    U("Maxwell per square centimetre", F(1, 10 ** 4), "maxwell/cm^2", "One maxwell over one square centimetre, the same as one gauss."),
])

ILLUMINANCE = Category("C", "Illuminance", "lux",
    "Illuminance: the lux of the SI, one lumen per square metre; phot one"
    " lumen per square centimetre of the CGS system; foot-candle one lumen"
    " per square foot.", [
    U("Lux", 1, "lux", "The SI unit of illuminance: one lumen falling on each square metre. An office is lit with about 500 lux."),
    U("Kilolux", 1000, "kilolux", "1000 lux. Daylight gives about 10 to 100 kilolux."),
    U("Millilux", F(1, 1000), "millilux", "One thousandth of a lux."),
    U("Lumen per square metre", 1, "lumen/m^2", "One lumen on one square metre, the same as one lux."),
    U("Foot-candle", 1 / FOOT ** 2, "footcandle", "One lumen per square foot (about 10.764 lux). Used in US lighting design."),
    U("Phot", 10 ** 4, "phot", "The CGS unit: one lumen per square centimetre, 10000 lux."),
    U("Milliphot", 10, "milliphot", "One thousandth of a phot, 10 lux. Found in older lighting literature."),
    U("Lumen per square centimetre", 10 ** 4, "lumen/cm^2", "One lumen on one square centimetre, the same as one phot."),
    U("Lumen per square inch", 1 / INCH ** 2, "lumen/in^2", "One lumen per square inch (about 1550 lux)."),
    U("Nox", F(1, 1000), "nox", "One thousandth of a lux, an old unit for dim light."),
])


RADIATION_DOSE = Category("C", "Radiation Dose", "Gy",
    "Radiation dose: gray (absorbed dose) and sievert (equivalent dose), both"
    " one joule per kilogram in the SI; rad and rem 0.01 of them.", [
    U("Gray", 1, "Gy", "The SI unit of absorbed dose: one joule of radiation energy absorbed per kilogram of matter."),
    U("Milligray", F(1, 1000), "mGy", "One thousandth of a gray. Used for doses of medical imaging."),
    U("Microgray", F(1, 10 ** 6), "microgray", "One millionth of a gray."),
    U("Rad", F(1, 100), "rad", "The older unit of absorbed dose: 0.01 gray (100 erg per gram).", pint="rads"),
    U("Millirad", F(1, 10 ** 5), "millirad", "One thousandth of a rad.", pint="1e-3 * rads"),
    U("Sievert", 1, "Sv", "The SI unit of equivalent and effective dose: the absorbed dose in joules per kilogram weighted for the kind of radiation and tissue. For X-rays and gamma rays one sievert matches one gray."),
    U("Millisievert", F(1, 1000), "mSv", "One thousandth of a sievert. Natural background gives a few millisieverts a year."),
    U("Microsievert", F(1, 10 ** 6), "microsievert", "One millionth of a sievert. Used for dose rate meters and flights."),
    U("Rem", F(1, 100), "rem", "The older unit of equivalent dose: 0.01 sievert. Still used in the US."),
    U("Millirem", F(1, 10 ** 5), "millirem", "One thousandth of a rem (10 microsieverts)."),
    U("Joule per kilogram", 1, "J/kg", "One joule per kilogram, the same amount as one gray or one sievert."),
    U("Erg per gram", F(1, 10 ** 4), "erg/g", "The CGS amount of one erg per gram: 10^-4 gray."),
])

ACTIVITY = Category("C", "Radioactivity", "Bq",
    "Radioactivity: the becquerel of the SI, one decay per second; curie"
    " 3.7 * 10^10 Bq; rutherford 10^6 Bq.", [
    U("Becquerel", 1, "Bq", "The SI unit of activity: one nucleus decaying each second."),
    si("Kilobecquerel", 3, "becquerel", "kBq", "kBq", "Used for sources in teaching and for samples."),
    si("Megabecquerel", 6, "becquerel", "MBq", "MBq", "Used for doses of nuclear medicine."),
    si("Gigabecquerel", 9, "becquerel", "GBq", "GBq", "Used for sources in medicine and industry."),
    si("Terabecquerel", 12, "becquerel", "TBq", "TBq", "Used for large radiation sources and releases."),
    U("Curie", F(37, 1) * 10 ** 9, "curie", "Exactly 3.7 * 10^10 becquerels, about the activity of one gram of radium-226."),
    U("Millicurie", F(37) * 10 ** 6, "millicurie", "One thousandth of a curie (37 MBq). Used for medical and laboratory sources."),
    U("Microcurie", F(37) * 10 ** 3, "microcurie", "One millionth of a curie (37 kBq). Used for small sources such as smoke detectors."),
    U("Nanocurie", 37, "nanocurie", "10^-9 curie (37 Bq). Used for environmental samples."),
    U("Picocurie", F(37, 1000), "picocurie", "10^-12 curie (0.037 Bq). Used in the US for radon in air, in picocuries per litre."),
    U("Rutherford", 10 ** 6, "rutherford", "One million decays per second (1 MBq), an old unit."),
    U("Decay per minute", F(1, 60), "1/min", "One decay each minute, 1/60 becquerel. Used with counting instruments."),
    U("Decay per second", 1, "1/s", "One decay each second, the same as one becquerel."),
])

VISCOSITY = Category("C", "Viscosity (Dynamic)", "Pa s",
    "Dynamic viscosity: pascal second of the SI; poise 0.1 Pa s of the CGS"
    " system; reyn one pound-force second per square inch.", [
    U("Pascal second", 1, "Pa s", "The SI unit of dynamic viscosity. Water at 20 degrees Celsius has about 0.001 Pa s."),
    U("Millipascal second", F(1, 1000), "millipascal s", "One thousandth of a pascal second, the same as one centipoise."),
    U("Poise", F(1, 10), "poise", "The CGS unit of dynamic viscosity: one dyne second per square centimetre, 0.1 Pa s."),
    U("Centipoise", F(1, 1000), "centipoise", "One hundredth of a poise (1 mPa s), about the viscosity of water at 20 degrees Celsius."),
    U("Micropoise", F(1, 10 ** 7), "micropoise", "10^-6 poise (10^-7 Pa s). Used for the viscosity of gases."),
    U("Newton second per sq metre", 1, "N s/m^2", "One newton second per square metre, the same as one pascal second."),
    U("Kilogram per metre second", 1, "kg/(m s)", "One kilogram per metre and second, the same as one pascal second."),
    U("Pound per foot second", LB / FOOT, "lb/(ft s)", "About 1.4882 Pa s. Used in US engineering."),
    U("Pound per foot hour", LB / FOOT / 3600, "lb/(ft hr)", "One pound per foot and hour, about 0.4134 mPa s. Used in US heat transfer tables."),
    U("Pound-force second per sq ft", LBF / FOOT ** 2, "lbf s/ft^2", "One pound-force second per square foot, about 47.880 Pa s. Used in US engineering."),
    U("Reyn", LBF / INCH ** 2, "reyn", "One pound-force second per square inch (about 6894.76 Pa s). Used in lubrication."),
])

FUEL_ECONOMY = Category("C", "Fuel Economy", "km/liter",
    "Fuel economy and consumption: distance per volume (km per litre, miles"
    " per gallon) by factors, and volume per distance (litres per 100 km) as"
    " reciprocal units, whose values are a number over the distance per"
    " volume: litres per 100 km = 100 / km per litre. Length and volume units"
    " of the catalogue.", [
    U("Kilometre per litre", 1, "km/liter", "Kilometres driven on one litre of fuel. Used in Japan, India and Latin America. Fuel use per distance is its reciprocal: litres per 100 km = 100 / (km per litre), so 20 km per litre is 5 litres per 100 km."),
    U("Mile per gallon (US)", MILE / 1000 / GAL_US / 1000, "mile/usgallon", "Statute miles driven on one US gallon (about 0.425144 km per litre). In litres per 100 km it is 235.215 / mpg: 30 mpg is about 7.84 litres per 100 km."),
    U("Mile per gallon (imperial)", MILE / 1000 / GAL_UK / 1000, "mile/brgallon", "Statute miles driven on one imperial gallon (about 0.354006 km per litre). Used in the UK. In litres per 100 km it is 282.481 / mpg."),
    U("Mile per litre", MILE / 1000, "mile/liter", "Statute miles driven on one litre."),
    U("Kilometre per gallon (US)", F(1) / GAL_US / 1000, "km/usgallon", "Kilometres driven on one US gallon."),
    U("Kilometre per gallon (imp.)", F(1) / GAL_UK / 1000, "km/brgallon", "Kilometres driven on one imperial gallon."),
    U("Metre per litre", F(1, 1000), "m/liter", "Metres driven on one litre."),
    U("Nautical mile per gallon (US)", F(1852, 1000) / GAL_US / 1000, "nmi/usgallon", "Nautical miles travelled on one US gallon of fuel. Used for boats and aircraft."),
    # Fuel used per distance: size in litres per 100 km, so K = 100 / size.
    R("Litre per 100 km", 100, "liter/(100 km)", "Litres of fuel used to drive 100 km, the usual figure in Europe and most of the world. The reciprocal of fuel economy: litres per 100 km = 100 / (km per litre) = 235.215 / (miles per US gallon)."),
    R("Litre per kilometre", 1, "liter/km", "Litres used on one kilometre, 100 litres per 100 km: 1 / (km per litre)."),
    R("Litre per mil (Scandinavian)", 10, "liter/(10 km)", "Litres used on one Scandinavian mil of 10 km, 10 litres per 100 km: 10 / (km per litre). The usual figure in Sweden and Norway."),
    R("Millilitre per kilometre", 1000, "ml/km", "Millilitres used on one kilometre, 0.1 litre per 100 km: 1000 / (km per litre)."),
    R("Gallon (US) per 100 miles", 100 * MILE / 1000 / (GAL_US * 1000), "usgallon/(100 mile)", "US gallons used on 100 statute miles, about 2.35215 litres per 100 km: 100 / (miles per US gallon). US window stickers give it beside miles per gallon."),
    R("Gallon (imp.) per 100 miles", 100 * MILE / 1000 / (GAL_UK * 1000), "brgallon/(100 mile)", "Imperial gallons used on 100 statute miles, about 2.82481 litres per 100 km: 100 / (miles per imperial gallon)."),
    R("Gallon (US) per mile", MILE / 1000 / (GAL_US * 1000), "usgallon/mile", "US gallons used on one statute mile, about 235.215 litres per 100 km: 1 / (miles per US gallon)."),
])

_KWH = 1000 * _WH
ELECTRIC_VEHICLE = Category("C", "Electric Vehicle Efficiency", "km/kWh",
    "Electric vehicle efficiency: distance per energy (km per kWh, miles per"
    " kWh) by factors, and energy per distance (kWh per 100 km, Wh per km) as"
    " reciprocal units: kWh per 100 km = 100 / km per kWh. Mile per gallon"
    " equivalent of the US EPA: 33.705 kWh for a gallon of petrol.", [
    U("Kilometre per kilowatt-hour", 1, "km/kWh", "Kilometres driven on one kilowatt-hour of electricity. A small electric car does about 6 to 7 km per kWh."),
    U("Mile per kilowatt-hour", MILE / 1000, "mile/kWh", "Statute miles driven on one kilowatt-hour (1.609344 km per kWh). Used in the UK and the US: 4 miles per kWh is good for an electric car."),
    U("Mile per gallon equivalent", MILE / 1000 / F("33.705"), "mile/(33.705 kWh)", "Miles driven on 33.705 kWh, the energy the US EPA counts in a gallon of petrol (MPGe): about 0.04775 km per kWh. US window stickers give it for electric cars."),
    R("Kilowatt-hour per 100 km", 100, "kWh/(100 km)", "Kilowatt-hours used to drive 100 km, the usual figure in Europe: 100 / (km per kWh). Electric cars use about 14 to 20 kWh per 100 km."),
    R("Watt-hour per kilometre", 1000, "Wh/km", "Watt-hours used on one kilometre: 1000 / (km per kWh), so 150 Wh/km is 15 kWh per 100 km."),
    R("Watt-hour per mile", MILE, "Wh/mile", "Watt-hours used on one statute mile: 1609.344 / (km per kWh). Used for electric cars and bicycles in the US."),
    R("Kilowatt-hour per 100 miles", 100 * MILE / 1000, "kWh/(100 mile)", "Kilowatt-hours used on 100 statute miles: 160.9344 / (km per kWh). US window stickers give it beside MPGe."),
])

_PT = INCH / 72
_TEXPT = INCH * 100 / 7227
# The printer's lengths stand at the end of Length (they had a category of
# their own before, see RETIRED).
LENGTH.units += [
    U("Point (desktop, 1/72 inch)", _PT, "point", "Exactly 1/72 inch (about 0.3528 mm), the point of PostScript, PDF and word processors. Type sizes are given in points."),
    U("Pica (desktop, 1/6 inch)", 12 * _PT, "12 point", "12 desktop points, exactly 1/6 inch (4.2333 mm). Used for line lengths and column widths.", why="units' pica is the traditional pica of 12 TeX points; this one is 12 desktop points"),
    U("Pixel (CSS, 1/96 inch)", INCH / 96, "inch/96", "The reference pixel of web pages, 1/96 inch; 3 pixels make 2.25 points."),
    U("Twip", _PT / 20, "twip", "A twentieth of a desktop point, 1/1440 inch. Used inside word processors."),
    U("Point (TeX, 1/72.27 inch)", _TEXPT, "texpoint", "1/72.27 inch (about 0.35146 mm), the traditional American printer's point as used by TeX."),
    U("Pica (TeX)", 12 * _TEXPT, "12 texpoint", "12 TeX points (about 4.2175 mm), the traditional American pica."),
    U("Scaled point (TeX)", _TEXPT / 65536, "texpoint/65536", "1/65536 of a TeX point, the smallest length TeX works with."),
    U("Didot point", F("0.000376065"), "didotpoint", "0.376065 mm, the traditional point of continental European metal type.", pint="didot", pint_why="pint's didot is 1/2660 m (0.375940 mm), a metric rounding; here the traditional 0.376065 mm"),
    U("Cicero", 12 * F("0.000376065"), "cicero", "12 Didot points (4.51278 mm), the European counterpart of the pica.", pint_why="pint's cicero is 12 Didot points of 1/2660 m (0.375940 mm); here the traditional 0.376065 mm"),
    U("Agate (5.5 points)", F(11, 2) * _TEXPT, "agate", "The agate type size: 5.5 traditional points (about 1.933 mm), the small type of newspaper listings and classified advertisements. Advertising space is measured in agate lines of 1/14 inch, a unit of its own (Agate line)."),
    U("Q (quarter millimetre)", F(1, 4000), "Q", "A quarter of a millimetre. Used for type sizes in Japan."),
    U("Megaparsec", 10 ** 6 * PARSEC, "648000000000 au/pi", "One million parsecs, about 3.26 million light years. Used for distances between galaxies; the expansion of the universe is given in km/s per megaparsec.", why='as Parsec'),
    U("Agate line", INCH / 14, "inch/14", "1/14 inch (about 1.814 mm), the line by which newspapers sell advertising space: 14 agate lines make a column inch.", pint=None, pint_why="pint 0.19 has no agate line"),
]

COUNTING = Category("C", "Counting", "1",
    "Counting: plain numbers; dozen 12, gross 144, score 20, ream 500 and"
    " quire 25 sheets as in current paper trade; short-scale billion and"
    " trillion; per cent, per mille, ppm and ppb; mole the Avogadro number"
    " 6.02214076 * 10^23 (exact since 2019).", [
    U("Each (one)", 1, "1", "A single item, the base of this category: every other unit here is a plain count of items."),
    U("Pair", 2, "pair", "Two items taken together, as of shoes or gloves."),
    U("Half dozen", 6, "halfdozen", "Six items, half of a dozen. Eggs and bottles are often sold by it."),
    U("Dozen", 12, "dozen", "Twelve items. Eggs, rolls and flowers are sold by the dozen."),
    U("Baker's dozen", 13, "bakersdozen", "Thirteen items: bakers once added one to every dozen to be safe from short-weight fines."),
    U("Score", 20, "score", "Twenty items. An old way of counting, as in three score years and ten (70)."),
    U("Quire", 25, "quire", "25 sheets of paper (older quires had 24)."),
    U("Gross", 144, "gross", "A dozen dozens, 144 items. Used for small goods such as pencils and buttons."),
    U("Great gross", 1728, "greatgross", "A dozen gross, 1728 items (12^3). An old wholesale count."),
    U("Small gross", 120, "120", "Ten dozen, 120 items. Also called the long hundred."),
    U("Hundred", 100, "hundred", "One hundred items (10^2)."),
    U("Ream", 500, "ream", "500 sheets of paper (older reams had 480)."),
    U("Thousand", 1000, "thousand", "One thousand items (10^3)."),
    U("Million", 10 ** 6, "million", "One million items, a thousand thousands (10^6)."),
    U("Billion (short scale, 10^9)", 10 ** 9, "billion", "10^9 items, a thousand million (the short scale now used in English)."),
    U("Trillion (short scale, 10^12)", 10 ** 12, "trillion", "10^12 items, a million million (short scale)."),
    U("Mole (entities)", AVOGADRO, "avogadro mol", "The Avogadro number of items: exactly 6.02214076 * 10^23. The amount of substance in one mole."),
    U("Per cent", F(1, 100), "percent", "One hundredth (%): 25 per cent of 80 is 20. Convert a fraction such as 0.25 from Each (one) to see it as 25 per cent."),
    U("Per mille", F(1, 1000), "0.001", "One thousandth: 0.1 per cent. Used for blood alcohol and for the salt in sea water (about 35 per mille)."),
    U("Part per million (ppm)", F(1, 10 ** 6), "ppm", "One millionth (ppm): 0.0001 per cent. Used for trace amounts, such as carbon dioxide in air (about 420 ppm)."),
    U("Part per billion (ppb)", F(1, 10 ** 9), "ppb", "10^-9, one part in a thousand million (ppb, short scale). Used for trace pollutants in water and air."),
])


TEMPERATURE = Category("T", "Temperature", None,
    "Temperature: converted by the program from the Celsius, Fahrenheit,"
    " kelvin and Rankine scale definitions; the factors are not used.", [
    U("Degrees Celsius", 1, None, "Celsius scale: the kelvin temperature minus 273.15. Water freezes near 0 and boils near 100 degrees Celsius at standard pressure. This category converts readings of a thermometer; for a difference or change of temperature (a rise of 10 degrees is 18 Fahrenheit degrees, not 50) use Temperature Interval."),
    U("Degrees Fahrenheit", 1, None, "Fahrenheit scale: 180 degrees between the freezing (32) and boiling (212) points of water. Degrees Fahrenheit = degrees Celsius * 1.8 + 32. This category converts readings; for a difference of temperature use Temperature Interval."),
    U("Kelvin", 1, None, "The SI base unit of thermodynamic temperature, counted from absolute zero. A step of 1 kelvin equals a step of 1 degree Celsius. This category converts readings; for a difference of temperature use Temperature Interval."),
    U("Degrees Rankine", 1, None, "Absolute scale with Fahrenheit-sized degrees: 0 at absolute zero, so degrees Rankine = kelvin * 1.8. Found in older US engineering work. This category converts readings; for a difference of temperature use Temperature Interval."),
])

ROMAN = Category("R", "Roman Numerals", None,
    "Roman numerals: converted by the program, Arabic number first,"
    " Roman numeral second; the factors are not used.", [
    U("Arabic number", 1, None, "An ordinary whole number written with the decimal digits 0 to 9. Numbers from 1 to 9999 can be written as Roman numerals."),
    U("Roman numeral", 1, None, "A number written with the letters:\\nI = 1, V = 5, X = 10, L = 50,\\nC = 100, D = 500, M = 1000.\\nA smaller letter before a larger one is subtracted, as in IV (4) and XC (90); thousands are written as one M each."),
])

DATES = Category("D", "Calendar Dates", None,
    "Calendar dates: converted by the program between the Gregorian and the"
    " Julian calendar, Gregorian first; the factors are not used.", [
    U("Gregorian date", 1, None, "A date of the Gregorian calendar, written year-month-day, for example 2000-1-5. Introduced on 1582-10-15; leap years are those divisible by 4, except centuries not divisible by 400. Gregorian dates from 1582-10-15 to 9998-12-31 convert to Julian dates (1582-10-5 to 9998-10-19)."),
    U("Julian calendar date", 1, None, "A date of the Julian calendar, written year-month-day, for example 1582-10-4. Every fourth year is a leap year; it was replaced by the Gregorian calendar from 1582 on, in some countries only in the 20th century. Not the Julian day number of astronomers, which counts days. Julian dates from 1582-10-5 to 9998-12-31 convert to Gregorian dates (1582-10-15 to 9999-3-14); those from 9998-10-20 on give Gregorian dates of 9999, which do not convert back."),
])


def base_units():
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    names = {2: "binary", 3: "ternary", 8: "octal", 10: "decimal", 12: "duodecimal", 16: "hexadecimal", 36: "hexatrigesimal"}
    units = []
    for b in range(2, 37):
        name = "Base %d" % b + (" (%s)" % names[b] if b in names else "")
        text = "Whole numbers written with %d digits, 0 to %s. " % (b, digits[b - 1])
        text += "Each place is worth %d times the place to its right." % b
        if b == 11:
            text += " The letter A stands for the digit 10."
        elif b == 12:
            text += " The letters A and B stand for the digits 10 and 11."
        elif b > 12:
            text += " The letters A to %s stand for the digits 10 to %d." % (digits[b - 1], b - 1)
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

# --- categories added after the special ones ---------------------------------
# Gaussian CGS units: a statvolt is one erg per statcoulomb, 10^-6 c volt with
# c the speed of light in m/s; the other electrostatic units follow from it
# and the statampere (Electric Current). The electromagnetic (ab) units are
# powers of ten of the SI ones.
_STATVOLT = C_LIGHT / 10 ** 6
_STATOHM = _STATVOLT * 10 * C_LIGHT
_NO_GAUSSIAN = "pint reads its electrostatic units in Gaussian dimensions, which no SI unit shares"
ELECTRIC_POTENTIAL = Category("C", "Electric Potential", "V",
    "Electric potential: the volt of the SI, one watt per ampere; abvolt"
    " 10^-8 V of the electromagnetic CGS system; statvolt of the electrostatic"
    " CGS system, one erg per statcoulomb, 10^-6 c V with c the speed of light"
    " in m/s.", [
    U("Volt", 1, "V", "The SI unit of electric potential and voltage: one watt of power carried by one ampere. A mains socket gives about 230 V in Europe and 120 V in North America."),
    si("Millivolt", -3, "volt", "mV", "mV", "Used for sensor signals and nerve impulses."),
    si("Microvolt", -6, "volt", "uV", "microvolt", "Used for radio signals at an aerial and for brain waves (EEG)."),
    si("Nanovolt", -9, "volt", "nV", "nV", "Used for the noise of amplifiers."),
    si("Kilovolt", 3, "volt", "kV", "kV", "Used for power lines and X-ray tubes."),
    si("Megavolt", 6, "volt", "MV", "MV", "Used for lightning and particle accelerators."),
    U("Watt per ampere", 1, "W/A", "One watt per ampere, the same as one volt."),
    U("Abvolt", F(1, 10 ** 8), "abvolt", "The potential unit of the electromagnetic CGS system: 10^-8 volt. Found in older physics texts."),
    U("Statvolt", _STATVOLT, "statvolt", "The potential unit of the electrostatic CGS system, one erg per statcoulomb: exactly 299.792458 volts. Found in older physics texts.", pint=None, pint_why=_NO_GAUSSIAN),
])

ELECTRIC_RESISTANCE = Category("C", "Electric Resistance", "ohm",
    "Electric resistance: the ohm of the SI, one volt per ampere; abohm"
    " 10^-9 ohm; statohm one statvolt per statampere, 10^-5 c^2 ohm.", [
    U("Ohm", 1, "ohm", "The SI unit of resistance: one volt drives one ampere through it. Resistors on circuit boards range from a few ohms to millions of ohms."),
    si("Milliohm", -3, "ohm", "mohm", "milliohm", "Used for contacts, cables and battery cells."),
    si("Microohm", -6, "ohm", "uohm", "microohm", "Used for the resistance of joints and busbars."),
    si("Kiloohm", 3, "ohm", "kohm", "kiloohm", "The usual unit of resistor values in electronics."),
    si("Megaohm", 6, "ohm", "Mohm", "megaohm", "Used for insulation tests and the input of measuring instruments."),
    si("Gigaohm", 9, "ohm", "Gohm", "gigaohm", "Used for insulation and very high resistances."),
    U("Volt per ampere", 1, "V/A", "One volt per ampere, the same as one ohm."),
    U("Abohm", F(1, 10 ** 9), "abohm", "The resistance unit of the electromagnetic CGS system: 10^-9 ohm."),
    U("Statohm", _STATOHM, "statohm", "The resistance unit of the electrostatic CGS system, one statvolt per statampere: about 8.98755 * 10^11 ohms.", pint=None, pint_why=_NO_GAUSSIAN),
])

ELECTRIC_CAPACITANCE = Category("C", "Electric Capacitance", "F",
    "Electric capacitance: the farad of the SI, one coulomb per volt;"
    " abfarad 10^9 F; statfarad one statcoulomb per statvolt,"
    " 1/(10^-5 c^2) F.", [
    U("Farad", 1, "F", "The SI unit of capacitance: one coulomb stored per volt. A farad is large; supercapacitors reach thousands of farads."),
    si("Millifarad", -3, "farad", "mF", "mF", "Used for large capacitors in power supplies."),
    si("Microfarad", -6, "farad", "uF", "microfarad", "The usual unit of electrolytic capacitors and motor start capacitors."),
    si("Nanofarad", -9, "farad", "nF", "nF", "Used for ceramic and film capacitors."),
    si("Picofarad", -12, "farad", "pF", "pF", "Used for small capacitors in radio circuits."),
    U("Coulomb per volt", 1, "C/V", "One coulomb per volt, the same as one farad."),
    U("Abfarad", 10 ** 9, "abfarad", "The capacitance unit of the electromagnetic CGS system: 10^9 farads."),
    U("Statfarad", 1 / _STATOHM, "statfarad", "The capacitance unit of the electrostatic CGS system, one statcoulomb per statvolt: about 1.11265 picofarads, the capacitance of a lone sphere of 1 cm radius.", pint=None, pint_why=_NO_GAUSSIAN),
])

INDUCTANCE = Category("C", "Inductance", "H",
    "Inductance: the henry of the SI, one weber per ampere; abhenry 10^-9 H;"
    " stathenry one statvolt second per statampere, 10^-5 c^2 H.", [
    U("Henry", 1, "H", "The SI unit of inductance: a current changing by one ampere per second induces one volt. Large chokes in power supplies have a few henries."),
    si("Millihenry", -3, "henry", "mH", "mH", "Used for chokes and coils of loudspeaker crossovers."),
    si("Microhenry", -6, "henry", "uH", "microhenry", "Used for coils in radio circuits and switching power supplies."),
    si("Nanohenry", -9, "henry", "nH", "nH", "Used for the inductance of short wires and circuit tracks."),
    U("Weber per ampere", 1, "Wb/A", "One weber of flux per ampere of current, the same as one henry."),
    U("Abhenry", F(1, 10 ** 9), "abhenry", "The inductance unit of the electromagnetic CGS system: 10^-9 henry (one nanohenry)."),
    U("Stathenry", _STATOHM, "stathenry", "The inductance unit of the electrostatic CGS system: about 8.98755 * 10^11 henries.", pint=None, pint_why=_NO_GAUSSIAN),
])

ELECTRIC_CONDUCTANCE = Category("C", "Electric Conductance", "S",
    "Electric conductance: the siemens of the SI, one ampere per volt, the"
    " reciprocal of the ohm; mho its older name; abmho 10^9 S; statmho"
    " 1/(10^-5 c^2) S.", [
    U("Siemens", 1, "S", "The SI unit of conductance, the reciprocal of resistance: one ampere flows per volt. A resistance of 4 ohms is a conductance of 0.25 siemens."),
    si("Millisiemens", -3, "siemens", "mS", "mS", "Used for the electrical conductivity of water, in mS/cm."),
    si("Microsiemens", -6, "siemens", "uS", "microsiemens", "Used for the conductivity of drinking and pure water, in microsiemens per centimetre."),
    si("Nanosiemens", -9, "siemens", "nS", "nS", "Used for the conductance of cell membranes."),
    si("Kilosiemens", 3, "siemens", "kS", "kS", "Used for the conductance of heavy conductors."),
    U("Mho", 1, "mho", "The older name of the siemens, ohm spelled backwards: one ampere per volt. Still seen on American meters."),
    U("Ampere per volt", 1, "A/V", "One ampere per volt, the same as one siemens."),
    U("Abmho", 10 ** 9, "abmho", "The conductance unit of the electromagnetic CGS system: 10^9 siemens, the reciprocal of the abohm."),
    U("Statmho", 1 / _STATOHM, "statmho", "The conductance unit of the electrostatic CGS system, the reciprocal of the statohm: about 1.11265 * 10^-12 siemens.", pint=None, pint_why=_NO_GAUSSIAN),
])

_NO_GAUSSIAN_FLUX = "pint reads the maxwell and the oersted in Gaussian dimensions, which no SI unit shares"
MAGNETIC_FLUX = Category("C", "Magnetic Flux", "Wb",
    "Magnetic flux: the weber of the SI, one volt second; maxwell 10^-8 Wb"
    " of the CGS system (one gauss on a square centimetre); unit pole"
    " 4 pi maxwell.", [
    U("Weber", 1, "Wb", "The SI unit of magnetic flux: a flux that falls to zero in one second induces one volt in a loop around it. Used for transformer cores and magnets."),
    si("Milliweber", -3, "weber", "mWb", "mWb", "Used for the flux of electric machines."),
    si("Microweber", -6, "weber", "uWb", "microweber", "Used for the flux of small magnets and sensors."),
    si("Nanoweber", -9, "weber", "nWb", "nWb", "Used for the flux read by magnetic heads."),
    U("Maxwell", F(1, 10 ** 8), "maxwell", "The CGS unit of magnetic flux: one gauss over one square centimetre, 10^-8 weber. Found in older magnet data.", pint=None, pint_why=_NO_GAUSSIAN_FLUX),
    U("Unit pole", 4 * PI / 10 ** 8, "unitpole", "The flux that leaves a unit magnetic pole of the CGS system: 4 pi maxwells (about 1.2566 * 10^-7 weber).", pint="unit_pole"),
    U("Volt second", 1, "V s", "One volt for one second, the same as one weber."),
    U("Tesla square metre", 1, "T m^2", "One tesla over one square metre, the same as one weber."),
])

MAGNETIC_FIELD = Category("C", "Magnetic Field Strength", "A/m",
    "Magnetic field strength (H): ampere per metre of the SI; oersted of the"
    " CGS system, 1000/(4 pi) A/m; an ampere-turn per metre is one ampere in"
    " each turn of a coil of one turn per metre.", [
    U("Ampere per metre", 1, "A/m", "The SI unit of magnetic field strength: the field inside a long coil with one ampere in one turn per metre of its length. The Earth's field is about 40 A/m."),
    U("Kiloampere per metre", 1000, "kA/m", "1000 amperes per metre. Used for the coercivity of permanent magnets."),
    U("Ampere per centimetre", 100, "A/cm", "One ampere per centimetre, 100 A/m."),
    U("Ampere per millimetre", 1000, "A/mm", "One ampere per millimetre, 1000 A/m."),
    U("Oersted", 1000 / (4 * PI), "1000 A/m / 4 pi", "The CGS unit of magnetic field strength: 1000/(4 pi) amperes per metre (about 79.577 A/m). Still used for magnets and magnetic tape.", why="units takes the oersted as gauss/mu0 with the measured magnetic constant; by its CGS definition it is 1000/(4 pi) A/m, 5.5 * 10^-10 more", pint=None, pint_why=_NO_GAUSSIAN_FLUX),
    U("Kilooersted", 10 ** 6 / (4 * PI), "1e6 A/m / 4 pi", "1000 oersteds (about 79.577 kA/m). Used for the coercivity of magnets in kOe.", why="as Oersted", pint=None, pint_why=_NO_GAUSSIAN_FLUX),
    U("Ampere-turn per metre", 1, "A/m", "One ampere in one turn of a coil per metre of its length: the same as one ampere per metre. Used in electrical engineering."),
    U("Ampere-turn per inch", 1 / INCH, "A/inch", "One ampere-turn per inch of coil length (about 39.37 A/m). Found in American coil data."),
])

LUMINANCE = Category("C", "Luminance", "cd/m^2",
    "Luminance: the candela per square metre of the SI, also called nit;"
    " stilb one candela per square centimetre; lambert 1/pi stilb;"
    " foot-lambert 1/pi candela per square foot; apostilb 1/pi cd/m^2.", [
    U("Candela per square metre", 1, "cd/m^2", "The SI unit of luminance, the brightness of a surface seen from a direction: one candela from each square metre. A computer screen gives about 100 to 500 cd/m^2."),
    U("Nit", 1, "nit", "Another name of the candela per square metre. Used for the brightness of screens and phones."),
    U("Kilocandela per square metre", 1000, "kcd/m^2", "1000 candelas per square metre. Used for outdoor displays and lamps."),
    U("Stilb", 10 ** 4, "stilb", "The CGS unit of luminance: one candela per square centimetre, 10000 cd/m^2."),
    U("Lambert", 10 ** 4 / PI, "lambert", "1/pi candela per square centimetre (about 3183 cd/m^2): the luminance of a perfectly diffusing surface that gives off one lumen per square centimetre."),
    U("Millilambert", 10 / PI, "millilambert", "One thousandth of a lambert (about 3.183 cd/m^2). Found in older lighting and vision studies."),
    U("Foot-lambert", 1 / (PI * FOOT ** 2), "footlambert", "1/pi candela per square foot (about 3.426 cd/m^2). The brightness unit of cinema screens in the US (about 14 foot-lamberts).", pint=None, pint_why=_PINT_HAS_NO),
    U("Apostilb", 1 / PI, "apostilb", "1/pi candela per square metre (about 0.3183 cd/m^2), the luminance of a perfectly diffusing surface giving off one lumen per square metre. Used in perimetry of the eye.", pint=None, pint_why=_PINT_HAS_NO),
    U("Candela per square foot", 1 / FOOT ** 2, "cd/ft^2", "One candela per square foot (about 10.764 cd/m^2)."),
    U("Candela per square inch", 1 / INCH ** 2, "cd/in^2", "One candela per square inch (about 1550 cd/m^2). Found in American lamp data."),
])

_NO_CANDLE = "pint has no international candle (its candle is the candela) and no Hefner unit"
LUMINOUS_INTENSITY = Category("C", "Luminous Intensity", "cd",
    "Luminous intensity: the candela of the SI (fixed by the luminous"
    " efficacy of 540 THz light, 683 lm/W); the international candle of 1909"
    " about 0.981 cd; the Hefner candle about 0.903 cd.", [
    U("Candela", 1, "cd", "The SI base unit of luminous intensity: the light sent into one steradian by a source of 1/683 watt of green light at 540 THz. A wax candle gives about one candela."),
    si("Millicandela", -3, "candela", "mcd", "mcd", "Used for indicator LEDs."),
    si("Kilocandela", 3, "candela", "kcd", "kcd", "Used for searchlights, headlamps and lighthouses."),
    U("Candlepower (international)", F("0.981"), "0.981 cd", "The international candle of 1909, about 0.981 candela. Torches and lamps were rated in candlepower; modern candlepower figures are usually candelas.", why="units' candle is 1.02 cd, the reciprocal of the relation 1 cd = 1.02 international candles; the international candle is about 0.981 cd", pint=None, pint_why=_NO_CANDLE),
    U("Hefnerkerze", F("0.903"), "0.903 cd", "The Hefner candle, the light of a standard amyl acetate lamp: about 0.903 candela. The German and Austrian standard until 1942.", why="units' hefnerunit is 0.9 of its 1.02 cd candle (0.918 cd); 1 cd is about 1.11 Hefner candles, so a Hefner candle is about 0.903 cd", pint=None, pint_why=_NO_CANDLE),
    U("Lumen per steradian", 1, "lumen/sr", "One lumen sent into one steradian, the same as one candela."),
])

LUMINOUS_FLUX = Category("C", "Luminous Flux", "lumen",
    "Luminous flux: the lumen of the SI, one candela steradian; the watt of"
    " 540 THz light 683 lm by the definition of the candela.", [
    U("Lumen", 1, "lumen", "The SI unit of luminous flux: the light a source of one candela sends into one steradian. Lamps are sold by lumens: about 800 lm replaces a 60 W filament bulb."),
    si("Kilolumen", 3, "lumen", "klm", "kilolumen", "Used for floodlights and projectors."),
    si("Millilumen", -3, "lumen", "mlm", "millilumen", "Used for faint sources."),
    U("Candela steradian", 1, "cd sr", "One candela in each direction of one steradian, the same as one lumen."),
    U("Spherical candlepower", 4 * PI, "4 pi cd sr", "The light of a source of one candela in every direction: 4 pi lumens (about 12.566 lm)."),
    U("Watt of 540 THz light", 683, "683 lumen", "The luminous flux of one watt of green light at 540 THz (555 nm), where the eye is most sensitive: exactly 683 lumens by the definition of the candela.", pint=None, pint_why=_PINT_HAS_NO),
])

AMOUNT_CONCENTRATION = Category("C", "Amount Concentration", "mol/m^3",
    "Amount concentration (molarity): mole per cubic metre of the SI; the"
    " molar, one mole per litre, and its submultiples.", [
    U("Mole per litre (molar)", 1000, "mol/liter", "Moles of a substance in each litre of solution, also called molar (M): 1000 mol/m^3. The usual unit of concentration in chemistry."),
    U("Millimole per litre", 1, "mmol/liter", "One thousandth of a mole per litre (mM). Blood sugar is given in it in most of the world: about 4 to 6 mmol/L fasting."),
    U("Micromole per litre", F(1, 1000), "micromol/liter", "One millionth of a mole per litre (uM). Used in laboratory tests such as creatinine."),
    U("Nanomole per litre", F(1, 10 ** 6), "nanomol/liter", "10^-9 mole per litre (nM). Used for hormones and vitamin D."),
    U("Picomole per litre", F(1, 10 ** 9), "picomol/liter", "10^-12 mole per litre (pM). Used for hormones in the blood."),
    U("Mole per cubic metre", 1, "mol/m^3", "The SI unit of amount concentration: one mole in each cubic metre, the same as one millimole per litre."),
    U("Mole per cubic decimetre", 1000, "mol/dm^3", "One mole per cubic decimetre, the same as one mole per litre."),
    U("Millimole per millilitre", 1000, "mmol/ml", "One millimole in each millilitre, the same as one mole per litre."),
])

MASS_CONCENTRATION = Category("C", "Mass Concentration", "kg/m^3",
    "Mass concentration: kilogram per cubic metre of the SI; the mass and"
    " volume units of the catalogue. A mass per volume as a density of a"
    " substance in a mixture.", [
    U("Gram per litre", 1, "g/liter", "Grams of a substance in each litre of a mixture, equal to one kilogram per cubic metre. Sea water holds about 35 g/L of salt."),
    U("Milligram per litre", F(1, 1000), "mg/liter", "One milligram in each litre. Used for water quality, such as nitrate in drinking water."),
    U("Microgram per litre", F(1, 10 ** 6), "microgram/liter", "One millionth of a gram in each litre. Used for trace substances in water."),
    U("Milligram per decilitre", F(1, 100), "mg/dl", "One milligram in each tenth of a litre. Blood sugar and cholesterol are given in it in the US: 100 mg/dL of glucose is about 5.55 mmol/L."),
    U("Gram per decilitre", 10, "g/dl", "One gram in each tenth of a litre. Used for haemoglobin in blood (about 12 to 17 g/dL)."),
    U("Microgram per decilitre", F(1, 10 ** 5), "microgram/dl", "One microgram in each tenth of a litre. Used for lead and iron in blood."),
    U("Microgram per cubic metre", F(1, 10 ** 9), "microgram/m^3", "One microgram in each cubic metre of air. Used for fine dust (PM2.5, PM10) and other air pollutants."),
    U("Milligram per cubic metre", F(1, 10 ** 6), "mg/m^3", "One milligram in each cubic metre of air. Used for limits at the workplace."),
    U("Nanogram per millilitre", F(1, 10 ** 6), "ng/ml", "One nanogram in each millilitre, the same as one microgram per litre. Used for hormones and drugs in blood."),
    U("Kilogram per cubic metre", 1, "kg/m^3", "The SI unit of mass concentration, the same as one gram per litre."),
    U("Gram per millilitre", 1000, "g/ml", "One gram in each millilitre, 1000 grams per litre."),
])

_DEG = PI / 180
SOLID_ANGLE = Category("C", "Solid Angle", "sr",
    "Solid angle: the steradian of the SI; square degree (pi/180)^2 sr and"
    " its minute and second; a whole sphere 4 pi sr.", [
    U("Steradian", 1, "sr", "The SI unit of solid angle: the cone that cuts from a sphere an area equal to the square of its radius. A whole sphere has 4 pi steradians. Used for light: one candela sends one lumen into each steradian."),
    U("Millisteradian", F(1, 1000), "millisr", "One thousandth of a steradian. Used for the fields of view of sensors and telescopes.", pint="millisteradian"),
    U("Square degree", _DEG ** 2, "squaredegree", "A solid angle one degree by one degree: (pi/180)^2 steradian (about 3.0462 * 10^-4 sr). The whole sky has about 41253 square degrees; used for the areas of star fields.", pint="square_degree"),
    U("Square minute of arc", _DEG ** 2 / 3600, "squaredegree/3600", "One 3600th of a square degree. Used for small patches of sky.", pint="square_degree / 3600"),
    U("Square second of arc", _DEG ** 2 / 3600 ** 2, "squaredegree/3600^2", "One 3600th of a square minute of arc. Used for the sizes of galaxies in images.", pint="square_degree / 3600**2"),
    U("Hemisphere", 2 * PI, "2 pi sr", "Half a sphere: 2 pi steradians. A flat lamp or a sensor facing up sees a hemisphere."),
    U("Sphere (spat)", 4 * PI, "4 pi sr", "A whole sphere: 4 pi steradians (about 12.566 sr), the solid angle all around a point."),
])

# CODATA 2022 (the SI of 2019 leaves these masses measured).
_DALTON = F("1.66053906892e-27")
_PINT_CODATA_2018 = "pint has CODATA 2018's value; here CODATA 2022's"
ATOMIC_MASS = Category("C", "Mass (Atomic Scale)", "kg",
    "Atomic-scale mass: the kilogram of the SI and its small submultiples;"
    " dalton (unified atomic mass unit, 1/12 of the mass of a carbon-12 atom),"
    " electron and proton masses of CODATA 2022. A category of its own: beside"
    " the gigatonne of Mass a dalton is 6 * 10^38 times smaller, more than the"
    " Formula field can show.", [
    U("Dalton (atomic mass unit)", _DALTON, "1.66053906892e-27 kg", "One twelfth of the mass of a carbon-12 atom, about 1.66054 * 10^-27 kg (CODATA 2022); also written u. Molecular masses are given in daltons: water is about 18 Da.", why="units has CODATA 2018's 1.66053906660e-27 kg; here CODATA 2022's", pint="dalton", pint_why=_PINT_CODATA_2018),
    U("Kilodalton", 1000 * _DALTON, "1000 * 1.66053906892e-27 kg", "1000 daltons (kDa). The usual unit for the size of proteins: haemoglobin is about 64 kDa.", why="as Dalton", pint="kilodalton", pint_why=_PINT_CODATA_2018),
    U("Megadalton", 10 ** 6 * _DALTON, "1e6 * 1.66053906892e-27 kg", "One million daltons (MDa). Used for large molecular machines and viruses.", why="as Dalton", pint="megadalton", pint_why=_PINT_CODATA_2018),
    U("Electron mass", F("9.1093837139e-31"), "9.1093837139e-31 kg", "The rest mass of an electron, about 9.10938 * 10^-31 kg (CODATA 2022), about 1/1836 of the proton's. The atomic unit of mass.", why="units has CODATA 2018's 9.1093837015e-31 kg; here CODATA 2022's", pint="electron_mass", pint_why=_PINT_CODATA_2018),
    U("Proton mass", F("1.67262192595e-27"), "1.67262192595e-27 kg", "The rest mass of a proton, about 1.67262 * 10^-27 kg (CODATA 2022), about 1.007 daltons.", why="units has CODATA 2018's 1.67262192369e-27 kg; here CODATA 2022's", pint="proton_mass", pint_why=_PINT_CODATA_2018),
    U("Kilogram", 1, "kg", "The SI base unit of mass, fixed since 2019 through the Planck constant."),
    U("Gram", F(1, 1000), "g", "One thousandth of a kilogram."),
    U("Microgram", F(1, 10 ** 9), "microgram", "One millionth of a gram."),
    U("Nanogram", F(1, 10 ** 12), "nanogram", "10^-9 gram (ng). Used in chemical and medical analysis."),
    U("Picogram", F(1, 10 ** 15), "picogram", "10^-12 gram (pg). About the mass of the DNA in one human cell (6 pg)."),
    U("Femtogram", F(1, 10 ** 18), "femtogram", "10^-15 gram (fg). About the mass of a virus particle or of the DNA of a bacterium."),
    U("Attogram", F(1, 10 ** 21), "attogram", "10^-18 gram (ag). Weighed by nanomechanical resonators."),
    U("Zeptogram", F(1, 10 ** 24), "zeptogram", "10^-21 gram (zg), about 600 daltons: the mass of a small molecule."),
    U("Yoctogram", F(1, 10 ** 27), "yoctogram", "10^-24 gram (yg), about 0.6 dalton: near the mass of a hydrogen atom."),
])

# Units added to kept categories go to their ends.
MASS.units += [
    U("Decagram", F(1, 100), "dag", "10 grams (dag). Used for food in Central Europe, where 10 dag of cheese is 100 g."),
    U("Hectogram", F(1, 10), "hectogram", "100 grams (hg). Used for food in Italy and Sweden (the etto, hekto)."),
    U("Ounce (apothecaries')", _TROY_OZ, "apounce", "480 grains, exactly 31.1034768 g, the same as the troy ounce: 8 apothecaries' drams. An old pharmacy unit.", pint="apothecary_ounce"),
    U("Pound (apothecaries')", 12 * _TROY_OZ, "appound", "12 apothecaries' ounces or 5760 grains (about 373.24 g), the same as the troy pound. An old pharmacy unit.", pint="apothecary_pound"),
]
ENERGY.units += [
    U("Terawatt-hour", 10 ** 12 * _WH, "TWh", "One terawatt for one hour: 3.6 PJ. Used for the electricity use of countries."),
    U("Teraelectronvolt", 10 ** 12 * EV, "TeV", "10^12 electronvolts (about 1.602 * 10^-7 J). Used for the energies of particle colliders."),
]
PRESSURE.units += [
    U("Kilobar", 10 ** 8, "kbar", "1000 bars, 10^8 pascals (100 MPa). Used in geology and for high-pressure equipment."),
]
TIME.units += [
    U("Synodic month", F("29.530589") * DAY, "29.530589 day", "The mean time from one new moon to the next: about 29.530589 days (29 d 12 h 44 min 3 s). Lunar calendars follow it.", why="units' lunarmonth is 29 d 12 h 44 min 2.8 s, an older rounding; here 29.530589 days as the astronomical almanacs give it", pint="synodic_month"),
    U("Sidereal year", F("365.256363004") * DAY, "365.256363004 day", "The time the Earth takes to go once round the Sun relative to the fixed stars: about 365.256363 days (epoch 2000), some 20 minutes longer than the tropical year of the seasons.", why="units' siderealyear is 365.256360417 days, an older value; here the J2000 value 365.256363004 days", pint="sidereal_year"),
]
VOLUME.units += [
    U("Dessertspoon", F(10, 10 ** 6), "10 ml", "10 mL, two metric teaspoons. A spoon between a teaspoon and a tablespoon, used in British and Australian recipes.", pint=None, pint_why="pint 0.19 has no dessertspoon"),
]
COUNTING.units += [
    U("Basis point", F(1, 10 ** 4), "basispoint", "One hundredth of a per cent (0.0001). Used in finance for interest rates: a rise from 2.50 to 2.75 per cent is 25 basis points.", pint=None, pint_why="pint 0.19 has no basis point"),
    U("Part per trillion (ppt)", F(1, 10 ** 12), "ppt", "10^-12, one part in a million million (short scale). Used for the most dilute pollutants, such as PFAS in drinking water.", pint=None, pint_why="pint 0.19 has no part per trillion (its ppt is the pottle, a volume)"),
]

# The order in which the user meets them: everyday measures first, the
# categories converted by code last. The settings file keeps the category
# and the units chosen by their positions, so a kept category never moves,
# a new one takes the place of a retired one, and new units of a kept
# category go to its end.
CATEGORIES = [LENGTH, AREA, VOLUME, MASS, TIME, SPEED, ACCELERATION, FORCE, PRESSURE, ENERGY, POWER, ANGLE,
              DENSITY, VOLUME_FLOW, MASS_FLOW, TORQUE, FREQUENCY, DATA_STORAGE, DATA_RATE, ELECTRIC_CURRENT,
              ELECTRIC_CHARGE, TEMPERATURE_INTERVAL, FLUX_DENSITY, ILLUMINANCE, KINEMATIC_VISCOSITY, RADIATION_DOSE,
              ACTIVITY, VISCOSITY, FUEL_ECONOMY, ELECTRIC_VEHICLE, COUNTING, TEMPERATURE, ROMAN, DATES, BASES,
              ELECTRIC_POTENTIAL, ELECTRIC_RESISTANCE, ELECTRIC_CAPACITANCE, INDUCTANCE, ELECTRIC_CONDUCTANCE,
              MAGNETIC_FLUX, MAGNETIC_FIELD, LUMINANCE, LUMINOUS_INTENSITY, LUMINOUS_FLUX, AMOUNT_CONCENTRATION,
              MASS_CONCENTRATION, SOLID_ANGLE, ATOMIC_MASS]

# The categories of the catalogue of version 1.11.0, by position. Each keeps
# its position unless RETIRED names the category that took its place.
PREVIOUS_ORDER = ["Length", "Area", "Volume and Capacity", "Mass", "Time", "Speed", "Acceleration", "Force",
                  "Pressure", "Energy", "Power", "Angle", "Density", "Volume Flow", "Mass Flow", "Torque",
                  "Frequency", "Data Storage", "Data Rate", "Electric Current", "Electric Charge",
                  "Temperature Interval", "Magnetic Flux Density", "Illuminance", "Viscosity (Kinematic)",
                  "Radiation Dose", "Radioactivity", "Viscosity (Dynamic)", "Fuel Economy", "Fuel Consumption",
                  "Counting", "Temperature", "Roman Numerals", "Calendar Dates", "Number Bases"]

# Units taken out of a kept category, with the reason; the unit now at
# the position is named.
RETIRED_UNITS = {
    ("Mass", "Dalton (atomic mass unit)"): ("Gigatonne", "beside the gigatonne its ratio of 6 * 10^38 is more"
                                            " than the Formula field can show"),
}

# Categories taken out of their places, with the reason, and the category
# that now stands in each one's place. (Before 1.11.0 Magnetic Flux,
# Luminance and Typography made room when a catalogue held at most 35
# categories; the first two are back after the special categories.)
RETIRED = {
    "Fuel Consumption": ("Electric Vehicle Efficiency", "its units are reciprocal units at the end of Fuel"
                         " Economy now, where they convert to and from distance per volume"
                         " too; electric cars' energy per distance, made the same way, took its place"),
}


# --- aliases for the command line -----------------------------------------------
# vardomex.sym maps what people type (symbols, everyday names, other
# spellings, plurals, names a unit had before) to catalogue units. Each line:
# alias, category, unit, separated by tabs. An alias on several lines of one
# category is ambiguous there and listed with all its candidates; lines in
# different categories are told apart by the other unit of a conversion.
# Aliases are case-sensitive: mm and Mm, MB and Mb are different units.

MICRO_SIGNS = ("\u00b5", "\u03bc")  # micro sign, Greek small mu

# Symbols and everyday names, per category and unit. The SI symbols of the
# units made by si() are added from there.
SYMBOLS = {
    "Length": {
        "Metre": ("m",), "Micrometre (micron)": ("um", "\u00b5m", "\u03bcm"), "Inch": ("in", "\u2033"),
        "Foot": ("ft", "\u2032"), "Yard": ("yd",), "Mile": ("mi", "statute mile"), "Nautical mile": ("nmi", "NM"),
        "Hectometre": ("hm",), "Femtometre (fermi)": ("fm",), "Angstrom": ("\u00c5", "\u212b", "angstrom"),
        "Thou (mil)": ("thou",), "Hand": ("hh",), "Chain": ("ch",), "Furlong": ("fur",), "Fathom": ("ftm",),
        "League": ("lea",), "Foot (US survey)": ("ftUS", "survey foot"), "Mile (US survey)": ("survey mile",),
        "Megametre": ("Mm",), "Light second": ("ls",), "Astronomical unit": ("au", "AU", "ua"),
        "Light year": ("ly", "lightyear"), "Parsec": ("pc",), "Kiloparsec": ("kpc",), "Megaparsec": ("Mpc",),
        "Point (desktop, 1/72 inch)": ("pt", "bp"), "Pica (desktop, 1/6 inch)": ("pc", "pica"),
        "Pixel (CSS, 1/96 inch)": ("px",), "Point (TeX, 1/72.27 inch)": ("texpt",), "Scaled point (TeX)": ("sp",),
        "Didot point": ("dd",),
    },
    "Area": {
        "Square metre": ("m^2", "m2", "m\u00b2", "sq m"), "Square kilometre": ("km^2", "km2", "km\u00b2", "sq km"),
        "Hectare": ("ha",), "Square centimetre": ("cm^2", "cm2", "cm\u00b2"),
        "Square millimetre": ("mm^2", "mm2", "mm\u00b2"), "Square inch": ("in^2", "in2", "in\u00b2", "sq in"),
        "Square foot": ("ft^2", "ft2", "ft\u00b2", "sq ft"), "Square yard": ("yd^2", "yd2", "yd\u00b2", "sq yd"),
        "Square mile": ("mi^2", "mi2", "mi\u00b2", "sq mi"), "Acre": ("ac",), "Barn": ("b",),
        "Square micrometre": ("um^2", "\u00b5m^2", "\u00b5m\u00b2"),
    },
    "Volume and Capacity": {
        "Litre": ("L", "l"), "Millilitre": ("mL", "ml"), "Cubic metre": ("m^3", "m3", "m\u00b3", "cu m"),
        "Cubic centimetre": ("cm^3", "cm3", "cm\u00b3", "cc", "ccm"), "Centilitre": ("cL", "cl"),
        "Decilitre": ("dL", "dl"), "Hectolitre": ("hL", "hl"), "Cubic millimetre": ("mm^3", "mm3", "mm\u00b3"),
        "Microlitre": ("uL", "ul", "\u00b5L", "\u00b5l", "\u03bcL"),
        "Gallon (US liquid)": ("gal", "US gal", "usgal"), "Gallon (US dry)": ("gal",),
        "Gallon (imperial)": ("gal", "imp gal", "brgal"),
        "Quart (US liquid)": ("qt", "US qt"), "Quart (US dry)": ("qt",), "Quart (imperial)": ("qt", "imp qt"),
        "Pint (US liquid)": ("pt", "US pt"), "Pint (US dry)": ("pt",), "Pint (imperial)": ("pt", "imp pt"),
        "Cup (US customary)": ("cup", "US cup"), "Cup (US legal)": ("cup",), "Cup (metric)": ("cup",),
        "Cup (imperial)": ("cup", "imp cup"), "Megalitre": ("ML", "Ml"),
        "Fluid ounce (US)": ("fl oz", "floz", "US fl oz"), "Fluid ounce (imperial)": ("fl oz", "floz", "imp fl oz", "UK fl oz"),
        "Tablespoon (US)": ("tbsp", "Tbsp", "US tbsp"), "Tablespoon (metric)": ("tbsp", "Tbsp"),
        "Tablespoon (Australian)": ("tbsp", "Tbsp"),
        "Teaspoon (US)": ("tsp", "US tsp"), "Teaspoon (metric)": ("tsp",),
        "Cubic inch": ("in^3", "in3", "in\u00b3", "cu in"), "Cubic foot": ("ft^3", "ft3", "ft\u00b3", "cu ft", "cf"),
        "Cubic yard": ("yd^3", "yd3", "yd\u00b3", "cu yd"), "Barrel (oil)": ("bbl",),
        "Bushel (US)": ("bu",), "Bushel (imperial)": ("bu",), "Peck (US)": ("pk",), "Peck (imperial)": ("pk",),
        "Acre-foot": ("ac ft", "acre ft", "acre-ft"), "Board foot": ("fbm", "board ft"),
        "Cubic kilometre": ("km^3", "km3", "km\u00b3"), "Gill (US)": ("gi",), "Gill (imperial)": ("gi",),
    },
    "Mass": {
        "Kilogram": ("kg", "kilo"), "Microgram": ("ug", "\u00b5g", "\u03bcg", "mcg"), "Tonne (metric ton)": ("t", "ton"),
        "Pound": ("lb", "lbs", "lb av"), "Ounce": ("oz", "oz av"), "Stone": ("st",),
        "Ton (short, US)": ("ton", "short ton", "sh tn"), "Ton (long, UK)": ("ton", "long ton", "LT"),
        "Hundredweight (short, US)": ("cwt", "sh cwt"), "Hundredweight (long, UK)": ("cwt", "long cwt"),
        "Grain": ("gr",), "Dram (avoirdupois)": ("dr",), "Ounce (troy)": ("ozt", "oz t", "troy oz"),
        "Pound (troy)": ("lb t", "troy lb"), "Pennyweight": ("dwt",), "Carat (metric)": ("ct",),
        "Kilotonne": ("kt",), "Megatonne": ("Mt",), "Gigatonne": ("Gt",), "Nanogram": ("ng",), "Quintal (metric)": ("q",),
    },
    "Time": {
        "Second": ("s", "sec"), "Minute": ("min",), "Hour": ("h", "hr"), "Day": ("d",), "Week": ("wk",),
        "Year (Julian)": ("a",), "Year (Gregorian mean)": ("yr",), "Year (common, 365 days)": ("yr",),
        "Year (tropical)": ("yr",), "Year (leap, 366 days)": ("yr",),
        "Microsecond": ("\u00b5s", "\u03bcs"),
    },
    "Speed": {
        "Metre per second": ("m/s",), "Kilometre per hour": ("km/h", "kph", "kmh", "km/hr"),
        "Mile per hour": ("mph", "mi/h"), "Knot": ("kn", "kt", "kts"), "Foot per second": ("ft/s", "fps"),
        "Kilometre per second": ("km/s",), "Centimetre per second": ("cm/s",), "Millimetre per second": ("mm/s",),
        "Metre per minute": ("m/min",), "Foot per minute": ("ft/min", "fpm"), "Inch per second": ("in/s", "ips"),
        "Speed of light": ("c",), "Mach (sea level, 340.29 m/s)": ("Mach", "mach", "Ma"),
    },
    "Acceleration": {
        "Metre per second squared": ("m/s^2", "m/s2", "m/s\u00b2"), "Standard gravity (g)": ("gn", "G"),
        "Foot per second squared": ("ft/s^2", "ft/s2", "ft/s\u00b2"), "Gal (centimetre per s^2)": ("Gal",),
        "Milligal": ("mGal",), "Inch per second squared": ("in/s^2",),
    },
    "Force": {
        "Newton": ("N",), "Dyne": ("dyn",), "Kilogram-force": ("kgf", "kp"), "Gram-force": ("gf",),
        "Tonne-force": ("tf",), "Pound-force": ("lbf",), "Ounce-force": ("ozf",), "Poundal": ("pdl",),
        "Sthene": ("sn",),
    },
    "Pressure": {
        "Pascal": ("Pa",), "Hectopascal": ("hPa",), "Bar": ("bar",), "Millibar": ("mbar", "mb"), "Atmosphere (standard)": ("atm",),
        "Atmosphere (technical)": ("at",), "Pound per square inch (psi)": ("lbf/in^2", "psia"),
        "Kip per square inch (ksi)": (), "Pound per square foot": ("psf", "lbf/ft^2"), "Torr": ("Torr", "torr"),
        "Millitorr": ("mTorr",), "Millimetre of mercury": ("mmHg",), "Centimetre of mercury": ("cmHg",),
        "Inch of mercury": ("inHg",), "Millimetre of water": ("mmH2O", "mmWC"), "Centimetre of water": ("cmH2O",),
        "Inch of water": ("inH2O", "inWC"), "Foot of water": ("ftH2O",), "Metre of water": ("mH2O",),
        "Dyne per square centimetre": ("dyn/cm^2", "Ba", "barye"), "Newton per square metre": ("N/m^2",),
        "Newton per square millimetre": ("N/mm^2",),
    },
    "Energy": {
        "Joule": ("J",), "Kilowatt-hour": ("kWh", "kW h"), "Watt-hour": ("Wh",), "Megawatt-hour": ("MWh",), "Gigawatt-hour": ("GWh",),
        "Watt-second": ("Ws", "W s"), "Calorie (thermochemical)": ("cal", "cal_th"),
        "Kilocalorie (food Calorie)": ("kcal", "Cal", "Calorie", "kcal_th"),
        "Calorie (International Table)": ("cal_IT",), "Kilocalorie (IT)": ("kcal_IT",),
        "British thermal unit (IT)": ("BTU", "Btu", "btu"), "Therm (US)": ("thm", "therm"), "Therm (EC)": ("therm",),
        "Electronvolt": ("eV",), "Kiloelectronvolt": ("keV",), "Megaelectronvolt": ("MeV",),
        "Gigaelectronvolt": ("GeV",), "Erg": ("erg",), "Foot-pound-force": ("ft lbf", "ft-lbf", "ft lb", "ft-lb"),
        "Inch-pound-force": ("in lbf", "in-lbf"), "Horsepower-hour": ("hp h", "hph"), "Litre-atmosphere": ("L atm",),
        "Ton of TNT": ("tTNT",), "Kiloton of TNT": ("ktTNT", "kt TNT"), "Megaton of TNT": ("MtTNT", "Mt TNT"),
        "Tonne of oil equivalent": ("toe",), "Barrel of oil equivalent": ("boe", "BOE"), "Hartree": ("Eh", "Ha"),
    },
    "Power": {
        "Watt": ("W",), "Microwatt": ("\u00b5W", "\u03bcW"), "Terawatt": ("TW",),
        "Horsepower (mechanical)": ("hp", "HP", "bhp"), "Horsepower (metric)": ("PS", "CV", "hp(M)"),
        "Horsepower (electric)": ("hp(E)",), "Horsepower (boiler)": ("hp(S)", "BHP"),
        "BTU (IT) per hour": ("BTU/h", "Btu/h", "BTU/hr", "Btu/hr"), "BTU (IT) per minute": ("BTU/min", "Btu/min"),
        "BTU (IT) per second": ("BTU/s", "Btu/s"), "Ton of refrigeration": ("TR", "RT", "ton"),
        "Kilocalorie (IT) per hour": ("kcal/h",), "Calorie (th) per second": ("cal/s",),
        "Erg per second": ("erg/s",), "Joule per second": ("J/s",), "Joule per hour": ("J/h",),
        "Kilojoule per hour": ("kJ/h",),
    },
    "Angle": {
        "Degree": ("deg", "\u00b0"), "Radian": ("rad",), "Minute of arc": ("arcmin", "\u2032"),
        "Second of arc": ("arcsec", "\u2033"), "Milliarcsecond": ("mas",), "Turn (revolution)": ("rev",),
        "Gradian (gon)": ("grad",), "Milliradian": ("mrad", "mil"), "Mil (NATO)": ("mil", "NATO mil"),
        "Sextant (60 degrees)": ("sextant",),
    },
    "Density": {
        "Kilogram per cubic metre": ("kg/m^3", "kg/m3", "kg/m\u00b3"),
        "Gram per cubic centimetre": ("g/cm^3", "g/cm3", "g/cm\u00b3", "g/cc", "g/mL"),
        "Gram per litre": ("g/L", "g/l"), "Kilogram per litre": ("kg/L", "kg/l"), "Milligram per litre": ("mg/L", "mg/l"),
        "Microgram per cubic metre": ("ug/m^3", "\u00b5g/m^3", "\u00b5g/m\u00b3"), "Tonne per cubic metre": ("t/m^3",),
        "Pound per cubic foot": ("lb/ft^3", "lb/ft3", "pcf"), "Pound per cubic inch": ("lb/in^3", "lb/in3"),
        "Pound per gallon (US)": ("lb/gal",), "Pound per gallon (imperial)": ("lb/gal",),
    },
    "Volume Flow": {
        "Cubic metre per second": ("m^3/s", "m3/s", "m\u00b3/s", "cumec"), "Cubic metre per hour": ("m^3/h", "m3/h", "m\u00b3/h"),
        "Cubic metre per day": ("m^3/d", "m3/d"), "Litre per second": ("L/s", "l/s"), "Litre per minute": ("L/min", "l/min", "LPM"),
        "Litre per hour": ("L/h", "l/h"), "Millilitre per minute": ("mL/min", "ml/min"), "Millilitre per hour": ("mL/h", "ml/h"),
        "Cubic foot per second": ("ft^3/s", "cfs", "cusec"), "Cubic foot per minute": ("ft^3/min", "cfm", "CFM"),
        "Cubic foot per hour": ("ft^3/h", "cfh"), "Gallon (US) per minute": ("gpm", "GPM", "gal/min"),
        "Gallon (US) per hour": ("gph", "GPH", "gal/h"), "Gallon (US) per day": ("gpd", "GPD", "gal/d"),
        "Million gallons (US) per day": ("MGD", "mgd"), "Gallon (imperial) per minute": ("gal/min",),
        "Gallon (imperial) per hour": ("gal/h",), "Barrel (oil) per day": ("bbl/d", "bpd"),
    },
    "Mass Flow": {
        "Kilogram per second": ("kg/s",), "Kilogram per minute": ("kg/min",), "Kilogram per hour": ("kg/h",),
        "Kilogram per day": ("kg/d",), "Gram per second": ("g/s",), "Gram per minute": ("g/min",),
        "Gram per hour": ("g/h",), "Tonne per hour": ("t/h",), "Tonne per day": ("t/d",), "Tonne per year (365 d)": ("t/a",),
        "Pound per second": ("lb/s",), "Pound per minute": ("lb/min",), "Pound per hour": ("lb/h", "pph"),
        "Pound per day": ("lb/d",),
    },
    "Torque": {
        "Newton metre": ("N m", "N*m", "Nm", "N\u00b7m"), "Kilonewton metre": ("kN m", "kNm"), "Newton centimetre": ("N cm", "Ncm"),
        "Newton millimetre": ("N mm", "Nmm"), "Pound-force foot": ("lbf ft", "lbf-ft", "lb ft", "lb-ft"),
        "Pound-force inch": ("lbf in", "lbf-in", "lb in", "lb-in", "in-lb"), "Ounce-force inch": ("ozf in", "oz-in"),
        "Kilogram-force metre": ("kgf m", "kgm"), "Kilogram-force centimetre": ("kgf cm", "kg cm"),
        "Dyne centimetre": ("dyn cm",), "Kip foot": ("kip ft", "kip-ft"),
    },
    "Frequency": {
        "Hertz": ("Hz", "cps"), "Revolution per minute": ("rpm", "RPM", "r/min"), "Revolution per second": ("rps", "r/s"),
        "Revolution per hour": ("rph",), "Radian per second": ("rad/s",), "Degree per second": ("deg/s",),
        "Beat per minute": ("bpm",), "Cycle per second": ("c/s",),
    },
    "Electric Current": {"Ampere": ("A", "amp", "amps"), "Microampere": ("\u00b5A", "\u03bcA"),
                         "Abampere (biot)": ("abA", "Bi"), "Statampere": ("statA",)},
    "Electric Charge": {
        "Coulomb": ("C",), "Microcoulomb": ("\u00b5C", "\u03bcC"), "Ampere-hour": ("Ah", "A h"), "Milliampere-hour": ("mAh", "mA h"),
        "Ampere-minute": ("A min",), "Ampere-second": ("As", "A s"), "Elementary charge": ("e",), "Abcoulomb": ("abC",),
        "Statcoulomb": ("statC", "Fr"),
    },
    "Magnetic Flux Density": {"Tesla": ("T",), "Microtesla": ("\u00b5T", "\u03bcT"), "Gauss": ("G", "Gs"),
                              "Milligauss": ("mG",), "Kilogauss": ("kG",), "Gamma": ("\u03b3",)},
    "Illuminance": {"Lux": ("lx",), "Kilolux": ("klx",), "Millilux": ("mlx",), "Foot-candle": ("fc", "ftcd"),
                    "Phot": ("ph",)},
    "Radiation Dose": {
        "Gray": ("Gy",), "Milligray": ("mGy",), "Microgray": ("uGy", "\u00b5Gy"), "Rad": ("rad",), "Millirad": ("mrad",),
        "Sievert": ("Sv",), "Millisievert": ("mSv",), "Microsievert": ("uSv", "\u00b5Sv", "\u03bcSv"), "Rem": ("rem",),
        "Millirem": ("mrem",),
    },
    "Radioactivity": {"Becquerel": ("Bq",), "Curie": ("Ci",), "Millicurie": ("mCi",),
                      "Microcurie": ("uCi", "\u00b5Ci", "\u03bcCi"), "Nanocurie": ("nCi",), "Picocurie": ("pCi",),
                      "Rutherford": ("Rd",), "Decay per minute": ("dpm",), "Decay per second": ("dps",)},
    "Viscosity (Dynamic)": {"Pascal second": ("Pa s", "Pa*s", "Pa\u00b7s"), "Millipascal second": ("mPa s", "mPa*s", "mPa\u00b7s"),
                            "Poise": ("P",), "Centipoise": ("cP", "cps"), "Micropoise": ("uP", "\u00b5P")},

    "Data Storage": {"Bit": ("bit", "b"), "Byte": ("B", "octet"), "Ronnabyte": ("RB",), "Quettabyte": ("QB",)},
    "Data Rate": {"Bit per second": ("bit/s", "b/s", "bps"), "Byte per second": ("B/s", "Bps")},
    "Counting": {"Dozen": ("dz", "doz"), "Mole (entities)": ("mol",), "Per cent": ("%", "percent", "pct"),
                 "Per mille": ("\u2030", "permille", "per mil"), "Part per million (ppm)": ("parts per million",),
                 "Part per billion (ppb)": ("parts per billion",)},
    "Temperature Interval": {
        "Kelvin (interval)": ("K", "deltaK", "\u0394K"),
        "Celsius degree (interval)": ("deltaC", "\u0394C", "\u0394\u00b0C", "delta degC"),
        "Fahrenheit degree (interval)": ("deltaF", "\u0394F", "\u0394\u00b0F", "delta degF"),
        "Rankine degree (interval)": ("deltaR", "\u0394R", "\u0394\u00b0R"),
        "Reaumur degree (interval)": ("degreaumur", "deltaRe"),
        "Millikelvin (interval)": ("mK",), "Microkelvin (interval)": ("uK", "\u00b5K", "\u03bcK"),
    },
    "Viscosity (Kinematic)": {
        "Square metre per second": ("m^2/s", "m2/s", "m\u00b2/s"), "Stokes": ("St", "stoke"),
        "Centistokes": ("cSt", "centistoke"), "Square millimetre per second": ("mm^2/s", "mm2/s", "mm\u00b2/s"),
        "Square centimetre per second": ("cm^2/s", "cm2/s", "cm\u00b2/s"), "Square metre per hour": ("m^2/h",),
        "Square foot per second": ("ft^2/s",), "Square foot per hour": ("ft^2/h",), "Square inch per second": ("in^2/s",),
    },
    "Electric Vehicle Efficiency": {
        "Kilometre per kilowatt-hour": ("km/kWh",), "Mile per kilowatt-hour": ("mi/kWh", "miles/kWh"),
        "Mile per gallon equivalent": ("MPGe", "mpge"), "Kilowatt-hour per 100 km": ("kWh/100 km", "kWh/100km"),
        "Watt-hour per kilometre": ("Wh/km",), "Watt-hour per mile": ("Wh/mi",),
        "Kilowatt-hour per 100 miles": ("kWh/100 mi", "kWh/100mi"),
    },
    "Fuel Economy": {
        "Litre per 100 km": ("L/100 km", "L/100km", "l/100 km", "l/100km", "liters per 100 km", "litres per 100 km"),
        "Litre per kilometre": ("L/km", "l/km"), "Litre per mil (Scandinavian)": ("L/mil", "l/mil"),
        "Millilitre per kilometre": ("mL/km", "ml/km"),
        "Gallon (US) per 100 miles": ("gal/100 mi", "US gal/100 mi"),
        "Gallon (imp.) per 100 miles": ("gal/100 mi", "imp gal/100 mi"), "Gallon (US) per mile": ("gal/mi",),
        "Kilometre per litre": ("km/L", "km/l", "kmpl"), "Mile per gallon (US)": ("mpg", "mpg US"),
        "Mile per gallon (imperial)": ("mpg", "mpg imp"), "Mile per litre": ("mi/L",),
    },
    "Electric Potential": {"Volt": ("V", "volts"), "Watt per ampere": ("W/A",), "Abvolt": ("abV",),
                           "Statvolt": ("statV",)},
    "Electric Resistance": {
        "Ohm": ("\u03a9", "\u2126", "ohms"), "Milliohm": ("m\u03a9", "m\u2126"), "Microohm": ("\u00b5\u03a9", "u\u03a9"),
        "Kiloohm": ("k\u03a9", "k\u2126", "kOhm", "kilohm"), "Megaohm": ("M\u03a9", "M\u2126", "MOhm", "megohm"),
        "Gigaohm": ("G\u03a9", "G\u2126", "gigohm"), "Volt per ampere": ("V/A",), "Abohm": ("ab\u03a9", "abohm"),
        "Statohm": ("stat\u03a9", "statohm"),
    },
    "Electric Capacitance": {"Farad": ("F", "farads"), "Coulomb per volt": ("C/V",), "Abfarad": ("abF",),
                             "Statfarad": ("statF",)},
    "Inductance": {"Henry": ("H", "henrys", "henries"), "Weber per ampere": ("Wb/A",), "Abhenry": ("abH",),
                   "Stathenry": ("statH",)},
    "Electric Conductance": {"Siemens": ("S",), "Mho": ("\u2127", "mhos"), "Ampere per volt": ("A/V",),
                             "Abmho": ("abS", "absiemens"), "Statmho": ("statS",)},
    "Magnetic Flux": {"Weber": ("Wb", "webers"), "Maxwell": ("Mx", "maxwells"), "Volt second": ("V s", "V*s"),
                      "Tesla square metre": ("T m^2", "T*m^2"), "Unit pole": ("unitpole",)},
    "Magnetic Field Strength": {
        "Ampere per metre": ("A/m",), "Kiloampere per metre": ("kA/m",), "Ampere per centimetre": ("A/cm",),
        "Ampere per millimetre": ("A/mm",), "Oersted": ("Oe", "oersteds"), "Kilooersted": ("kOe",),
        "Ampere-turn per metre": ("At/m", "AT/m"), "Ampere-turn per inch": ("At/in", "AT/in"),
    },
    "Luminance": {
        "Candela per square metre": ("cd/m^2", "cd/m2", "cd/m\u00b2"), "Nit": ("nt", "nits"),
        "Kilocandela per square metre": ("kcd/m^2", "kcd/m2", "kcd/m\u00b2"), "Stilb": ("sb",), "Lambert": ("Lb",),
        "Millilambert": ("mLb",), "Foot-lambert": ("fL", "ftL", "ft-L"), "Apostilb": ("asb",),
        "Candela per square foot": ("cd/ft^2", "cd/ft2"), "Candela per square inch": ("cd/in^2", "cd/in2"),
    },
    "Luminous Intensity": {"Candela": ("cd", "candelas"), "Candlepower (international)": ("cp", "candlepower"),
                           "Hefnerkerze": ("HK", "Hefner candle"), "Lumen per steradian": ("lm/sr",)},
    "Luminous Flux": {"Lumen": ("lm", "lumens"), "Candela steradian": ("cd sr", "cd*sr"),
                      "Spherical candlepower": ("scp",)},
    "Amount Concentration": {
        "Mole per litre (molar)": ("M", "mol/L", "mol/l"), "Millimole per litre": ("mM", "mmol/L", "mmol/l"),
        "Micromole per litre": ("uM", "\u00b5M", "\u03bcM", "umol/L", "\u00b5mol/L"),
        "Nanomole per litre": ("nM", "nmol/L", "nmol/l"), "Picomole per litre": ("pM", "pmol/L", "pmol/l"),
        "Mole per cubic metre": ("mol/m^3", "mol/m3", "mol/m\u00b3"), "Mole per cubic decimetre": ("mol/dm^3", "mol/dm3"),
        "Millimole per millilitre": ("mmol/mL", "mmol/ml"),
    },
    "Mass Concentration": {
        "Gram per litre": ("g/L", "g/l"), "Milligram per litre": ("mg/L", "mg/l"),
        "Microgram per litre": ("ug/L", "\u00b5g/L", "\u00b5g/l", "\u03bcg/L"), "Milligram per decilitre": ("mg/dL", "mg/dl"),
        "Gram per decilitre": ("g/dL", "g/dl"), "Microgram per decilitre": ("ug/dL", "\u00b5g/dL", "\u00b5g/dl"),
        "Microgram per cubic metre": ("ug/m^3", "\u00b5g/m^3", "\u00b5g/m\u00b3", "\u00b5g/m3"),
        "Milligram per cubic metre": ("mg/m^3", "mg/m3", "mg/m\u00b3"), "Nanogram per millilitre": ("ng/mL", "ng/ml"),
        "Kilogram per cubic metre": ("kg/m^3", "kg/m3", "kg/m\u00b3"), "Gram per millilitre": ("g/mL", "g/ml"),
    },
    "Solid Angle": {"Steradian": ("sr", "steradians"), "Millisteradian": ("msr",),
                    "Square degree": ("deg^2", "sq deg", "\u00b0^2", "\u00b0\u00b2"), "Square minute of arc": ("arcmin^2",),
                    "Square second of arc": ("arcsec^2",), "Sphere (spat)": ("sp",)},
    "Mass (Atomic Scale)": {
        "Dalton (atomic mass unit)": ("Da", "u", "amu", "daltons"), "Kilodalton": ("kDa",), "Megadalton": ("MDa",),
        "Electron mass": ("m_e", "me"), "Proton mass": ("m_p", "mp"), "Kilogram": ("kg",), "Gram": ("g",),
        "Microgram": ("ug", "\u00b5g", "\u03bcg", "mcg"), "Nanogram": ("ng",), "Picogram": ("pg",), "Femtogram": ("fg",),
        "Attogram": ("ag",), "Zeptogram": ("zg",), "Yoctogram": ("yg",),
    },
    "Temperature": {
        "Degrees Celsius": ("C", "\u00b0C", "\u2103", "degC", "deg C", "celsius", "Celsius", "degree Celsius",
                            "Degree Celsius", "centigrade"),
        "Degrees Fahrenheit": ("F", "\u00b0F", "\u2109", "degF", "deg F", "fahrenheit", "Fahrenheit",
                               "degree Fahrenheit", "Degree Fahrenheit"),
        "Kelvin": ("K", "degK", "kelvins"),
        "Degrees Rankine": ("R", "\u00b0R", "degR", "deg R", "rankine", "Rankine", "degree Rankine",
                            "Degree Rankine"),
    },
    "Roman Numerals": {"Arabic number": ("arabic", "decimal"), "Roman numeral": ("roman", "Roman")},
    "Calendar Dates": {"Gregorian date": ("gregorian", "Gregorian"), "Julian calendar date": ("julian", "Julian")},
}

# The symbols of units added to kept categories.
SYMBOLS["Mass"].update({"Decagram": ("dag",), "Hectogram": ("hg",), "Ounce (apothecaries')": ("oz ap", "ap oz", "\u2125"),
                        "Pound (apothecaries')": ("lb ap", "ap lb")})
SYMBOLS["Energy"].update({"Terawatt-hour": ("TWh",), "Teraelectronvolt": ("TeV",)})
SYMBOLS["Pressure"].update({"Kilobar": ("kbar",)})
SYMBOLS["Time"].update({"Synodic month": ("lunar month", "lunation"), "Sidereal year": ("sidereal yr",)})
SYMBOLS["Volume and Capacity"].update({"Dessertspoon": ("dsp", "dstspn")})
SYMBOLS["Counting"].update({"Basis point": ("bp", "\u2031", "basis points"), "Part per trillion (ppt)": ("parts per trillion",)})

# Units whose parenthesised part is another name of the unit (not a
# qualifier such as "(US)"): each name in it becomes an alias.
PAREN_SYNONYMS = {"Micrometre (micron)", "Femtometre (fermi)", "Thou (mil)", "Rod (pole, perch)",
                  "Square rod (perch)", "Turn (revolution)", "Gradian (gon)", "Right angle (quadrant)",
                  "Abampere (biot)", "Tonne (metric ton)", "Mole per litre (molar)", "Sphere (spat)",
                  "Dalton (atomic mass unit)", "Part per trillion (ppt)",
                  "Kip (kilopound-force)", "Standard gravity (g)", "Pound per square inch (psi)",
                  "Kip per square inch (ksi)", "Part per million (ppm)", "Part per billion (ppb)",
                  "Base 2 (binary)", "Base 3 (ternary)", "Base 8 (octal)", "Base 10 (decimal)", "Base 12 (duodecimal)",
                  "Base 16 (hexadecimal)", "Base 36 (hexatrigesimal)"}

# Names a unit had in earlier catalogues, per category: old name -> new name.
OLD_NAMES = {
    "Angle": {
        "Hour angle": "Hour of arc",
    },
    "Calendar Dates": {
        "Julian date": "Julian calendar date",
    },
    "Mass Flow": {
        "Tonne per year": "Tonne per year (365 d)",
    },
    "Volume and Capacity": {
        "Cup (US)": "Cup (US customary)",
    },
    "Energy": {
        "Kilocalorie (thermochemical)": "Kilocalorie (food Calorie)",
    },
    "Power": {
        "Kilocalorie per hour": "Kilocalorie (IT) per hour",
        "Calorie per second": "Calorie (th) per second",
        "BTU per hour": "BTU (IT) per hour",
        "BTU per minute": "BTU (IT) per minute",
        "BTU per second": "BTU (IT) per second",
    },
    "Pressure": {
        "Ton-force per square inch": "Ton-force (short) per sq inch",
    },
    "Counting": {
        "Billion": "Billion (short scale, 10^9)",
        "Trillion": "Trillion (short scale, 10^12)",
    },
    "Time": {
        "Month (mean Gregorian)": "Month (Gregorian mean)",
        "Decade": "Decade (Gregorian years)",
        "Century": "Century (Gregorian years)",
        "Millennium": "Millennium (Gregorian years)",
    },
}

# Plurals that do not add "s" to the word.
IRREGULAR_PLURALS = {"foot": "feet", "century": "centuries", "millennium": "millennia", "hertz": "hertz",
                     "lux": "lux", "stokes": "stokes", "inch": "inches", "each": None, "pair": "pairs",
                     "kelvin": "kelvins"}


def plural(word):
    lower = word.lower()
    if lower in IRREGULAR_PLURALS:
        return IRREGULAR_PLURALS[lower]
    if lower.endswith(("s", "x", "z", "ch", "sh")):
        return lower + "es"
    if lower.endswith("y") and lower[-2:-1] not in "aeiou":
        return lower[:-1] + "ies"
    return lower + "s"


def plural_name(name):
    """The plural of a plain name (none for names with a parenthesised
    part): the word before " per " or " of ", or else the last word; in a
    hyphenated word its last part, or the part before "-force". The first
    letter becomes lower case unless the name starts with an abbreviation."""
    if "(" in name:
        return None
    head, sep, rest = name.partition(" per ")
    if not sep:
        head, sep, rest = name.partition(" of ")
    words = head.split(" ")
    parts = words[-1].split("-")
    at = len(parts) - 2 if parts[-1] == "force" and len(parts) > 1 else len(parts) - 1
    word = plural(parts[at])
    if word is None:
        return None
    if len(parts[at]) > 1 and parts[at].isupper():
        word = parts[at] + "s"  # an abbreviation: BTUs
    elif parts[at][0].isupper():
        word = parts[at][0] + word[1:]
    parts[at] = word
    text = " ".join(words[:-1] + ["-".join(parts)]) + sep + rest
    if len(text) > 1 and text[1].islower():
        text = text[0].lower() + text[1:]
    return text


def us_spelling(name):
    return name.replace("metre", "meter").replace("Metre", "Meter").replace("litre", "liter").replace("Litre", "Liter")


# Closing qualifiers that make a unit its system's usual one, and the words
# people put before the name for that system ("US gallon", "UK pint").
SYSTEM_WORDS = {"US": ("US",), "US liquid": ("US",), "US customary": ("US",), "short, US": ("US",),
                "imperial": ("imperial", "UK", "imp"), "long, UK": ("imperial", "UK", "imp"),
                "UK": ("imperial", "UK", "imp"), "metric": ("metric",)}


def system_names(name):
    """"US gallon" for "Gallon (US liquid)", "UK pint" for "Pint (imperial)"."""
    if not name.endswith(")") or name.count("(") != 1:
        return []
    head, qualifier = name[:-1].split(" (")
    words = SYSTEM_WORDS.get(qualifier, ())
    return ["%s %s" % (w, head if head[:2].isupper() else head[0].lower() + head[1:]) for w in words]


def unit_aliases(category, unit):
    """Every alias of one unit, in a fixed order, without repeats."""
    out = []
    symbols = list(unit.symbols) + list(SYMBOLS.get(category.name, {}).get(unit.name, ()))
    for s in symbols:
        out.append(s)
        if s.startswith("u") and unit.name.startswith("Micro"):
            out += [m + s[1:] for m in MICRO_SIGNS]
    if unit.name in PAREN_SYNONYMS:
        out += [s.strip() for s in unit.name[unit.name.index("(") + 1:-1].split(",")]
    us = us_spelling(unit.name)
    if us != unit.name:
        out += [us, us.lower()]
    out += system_names(unit.name)
    if category.kind == "C":
        for name in (unit.name, us):
            p = plural_name(name)
            if p:
                out.append(p)
    for old, new in OLD_NAMES.get(category.name, {}).items():
        if new == unit.name:
            out += [old, old.lower()] + ([plural_name(old)] if category.kind == "C" and plural_name(old) else [])
    seen, result = set(), []
    for a in out:
        if a not in seen and a.lower() != unit.name.lower():
            seen.add(a)
            result.append(a)
    return result


def plural_word(name):
    """The word of a name that its plural changes (as plural_name picks it)."""
    head = name.partition(" per ")[0] if " per " in name else name.partition(" of ")[0]
    parts = head.split(" ")[-1].split("-")
    return parts[-2] if parts[-1] == "force" and len(parts) > 1 else parts[-1]


def word_like(alias, shortest=4):
    """True for an alias that is a word or words, not a symbol nor a plural
    already: plurals are made of these."""
    if len(alias) < shortest or not re.fullmatch(r"[A-Za-z][A-Za-z' -]*", alias):
        return False
    word = plural_word(alias).lower()
    return (len(word) >= 3 and re.search("[aeiouy]", word) and not word.endswith("s")
            and word not in IRREGULAR_PLURALS.values())


def base_plural(name):
    """The plural of a name that ends in one parenthesised part, the part
    kept ("Gallons (US liquid)") and left out ("gallons"); none for others."""
    if not name.endswith(")") or name.count("(") != 1:
        return []
    head, rest = name[:name.index("(")].rstrip(), name[name.index("("):]
    p = plural_name(head) if word_like(head, 3) else None
    return [p + " " + rest, p] if p else []


def unit_plurals(category, unit, aliases):
    """The plurals of a unit's name and of its word-like aliases (in one
    case: aliases are also found ignoring case)."""
    if category.kind != "C":
        return []
    out = base_plural(unit.name) + base_plural(us_spelling(unit.name))
    for a in aliases:
        if "(" not in a and word_like(a):
            p = plural_name(a)
            if p and p != a:
                out.append(p)
        out += base_plural(a)
    return out


def alias_lines(categories):
    lines = []
    # Every name and alias (folded) and the units it stands for: a plural
    # that would give one of them another meaning is left out.
    meanings = {}
    for c in categories:
        for u in c.units:
            for a in [u.name] + unit_aliases(c, u):
                meanings.setdefault(a.lower(), set()).add((c.name, u.name))
    assert set(SYMBOLS) <= {c.name for c in categories}, set(SYMBOLS) - {c.name for c in categories}
    for c in categories:
        names = {u.name for u in c.units}
        folded = {n.lower() for n in names}
        for key in SYMBOLS.get(c.name, {}):
            assert key in names, (c.name, key)
        for old, new in OLD_NAMES.get(c.name, {}).items():
            assert new in names and old not in names, (c.name, old)
        for u in c.units:
            for a in unit_aliases(c, u):
                assert a == a.strip() and a and "\t" not in a and "\\" not in a, a
                # An alias must not hide another unit's name, not even in
                # another case (names are also found ignoring case).
                assert a.lower() not in folded, (c.name, u.name, a)
                lines.append("%s\t%s\t%s" % (a, c.name, u.name))
            own = {a.lower() for a in unit_aliases(c, u)} | {u.name.lower()}
            for p in unit_plurals(c, u, unit_aliases(c, u)):
                key = p.lower()
                if key in own or meanings.get(key, {(c.name, u.name)}) - {(c.name, u.name)}:
                    continue
                own.add(key)
                lines.append("%s\t%s\t%s" % (p, c.name, u.name))
    return lines


# How the base amount of each factor category is written in descriptions.
BASE_SYMBOLS = {"m^2": "square metres", "m^3": "cubic metres", "degree": "degrees", "bit": "bits",
                "bit/s": "bits per second", "km/liter": "km per litre", "1": "", "N m": "N m", "Pa s": "Pa s",
                "lux": "lux", "m/s^2": "m/s^2", "kg/m^3": "kg/m^3", "m^3/s": "m^3/s"}


def described(category, unit):
    """The unit's text; a short text of a factor unit gets its size in the
    category's base amount added, so that every description gives a value."""
    text = unit.text
    symbol = BASE_SYMBOLS.get(category.base, category.base)
    if category.kind != "C" or unit.size == 1 or len(text) >= 60 or category.base == "1" or unit.sized:
        return text
    if re.search(r"\d", text):
        return text  # the text gives a value already
    # An exact size is written whole (up to ten digits); any other with six
    # significant digits, as "about".
    digits, e, exact = significant_digits(unit.size, 10)
    if not exact:
        digits, e, _ = significant_digits(unit.size, 6)
    if -4 <= e < 9:
        value = decimal_text(digits, e)
    else:
        value = ("10^%d" % e) if digits == "1" else digits[0] + ("." + digits[1:] if len(digits) > 1 else "") + " * 10^%d" % e
    return "%s It equals %s%s %s." % (text, "" if exact else "about ", value, symbol)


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


def text_lines(text):
    """The text lines of a description. A "\\n" in the text starts a new
    line in the Info window: the reader turns a "\\n" at the end of a text
    line into a line break, so each such part ends its own text line."""
    parts = text.split("\\n")
    lines = []
    for i, part in enumerate(parts):
        wrapped = wrap(part.strip())
        if i < len(parts) - 1:
            wrapped[-1] += "\\n"
        lines += ["." + line for line in wrapped]
    return lines


def check(categories):
    assert len(categories) <= 64
    for position, old in enumerate(PREVIOUS_ORDER):
        now = categories[position].name
        assert now == old or RETIRED.get(old, (None,))[0] == now, (position, old, now)
    # Every unit of a kept category stays at its position, under its name
    # or a new one that lists the old one in OLD_NAMES.
    by_name = {c.name: c for c in categories}
    with open(os.path.join(HERE, "previous_units.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            name, position, unit = line.rstrip("\n").split("\t")
            if name in RETIRED:
                continue
            now = by_name[name].units[int(position)].name
            expected = RETIRED_UNITS.get((name, unit), (OLD_NAMES.get(name, {}).get(unit, unit),))[0]
            assert now == expected, (name, position, unit, now)
    names = set()
    for c in categories:
        assert len(c.name) <= 30 and "\\" not in c.name, c.name
        assert c.name not in names, c.name
        names.add(c.name)
        assert 1 <= len(c.units) <= 250, c.name
        unit_names = set()
        if c.kind == "C":
            # The Formula field shows the ratio of any two units as a Real6,
            # which ends at about 1.7 * 10^38: of two plain or two reciprocal
            # units the ratio of their factors, of one of each the product.
            limit = F(10) ** 38
            for group in ([u.size for u in c.units if not u.reciprocal], [u.size for u in c.units if u.reciprocal]):
                assert not group or max(group) / min(group) < limit, c.name
            for u in c.units:
                for v in c.units:
                    if u.reciprocal and not v.reciprocal:
                        assert 1 / limit < u.size / v.size < limit, (c.name, u.name, v.name)
        for u in c.units:
            assert len(u.name) <= 30 and "\\" not in u.name, u.name
            assert u.name == u.name.strip(), u.name
            assert u.name not in unit_names, (c.name, u.name)
            unit_names.add(u.name)
            assert u.size > 0, u.name
            assert all(32 <= ord(ch) < 127 for ch in u.name + u.text), u.name
            assert u.text and not u.text.endswith("\\n"), u.name
            assert len(described(c, u)) + 1 <= 767, u.name


# Why pint cannot read a unit, by unit or by category: every unit is either
# compared with pint or named here (or given a pint_why).
PINT_LACKS = {
    "Counting": "pint 0.19 has no counting units",
    "Cable": _PINT_HAS_NO, "Twip": _PINT_HAS_NO, "Agate (5.5 points)": _PINT_HAS_NO,
    "Q (quarter millimetre)": _PINT_HAS_NO, "Cup (US legal)": _PINT_HAS_NO, "Cup (metric)": _PINT_HAS_NO,
    "Cord": _PINT_HAS_NO, "Cup (imperial)": _PINT_HAS_NO, "Quintal (metric)": _PINT_HAS_NO, "Tola": _PINT_HAS_NO,
    "Sthene": _PINT_HAS_NO, "Barrel of oil equivalent": _PINT_HAS_NO, "Right angle (quadrant)": _PINT_HAS_NO,
    "Nibble": _PINT_HAS_NO, "Foot-candle": _PINT_HAS_NO, "Phot": _PINT_HAS_NO, "Milliphot": _PINT_HAS_NO,
    "Nox": _PINT_HAS_NO,
    "Statampere": _NO_GAUSSIAN, "Statcoulomb": _NO_GAUSSIAN,
    "Gauss": _NO_GAUSSIAN_FLUX, "Milligauss": _NO_GAUSSIAN_FLUX, "Kilogauss": _NO_GAUSSIAN_FLUX,
    "Maxwell per square centimetre": _NO_GAUSSIAN_FLUX,
}

# How far a factor may be from the second reference's before a reason is
# needed: pint writes some constants with fewer digits than GNU units.
PINT_TOLERANCE = 1e-9


def reference_pair(unit, base, expression):
    """The base and unit expressions a reference compares: base / unit is
    the stored factor. A reciprocal unit's factor K joins the numbers of a
    base amount b and of the unit u that are the same, b u = K, so K is
    1 / (base * unit) when the two are taken as quantities."""
    if unit.reciprocal:
        return "1", "(%s) * (%s)" % (base, expression)
    return base, expression


def pint_lines(categories):
    """The rows of the comparison with pint: category, unit, base and unit
    as pint expressions (empty where pint has no such unit), and why pint
    differs or lacks it."""
    rows = ["# category<TAB>unit<TAB>base expression<TAB>unit expression for pint[<TAB>intended difference]",
            "# An empty unit expression: pint has no such unit. Written by data/gen_catalogue.py."]
    for c in categories:
        if c.kind != "C":
            continue
        for u in c.units:
            pair = reference_pair(u, c.pint_base, u.pint) if u.pint else (c.pint_base, "")
            rows.append("\t".join([c.name, u.name, *pair] + ([u.pint_why] if u.pint_why else [])))
    return rows


def compare_with_pint(categories):
    """Every factor against pint (Debian's python3-pint), a second reference
    beside GNU units: each unit pint can read must agree to PINT_TOLERANCE
    unless a reason is given; a unit given a pint expression or a reason
    must be readable by pint. Returns the faults (none when all agree), or
    None when pint is not installed."""
    try:
        import pint
    except ImportError:
        return None
    registry = pint.UnitRegistry()
    faults, agreed, unread, different = [], 0, 0, 0
    for c in categories:
        if c.kind != "C":
            continue
        for u in c.units:
            if u.pint is None:
                unread += 1
                if not u.pint_why:
                    faults.append("%s: %s: no pint expression and no reason" % (c.name, u.name))
                continue
            try:
                base, unit = reference_pair(u, c.pint_base, u.pint)
                ratio = registry.Quantity(registry.parse_expression(base)) / registry.parse_expression(unit)
                value = float(ratio.to("dimensionless").magnitude)
            except Exception as e:  # pint raises several kinds for names it lacks
                unread += 1
                if u.pint != pint_expression(u.ref) or u.pint_why or not PINT_LACKS.get(u.name, PINT_LACKS.get(c.name)):
                    faults.append("%s: %s: pint cannot read %r (%s)" % (c.name, u.name, u.pint, type(e).__name__))
                continue
            factor = float(u.size if u.reciprocal else 1 / u.size)
            if abs(value - factor) <= PINT_TOLERANCE * factor:
                agreed += 1
            elif u.pint_why:
                different += 1
            else:
                faults.append("%s: %s: factor %.17g, pint %s gives %.17g" % (c.name, u.name, factor, u.pint, value))
    print("pint: %d factors agree, %d differ on purpose, %d not read by pint" % (agreed, different, unread))
    return faults


def main():
    categories = CATEGORIES
    check(categories)
    dat = ["* Vardomex unit catalogue.",
           "* Lines: C (T R D B for the converted-by-code kinds) and a name ending",
           "* in a backslash open a category; a blank, a name, a backslash, the",
           "* factor and the description number add a unit. The factor is how",
           "* many of the unit make up the category's base amount. A factor F/x",
           "* makes a reciprocal unit: a value x of it is F / x of the base amount.",
           "* Z ends the file.",
           "* Written by gen_catalogue.py; edit the tables there."]
    info = ["* Vardomex unit descriptions, keyed by the numbers of vardomex.dat.",
            "* A line _N opens description N; each following line that starts",
            "* with a dot adds its text. A separator line stands between two",
            "* descriptions. Written by gen_catalogue.py."]
    ref = ["# category<TAB>unit<TAB>base expression<TAB>unit expression for GNU units[<TAB>intended difference]",
           "# Written by data/gen_catalogue.py."]
    number = 0
    for c in categories:
        dat.append("*")
        for line in wrap(c.source, 72):
            dat.append("* " + line)
        dat.append("%s%s\\" % (c.kind, c.name))
        for u in c.units:
            number += 1
            f = "1" if c.kind != "C" else number_text(u.size) + "/x" if u.reciprocal else factor_text(u.size)
            dat.append(" %s\\ %s %d" % (u.name, f, number))
            info.append("*")
            info.append("_%d" % number)
            info += text_lines(described(c, u))
            if c.kind == "C":
                ref.append("\t".join([c.name, u.name, *reference_pair(u, c.base, u.ref)] + ([u.why] if u.why else [])))
    dat.append("Z")
    info.append("* end")
    sym = ["# Vardomex aliases for the command line: ALIAS<TAB>CATEGORY<TAB>UNIT.",
           "# An alias on several lines of one category is ambiguous there and",
           "# lists its candidates. Aliases are case-sensitive.",
           "# Written by gen_catalogue.py; edit the tables there."] + alias_lines(categories)
    files = {os.path.join(HERE, "vardomex.dat"): "\r\n".join(dat) + "\r\n",
             os.path.join(HERE, "vardinfo.dat"): "\r\n".join(info) + "\r\n",
             os.path.join(HERE, "vardomex.sym"): "\n".join(sym) + "\n",
             os.path.join(ROOT, "tests", "data", "reference_units.txt"): "\n".join(ref) + "\n",
             os.path.join(ROOT, "tests", "data", "reference_pint.txt"): "\n".join(pint_lines(categories)) + "\n"}
    if "--check" in sys.argv[1:]:
        # The committed files must be what the tables give, and the factors
        # what pint gives.
        stale = [path for path, text in files.items() if read_or_none(path) != text]
        for path in stale:
            print("out of date: %s (run data/gen_catalogue.py)" % os.path.relpath(path, ROOT))
        faults = compare_with_pint(categories)
        if faults is None:
            print("pint is not installed (Debian: python3-pint): no comparison with it")
            faults = [] if "--without-pint" in sys.argv[1:] else ["pint is needed for --check"]
        for fault in faults:
            print("pint: " + fault)
        return 1 if stale or faults else 0
    for path, text in files.items():
        with open(path, "w", newline="", encoding="utf-8") as out:
            out.write(text)
    units = sum(len(c.units) for c in categories)
    print("%d categories, %d units, %d alias lines" % (len(categories), units, len(sym) - 4))
    return 0


def read_or_none(path):
    try:
        with open(path, newline="", encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None


if __name__ == "__main__":
    sys.exit(main())
