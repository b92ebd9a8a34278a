#!/usr/bin/env python3
"""Runs of prosta-batch --sketch, checked as a reader of the file would check them.

    check_sketch.py svg PROGRAM [LAUNCHER...]      the drawing's structure and positions
    check_sketch.py render PROGRAM [LAUNCHER...]    a page rendered to PNG by rsvg-convert is not blank,
                                                    and the capitals it prints are 1.8 mm high
    check_sketch.py print PROGRAM [LAUNCHER...]     the HTML form printed by headless Chromium: a PDF
                                                    page per sheet, A4 or A3
(render and print exit with 77, skipped, when their tool is missing)
    check_sketch.py example PROGRAM DOCS [LAUNCHER...]  the README's example, byte for byte

The SVG is parsed with xml.etree (a real XML parser); every position is
checked against the scale and origin its page declares, in exact fractions,
every label against every other label, mark, line and leader and against the
rule that ties it to its mark (label_rule.py), every title block's length
check by subtraction, its scale bar against the scale and every font size
against the capitals it prints. check_labels.py holds the dense and the long
surveys.
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib
from fractions import Fraction

from label_rule import (check_font_sizes, check_no_options, check_rule, check_scale_bar, check_subtraction,
                        title_lengths)
from svg_reading import (A4, SVG, TOLERANCE, Failure, box_of, drawn_lines, expect, has_class, inside, intersect,
                         mark_boxes, orientation, pages, point, segment_meets_box, segment_of, segments_meet,
                         text_extent, text_of, within)


# What every sheet names as the program that drew it: prosta-batch --version's answer (set by main).
PROGRAM = None


def run(command, folder, arguments):
    result = subprocess.run(command + arguments, cwd=folder, capture_output=True, timeout=300)
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


def own_mark(page, label):
    """The extent of the mark of the point a label names: the one mark its leader may leave over."""
    name, end = label.get("data-point"), label.get("data-end")
    if end is not None:
        for mark in page.iter(SVG + "circle"):
            if has_class(mark, "cp") and mark.get("data-end") == end:
                # A control point's mark is its triangle, the largest of the marks.
                x, y, r = Fraction(mark.get("cx")), Fraction(mark.get("cy")), Fraction(19, 10)
                return x - r, y - r, 2 * r, 2 * r
        return None
    for mark in page.iter():
        if mark.get("data-point") != name or not has_class(mark, "pt"):
            continue
        if mark.tag == SVG + "circle":
            x, y, r = Fraction(mark.get("cx")), Fraction(mark.get("cy")), Fraction(mark.get("r"))
            return x - r, y - r, 2 * r, 2 * r
        return tuple(Fraction(mark.get(k)) for k in ("x", "y", "width", "height"))
    return None


def check_labels(page, name, width, height):
    """Every label box inside the page, holding its text and meeting no other
    label, mark or line; leaders cross no line, label or other leader, and no
    mark but their own point's."""
    labels = [g for g in page.iter(SVG + "g") if has_class(g, "lb")]
    boxes = [box_of(g) for g in labels]
    marks = mark_boxes(page)
    lines = drawn_lines(page)
    leaders = []
    for label, box in zip(labels, boxes):
        leader = label.find(SVG + "line")
        if leader is not None:
            leaders.append((label, segment_of(leader)))
    for i, (label, box) in enumerate(zip(labels, boxes)):
        what = f"{name}: label {text_of(label)!r}"
        expect(0 <= box[0] and 0 <= box[1] and box[0] + box[2] <= width and box[1] + box[3] <= height,
               f"{what} outside its page")
        for j in range(i + 1, len(boxes)):
            expect(not intersect(box, boxes[j]), f"{what} and {text_of(labels[j])!r} intersect")
        for mark in marks:
            expect(not intersect(box, mark), f"{what} covers a mark")
        for p, q in lines:
            expect(not segment_meets_box(p, q, box), f"{what} crosses a line")
        for other, (p, q) in leaders:
            expect(other is label or not segment_meets_box(p, q, box), f"{what} crosses another label's leader")
        text = label.find(SVG + "text")
        extent = text_extent(text, len(text_of(text)))
        expect(box[0] <= extent[0] and extent[0] + extent[2] <= box[0] + box[2] and box[1] <= extent[1] and
               extent[1] + extent[3] <= box[1] + box[3], f"{what}: its text leaves its box")
    for i, (label, (p, q)) in enumerate(leaders):
        what = f"{name}: the leader of {text_of(label)!r}"
        for other, (r, s) in leaders[i + 1:]:
            expect(not segments_meet(p, q, r, s, touching=False), f"{what} crosses that of {text_of(other)!r}")
        for r, s in lines:
            # It starts on its own point's mark or line.
            if orientation(r, s, p) == 0 and within(r, s, p):
                continue
            expect(not segments_meet(p, q, r, s), f"{what} crosses a line")
        own = own_mark(page, label)
        for mark in marks:
            mine = own is not None and intersect(mark, own) and inside(mark, p)
            expect(mine or not segment_meets_box(p, q, mark), f"{what} crosses a mark")
    return labels


def page_scale(page):
    return int(page.get("data-scale"))


def page_position(page, along, across):
    """Where the page's declared scale and origin put a point of the line's frame (metres)."""
    scale = page_scale(page)
    ox, oy = (Fraction(v) for v in page.get("data-origin").split())
    start = Fraction(page.get("data-from"))
    return ox + (along - start) * 1000 / scale, oy + across * 1000 / scale


def line_frame(A, B):
    """A function from (X, Y) to metres along A->B and to its right."""
    XA, YA, XB, YB = (Fraction(v) for v in (*A, *B))
    dX, dY = XB - XA, YB - YA
    length = Fraction(math.hypot(float(dX), float(dY)))

    def locate(X, Y):
        x, y = Fraction(X) - XA, Fraction(Y) - YA
        return (x * dX + y * dY) / length, (y * dX - x * dY) / length
    return locate, length


def marks_of(page):
    found = []
    for c in page.iter(SVG + "circle"):
        if has_class(c, "pt"):
            found.append((c, Fraction(c.get("cx")), Fraction(c.get("cy"))))
    for r in page.iter(SVG + "rect"):
        if has_class(r, "pt"):
            found.append((r, Fraction(r.get("x")) + Fraction(r.get("width")) / 2,
                          Fraction(r.get("y")) + Fraction(r.get("height")) / 2))
    return found


def title_texts(page):
    block = [g for g in page.iter(SVG + "g") if has_class(g, "tb")]
    expect(len(block) == 1, "no title block")
    return [text_of(t) for t in block[0].iter(SVG + "text")]


def check_page_frame(page, name, number, total, words):
    """The title block's fields, the scale in words, the page's number and the
    program that drew it; the north arrow and the scale bar; the length check
    that adds up."""
    texts = title_texts(page)
    for word in words:
        expect(word in texts, f"{name}: no {word!r} in the title block: {texts}")
    expect(f"scale 1:{page_scale(page)}" in texts, f"{name}: the scale in words is not the declared one")
    expect(f"page {number} of {total}" in texts, f"{name}: no page number {number} of {total}")
    expect(PROGRAM in texts, f"{name}: the title block does not name {PROGRAM!r}: {texts}")
    expect(any(has_class(g, "north") for g in page.iter(SVG + "g")), f"{name}: no north arrow")
    check_scale_bar(page, name)
    check_subtraction(page, name)


FIELDS = ["object:", "location:", "job no.:", "date:", "contractor:", "drawn by:", "licence:", "checked by:",
          "system:"]


def check_scale(line_pages, A, B, name):
    """The scale each page declares, measured from A and B: the distance on
    paper times the scale is d_AB, or the part of it a continued page shows."""
    _, length = line_frame(A, B)
    found = {}
    for page in line_pages:
        for c in page.iter(SVG + "circle"):
            if has_class(c, "cp"):
                found.setdefault(id(page), []).append(Fraction(c.get("cx")))
    control = [(page, x) for page in line_pages for x in found.get(id(page), [])]
    expect(len(control) == 2, f"{name}: {len(control)} control points")
    (page_a, xa), (page_b, xb) = control
    scale_a, scale_b = page_scale(page_a), page_scale(page_b)
    # Positions are written in hundredths of a millimetre.
    slack = lambda scale: Fraction(3, 100) * scale / 1000
    if page_a is page_b:
        expect(abs((xb - xa) * scale_a / 1000 - length) <= slack(scale_a),
               f"{name}: A to B is {(xb - xa) * scale_a / 1000} m at 1:{scale_a}, d_AB is {float(length)}")
        return
    matches = lambda page: [l for l in page.iter(SVG + "line") if has_class(l, "match")]
    after_a = [l for l in matches(page_a) if Fraction(l.get("x1")) > xa]
    before_b = [l for l in matches(page_b) if Fraction(l.get("x1")) < xb]
    expect(after_a and before_b, f"{name}: no match marks beside A and B")
    break_a = after_a[0]
    expect(abs((Fraction(break_a.get("x1")) - xa) * scale_a / 1000 - Fraction(break_a.get("data-chainage")))
           <= slack(scale_a), f"{name}: A to the break is not drawn at 1:{scale_a}")
    break_b = before_b[-1]
    expect(abs((xb - Fraction(break_b.get("x1"))) * scale_b / 1000 - (length - Fraction(break_b.get("data-chainage"))))
           <= slack(scale_b), f"{name}: the break to B is not drawn at 1:{scale_b}")


# --- inputs ------------------------------------------------------------------

def survey(folder):
    """A few dozen lines: the control points in a point list, offsets on both
    sides, one wrong-side offset, a point beyond B, a line beyond the
    tolerance and a rejected row. Returns the lines as the test knows them."""
    rng = random.Random(15)
    points, rows, lines = [], ["nr;A;B;L;d;h;code"], []
    number = 0
    for i in range(30):
        XA, YA = 5_600_000 + rng.uniform(0, 3000), 7_500_000 + rng.uniform(0, 3000)
        angle, length = rng.uniform(0, 2 * math.pi), rng.uniform(25, 300)
        XB, YB = XA + length * math.cos(angle), YA + length * math.sin(angle)
        nameA, nameB = f"K{100 + 2 * i}", f"K{101 + 2 * i}"
        points += [f"{nameA} {XA:.3f} {YA:.3f}", f"{nameB} {XB:.3f} {YB:.3f}"]
        L = round(length + (0.4 if i == 7 else rng.uniform(-0.02, 0.02)), 3)
        line = {"A": (nameA, f"{XA:.3f}", f"{YA:.3f}"), "B": (nameB, f"{XB:.3f}", f"{YB:.3f}"), "points": [],
                "flag": i == 7, "rejected": []}
        side = rng.choice([1, -1])
        for j in range(rng.randint(2, 14)):
            number += 1
            d = round(rng.uniform(0, length), 2)
            h = round(rng.choice([0, side * rng.uniform(1, 20)]), 2)
            if i == 3 and j == 1:
                h = -side * 7.5  # the wrong side
            if i == 4 and j == 0:
                d = round(length + 15, 2)  # beyond B
            cell = f"{d}"
            if i == 5 and j == 2:
                cell = "12,5.0"  # a typo: rejected
                line["rejected"].append(str(number))
            else:
                line["points"].append((str(number), d, h))
            first = j == 0
            rows.append(f"{number};{nameA if first else ''};{nameB if first else ''};{L if first else ''};{cell};{h};")
        lines.append(line)
    with open(os.path.join(folder, "points.txt"), "w") as f:
        f.write("\n".join(points) + "\n")
    with open(os.path.join(folder, "survey.csv"), "w") as f:
        f.write("\n".join(rows) + "\n")
    return lines


def crowd(folder):
    """50 points within 2 m of each other on a 100 m line."""
    rng = random.Random(50)
    rows = ["nr;XA;YA;XB;YB;L;d;h"]
    for j in range(50):
        line = "100;200;100;300;100" if j == 0 else ";;;;"
        rows.append(f"P{j};{line};{50 + rng.uniform(0, 1.4):.3f};{rng.uniform(-0.7, 0.7):.3f}")
    with open(os.path.join(folder, "crowd.csv"), "w") as f:
        f.write("\n".join(rows) + "\n")


def output_points(text):
    result = {}
    # The survey's empty column "code" is carried on after nr;X;Y.
    for row in text.splitlines()[1:]:
        nr, X, Y = row.split(";")[:3]
        result[nr] = (X, Y)
    return result


# --- the checks --------------------------------------------------------------

def parse(path):
    root = ET.parse(path).getroot()
    expect(root.tag == SVG + "svg", "the root is no svg element")
    # Self-contained: no scripts, no references outside the file.
    for element in root.iter():
        expect(not element.tag.endswith("script") and not element.tag.endswith("image"), "a script or image")
        for key, value in element.attrib.items():
            expect(not key.endswith("href") or value.startswith("#"), f"an external reference {value}")
            expect("url(" not in value or "url(#" in value, f"an external url {value}")
    return root


def check_pages(root, name, words=FIELDS):
    """Every page: its size in millimetres of paper, its title block, its labels."""
    found = pages(root)
    expect(root.get("data-pages") == str(len(found)), f"{name}: {len(found)} pages, {root.get('data-pages')} declared")
    check_font_sizes(root, name)
    check_no_options(root, name)
    for number, page in enumerate(found, 1):
        width, height = int(page.get("width")), int(page.get("height"))
        expect((width, height) in (A4, (420, 297)), f"{name}: a page of {width} x {height}")
        expect(page.get("viewBox") == f"0 0 {width} {height}", f"{name}: the page's units are not millimetres")
        check_page_frame(page, f"{name} page {number}", number, len(found), words)
        check_labels(page, f"{name} page {number}", width, height)
        if page.get("data-origin") is not None:
            check_rule(page, f"{name} page {number}")
    return found


def by_line(found):
    result = {}
    for page in found:
        result.setdefault(int(page.get("data-line")), []).append(page)
    return result


def check_positions(line_pages, A, B, computed, name):
    """A mark at every point's place on the page the scale and origin declare, of the point's side."""
    locate, _ = line_frame(A, B)
    drawing = [p for p in line_pages if p.get("data-origin")]
    for number, (X, Y, h) in computed.items():
        along, across = locate(X, Y)
        side = "r" if h > 0 else "l" if h < 0 else "on"
        hits = []
        for page in drawing:
            x, y = page_position(page, along, across)
            hits += [m for m, mx, my in marks_of(page) if abs(mx - x) <= TOLERANCE and abs(my - y) <= TOLERANCE]
        expect(hits, f"{name}: no mark at point {number}")
        expect(any(has_class(m, side) for m in hits), f"{name}: point {number} not marked as {side}")


def check_controls(program):
    """The control measures drawn: each a line between its points' marks on the page of each line that holds
    one of them, cut at the drawing's edge, its measured value with two decimals beside its middle; the one
    beyond its limit told apart by its class (red, heavier, dash-dotted); the labels' rule kept."""
    with tempfile.TemporaryDirectory() as folder:
        open(os.path.join(folder, "p.txt"), "w").write("100 0 0\n101 50 0\n102 50 40\n")
        # Point 2's offset typed on the wrong side; point 4 on a second line.
        open(os.path.join(folder, "s.csv"), "w").write(
            "nr;A;B;L;d;h\n1;100;101;50,00;10,00;3,00\n2;100;101;50,00;14,00;-3,00\n"
            "3;100;101;50,00;20,00;3,00\n4;101;102;40,00;10,00;2,00\n")
        open(os.path.join(folder, "k.csv"), "w", encoding="utf-8").write(
            "od;do;miara;rodzaj\n1;2;4,00;czołówka\n1;3;10,00;\n3;4;33,24;przekątna\n")
        status, _, error = run(program, folder, ["-p", "p.txt", "--controls", "k.csv", "--control-tolerance=0.02",
                                                 "--write-flagged", "-o", "out.csv", "--sketch", "c.svg", "s.csv"])
        expect(status == 1, f"controls: status {status}: {error}")
        found = check_pages(parse(os.path.join(folder, "c.svg")), "controls")
        drawn = {}
        for number, page in enumerate(found, 1):
            centres = {c.get("data-point"): point(c.get("cx"), c.get("cy")) for c in page.iter(SVG + "circle")
                       if has_class(c, "pt")}
            values = [g for g in page.iter(SVG + "g") if has_class(g, "lb") and has_class(g, "ctl")]
            for line in page.iter(SVG + "line"):
                # The legend's samples name no points.
                if not has_class(line, "ctl") or line.get("data-from") is None:
                    continue
                p, q = segment_of(line)
                ends = (line.get("data-from"), line.get("data-to"))
                what = f"controls page {number}: the control {ends}"
                width, height = int(page.get("width")), int(page.get("height"))
                for end, at in zip(ends, (p, q)):
                    if end in centres:
                        expect(at == centres[end], f"{what} does not end on the mark of {end}")
                    else:
                        expect(0 <= at[0] <= width and 0 <= at[1] <= height, f"{what} leaves the page")
                expect(any(end in centres for end in ends), f"{what} is on a page with neither of its points")
                middle = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
                near = [g for g in values if text_of(g) == line.get("data-measured") and
                        has_class(g, "bad") == has_class(line, "bad")]
                expect(near, f"{what}: its value {line.get('data-measured')!r} is not written")
                box = box_of(near[0])
                dx = max(0, box[0] - middle[0], middle[0] - box[0] - box[2])
                dy = max(0, box[1] - middle[1], middle[1] - box[1] - box[3])
                expect(dx * dx + dy * dy <= Fraction(25, 10) ** 2 or near[0].find(SVG + "line") is not None,
                       f"{what}: its value stands off its middle with no leader")
                drawn.setdefault(ends, []).append((number, has_class(line, "bad"), line.get("data-measured")))
        expect(sorted(drawn) == [("1", "2"), ("1", "3"), ("3", "4")], f"controls drawn: {sorted(drawn)}")
        expect([bad for _, bad, _ in drawn[("1", "2")]] == [True], f"1-2 is beyond its limit: {drawn[('1', '2')]}")
        expect([(bad, value) for _, bad, value in drawn[("1", "3")]] == [(False, "10.00")], f"1-3: {drawn[('1', '3')]}")
        legends = [page for page in found if any(has_class(l, "ctl") and l.get("data-from") is None
                                                 for l in page.iter(SVG + "line"))]
        expect(len(legends) == len(found), "controls: a page's legend without the control measures' samples")
        # The diagonal across two lines, on the page of each.
        expect(sorted(n for n, _, _ in drawn[("3", "4")]) == [1, 2], f"3-4 on pages {drawn[('3', '4')]}")


def check_svg(program):
    with tempfile.TemporaryDirectory() as folder:
        lines = survey(folder)
        status, _, error = run(program, folder, ["-p", "points.txt", "-t", "0.05", "--write-flagged", "-n", "6", "-o",
                                                 "out.csv", "--sketch", "sketch.svg", "survey.csv"])
        expect(status == 1, f"status {status}: {error}")
        root = parse(os.path.join(folder, "sketch.svg"))
        computed = output_points(open(os.path.join(folder, "out.csv")).read())
        found = check_pages(root, "survey")
        grouped = by_line(found)
        expect(len(grouped) == len(lines), f"{len(grouped)} lines drawn for {len(lines)}")
        for index, line in enumerate(lines):
            name = f"line {index + 1}"
            line_pages = grouped[index + 1]
            A, B = line["A"][1:], line["B"][1:]
            check_scale(line_pages, A, B, name)
            points = {nr: (*computed[nr], h) for nr, d, h in line["points"]}
            check_positions(line_pages, A, B, points, name)
            marks = [m for page in line_pages for m, _, _ in marks_of(page)]
            expect(len(marks) == len(line["points"]), f"{name}: {len(marks)} marks for {len(line['points'])} points")
            # Every point's number, beside it or in a list; no offset of zero written.
            numbers = sorted(text_of(g) for page in line_pages for g in page.iter(SVG + "g")
                             if has_class(g, "lb") and has_class(g, "nr") and not has_class(g, "cpl")
                             and not has_class(g, "inlist"))
            listed = sorted(text_of(g).split(":")[0] for page in line_pages for g in page.iter(SVG + "g")
                            if has_class(g, "listed"))
            expect(sorted(numbers + listed) == sorted(p[0] for p in line["points"]), f"{name}: labels {numbers} {listed}")
            offsets = [text_of(g) for page in line_pages for g in page.iter(SVG + "g") if has_class(g, "h")]
            expect(not any(float(t) == 0 for t in offsets), f"{name}: an offset of zero written")
            expect(len(offsets) + sum(1 for p in line["points"] if p[0] in listed and p[2] != 0) ==
                   sum(1 for p in line["points"] if p[2] != 0), f"{name}: an offset without its label")
            names = [text_of(g) for page in line_pages for g in page.iter(SVG + "g") if has_class(g, "cpl")]
            expect(names == [f"A {line['A'][0]}", f"B {line['B'][0]}"], f"{name}: control labels {names}")
            # What must stand out without reading a number.
            if line["flag"]:
                expect(all(has_class(p, "flag") for p in line_pages), f"{name}: the line beyond the limit is not flagged")
            if index == 3:
                sides = {m.get("class") for m in marks if not has_class(m, "on")}
                expect(len(sides) == 2, f"{name}: the wrong-side offset does not stand out")
            if index == 4:
                expect(any(has_class(m, "out") for m in marks), f"{name}: the point beyond B is not marked")
                expect(any(has_class(l, "ext") for l in line_pages[0].iter(SVG + "line")), f"{name}: no extension to it")
            rows = [t for t in line_pages[0].iter(SVG + "text") if has_class(t, "row")]
            expect(len(rows) == len(line["rejected"]), f"{name}: {len(rows)} rejected rows shown")
            for row, number in zip(rows, line["rejected"]):
                expect(f"nr {number}:" in text_of(row) and "12,5.0" in text_of(row), f"{name}: {text_of(row)}")

        # The crowded line: every label beside its point or, only when there is no room, listed.
        crowd(folder)
        status, _, error = run(program, folder, ["--sketch", "crowd.svg", "-o", "crowd.out", "crowd.csv"])
        expect(status == 0, f"crowd: status {status}: {error}")
        root = parse(os.path.join(folder, "crowd.svg"))
        found = check_pages(root, "crowd")
        beside = {text_of(g) for page in found for g in page.iter(SVG + "g")
                  if has_class(g, "nr") and not has_class(g, "cpl") and not has_class(g, "inlist")}
        named = {text_of(g) for page in found for g in page.iter(SVG + "g") if has_class(g, "inlist")}
        listed = {text_of(g).split(":")[0] for page in found for g in page.iter(SVG + "g") if has_class(g, "listed")}
        expect(not beside & listed and beside | listed == {f"P{j}" for j in range(50)},
               f"crowd: {len(beside)} labelled and {len(listed)} listed of 50")
        expect(named <= listed, "crowd: a number beside its point for a list that lacks it")
        # A heap 3 mm across: only points on its rim can be tied to a label
        # by a leader that crosses no mark but its own and no offset, to a
        # label clear of every other mark (the label rule, checked above).
        expect(len(beside | named) >= 3, "crowd: hardly any number beside its point")
        expect(len(found) >= 2 and found[-1].get("data-origin") is None, "crowd: no page of listed labels")

        # A long line: pages in turn, with match marks at the same chainage
        # either side of each break, and every label beside its point.
        with open(os.path.join(folder, "long.csv"), "w") as f:
            f.write("nr;XA;YA;XB;YB;L;d;h\n" + "".join(f"{i};100;100;700;772.5;900;{i * 30};{(-1) ** i * 4}\n"
                                                       for i in range(1, 30)))
        status, _, error = run(program, folder, ["--sketch", "long.svg", "-o", "long.out", "long.csv"])
        expect(status == 0, f"long: status {status}: {error}")
        root = parse(os.path.join(folder, "long.svg"))
        found = check_pages(root, "long")
        expect(len(found) == 2, f"long: {len(found)} pages for 900 m at A4")
        check_scale(found, ("100", "100"), ("700", "772.5"), "long")
        onwards = [l for l in found[0].iter(SVG + "line") if has_class(l, "match")]
        back = [l for l in found[1].iter(SVG + "line") if has_class(l, "match")]
        expect(len(onwards) == 1 and len(back) == 1 and onwards[0].get("data-chainage") == back[0].get("data-chainage"),
               "long: the match marks do not meet")
        words = [text_of(g) for page in found for g in page.iter(SVG + "g") if has_class(g, "matchword")]
        expect(words == ["continued on page 2", "continued from page 1"], f"long: {words}")
        long_points = {str(i): (*output_points(open(os.path.join(folder, "long.out")).read())[str(i)], (-1) ** i * 4)
                       for i in range(1, 30)}
        check_positions(found, ("100", "100"), ("700", "772.5"), long_points, "long")

        # The inverse: points at their coordinates, labelled with the computed chainage and offset.
        with open(os.path.join(folder, "inverse.csv"), "w") as f:
            f.write("nr;XA;YA;XB;YB;X;Y\n1;100;100;200;150;150;130\n2;;;;;120;95\n3;;;;;230;170\n4;;;;;x;1\n")
        status, output, error = run(program, folder, ["--inverse", "--sketch", "inverse.svg", "inverse.csv"])
        expect(status == 1, f"inverse: status {status}: {error}")
        root = parse(os.path.join(folder, "inverse.svg"))
        (page,) = check_pages(root, "inverse")
        written = {row.split(";")[0]: row.split(";")[1:] for row in output.splitlines()[1:]}
        check_positions([page], ("100", "100"), ("200", "150"),
                        {nr: (X, Y, float(written[nr][1])) for nr, X, Y in
                         (("1", "150", "130"), ("2", "120", "95"), ("3", "230", "170"))}, "inverse")
        for group in page.iter(SVG + "g"):
            if not has_class(group, "pl"):
                continue
            texts = [text_of(g) for g in group if has_class(g, "lb")]
            d, h = written[texts[0]]
            # The offset written as its length: the side it is drawn on gives its sign.
            expect(texts[1:] == ([d, h.lstrip("-")] if float(h) != 0 else [d]),
                   f"inverse: labels {texts} against {d} {h}")
        expect(any(has_class(m, "out") for m, _, _ in marks_of(page)), "inverse: the point beyond B is not marked")

        # The HTML form: the same pages, each a well-formed svg of its own, printed one a sheet.
        status, _, error = run(program, folder, ["--sketch", "long.html", "--paper", "A3", "-o", "long.out", "long.csv"])
        expect(status == 0, f"html: status {status}: {error}")
        html = open(os.path.join(folder, "long.html"), encoding="utf-8").read()
        expect("@page{size:A3 landscape;margin:0}" in html, "html: no page size")
        pieces = html.split("<svg class='page")[1:]
        expect(len(pieces) == 2, f"html: {len(pieces)} pages of 900 m at 1:2000 on A3")
        for number, piece in enumerate(pieces, 1):
            page = ET.fromstring("<svg class='page" + piece[:piece.index("</svg>") + 6])
            expect(page.get("width") == "420mm" and page.get("height") == "297mm", "html: not an A3 page")
            check_labels(page, f"html page {number}", 420, 297)


def decode_png(data):
    """Width, height, channels and the unfiltered rows of an 8-bit PNG."""
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG")
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    expect(depth == 8 and colour in (2, 6), "an unexpected PNG format")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def check_render(program, renderer):
    with tempfile.TemporaryDirectory() as folder:
        survey(folder)
        status, _, error = run(program, folder, ["-p", "points.txt", "-t", "0.05", "-o", "out.csv",
                                                 "--sketch", "sketch.svg", "survey.csv"])
        expect(status == 1, f"status {status}: {error}")
        # Each page by itself, as a printer gets it: 297 mm at 96 dots an inch.
        png = os.path.join(folder, "sketch.png")
        result = subprocess.run([renderer, "--export-id=page-4", "--width", "1123", "sketch.svg", "-o", png],
                                cwd=folder, capture_output=True, timeout=300)
        expect(result.returncode == 0, f"the renderer failed: {result.stderr!r}")
        width, height, channels, rows = decode_png(open(png, "rb").read())
        expect(width == 1123 and abs(height - 794) <= 1, f"a picture of {width} x {height}, not an A4 page")
        dark = coloured = 0
        for row in rows:
            for x in range(0, len(row), channels):
                r, g, b = row[x], row[x + 1], row[x + 2]
                if r + g + b < 3 * 128:
                    dark += 1
                if max(r, g, b) - min(r, g, b) > 80:
                    coloured += 1
        # Lines, marks and text: far from blank, and the offsets and checks in colour.
        expect(dark > width * height // 400, f"only {dark} dark pixels: the picture is blank")
        expect(coloured > 200, f"only {coloured} coloured pixels")
        check_capitals(folder, renderer, os.path.join(folder, "sketch.svg"))


def check_capitals(folder, renderer, drawn):
    """The capitals measured as the renderer draws them with the file's own style
    sheet and the fonts it finds: a title block's text, the legend's, a list's and a
    point's number, at 100 pixels a millimetre, at least 1.8 mm high."""
    style = "".join(text_of(s) for s in ET.parse(drawn).getroot().iter(SVG + "style"))
    places = ["tb", "legend", "list", "lb nr"]
    texts = "".join(f"<g class='{c}'><text x='2' y='{10 * (i + 1)}'>HEFT</text></g>" for i, c in enumerate(places))
    probe = os.path.join(folder, "capitals.svg")
    with open(probe, "w", encoding="utf-8") as f:
        f.write(f"<svg xmlns='http://www.w3.org/2000/svg' width='30mm' height='{10 * len(places) + 5}mm' "
                f"viewBox='0 0 30 {10 * len(places) + 5}'><style>{style.replace('<', '&lt;')}</style>"
                f"<rect width='100%' height='100%' fill='#fff'/>{texts}</svg>")
    png = os.path.join(folder, "capitals.png")
    result = subprocess.run([renderer, "--width", "3000", probe, "-o", png], capture_output=True, timeout=300)
    expect(result.returncode == 0, f"the renderer failed: {result.stderr!r}")
    _, _, channels, rows = decode_png(open(png, "rb").read())
    for i, where in enumerate(places):
        # The band of the text's row: from 5 mm above its baseline to 2 mm below it.
        band = rows[(10 * (i + 1) - 5) * 100:(10 * (i + 1) + 2) * 100]
        inked = [y for y, row in enumerate(band)
                 if any(row[x] + row[x + 1] + row[x + 2] < 3 * 128 for x in range(0, len(row), channels))]
        height = Fraction(inked[-1] - inked[0] + 1, 100) if inked else 0
        expect(height >= Fraction(18, 10), f"the capitals of {where!r} are {float(height):.2f} mm high")
        print(f"capitals of {where!r}: {float(height):.2f} mm")


def check_print(program, browser, pdfinfo, pdftotext):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "long.csv"), "w") as f:
            f.write("nr;XA;YA;XB;YB;L;d;h\n" + "".join(f"{i};100;100;700;772.5;900;{i * 30};{(-1) ** i * 4}\n"
                                                       for i in range(1, 30)))
            f.write("".join(f"{i};0;0;0;50;50;{(i - 99) * 8};{(-1) ** i * 2}\n" for i in range(100, 105)))
        for paper in ("A4", "A3"):
            status, _, error = run(program, folder, ["--paper", paper, "--sketch", "long.html", "-o", "long.out",
                                                     "long.csv"])
            expect(status == 0, f"status {status}: {error}")
            html = open(os.path.join(folder, "long.html"), encoding="utf-8").read()
            pages = html.count("<svg class='page")
            pdf = os.path.join(folder, "long.pdf")
            result = subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
                                     f"--user-data-dir={os.path.join(folder, 'profile')}", f"--print-to-pdf={pdf}",
                                     "file://" + os.path.join(folder, "long.html")],
                                    cwd=folder, capture_output=True, timeout=300)
            expect(result.returncode == 0 and os.path.exists(pdf), f"the browser failed: {result.stderr[-500:]!r}")
            info = subprocess.run([pdfinfo, pdf], capture_output=True, timeout=60).stdout.decode()
            expect(f"Pages:           {pages}\n" in info, f"{paper}: {pages} pages drawn, the PDF has {info}")
            size = next(row for row in info.splitlines() if row.startswith("Page size:")).split()
            expect(size[-1] == f"({paper})" and float(size[2]) > float(size[4]), f"{paper}: not a landscape sheet a page: {size}")
            text = subprocess.run([pdftotext, "-layout", pdf, "-"], capture_output=True, timeout=60).stdout.decode()
            for words in ("continued on page 2", "continued from page 1", "scale 1:2000", f"page {pages} of {pages}",
                          "checked by:"):
                expect(words in text, f"{paper}: {words!r} not in the printed pages")
            os.remove(pdf)


def check_example(program, docs):
    with tempfile.TemporaryDirectory() as folder:
        status, _, error = run(program, docs, ["-p", "sketch-points.txt", "-t", "0.03", "-o",
                                               os.path.join(folder, "out.csv"), "--sketch",
                                               os.path.join(folder, "sketch.svg"), "sketch-survey.csv"])
        expect(status == 1, f"status {status}: {error}")
        made = open(os.path.join(folder, "sketch.svg"), "rb").read()
        kept = open(os.path.join(docs, "sketch.svg"), "rb").read()
        expect(made == kept, "docs/sketch.svg differs from what prosta-batch draws: the layout is not the same "
                             "everywhere, or the example needs drawing again (see docs/README's example)")


def main():
    global PROGRAM
    what, program = sys.argv[1], sys.argv[2]
    launcher = sys.argv[4:] if what == "example" else sys.argv[3:]
    status, version, _ = run(launcher + [program], ".", ["--version"])
    PROGRAM = version.strip()
    try:
        if what == "svg":
            check_svg(sys.argv[3:] + [program])
            check_controls(sys.argv[3:] + [program])
        elif what == "render":
            renderer = shutil.which("rsvg-convert")
            if not renderer:
                print("skipped: no rsvg-convert (Debian librsvg2-bin)")
                return 77
            check_render(sys.argv[3:] + [program], renderer)
        elif what == "print":
            tools = [shutil.which(t) for t in ("chromium", "pdfinfo", "pdftotext")]
            if not all(tools):
                print("skipped: no chromium, pdfinfo or pdftotext (Debian chromium, poppler-utils)")
                return 77
            check_print(sys.argv[3:] + [program], *tools)
        elif what == "example":
            check_example(sys.argv[4:] + [program], sys.argv[3])
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
