#!/usr/bin/env python3
"""A survey file for the prosta-batch benchmarks: lines of 5 to 50 points,
plane coordinates in metres with two or three decimals, offsets on a third of
the rows. Writes three files into FOLDER:
  inline.csv  XA;YA;XB;YB;L;nr;d;h  (the line once, its points below it)
  listed.csv  A;B;L;nr;d;h           (the same lines by point number)
  points.txt  nr X Y                 (the control points of listed.csv)
The same seed gives the same files byte for byte.
  bench/make-survey.py FOLDER [ROWS, default 1000000]"""
import math
import random
import sys

folder = sys.argv[1]
rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
generator = random.Random(14)

with open(f"{folder}/inline.csv", "w", newline="\n") as inline, \
        open(f"{folder}/listed.csv", "w", newline="\n") as listed, \
        open(f"{folder}/points.txt", "w", newline="\n") as points:
    inline.write("XA;YA;XB;YB;L;nr;d;h\n")
    listed.write("A;B;L;nr;d;h\n")
    written = 0
    line = 0
    while written < rows:
        line += 1
        xa = generator.uniform(5_500_000, 5_700_000)
        ya = generator.uniform(7_400_000, 7_600_000)
        bearing = generator.uniform(0, 2 * math.pi)
        length = generator.uniform(20, 800)
        xb = xa + length * math.cos(bearing)
        yb = ya + length * math.sin(bearing)
        decimals = generator.choice((2, 3))
        texts = [f"{v:.{decimals}f}" for v in (xa, ya, xb, yb)]
        measured = f"{length + generator.uniform(-0.05, 0.05):.3f}"
        names = (f"{2 * line - 1}", f"{2 * line}")
        points.write(f"{names[0]} {texts[0]} {texts[1]}\n{names[1]} {texts[2]} {texts[3]}\n")
        count = min(generator.randint(5, 50), rows - written)
        for point in range(count):
            distance = f"{generator.uniform(0, length):.{decimals}f}"
            offset = f"{generator.uniform(-30, 30):.{decimals}f}" if generator.random() < 1 / 3 else ""
            number = f"{line}.{point + 1}"
            head = ";".join(texts + [measured]) if point == 0 else ";;;;"
            listed_head = f"{names[0]};{names[1]};{measured}" if point == 0 else ";;"
            inline.write(f"{head};{number};{distance};{offset}\n")
            listed.write(f"{listed_head};{number};{distance};{offset}\n")
        written += count
