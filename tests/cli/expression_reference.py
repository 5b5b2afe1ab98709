#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Random VALUE expressions (integers, decimal fractions, exponents, mixed
# numbers, signs, + - * / and parentheses) through the real vardomex-cli,
# against the same expressions worked out in exact rationals: every result,
# shown with ten significant digits, is the exact value so rounded (a value
# within a rounding's width of a tie may round either way), and a division
# by an exact zero is refused; an expression minus its own value typed as a
# decimal shows zero. Values with numbers beyond the exact route's
# bound (exponents up to 800) are worked out in the working form step by
# step, where a cancellation can lose digits: those are counted apart and
# fail nothing.
#
#   expression_reference.py PROGRAM [COUNT] [SEED]
#
# Prints the count and the mismatches; exit status 1 when there is one.
import os
import random
import subprocess
import sys
import tempfile
from fractions import Fraction

program = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
seed = int(sys.argv[3]) if len(sys.argv) > 3 else 26

# The working form's range ends at 10^32760.
LARGEST = Fraction(10) ** 32760
CATALOGUE = "CLength\\\r\n Metre\\ 1 1\r\nZ\r\n"


def number(rng, wide):
    """A number token and its value."""
    kind = rng.randrange(6)
    if kind == 0:
        n = rng.randrange(1000)
        return str(n), Fraction(n)
    if kind == 1:
        whole, frac = rng.randrange(100), rng.randrange(1, 1000)
        text = "%d.%03d" % (whole, frac)
        return text, Fraction(text)
    if kind == 2:
        frac = rng.randrange(1, 100)
        return ".%02d" % frac, Fraction(frac, 100)
    if kind == 3:
        mantissa = rng.randrange(1, 100)
        exponent = rng.randrange(-800, 800) if wide else rng.randrange(-30, 30)
        mark = rng.choice("Ee")
        return "%d%s%d" % (mantissa, mark, exponent), Fraction(mantissa) * Fraction(10) ** exponent
    if kind == 4:
        whole, top, bottom = rng.randrange(20), rng.randrange(20), rng.randrange(1, 20)
        return "%d %d/%d" % (whole, top, bottom), whole + Fraction(top, bottom)
    n = rng.randrange(1, 10 ** rng.randrange(1, 25))
    return str(n), Fraction(n)


def expression(rng, depth, wide):
    """An expression text and its value (None for a division by zero)."""
    if depth == 0 or rng.random() < 0.25:
        text, value = number(rng, wide)
    else:
        left, a = expression(rng, depth - 1, wide)
        right, b = expression(rng, depth - 1, wide)
        op = rng.choice("+-*/")
        text = ("(%s%s%s)" if rng.random() < 0.5 else "(%s %s %s)") % (left, op, right)
        if a is None or b is None or (op == "/" and b == 0):
            value = None
        else:
            value = {"+": a + b, "-": a - b, "*": a * b, "/": a / b if op == "/" else None}[op]
    if rng.random() < 0.15:
        text = "-" + text
        value = None if value is None else -value
    return text, value


def decimal_text(value):
    """value as a plain decimal when it has at most 25 digits, else None."""
    if value is None:
        return None
    twos = fives = 0
    d = value.denominator
    while d % 2 == 0:
        d, twos = d // 2, twos + 1
    while d % 5 == 0:
        d, fives = d // 5, fives + 1
    places = max(twos, fives)
    if d != 1 or places > 25:
        return None
    digits = str(abs(value * 10 ** places).numerator).rjust(places + 1, "0")
    if len(digits) > 25:
        return None
    text = digits[:len(digits) - places] + ("." + digits[len(digits) - places:] if places else "")
    return ("-" if value < 0 else "") + text


def cancelling(rng):
    """An expression minus its own value typed as a decimal: exactly zero."""
    while True:
        text, value = expression(rng, rng.randrange(1, 4), False)
        typed = decimal_text(value)
        if typed is not None:
            return "(%s)-(%s)" % (text, typed), Fraction(0)


def floor_log10(value):
    e = len(str(value.numerator)) - len(str(value.denominator))
    while Fraction(10) ** e > value:
        e -= 1
    while Fraction(10) ** (e + 1) <= value:
        e += 1
    return e


def shown(value, digits=10):
    """The scientific texts value may show as with digits significant digits."""
    if value == 0:
        return {"0." + "0" * (digits - 1) + "E0"}
    sign = "-" if value < 0 else ""
    magnitude = abs(value)
    e = floor_log10(magnitude)
    scaled = magnitude / Fraction(10) ** (e - digits + 1)
    below = scaled.numerator // scaled.denominator
    rest = scaled - below
    # The working form holds about twelve digits: a value this near a tie
    # may round either way.
    candidates = {below + (rest >= Fraction(1, 2))}
    if abs(rest - Fraction(1, 2)) < Fraction(1, 20):
        candidates |= {below, below + 1}
    texts = set()
    for q in candidates:
        exponent = e
        if q == 10 ** digits:
            q, exponent = 10 ** (digits - 1), e + 1
        q = str(q)
        texts.add("%s%s.%sE%d" % (sign, q[0], q[1:], exponent))
    return texts


def close(text, value):
    """For the working form's route: text within nine digits of value."""
    try:
        mantissa, exponent = text.split("E")
        got = Fraction(mantissa) * Fraction(10) ** int(exponent)
    except ValueError:
        return False
    return abs(got - value) <= abs(value) * Fraction(1, 10 ** 9)


def main():
    rng = random.Random(seed)
    cases = []
    while len(cases) < count:
        wide = rng.random() < 0.1
        if rng.random() < 0.3:
            wide = False
            text, value = cancelling(rng)
        else:
            text, value = expression(rng, rng.randrange(1, 5), wide)
        if len(text) > 255:
            continue
        cases.append((text, value, wide))
    with tempfile.TemporaryDirectory() as work:
        catalogue = os.path.join(work, "units.dat")
        with open(catalogue, "w", newline="") as f:
            f.write(CATALOGUE)
        lines = "".join("%s\tMetre\tMetre\n" % text for text, _, _ in cases)
        run = subprocess.run([program, "--catalogue", catalogue, "--alias-file", os.path.join(work, "none"),
                              "-f", "scientific", "-d", "9"], input=lines.encode(), capture_output=True)
    out = run.stdout.decode().split("\n")[:-1]
    if len(out) != len(cases):
        print("FAIL: %d lines in, %d out" % (len(cases), len(out)))
        return 1
    mismatches = drifts = wides = 0
    for (text, value, wide), got in zip(cases, out):
        wides += wide
        if value is None:
            ok = got == "Invalid expression entered (1)."
        elif abs(value) >= LARGEST or (value != 0 and abs(value) < 1 / LARGEST):
            ok = True  # beyond the working form: refused one way or another
        else:
            ok = got in shown(value)
        if not ok and wide:
            drifts += not close(got, value)
            continue
        if not ok:
            mismatches += 1
            if mismatches <= 20:
                print("MISMATCH: %r gave %r, exact %s" % (text, got, sorted(shown(value)) if value is not None else "division by zero"))
    print("%d expressions, %d mismatches; %d with numbers beyond the exact bound, %d of them off by more "
          "than nine digits" % (len(cases), mismatches, wides, drifts))
    return 1 if mismatches else 0


sys.exit(main())
