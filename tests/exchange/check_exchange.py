#!/usr/bin/env python3
"""Runs of prosta-batch --geojson and --dxf, read back by the programs that open them.

    check_exchange.py geojson PROGRAM [LAUNCHER...]  GDAL's GeoJSON driver: positions and system
    check_exchange.py dxf PROGRAM [LAUNCHER...]      GDAL's DXF driver: positions, layers, texts, heights
                                                     where known and 2D elsewhere, no warnings
    check_exchange.py ezdxf PROGRAM [LAUNCHER...]    ezdxf's audit finds no error; positions, texts, heights
    check_exchange.py sidefiles PROGRAM [LAUNCHER...] the point list with its .csvt and .prj in GDAL's CSV driver,
                                                     the system by its EPSG code
    check_exchange.py carried PROGRAM [LAUNCHER...]   a table's other columns and its height H in all three
    check_exchange.py controls PROGRAM [LAUNCHER...]  control measures: GeoJSON lines with their figures
                                                     (GDAL), the DXF layer KONTROLA with the measured value (ezdxf)

Every point must come back with the digits of the point list (nr;X;Y, north
first) in the other axis order, east first. Exits 77, the skip status, when
the reading program is not installed.
"""
import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile
from decimal import Decimal

SKIP = 77

# Two lines in zone 7 of PL-2000; the point numbers carry Polish letters and a quote.
POINTS = "501 5602118.420 7503215.870\n502 5602196.315 7503262.940\n503 5602140.110 7503301.455\n"
# The same list with a header that names the heights: 501 and 502 have one, 503 none.
POINTS_WITH_HEIGHTS = ("nr X Y H\n501 5602118.420 7503215.870 101.250\n502 5602196.315 7503262.940 99.5\n"
                       "503 5602140.110 7503301.455\n")
CONTROL = {"501": ("5602118.420", "7503215.870"), "502": ("5602196.315", "7503262.940"),
           "503": ("5602140.110", "7503301.455")}
# The drawing without any height, and with the list's heights of A and B.
DXF_CASES = (("no heights", POINTS, {}),
             ("the list's heights", POINTS_WITH_HEIGHTS, {"501": Decimal("101.25"), "502": Decimal("99.5")}))
SURVEY = ("nr;A;B;L;d;h\n"
          "sł.1;501;502;91.02;10;0\n"
          "Żółw;;;;25,5;-3,25\n"
          "\"q\"\"2\";;;;40;1,5\n"
          "4;502;503;73.10;20;2\n")


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def run(command, folder, arguments):
    result = subprocess.run(command + arguments, cwd=folder, capture_output=True, timeout=300)
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


# The same control points in another system: a zone of PL-2000 by its
# eastings, or PL-1992, whose northings are 5 100 000 m less.
def points_in(code):
    if code == "2180":
        return POINTS.replace(" 5602", " 502").replace(" 7503", " 503")
    return POINTS.replace(" 7503", " " + str(int(code) - 2171) + "503")


def make_files(program, folder, extra, points=POINTS):
    with open(os.path.join(folder, "points.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(points)
    with open(os.path.join(folder, "survey.csv"), "w", encoding="utf-8", newline="\n") as f:
        f.write(SURVEY)
    # The survey's lines are drawn, not measured: no gross check.
    status, _, error = run(program, folder, ["--gross-limit=off", "-p", "points.txt", "-o", "points.csv",
                                             "--geojson", "out.geojson", "--dxf", "out.dxf", "-n", "3"] + extra +
                           ["survey.csv"])
    expect(status == 0, f"prosta-batch: status {status}: {error}")
    with open(os.path.join(folder, "points.csv"), encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter=";"))
    expect(rows[0] == ["nr", "X", "Y"], f"header {rows[0]}")
    # nr -> (X, Y) as the point list writes them
    return {row[0]: (Decimal(row[1]), Decimal(row[2])) for row in rows[1:]}, error


def gdal(tool, folder, arguments):
    result = subprocess.run([tool] + arguments, cwd=folder, capture_output=True, timeout=300)
    error = result.stderr.decode("utf-8", "replace")
    expect(result.returncode == 0, f"{tool}: status {result.returncode}: {error}")
    expect(error.strip() == "", f"{tool} warned: {error}")
    return result.stdout.decode("utf-8")


def read_features(folder, name, layer_options=()):
    text = gdal("ogr2ogr", folder, ["-f", "CSV", "/vsistdout/", name, "-lco", "GEOMETRY=AS_WKT", *layer_options])
    return list(csv.DictReader(io.StringIO(text)))


def point_of(wkt):
    # "POINT (E N)" or "POINT Z (E N H)"
    inside = wkt[wkt.index("(") + 1:wkt.index(")")].split()
    return Decimal(inside[0]), Decimal(inside[1])


def height_of(wkt):
    """The height of a "POINT Z (E N H)", None for a 2D "POINT (E N)"."""
    if not wkt.startswith("POINT Z ("):
        expect(wkt.startswith("POINT ("), f"not a point: {wkt}")
        return None
    return Decimal(wkt[wkt.index("(") + 1:wkt.index(")")].split()[2])


def check_geojson(program):
    if shutil.which("ogr2ogr") is None:
        print("skipped: no ogr2ogr (GDAL)")
        return SKIP
    for extra, epsg in ([], "2178"), (["--crs", "2000/7"], "2178"), (["--crs", "EPSG:2178"], "2178"):
        with tempfile.TemporaryDirectory() as folder:
            listed, _ = make_files(program, folder, extra)
            features = read_features(folder, "out.geojson")
            points = {row["nr"]: point_of(row["WKT"]) for row in features if row["kind"] == "point"}
            expect(sorted(points) == sorted(listed), f"points {sorted(points)}, listed {sorted(listed)}")
            for number, (east, north) in points.items():
                expect((north, east) == listed[number], f"{number}: GDAL reads [{east}, {north}], "
                                                        f"the list has X, Y = {listed[number]}")
            kinds = sorted(row["kind"] for row in features)
            expect(kinds.count("line") == 2 and kinds.count("offset") == 3, f"features {kinds}")
            info = gdal("ogrinfo", folder, ["-ro", "-so", "out.geojson", "out"])
            expect(f'ID["EPSG",{epsg}]' in info, f"{extra}: the system is not EPSG:{epsg}: {info}")
            # East first as GDAL takes it: to longitude and latitude, zone 7's meridian is 21 E.
            for row in read_features(folder, "out.geojson", ["-t_srs", "EPSG:4326"]):
                if row["kind"] != "point":
                    continue
                longitude, latitude = point_of(row["WKT"])
                expect(abs(longitude - 21) < 1 and 49 < latitude < 55, f"{row['nr']}: at {longitude}, {latitude}")
    return 0


def check_dxf(program):
    if shutil.which("ogr2ogr") is None:
        print("skipped: no ogr2ogr (GDAL)")
        return SKIP
    for name, points_file, heights in DXF_CASES:
        with tempfile.TemporaryDirectory() as folder:
            listed, _ = make_files(program, folder, [], points_file)
            gdal("ogrinfo", folder, ["-ro", "-al", "-q", "out.dxf"])
            features = read_features(folder, "out.dxf")
            layers = sorted({row["Layer"] for row in features})
            control_layers = ["OSNOWA"] if heights else []
            control_layers += ["OSNOWA_2D"] if len(heights) < len(CONTROL) else []
            expect(layers == sorted(["DOMIARY", "NUMERY", "PROSTE", "PUNKTY_2D"] + control_layers),
                   f"{name}: layers {layers}")
            # The table gives no height: every computed point is 2D, and so is every line.
            points = [row["WKT"] for row in features if row["Layer"] == "PUNKTY_2D"]
            expect(all(height_of(wkt) is None for wkt in points), f"{name}: a point got a height: {points}")
            lines = [row["WKT"] for row in features if row["Layer"] in ("PROSTE", "DOMIARY")]
            expect(all(wkt.startswith("LINESTRING (") for wkt in lines), f"{name}: lines {lines}")
            texts = {row["Text"]: row["WKT"] for row in features if row["Layer"] == "NUMERY"}
            expect(len(points) == len(listed), f"{name}: {len(points)} points, {len(listed)} listed")
            for number, (north, east) in listed.items():
                expect((east, north) in [point_of(wkt) for wkt in points],
                       f"{name}: {number}: no point at 10 = {east}, 20 = {north}")
                expect(point_of(texts[number]) == (east, north), f"{name}: {number}: its text is {texts[number]}")
                expect(height_of(texts[number]) is None, f"{name}: {number}: its text has a height")
            # Each control point at the list's height on OSNOWA, or 2D on OSNOWA_2D; its number likewise.
            control = {point_of(row["WKT"]): row for row in features if row["Layer"].startswith("OSNOWA")}
            for number, (north, east) in CONTROL.items():
                row = control.get((Decimal(east), Decimal(north)))
                expect(row is not None, f"{name}: control point {number} is not drawn")
                height = heights.get(number)
                expect(row["Layer"] == ("OSNOWA" if height is not None else "OSNOWA_2D"),
                       f"{name}: {number} on {row['Layer']}")
                expect(height_of(row["WKT"]) == height, f"{name}: {number} at {row['WKT']}, its height {height}")
                expect(height_of(texts[number]) == height, f"{name}: {number}'s text at {texts[number]}")
            expect(len([row for row in features if row["Layer"] == "DOMIARY"]) == 3, f"{name}: three offsets")
    return 0


def ezdxf_python():
    for python in (sys.executable, "/usr/bin/python3"):
        if os.path.exists(python) and subprocess.run([python, "-c", "import ezdxf"],
                                                     capture_output=True).returncode == 0:
            return python
    return None


AUDIT = r"""
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for error in auditor.errors:
    print("ERROR", error.code, error.message)
print("VERSION", doc.dxfversion)
for entity in doc.modelspace():
    if entity.dxftype() == "POINT":
        location = entity.dxf.location
        print("POINT", entity.dxf.layer, repr(location.x), repr(location.y), repr(location.z))
    elif entity.dxftype() == "TEXT":
        print("TEXT", entity.dxf.layer, repr(entity.dxf.insert.x), repr(entity.dxf.insert.y), entity.dxf.text)
"""


def check_ezdxf(program):
    python = ezdxf_python()
    if python is None:
        print("skipped: no ezdxf")
        return SKIP
    for name, points_file, heights in DXF_CASES:
        with tempfile.TemporaryDirectory() as folder:
            listed, _ = make_files(program, folder, [], points_file)
            result = subprocess.run([python, "-c", AUDIT, "out.dxf"], cwd=folder, capture_output=True,
                                    timeout=300)
            expect(result.returncode == 0, f"ezdxf: {result.stderr.decode('utf-8', 'replace')}")
            lines = result.stdout.decode("utf-8").splitlines()
            errors = [line for line in lines if line.startswith("ERROR")]
            expect(not errors, f"{name}: ezdxf's audit: {errors}")
            expect("VERSION AC1009" in lines, "not R12")
            # ezdxf's floats: repr of the double nearest the digits, as the digits' own double.
            points = [line.split(" ", 4) for line in lines if line.startswith("POINT PUNKTY_2D ")]
            texts = {}
            for line in lines:
                if line.startswith("TEXT NUMERY"):
                    _, _, east, north, text = line.split(" ", 4)
                    texts[text] = (float(north), float(east))
            expect(len(points) == len(listed), f"{name}: {len(points)} points, {len(listed)} listed")
            placed = {(float(north), float(east)) for _, _, east, north, _ in points}
            for number, (north, east) in listed.items():
                expect((float(north), float(east)) in placed, f"{name}: {number}: no point at {east}, {north}")
                expect(texts.get(number) == (float(north), float(east)),
                       f"{name}: {number}: its text is {texts.get(number)}")
            # A 2D point is at the default elevation for ezdxf, as for CAD: its layer says it has no height.
            control = {(float(north), float(east)): (layer, float(z))
                       for _, layer, east, north, z in (line.split(" ", 4) for line in lines
                                                        if line.startswith("POINT OSNOWA"))}
            for number, (north, east) in CONTROL.items():
                height = heights.get(number)
                expected = ("OSNOWA", float(height)) if height is not None else ("OSNOWA_2D", 0.0)
                found = control.get((float(north), float(east)))
                expect(found == expected, f"{name}: control point {number}: {found}, not {expected}")
    return 0


def check_side_files(program):
    if shutil.which("ogrinfo") is None or shutil.which("gdalsrsinfo") is None:
        print("skipped: no ogrinfo or gdalsrsinfo (GDAL)")
        return SKIP
    for extra, epsg in ([], "2178"), (["--crs", "2000/7"], "2178"):
        with tempfile.TemporaryDirectory() as folder:
            listed, _ = make_files(program, folder, extra + ["--csvt", "points.csvt", "--prj", "points.prj"])
            # GDAL reads the system with its EPSG code, and places the points east first.
            info = gdal("ogrinfo", folder, ["-ro", "-so", "points.csv", "points"])
            epsg_wkt = gdal("gdalsrsinfo", folder, ["-o", "wkt2", "EPSG:" + epsg]).strip()
            name = epsg_wkt[:epsg_wkt.index(",")]
            expect(name in info, f"{extra}: the system is not EPSG:{epsg} ({name}): {info}")
            # The system's own code closes its WKT, at the first level inside it.
            expect(f'\n    ID["EPSG",{epsg}]]' in info, f"{extra}: GDAL reads no code EPSG:{epsg}: {info}")
            features = read_features(folder, "points.csv")
            expect(len(features) == len(listed), f"{len(features)} features, {len(listed)} listed")
            for row in features:
                east, north = point_of(row["WKT"])
                expect((north, east) == listed[row["nr"]], f"{row['nr']}: GDAL places it at {east}, {north}")
            # East first as GDAL takes it to longitude and latitude: zone 7's meridian is 21 E.
            for row in read_features(folder, "points.csv", ["-t_srs", "EPSG:4326"]):
                longitude, latitude = point_of(row["WKT"])
                expect(abs(longitude - 21) < 1 and 49 < latitude < 55, f"{row['nr']}: at {longitude}, {latitude}")
    # Each system's .prj as GDAL itself writes the WKT of its code, which the file names,
    # for coordinates in that system.
    for code, name in ("2176", "2000/5"), ("2177", "2000/6"), ("2178", "2000/7"), ("2179", "2000/8"), ("2180", "1992"):
        with tempfile.TemporaryDirectory() as folder:
            make_files(program, folder, ["--crs", name, "--prj", "points.prj"], points_in(code))
            with open(os.path.join(folder, "points.prj"), encoding="ascii") as f:
                written = f.read()
            wkt = gdal("gdalsrsinfo", folder, ["-o", "wkt1", "--single-line", "EPSG:" + code]).strip()
            expect(written == wkt + "\n", f"EPSG:{code}: {written!r}, GDAL writes {wkt!r}")
            found = gdal("gdalsrsinfo", folder, ["-e", "-o", "epsg", "points.prj"])
            expect(f"EPSG:{code}" in found.split(), f"EPSG:{code}: GDAL finds {found!r} in the file")
    return 0


# A spreadsheet's table: ';', decimal commas, the height H beside the offset h
# and a description with Polish letters and the separator in it.
CARRIED_SURVEY = ("nr;A;B;L;d;h;H;opis\n"
                  "sł.1;501;502;91,02;10;0;101,25;ul. Łąkowa\n"
                  "Żółw;;;;25,5;-3,25;99,5;\"róg; płot\"\n"
                  "3;;;;40;1,5;;\n")
CARRIED = {"sł.1": ("101.25", "ul. Łąkowa"), "Żółw": ("99.5", "róg; płot"), "3": (None, "")}


def check_carried(program):
    if shutil.which("ogr2ogr") is None:
        print("skipped: no ogr2ogr (GDAL)")
        return SKIP
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "points.txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write(POINTS)
        with open(os.path.join(folder, "survey.csv"), "w", encoding="utf-8", newline="\n") as f:
            f.write(CARRIED_SURVEY)
        status, _, error = run(program, folder, ["--gross-limit=off", "-p", "points.txt", "-o", "points.csv",
                                                 "--csvt", "points.csvt", "--geojson", "out.geojson", "--dxf",
                                                 "out.dxf", "survey.csv"])
        expect(status == 0, f"prosta-batch: status {status}: {error}")
        # The DXF: each auxiliary point at its height; the one without is 2D, on a layer of its own.
        drawn = [row for row in read_features(folder, "out.dxf") if row["Layer"].startswith("PUNKTY")]
        heights = sorted((row["Layer"], height_of(row["WKT"]) or 0) for row in drawn)
        expect(heights == [("PUNKTY", Decimal("99.5")), ("PUNKTY", Decimal("101.25")), ("PUNKTY_2D", 0)],
               f"heights {heights}")
        expect([height_of(row["WKT"]) for row in drawn if row["Layer"] == "PUNKTY_2D"] == [None],
               "the point without a height is 2D")
        # The GeoJSON: the description as given, the height a number under a name apart from h.
        for row in read_features(folder, "out.geojson"):
            if row["kind"] != "point":
                continue
            height, text = CARRIED[row["nr"]]
            expect(row["opis"] == text, f"{row['nr']}: opis {row['opis']!r}")
            expect((Decimal(row["H_"]) if row["H_"] else None) == (Decimal(height) if height else None),
                   f"{row['nr']}: H {row['H_']!r}")
        # The point list through its .csvt: H a real number though written with a decimal comma.
        info = gdal("ogrinfo", folder, ["-ro", "-al", "-so", "points.csv"])
        expect("H: Real" in info and "opis: String" in info, f"field types: {info}")
        for row in read_features(folder, "points.csv"):
            height, text = CARRIED[row["nr"]]
            expect(row["opis"] == text, f"{row['nr']}: opis {row['opis']!r}")
            expect((Decimal(row["H"]) if row["H"] else None) == (Decimal(height) if height else None),
                   f"{row['nr']}: H {row['H']!r}")
    return 0


CONTROLS_AUDIT = r"""
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for error in doc.audit().errors:
    print("ERROR", error.code, error.message)
print("LAYERS", " ".join(layer.dxf.name for layer in doc.layers))
for entity in doc.modelspace().query('*[layer=="KONTROLA"]'):
    colour = entity.dxf.get("color", 256)
    if entity.dxftype() == "LINE":
        print("LINE", colour, repr(entity.dxf.start.x), repr(entity.dxf.start.y), repr(entity.dxf.end.x),
              repr(entity.dxf.end.y))
    else:
        print(entity.dxftype(), colour, repr(entity.dxf.insert.x), repr(entity.dxf.insert.y), entity.dxf.text)
"""


def check_controls(program):
    """A front measure that catches point 2's offset on the wrong side, one that agrees, and a prop."""
    survey = ("nr;A;B;L;d;h\n"
              "1;100;101;50,00;10,00;3,00\n"
              "2;100;101;50,00;14,00;-3,00\n"
              "3;100;101;50,00;20,00;3,00\n")
    controls = "od;do;A;B;d;miara;rodzaj\n1;2;;;;4,00;czołówka\n1;3;;;;10,00;\n3;;100;101;20;3,00;\n"
    with tempfile.TemporaryDirectory() as folder:
        for name, text in (("p.txt", "100 0 0\n101 50 0\n"), ("s.csv", survey), ("k.csv", controls)):
            with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
        status, _, error = run(program, folder, ["-p", "p.txt", "--controls", "k.csv", "--control-tolerance=0.02",
                                                 "-o", "points.csv", "--geojson", "out.geojson", "--dxf", "out.dxf",
                                                 "s.csv"])
        expect(status == 1, f"prosta-batch: status {status}: {error}")
        if shutil.which("ogr2ogr") is None:
            print("skipped: no GDAL")
            return SKIP
        found = [(row["kind"], row["from"], row["to"], row["A"], row["d"], row["control_kind"], row["measured"],
                  row["computed"], row["difference"], row["limit"], row["verdict"], row["row"], row["WKT"])
                 for row in read_features(folder, "out.geojson") if row["kind"] == "control"]
        expect(found == [
            ("control", "1", "2", "", "", "front", "4", "7.211", "-3.211", "0.02", "beyond", "2",
             "LINESTRING (3 10,-3 14)"),
            ("control", "1", "3", "", "", "front", "10", "10", "0", "0.02", "within", "3", "LINESTRING (3 10,3 20)"),
            ("control", "3", "", "100", "20", "prop", "3", "3", "0", "0.02", "within", "4", "LINESTRING (3 20,0 20)"),
        ], f"GeoJSON controls {found}")
        points = [row["nr"] for row in read_features(folder, "out.geojson") if row["kind"] == "point"]
        expect(points == ["3"], f"the points a failed control withholds are written: {points}")
        python = ezdxf_python()
        if python is None:
            print("skipped: no ezdxf")
            return SKIP
        result = subprocess.run([python, "-c", CONTROLS_AUDIT, "out.dxf"], cwd=folder, capture_output=True,
                                timeout=300)
        expect(result.returncode == 0, f"ezdxf: {result.stderr.decode('utf-8', 'replace')}")
        lines = result.stdout.decode("utf-8").splitlines()
        expect(not [line for line in lines if line.startswith("ERROR")], f"ezdxf's audit: {lines}")
        expect("KONTROLA" in lines[0].split(), f"layers {lines[0]}")
        # East first; the one beyond its limit in red (1), the others by their layer (256).
        expect(lines[1:] == [
            "LINE 1 3.0 10.0 -3.0 14.0", "TEXT 1 0.0 12.0 4.00",
            "LINE 256 3.0 10.0 3.0 20.0", "TEXT 256 3.0 15.0 10.00",
            "LINE 256 3.0 20.0 0.0 20.0", "TEXT 256 1.5 20.0 3.00",
        ], f"KONTROLA {lines[1:]}")
    return 0


def main():
    what, program = sys.argv[1], sys.argv[3:] + [sys.argv[2]]
    checks = {"geojson": check_geojson, "dxf": check_dxf, "ezdxf": check_ezdxf, "sidefiles": check_side_files,
              "carried": check_carried, "controls": check_controls}
    try:
        status = checks[what](program)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    if status == 0:
        print("passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
