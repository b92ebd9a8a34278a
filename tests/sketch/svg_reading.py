"""Reading the sketch's SVG as any reader of the file would: its pages, the
boxes its labels declare, its marks and drawn lines, and exact geometry on
them in fractions, with the units the file declares (millimetres of paper)."""
from fractions import Fraction

SVG = "{http://www.w3.org/2000/svg}"
# Layout positions are written in hundredths of a millimetre, after a
# rounding; the coordinates come from the output list with six decimals.
TOLERANCE = Fraction(3, 100)
FONT = Fraction(25, 10)  # the labels' font size, millimetres
CHAR_WIDTH = Fraction(602, 1000) * FONT  # a monospace font's advance (DejaVu Sans Mono: 0.602 of its size)
A4 = (297, 210)


def classes(element):
    return element.get("class", "").split()


def has_class(element, name):
    return name in classes(element)


def pages(root):
    return [g for g in root.iter(SVG + "svg") if has_class(g, "page")]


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


def point(x, y):
    return Fraction(x), Fraction(y)


def segment_of(line):
    return point(line.get("x1"), line.get("y1")), point(line.get("x2"), line.get("y2"))


def orientation(a, b, c):
    cross = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return (cross > 0) - (cross < 0)


def within(a, b, c):
    return min(a[0], b[0]) <= c[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= c[1] <= max(a[1], b[1])


def segments_meet(p, q, r, s, touching=True):
    o1, o2, o3, o4 = orientation(p, q, r), orientation(p, q, s), orientation(r, s, p), orientation(r, s, q)
    if o1 * o2 < 0 and o3 * o4 < 0:
        return True
    if not touching:
        return False
    return (o1 == 0 and within(p, q, r)) or (o2 == 0 and within(p, q, s)) or (o3 == 0 and within(r, s, p)) or \
        (o4 == 0 and within(r, s, q))


def inside(box, at):
    return box[0] <= at[0] <= box[0] + box[2] and box[1] <= at[1] <= box[1] + box[3]


def segment_meets_box(p, q, box):
    """The segment meets the box's inside (a stroke along its edge does not count)."""
    x, y, w, h = box
    if x < p[0] < x + w and y < p[1] < y + h or x < q[0] < x + w and y < q[1] < y + h:
        return True
    # Clip the segment to the open box, Liang-Barsky, exactly.
    t0, t1 = Fraction(0), Fraction(1)
    dx, dy = q[0] - p[0], q[1] - p[1]
    for edge_p, edge_q in ((-dx, p[0] - x), (dx, x + w - p[0]), (-dy, p[1] - y), (dy, y + h - p[1])):
        if edge_p == 0:
            if edge_q <= 0:
                return False
            continue
        t = Fraction(edge_q) / edge_p
        if edge_p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    return t0 < t1


def mark_boxes(page):
    """Every mark's extent as drawn: circles, squares and the control points' triangles."""
    boxes = []
    for c in page.iter(SVG + "circle"):
        if has_class(c, "pt") or has_class(c, "cp"):
            x, y, r = Fraction(c.get("cx")), Fraction(c.get("cy")), Fraction(c.get("r"))
            boxes.append((x - r, y - r, 2 * r, 2 * r))
    for r in page.iter(SVG + "rect"):
        if has_class(r, "pt"):
            boxes.append(tuple(Fraction(r.get(k)) for k in ("x", "y", "width", "height")))
    for path in page.iter(SVG + "path"):
        if has_class(path, "tri"):
            corners = [point(*c.split(",")) for c in path.get("d").replace("M", "").replace("z", "").split(" L")]
            xs, ys = [c[0] for c in corners], [c[1] for c in corners]
            boxes.append((min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)))
    return boxes


def drawn_lines(page):
    """The line, its extensions, the offsets and the match marks: what no label may cross."""
    return [segment_of(l) for l in page.iter(SVG + "line")
            if any(has_class(l, c) for c in ("ab", "ext", "off", "match"))]


def text_extent(text, characters):
    """The extent a label's text takes: along the page, or turned to read across the line."""
    x, y = Fraction(text.get("x")), Fraction(text.get("y"))
    ascent = Fraction(8, 10) * FONT
    if text.get("transform"):
        expect(text.get("transform") == f"rotate(-90 {text.get('x')} {text.get('y')})", "an unexpected turn")
        return x - ascent, y - characters * CHAR_WIDTH, ascent, characters * CHAR_WIDTH
    return x, y - ascent, characters * CHAR_WIDTH, ascent
