#!/usr/bin/env python3
"""Runs of prosta-batch --sketch, checked as a reader of the file would check them.

    check_sketch.py svg PROGRAM [LAUNCHER...]      the drawing's structure and positions
    check_sketch.py render PROGRAM RSVG [LAUNCHER...]  the drawing rendered to PNG is not blank
    check_sketch.py example PROGRAM DOCS [LAUNCHER...]  the README's example, byte for byte

The SVG is parsed with xml.etree (a real XML parser); every position is
checked against the scale and origin the panel declares, in exact fractions.
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib
from fractions import Fraction

SVG = "{http://www.w3.org/2000/svg}"
# Layout positions are written in hundredths, after a floor; the coordinates
# come from the output list with six decimals.
TOLERANCE = Fraction(3, 100)
CHAR_WIDTH = Fraction(602, 100)  # a monospace font's advance at 10 units


def run(command, folder, arguments):
    result = subprocess.run(command + arguments, cwd=folder, capture_output=True, timeout=300)
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


def classes(element):
    return element.get("class", "").split()


def has_class(element, name):
    return name in classes(element)


def panels(root):
    return [g for g in root.iter(SVG + "g") if has_class(g, "panel")]


def box_of(element):
    x, y, w, h = (Fraction(v) for v in element.get("data-box").split())
    return x, y, w, h


def intersect(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def text_of(element):
    return "".join(element.itertext())


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def page_position(panel, X, Y):
    """Where the panel's declared transform puts the world point (X, Y)."""
    numerator, denominator = (int(v) for v in panel.get("data-scale").split("/"))
    scale = Fraction(numerator, denominator)
    ox, oy = (Fraction(v) for v in panel.get("data-origin").split())
    wx, wy = (Fraction(v) for v in panel.get("data-world").split())
    return ox + (Fraction(Y) - wy) * scale, oy + (wx - Fraction(X)) * scale


def check_labels(panel, name):
    """No two label boxes intersect, and every label's text fits its box."""
    labels = [g for g in panel.iter(SVG + "g") if has_class(g, "lb")]
    boxes = [box_of(g) for g in labels]
    for i in range(len(boxes)):
        for j in range(i + 1, len(boxes)):
            expect(not intersect(boxes[i], boxes[j]),
                   f"{name}: labels {text_of(labels[i])!r} and {text_of(labels[j])!r} intersect")
    for label, box in zip(labels, boxes):
        text = label.find(SVG + "text")
        x, y = Fraction(text.get("x")), Fraction(text.get("y"))
        lines = [s for s in text.itertext()] if not has_class(label, "listed") else [text_of(text)]
        widest = max(len(s) for s in lines)
        expect(box[0] <= x and x + widest * CHAR_WIDTH <= box[0] + box[2], f"{name}: {lines} wider than its box")
        expect(box[1] <= y - 8 and y <= box[1] + box[3], f"{name}: {lines} outside its box vertically")
    return labels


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

def check_svg(program):
    with tempfile.TemporaryDirectory() as folder:
        lines = survey(folder)
        status, _, error = run(program, folder, ["-p", "points.txt", "-t", "0.05", "--write-flagged", "-n", "6", "-o", "out.csv",
                                                 "--sketch", "sketch.svg", "survey.csv"])
        expect(status == 1, f"status {status}: {error}")
        root = ET.parse(os.path.join(folder, "sketch.svg")).getroot()
        expect(root.tag == SVG + "svg", "the root is no svg element")
        # Self-contained: no scripts, no references outside the file.
        for element in root.iter():
            expect(not element.tag.endswith("script") and not element.tag.endswith("image"), "a script or image")
            for key, value in element.attrib.items():
                expect(not key.endswith("href") or value.startswith("#"), f"an external reference {value}")
                expect("url(" not in value or "url(#" in value, f"an external url {value}")
        computed = output_points(open(os.path.join(folder, "out.csv")).read())
        found = panels(root)
        expect(len(found) == len(lines), f"{len(found)} panels for {len(lines)} lines")
        for index, (panel, line) in enumerate(zip(found, lines)):
            name = f"line {index + 1}"
            marks = [c for c in panel.iter(SVG + "circle") if has_class(c, "pt")]
            control = [c for c in panel.iter(SVG + "circle") if has_class(c, "cp")]
            expect(len(marks) == len(line["points"]), f"{name}: {len(marks)} marks for {len(line['points'])} points")
            expect(len(control) == 2, f"{name}: {len(control)} control points")
            labels = check_labels(panel, name)
            expect(len(labels) == len(line["points"]) + 2, f"{name}: {len(labels)} labels")
            # Every label names its point: A, B and the points in their order.
            names = [text_of(g.find(SVG + "text")).split()[0:2] for g in labels]
            expect(names[0] == ["A", line["A"][0]] and names[1] == ["B", line["B"][0]], f"{name}: {names[:2]}")
            numbers = sorted(next(g.find(SVG + "text").itertext()) for g in labels[2:])
            expect(numbers == sorted(p[0] for p in line["points"]), f"{name}: label numbers {numbers}")
            # A, B and every point where their coordinates say.
            for circle, (_, X, Y) in zip(control, (line["A"], line["B"])):
                x, y = page_position(panel, X, Y)
                expect(abs(Fraction(circle.get("cx")) - x) <= TOLERANCE and
                       abs(Fraction(circle.get("cy")) - y) <= TOLERANCE, f"{name}: control point off its place")
            for circle, (number, d, h) in zip(marks, line["points"]):
                x, y = page_position(panel, *computed[number])
                expect(abs(Fraction(circle.get("cx")) - x) <= TOLERANCE and
                       abs(Fraction(circle.get("cy")) - y) <= TOLERANCE, f"{name}: point {number} off its place")
                side = "r" if h > 0 else "l" if h < 0 else "on"
                expect(has_class(circle, "out") or has_class(circle, side), f"{name}: point {number} side")
            # What must stand out without reading a number.
            if line["flag"]:
                expect(has_class(panel, "flag"), f"{name}: the line beyond the limit is not flagged")
            if index == 3:
                sides = {c.get("class") for c in marks if not has_class(c, "on")}
                expect(len(sides) == 2, f"{name}: the wrong-side offset does not stand out")
            if index == 4:
                expect(any(has_class(c, "out") for c in marks), f"{name}: the point beyond B is not marked")
                expect(any(has_class(l, "ext") for l in panel.iter(SVG + "line")), f"{name}: no extension to it")
            rows = [t for t in panel.iter(SVG + "text") if has_class(t, "row")]
            expect(len(rows) == len(line["rejected"]), f"{name}: {len(rows)} rejected rows shown")
            for row, number in zip(rows, line["rejected"]):
                expect(f"nr {number}:" in text_of(row) and "12,5.0" in text_of(row), f"{name}: {text_of(row)}")

        # The crowded line: every label finds a box of its own, beside its point or below.
        crowd(folder)
        status, _, error = run(program, folder, ["--sketch", "crowd.svg", "-o", "crowd.out", "crowd.csv"])
        expect(status == 0, f"crowd: status {status}: {error}")
        root = ET.parse(os.path.join(folder, "crowd.svg")).getroot()
        (panel,) = panels(root)
        labels = check_labels(panel, "crowd")
        expect(len(labels) == 52, f"crowd: {len(labels)} labels")
        expect(sum(not has_class(g, "listed") for g in labels) >= 10, "crowd: hardly any label beside its point")

        # The inverse: points at their coordinates, labelled with the computed chainage and offset.
        with open(os.path.join(folder, "inverse.csv"), "w") as f:
            f.write("nr;XA;YA;XB;YB;X;Y\n1;100;100;200;150;150;130\n2;;;;;120;95\n3;;;;;230;170\n4;;;;;x;1\n")
        status, output, error = run(program, folder, ["--inverse", "--sketch", "inverse.svg", "inverse.csv"])
        expect(status == 1, f"inverse: status {status}: {error}")
        root = ET.parse(os.path.join(folder, "inverse.svg")).getroot()
        (panel,) = panels(root)
        marks = [c for c in panel.iter(SVG + "circle") if has_class(c, "pt")]
        expect(len(marks) == 3, "inverse: marks")
        for circle, (X, Y) in zip(marks, [("150", "130"), ("120", "95"), ("230", "170")]):
            x, y = page_position(panel, X, Y)
            expect(abs(Fraction(circle.get("cx")) - x) <= TOLERANCE and abs(Fraction(circle.get("cy")) - y) <= TOLERANCE,
                   "inverse: point off its place")
        written = {row.split(";")[0]: row.split(";")[1:] for row in output.splitlines()[1:]}
        for label in check_labels(panel, "inverse")[2:]:
            nr, offsets = label.find(SVG + "text").itertext()
            d, h = written[nr]
            expect(offsets == f"d={d} h={h}", f"inverse: label {offsets} against {d} {h}")
        expect(has_class(marks[2], "out"), "inverse: the point beyond B is not marked")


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
        # The first panels are enough to see; the whole page is tall.
        png = os.path.join(folder, "sketch.png")
        result = subprocess.run([renderer, "--page-width", "800", "--page-height", "1200", "sketch.svg", "-o", png],
                                cwd=folder, capture_output=True, timeout=300)
        expect(result.returncode == 0, f"the renderer failed: {result.stderr!r}")
        width, height, channels, rows = decode_png(open(png, "rb").read())
        expect((width, height) == (800, 1200), f"a picture of {width} x {height}")
        dark = coloured = 0
        for row in rows:
            for x in range(0, len(row), channels):
                r, g, b = row[x], row[x + 1], row[x + 2]
                if r + g + b < 3 * 128:
                    dark += 1
                if max(r, g, b) - min(r, g, b) > 80:
                    coloured += 1
        # Lines, marks and text: far from blank, and the offsets and checks in colour.
        expect(dark > width * height // 200, f"only {dark} dark pixels: the picture is blank")
        expect(coloured > 200, f"only {coloured} coloured pixels")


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
    what, program = sys.argv[1], sys.argv[2]
    try:
        if what == "svg":
            check_svg(sys.argv[3:] + [program])
        elif what == "render":
            check_render(sys.argv[4:] + [program], sys.argv[3])
        elif what == "example":
            check_example(sys.argv[4:] + [program], sys.argv[3])
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
