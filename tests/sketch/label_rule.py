"""The sketch's rule that a label belongs to its mark, checked on the parsed SVG.

Every label of a drawing page names the point it belongs to and its kind:
data-point='13' data-label='number|chainage|offset' (and 'match' for the
chainage at a match mark, which names no point). Its anchor follows from the
drawing alone:

  number    the centre of the point's mark (A's and B's, which carry
            data-end='A|B' as their marks do, the centre of the triangle);
  chainage  the point's foot: where the line meets the perpendicular through
            the mark's centre (B's own, data-end='B', at B); a match mark's
            chainage, where the line meets the match mark;
  offset    the stretch of the point's offset line from the line, or from the
            point before it on the same offset line, to the point.

Distances are between the label's box (data-box) and the anchor's shape, a
point or a segment along the page's axes, measured exactly. A label stands
beside an anchor when it comes within REACH of it. The rule:

  * a label without a leader stands beside its own anchor, and strictly
    nearer to it than to any other anchor of its kind at another place;
  * a label with a leader has the leader start on its own anchor and end on
    the label's box, and stands beside no other anchor of its kind;
  * an offset is turned to read along its offset line and lies wholly on its
    point's side of the line, and is written as its length (no sign);
    a chainage is turned to read across the line.

Anchors of a kind are every point's mark (and A's and B's) for numbers, every
foot (A, B and the match marks included) for chainages, every stretch for
offsets, on the same page.
"""
import re
from fractions import Fraction

from svg_reading import SVG, box_of, expect, has_class, point, segment_of, text_of

REACH = Fraction(25, 10)  # millimetres


def distance_squared(box, shape):
    """Between two closed boxes (x, y, w, h); a point or an axis-parallel segment is a box of no width or height."""
    dx = max(0, shape[0] - (box[0] + box[2]), box[0] - (shape[0] + shape[2]))
    dy = max(0, shape[1] - (box[1] + box[3]), box[1] - (shape[1] + shape[3]))
    return dx * dx + dy * dy


def point_box(at):
    return at[0], at[1], Fraction(0), Fraction(0)


def span_box(p, q):
    return min(p[0], q[0]), min(p[1], q[1]), abs(p[0] - q[0]), abs(p[1] - q[1])


class Drawing:
    """A drawing page's anchors, read from its marks and lines."""

    def __init__(self, page):
        self.page = page
        self.line_y = Fraction(page.get("data-origin").split()[1])
        self.points = {}  # name -> (centre, side)
        self.controls = {}  # name -> centre
        for c in page.iter(SVG + "circle"):
            centre = point(c.get("cx"), c.get("cy"))
            if has_class(c, "pt"):
                self.points[c.get("data-point")] = (centre, "r" if has_class(c, "r") else "l")
            elif has_class(c, "cp"):
                self.controls[c.get("data-end")] = centre
        for r in page.iter(SVG + "rect"):
            if has_class(r, "pt"):
                x, y, w, h = (Fraction(r.get(k)) for k in ("x", "y", "width", "height"))
                self.points[r.get("data-point")] = ((x + w / 2, y + h / 2), "on")
        self.matches = [Fraction(l.get("x1")) for l in page.iter(SVG + "line") if has_class(l, "match")]
        self.marks = [point_box(c) for c, _ in self.points.values()] + [point_box(c) for c in self.controls.values()]
        self.feet = [point_box((c[0], self.line_y)) for c, _ in self.points.values()]
        self.feet += [point_box((c[0], self.line_y)) for c in self.controls.values()]
        self.feet += [point_box((x, self.line_y)) for x in self.matches]
        # Each offset line's stretches: points on one offset line share it, each from the one before it.
        self.stretches = {}  # name -> (inner, outer)
        lines = {}
        for name, (centre, side) in self.points.items():
            if side != "on":
                lines.setdefault((centre[0], side), []).append((abs(centre[1] - self.line_y), name, centre))
        for (x, _), along in lines.items():
            inner = (x, self.line_y)
            for _, name, centre in sorted(along):
                self.stretches[name] = (inner, centre)
                inner = centre
        self.offsets = [span_box(*stretch) for stretch in self.stretches.values()]

    def anchor(self, label):
        """The kind's anchors and the label's own anchor: a shape, and the segment a leader may start on."""
        kind, name = label.get("data-label"), label.get("data-point")
        if kind == "number":
            end = label.get("data-end")
            centre = self.controls.get(end) if end else self.points.get(name, (None,))[0]
            expect(centre is not None, f"a number label of {name!r}, no mark of it on the page")
            return self.marks, point_box(centre), (centre, centre)
        if kind == "chainage":
            end = label.get("data-end")
            centre = self.controls.get(end) if end else self.points.get(name, (None,))[0]
            expect(centre is not None, f"a chainage label of {name!r}, no mark of it on the page")
            foot = (centre[0], self.line_y)
            return self.feet, point_box(foot), (foot, foot)
        if kind == "match":
            box = box_of(label)
            x = min(self.matches, key=lambda m: abs(m - (box[0] + box[2] / 2)))
            return self.feet, point_box((x, self.line_y)), ((x, self.line_y),) * 2
        if kind == "offset":
            expect(name in self.stretches, f"an offset label of {name!r}, no offset line of it on the page")
            inner, outer = self.stretches[name]
            return self.offsets, span_box(inner, outer), (inner, outer)
        raise AssertionError(f"a label of an unknown kind {kind!r}")


def on_segment(p, q, at):
    cross = (q[0] - p[0]) * (at[1] - p[1]) - (q[1] - p[1]) * (at[0] - p[0])
    return cross == 0 and min(p[0], q[0]) <= at[0] <= max(p[0], q[0]) and min(p[1], q[1]) <= at[1] <= max(p[1], q[1])


def nearest_of(box, at):
    return min(max(at[0], box[0]), box[0] + box[2]), min(max(at[1], box[1]), box[1] + box[3])


def check_rule(page, name):
    """The rule on one drawing page; returns its labels by kind and point, for the caller's counts."""
    drawing = Drawing(page)
    found = {}
    for label in page.iter(SVG + "g"):
        if not has_class(label, "lb") or label.get("data-label") is None:
            continue
        kind = label.get("data-label")
        what = f"{name}: the {kind} {text_of(label)!r} of {label.get('data-point')!r}"
        box = box_of(label)
        anchors, own, (start, end) = drawing.anchor(label)
        near = distance_squared(box, own)
        others = [a for a in anchors if a != own]
        leader = label.find(SVG + "line")
        if leader is None:
            expect(near <= REACH * REACH, f"{what} stands {float(near) ** 0.5:.2f} mm off its anchor, with no leader")
            closer = [a for a in others if distance_squared(box, a) <= near]
            expect(not closer, f"{what} is as near another anchor of its kind as its own, at {closer[:1]}")
        else:
            p, q = segment_of(leader)
            expect(on_segment(start, end, p), f"{what}: its leader starts off its anchor")
            expect(q == nearest_of(box, p), f"{what}: its leader does not end on its box")
            beside = [a for a in others if distance_squared(box, a) <= REACH * REACH]
            expect(not beside, f"{what} is tied by a leader but stands beside another anchor of its kind")
        text = label.find(SVG + "text")
        turned = text.get("transform") is not None
        if kind == "offset":
            side = drawing.points[label.get("data-point")][1]
            below = box[1] >= drawing.line_y
            above = box[1] + box[3] <= drawing.line_y
            expect(below if side == "r" else above, f"{what} is not on its point's side of the line")
            expect(turned and not text_of(label).startswith("-"), f"{what}: not along its line, or signed")
        if kind in ("chainage", "match"):
            expect(turned, f"{what}: not across the line")
        found.setdefault(kind, {}).setdefault(label.get("data-point"), []).append(label)
    return drawing, found


# --- the title block ------------------------------------------------------------

def number(text):
    return Fraction(text.replace(",", "."))


def title_lengths(page):
    """The title block's figures of the length check, as printed: {'L': ..., 'L·k': ..., 'd_AB': ..., 'f_d': ...}."""
    block = next(g for g in page.iter(SVG + "g") if has_class(g, "tb"))
    rows = {t.get("class"): text_of(t) for t in block.iter(SVG + "text") if has_class(t, "check")}
    figures = {}
    for key, value in re.findall(r"(L·k|L|d_AB) = (-?[0-9]+[.,][0-9]+) m", rows.get("check lengths", "")):
        figures[key] = number(value)
    misclosure = re.search(r"f_d = (L·k|L) - d_AB = (-?[0-9]+[.,][0-9]+) m", rows.get("check misclosure", ""))
    if misclosure:
        figures["f_d of"] = misclosure.group(1)
        figures["f_d"] = number(misclosure.group(2))
    limit = re.search(r"f_d max = ([0-9]+[.,][0-9]+) m", rows.get("check misclosure", ""))
    if limit:
        figures["f_d max"] = number(limit.group(1))
    figures["verdict"] = rows.get("check verdict")
    return figures


def check_subtraction(page, name):
    """f_d is the difference of the two lengths printed above it, at the printed decimals."""
    figures = title_lengths(page)
    if "f_d" not in figures:
        return figures
    minuend = figures[figures["f_d of"]]
    difference = minuend - figures["d_AB"]
    expect(difference == figures["f_d"],
           f"{name}: {figures['f_d of']} - d_AB = {float(minuend)} - {float(figures['d_AB'])} is not the printed "
           f"f_d = {float(figures['f_d'])}")
    expect(figures.get("verdict"), f"{name}: no verdict printed")
    return figures


def check_scale_bar(page, name):
    """Four segments, black and white in turn, with 0, the middle and the length written over
    it; the length on the paper is the written one at the page's scale."""
    bar = next(g for g in page.iter(SVG + "g") if has_class(g, "scalebar"))
    rects = sorted((Fraction(r.get("x")), Fraction(r.get("width")), r.get("class")) for r in bar.iter(SVG + "rect"))
    expect([c for _, _, c in rects] == ["barfill", "bar", "barfill", "bar"], f"{name}: the bar is not in turn black "
           f"and white: {[c for _, _, c in rects]}")
    for (x, w, _), (next_x, _, _) in zip(rects, rects[1:]):
        expect(x + w == next_x, f"{name}: the scale bar's segments do not meet")
    start, length = rects[0][0], rects[-1][0] + rects[-1][1] - rects[0][0]
    texts = sorted((Fraction(t.get("x")), text_of(t)) for t in bar.iter(SVG + "text"))
    expect(len(texts) == 3 and texts[0] == (start, "0"), f"{name}: the scale bar's words {texts}")
    (middle_x, middle), (end_x, end) = texts[1], texts[2]
    expect(middle_x == start + length / 2 and end_x == start + length and end.endswith(" m"),
           f"{name}: the scale bar's middle and length are not where they are written")
    metres = number(end[:-2])
    expect(number(middle) * 2 == metres, f"{name}: the middle {middle} of {end}")
    scale = int(page.get("data-scale"))
    expect(metres * 1000 / scale == length, f"{name}: {end} at 1:{scale} is not {float(length)} mm")


# --- the text's size ------------------------------------------------------------

CAP_HEIGHT = Fraction(729, 1000)  # DejaVu Sans Mono's capitals, of the font's size
LEAST_CAPITALS = Fraction(18, 10)  # millimetres on the paper


def check_font_sizes(root, name):
    """Every text's size comes from the style sheet (no size on an element, no scaling
    transform), and every size the sheet declares, the base rule's included, gives
    capitals of at least 1.8 mm on the paper."""
    style = "".join(text_of(s) for s in root.iter(SVG + "style")) or "".join(text_of(s) for s in root.iter("style"))
    sizes = [Fraction(v) for v in re.findall(r"font-size:([0-9.]+)px", style)]
    expect(re.search(r"(^|})text\{[^}]*font-size:", style), f"{name}: no base font size for text")
    for size in sizes:
        expect(size * CAP_HEIGHT >= LEAST_CAPITALS,
               f"{name}: a font of {float(size)} mm has capitals of {float(size * CAP_HEIGHT):.2f} mm")
    for element in root.iter():
        expect(element.get("font-size") is None and "font" not in (element.get("style") or ""),
               f"{name}: a font size on an element")
        transform = element.get("transform") or ""
        expect("scale" not in transform and "matrix" not in transform, f"{name}: a scaling transform {transform}")
    return min(sizes)


def check_no_options(root, name):
    """No text of the drawing names a command-line option."""
    for element in root.iter():
        if element.tag in (SVG + "text", SVG + "tspan"):
            text = text_of(element)
            expect(not re.search(r"(^|[\s(])--?[a-z]", text), f"{name}: {text!r} names an option")
