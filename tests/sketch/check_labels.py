#!/usr/bin/env python3
"""The sketch's labels on surveys where they are hard to place, checked on the
parsed SVG as a reader of the file would check them (the rule is in
label_rule.py).

    check_labels.py PROGRAM [LAUNCHER...]

dense  dense-survey.csv beside this script: a Polish survey (';', decimal
       commas, UTF-8) of a fence and building corners, a line of 50 points a
       few decimetres to 2 m apart with offsets on both sides. Every label
       keeps the rule; every point has all its labels drawn or is listed with
       its chainage and offset; the count drawn stays above a floor.
long   a line of 140 points over 348.66 m, as the one that was drawn at
       1:2000 with 137 of its 140 measurements on a list page: now at the
       largest scale at which nearly all of them are written, over sheets,
       with B's chainage on B's sheet and the chainage of each match mark on
       both of its sheets; on A3 in fewer sheets.

The figures are printed, for whoever changes the layout to compare.
"""
import os
import random
import shutil
import sys
import tempfile
from fractions import Fraction

from check_sketch import check_pages, parse, run
import check_sketch
from label_rule import check_rule, number, title_lengths
from svg_reading import SVG, Failure, expect, has_class, text_of

HERE = os.path.dirname(os.path.abspath(__file__))


def expected_points(path):
    """nr -> (d, h) as the sketch writes them: two decimals, a decimal point."""
    points = {}
    with open(path, encoding="utf-8") as table:
        rows = [r.rstrip("\n") for r in table if r.strip() and not r.startswith("#")]
    header = rows[0].split(";")
    for row in rows[1:]:
        cells = dict(zip(header, row.split(";")))
        d, h = (Fraction(cells[k].replace(",", ".") or "0") for k in ("d", "h"))
        points[cells["nr"]] = (f"{float(d):.2f}", f"{float(h):.2f}")
    return points


def check_complete(line_pages, points, name):
    """Every point with all its labels on its page, or listed with its chainage and
    (signed) offset; B's chainage on B's page; each match mark's chainage on both of
    its pages. Returns the points drawn and listed."""
    listed = {}
    for page in line_pages:
        for group in page.iter(SVG + "g"):
            if has_class(group, "listed"):
                listed[group.get("data-point")] = text_of(group)
    drawn = set()
    matches = {}
    end_seen = False
    for page in (p for p in line_pages if p.get("data-origin") is not None):
        drawing, found = check_rule(page, name)
        # Each chainage written, by the foot it stands at.
        written = set()
        for labels in found.get("chainage", {}).values():
            for label in labels:
                _, own, _ = drawing.anchor(label)
                written.add((own[0], text_of(label)))
        for nr, (centre, side) in drawing.points.items():
            d, h = points[nr]
            if nr in listed:
                expect(listed[nr] == (f"{nr}: {d}" if side == "on" else f"{nr}: {d}, {h}"),
                       f"{name}: {nr} listed as {listed[nr]!r}, not with {d} and {h}")
                continue
            expect(nr in found.get("number", {}), f"{name}: {nr} has no number beside it")
            expect((centre[0], d) in written, f"{name}: {nr}'s chainage {d} is written at no foot of it")
            if side != "on":
                offsets = [text_of(g) for g in found.get("offset", {}).get(nr, [])]
                expect(offsets == [h.lstrip("-")], f"{name}: {nr}'s offset {h} written as {offsets}")
            drawn.add(nr)
        if "B" in drawing.controls:
            figures = title_lengths(page)
            length = figures.get("L", figures.get("d_AB"))
            ends = [text_of(g) for labels in found.get("chainage", {}).values() for g in labels
                    if g.get("data-end") == "B"]
            expect(ends == [f"{float(length):.2f}"], f"{name}: B's chainage {ends}, not {float(length):.2f}")
            end_seen = True
        for line in page.iter(SVG + "line"):
            if has_class(line, "match"):
                x = Fraction(line.get("x1"))
                texts = [text_of(g) for g in found.get("match", {}).get(None, [])
                         if drawing.anchor(g)[1][0] == x]
                expect(len(texts) == 1, f"{name}: the match mark at {line.get('data-chainage')} shows {texts}")
                matches.setdefault(line.get("data-chainage"), []).append((texts[0], title_lengths(page)))
    expect(end_seen, f"{name}: no page shows B")
    for along, seen in matches.items():
        expect(len(seen) == 2 and seen[0][0] == seen[1][0], f"{name}: the match mark at {along}: {seen}")
        # The frame's chainage along d_AB, written as the chainages are, along L.
        figures = seen[0][1]
        measured = Fraction(along) * figures.get("L", figures["d_AB"]) / figures["d_AB"]
        expect(abs(number(seen[0][0]) - measured) <= Fraction(6, 1000),
               f"{name}: the match mark at {along} written as {seen[0][0]}, not {float(measured):.3f}")
    return drawn, set(listed)


def check_dense(program, folder):
    for name in ("dense-survey.csv", "dense-points.txt"):
        shutil.copy(os.path.join(HERE, name), folder)
    status, _, error = run(program, folder, ["-p", "dense-points.txt", "--crs", "2000/7", "-t", "0.03", "-o",
                                             "dense.out", "--sketch", "dense.svg", "dense-survey.csv"])
    expect(status == 0, f"dense: status {status}: {error}")
    root = parse(os.path.join(folder, "dense.svg"))
    found = check_pages(root, "dense")
    drawn, listed = check_complete(found, expected_points(os.path.join(folder, "dense-survey.csv")), "dense")
    scales = {page.get("data-scale") for page in found}
    expect(scales == {"250"}, f"dense: drawn at {scales}, not at the largest scale")
    # The floor this layout reaches: a change that writes fewer fails here.
    expect(len(drawn) + len(listed) == 50 and len(drawn) >= 32,
           f"dense: {len(drawn)} of 50 points with every label drawn, {len(listed)} listed")
    print(f"dense: 1:250, {len(drawn)} of 50 points with every label drawn, {len(listed)} listed")


def long_line(folder):
    """140 points over 348.66 m, 2.5 m apart give or take 0.8 m, offsets of 0.3 to 12 m on
    either side or none; the line runs to the north-east."""
    rng = random.Random(140)
    rows = ["nr;XA;YA;XB;YB;L;d;h"]
    for i in range(140):
        d = (i + 0.5) * 348.66 / 140 + rng.uniform(-0.8, 0.8)
        h = rng.choice([-1, 1]) * rng.uniform(0.3, 12) if rng.random() < 0.85 else 0
        head = "5600000;7500000;5600200;7500285.38;348.66" if i == 0 else ";;;;"
        rows.append(f"{1000 + i};{head};{d:.2f};{h:.2f}")
    with open(os.path.join(folder, "long.csv"), "w") as table:
        table.write("\n".join(rows) + "\n")
    return {row.split(";")[0]: (f"{float(row.split(';')[6]):.2f}", f"{float(row.split(';')[7]):.2f}")
            for row in rows[1:]}


def check_long(program, folder):
    points = long_line(folder)
    sheets = {}
    for paper in ("A4", "A3"):
        status, _, error = run(program, folder, ["--paper", paper, "-o", "long.out", "--sketch", f"long-{paper}.svg",
                                                 "long.csv"])
        expect(status == 0, f"long {paper}: status {status}: {error}")
        found = check_pages(parse(os.path.join(folder, f"long-{paper}.svg")), f"long {paper}")
        drawn, listed = check_complete(found, points, f"long {paper}")
        drawing = [p for p in found if p.get("data-origin") is not None]
        scale = int(drawing[0].get("data-scale"))
        expect(scale <= 500 and len(drawing) >= 2 and len(listed) <= 140 // 50,
               f"long {paper}: 1:{scale} on {len(drawing)} sheets, {len(listed)} of 140 listed")
        sheets[paper] = (scale, len(drawing))
        print(f"long {paper}: 1:{scale} on {len(drawing)} sheets, {len(drawn)} of 140 drawn, {len(listed)} listed")
    # A3 uses its room: a larger scale, or the same in fewer sheets.
    (scale4, pages4), (scale3, pages3) = sheets["A4"], sheets["A3"]
    expect(scale3 < scale4 or (scale3 == scale4 and pages3 < pages4), f"long: A3 gains nothing over A4: {sheets}")


def main():
    program = sys.argv[2:] + [sys.argv[1]]
    status, version, _ = run(program, ".", ["--version"])
    check_sketch.PROGRAM = version.strip()
    try:
        with tempfile.TemporaryDirectory() as folder:
            check_dense(program, folder)
            check_long(program, folder)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
