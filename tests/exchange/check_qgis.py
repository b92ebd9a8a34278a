#!/usr/bin/env python3
"""The README's recipe for QGIS, tried in QGIS itself: its Python bindings, headless.

    check_qgis.py PROGRAM SOURCE [LAUNCHER...]

The README's command writes the point list of docs/sketch-survey.csv with
its .csvt and .prj; QGIS opens it as a delimited-text layer by the README's
URI, and as it opens a dropped file, through GDAL with the side files. A list
with decimal commas is opened by the URI with the README's addition for
them. Each layer must be valid, hold every point of the list east first (x
the list's Y, y its X), name the system EPSG:2178 and lie in PL-2000 zone 7,
its eastings about 7 500 000 m. The URI, the addition and the command are
taken from README.md, so that the README cannot say what QGIS does not do.

Exits 77, the skip status, when no python3 has QGIS's bindings (Debian
python3-qgis).
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from urllib.parse import urlsplit, urlunsplit

SKIP = 77
EPSG = "EPSG:2178"

# Two lines in zone 7, in a Polish spreadsheet's dialect: ';' and decimal commas.
COMMA_POINTS = "501 5602118.420 7503215.870\n502 5602196.315 7503262.940\n503 5602140.110 7503301.455\n"
COMMA_SURVEY = "nr;A;B;L;d;h\n1;501;502;91,02;10;0\n2;;;;25,5;-3,25\n4;502;503;73,10;20;2\n"

# Run by the python that has the bindings: each layer of argv[1] (provider,
# URI) opened, and what QGIS makes of it printed as JSON.
OPEN_LAYERS = r"""
import json, sys
from qgis.core import QgsApplication, QgsVectorLayer
app = QgsApplication([], False)
app.initQgis()
found = []
for provider, uri in json.loads(sys.argv[1]):
    layer = QgsVectorLayer(uri, "points", provider)
    points = []
    if layer.isValid():
        for feature in layer.getFeatures():
            where = feature.geometry().asPoint()
            points.append([str(feature["nr"]), where.x(), where.y()])
    found.append({"valid": layer.isValid(), "authid": layer.crs().authid(), "srid": layer.crs().postgisSrid(),
                  "points": points})
print(json.dumps(found))
app.exitQgis()
"""


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def qgis_python():
    for python in (sys.executable, "/usr/bin/python3"):
        if os.path.exists(python) and subprocess.run([python, "-c", "import qgis.core"],
                                                     capture_output=True, timeout=300).returncode == 0:
            return python
    return None


def only(found, what):
    expect(len(found) == 1, f"README.md: {len(found)} {what}, not one: {found}")
    return found[0]


def recipe(source):
    """The URI, the addition for decimal commas and the command, as README.md gives them."""
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    uri = only([line for line in readme.splitlines() if line.startswith("file:///")], "URIs")
    comma = only(re.findall(r"with decimal commas add `([^`]+)`", readme), "additions for decimal commas")
    command = only([line[2:] for line in readme.splitlines()
                    if line.startswith("$ prosta-batch ") and "--csvt" in line and "--prj" in line],
                   "commands that write the side files")
    return uri, comma, shlex.split(command)


def uri_for(uri, path):
    """The README's URI for the file at `path`: its own file name, any folder."""
    parts = urlsplit(uri)
    expect(os.path.basename(parts.path) == os.path.basename(path),
           f"the URI names {parts.path}, the command writes {os.path.basename(path)}")
    return urlunsplit((parts.scheme, parts.netloc, path, parts.query, parts.fragment))


def listed_points(path):
    """nr -> (X, Y) of the point list, X north and Y east, as numbers."""
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\r\n").split(";") for line in f if line.strip()]
    expect(rows[0][:3] == ["nr", "X", "Y"], f"{path}: header {rows[0]}")
    return {row[0]: (float(row[1].replace(",", ".")), float(row[2].replace(",", "."))) for row in rows[1:]}


def run_program(program, folder, arguments, statuses=(0,)):
    result = subprocess.run(program + arguments, cwd=folder, capture_output=True, timeout=300)
    expect(result.returncode in statuses, f"prosta-batch {arguments}: status {result.returncode}: "
                                          f"{result.stderr.decode('utf-8', 'replace')}")


def open_in_qgis(python, folder, layers):
    # QGIS keeps its caches and settings under HOME: the scratch folder's, not the user's.
    home = os.path.join(folder, "home")
    os.makedirs(home, mode=0o700, exist_ok=True)
    environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([python, "-c", OPEN_LAYERS, json.dumps(layers)], cwd=folder, capture_output=True,
                            env=environment, timeout=300)
    expect(result.returncode == 0, f"QGIS: status {result.returncode}: {result.stderr.decode('utf-8', 'replace')}")
    return json.loads(result.stdout.decode("utf-8").strip().splitlines()[-1])


def check_layer(what, layer, listed):
    expect(layer["valid"], f"{what}: QGIS finds no valid layer")
    expect(layer["authid"] == EPSG and layer["srid"] == 2178,
           f"{what}: the system is {layer['authid']!r} ({layer['srid']}), not {EPSG}")
    points = {number: (x, y) for number, x, y in layer["points"]}
    expect(len(layer["points"]) == len(listed) and sorted(points) == sorted(listed),
           f"{what}: {len(layer['points'])} points {sorted(points)}, the list has {sorted(listed)}")
    for number, (north, east) in listed.items():
        expect(points[number] == (east, north), f"{what}: {number} at {points[number]}, the list has "
                                                f"X = {north}, Y = {east}")
        expect(abs(east - 7_500_000) < 200_000, f"{what}: {number}: easting {east} not in zone 7")


def main():
    program, source = sys.argv[3:] + [sys.argv[1]], sys.argv[2]
    python = qgis_python()
    if python is None:
        print("skipped: no python3 with QGIS's bindings (Debian python3-qgis)")
        return SKIP
    try:
        uri, comma, command = recipe(source)
        expect(command[0] == "prosta-batch", f"README's command: {command}")
        output = command[command.index("-o") + 1]
        with tempfile.TemporaryDirectory() as folder:
            for name in command[1:]:
                if os.path.exists(os.path.join(source, "docs", name)):
                    shutil.copy(os.path.join(source, "docs", name), folder)
            # The example has a row to reject (status 1); the files are written all the same.
            run_program(program, folder, command[1:], (0, 1))
            listed = listed_points(os.path.join(folder, output))
            expect(len(listed) > 0, "the README's command writes no point")
            commas = os.path.join(folder, "commas")
            os.makedirs(commas)
            for name, text in ("points.txt", COMMA_POINTS), ("survey.csv", COMMA_SURVEY):
                with open(os.path.join(commas, name), "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
            run_program(program, commas, ["--gross-limit=off", "-p", "points.txt", "-o", output, "survey.csv"])
            with open(os.path.join(commas, output), encoding="utf-8") as f:
                expect("," in f.read(), "the list of the survey with decimal commas has none")
            listed_commas = listed_points(os.path.join(commas, output))
            layers = open_in_qgis(python, folder, [
                ["delimitedtext", uri_for(uri, os.path.join(folder, output))],
                ["ogr", os.path.join(folder, output)],
                ["delimitedtext", uri_for(uri, os.path.join(commas, output)) + comma],
            ])
            check_layer("the README's URI", layers[0], listed)
            check_layer("the list dropped, with its .csvt and .prj", layers[1], listed)
            check_layer("the README's URI with " + comma + ", on decimal commas", layers[2], listed_commas)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
