#!/usr/bin/env python3
"""The printable form of prosta-batch, printed as a surveyor prints it.

    check_form.py print PROGRAM [LAUNCHER...]         headless Chromium prints the README's example, a long
                                                      table and its list of coordinates to PDF: A4, the
                                                      expected pages, every header field, every point's X and
                                                      Y, Polish letters, the job and the page numbers on every
                                                      page, the table's head on every page, the accepted
                                                      points only in the list, the signature lines level
    check_form.py example PROGRAM DOCS [LAUNCHER...]  docs/form.html written again, byte for byte

Exits 77, the skip status, when chromium or poppler's pdfinfo and pdftotext are not installed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77

# The README's example.
SURVEY = "nr;A;B;L;d;h\n101;12;13;100,02;40;\n102;;;;80;1,5\n201;13;14;50,10;25;-2\n"
POINTS = "12 5000.00 6000.00\n13 5060.00 6080.00\n14 5060.00 6130.00\n"
JOB = ("# dane roboty\n"
       "Obiekt: Ogrodzenie <działki> & \"budynek\"\n"
       "Obręb: Zielonka, obręb 0005 Łąki\n"
       "Nr roboty: GK.6640.77.2026\n"
       "Wykonawca: Pracownia „Żuraw” s.c.\n"
       "Sporządził: Łukasz Żółtowski\n"
       "Uprawnienia: 12345\n"
       "Sprawdził: Ewa Kęś\n"
       "Data: 15.12.2026\n"
       "Źródło tolerancji: standard techniczny\n")
# Point 201 is on the flagged line: withheld from the point list, on the form.
WITHHELD = [("201", "5062.00", "6104.95")]
LONG_POINTS = 140


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def run(command, folder, arguments, lang):
    environment = {key: value for key, value in os.environ.items() if key not in ("LC_ALL", "LC_MESSAGES")}
    environment["LANG"] = lang
    result = subprocess.run(command + arguments, cwd=folder, capture_output=True, timeout=300, env=environment)
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def print_to_pdf(folder, page):
    pdf = os.path.join(folder, page + ".pdf")
    profile = tempfile.mkdtemp(dir=folder)
    subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--user-data-dir=" + profile, "--no-pdf-header-footer", "--print-to-pdf=" + pdf,
                    "file://" + os.path.join(folder, page)], capture_output=True, timeout=300)
    expect(os.path.exists(pdf), f"chromium printed no {pdf}")
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, timeout=60).stdout.decode()
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
    expect(size and round(float(size.group(1))) == 595 and round(float(size.group(2))) == 842,
           f"not A4 (595 x 842 pts): {info}")
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    texts = []
    for number in range(1, pages + 1):
        texts.append(subprocess.run(["pdftotext", "-layout", "-f", str(number), "-l", str(number), pdf, "-"],
                                    capture_output=True, timeout=60).stdout.decode("utf-8"))
    return texts


def point_list(text):
    # The list follows the table's decimal comma; the form writes the point
    # unless --decimal-comma is given.
    rows = [line.split(";") for line in text.splitlines()]
    expect(rows[0] == ["nr", "X", "Y"], f"point list header {rows[0]}")
    return [tuple(cell.replace(",", ".") for cell in row) for row in rows[1:]]


def check_pages(texts, page_word, of_word):
    for number, text in enumerate(texts, 1):
        expect(f"{page_word} {number} {of_word} {len(texts)}" in text,
               f"page {number} lacks its number '{page_word} {number} {of_word} {len(texts)}':\n{text}")


def check_readme(command, folder):
    write(folder, "survey.csv", SURVEY)
    write(folder, "points.txt", POINTS)
    write(folder, "job.txt", JOB)
    status, output, error = run(command, folder, ["-p", "points.txt", "-t", "0.03", "--job", "job.txt",
                                                  "-r", "form.html", "survey.csv"], "pl_PL.UTF-8")
    expect(status == 1, f"status {status}: {error}")
    texts = print_to_pdf(folder, "form.html")
    # The calculation, and the list of coordinates on a page of its own.
    expect(len(texts) == 2, f"{len(texts)} pages, not 2")
    text = texts[0]
    for field in ["Obliczenie współrzędnych punktów posiłkowych", "Ogrodzenie <działki> & \"budynek\"",
                  "Zielonka, obręb 0005 Łąki", "GK.6640.77.2026", "Pracownia „Żuraw” s.c.", "Łukasz Żółtowski",
                  "12345", "Ewa Kęś", "15.12.2026", "standard techniczny", "Układ współrzędnych",
                  "metry; X na północ, Y na wschód", "= 0.030 m", "Sporządził", "Sprawdził",
                  "PONAD GRANICĘ ODCHYŁKI", "wstrzymany", "0.59988002", "0.79984003", "prosta-batch 1.0.0"]:
        expect(field in text, f"the form lacks '{field}':\n{text}")
    expect("0.0 ·" not in text and "--" not in text, f"a term of zero or an option on the form:\n{text}")
    for number, X, Y in point_list(output) + WITHHELD:
        expect(re.search(rf"\b{number}\b.*\b{X}\b.*\b{Y}\b", text), f"point {number} {X} {Y} not on the form")
    check_pages(texts, "strona", "z")
    check_running_header(texts, "Obiekt: Ogrodzenie <działki> & \"budynek\"", "Nr roboty: GK.6640.77.2026")
    listed = texts[1]
    expect([line for line in listed.splitlines() if line.strip()][1].strip() == "Wykaz współrzędnych",
           f"page 2 is not the list:\n{listed}")
    check_listed(listed, point_list(output), [number for number, _, _ in WITHHELD])

    status, _, error = run(command, folder, ["-p", "points.txt", "-t", "0.03", "--job", "job.txt",
                                             "-r", "form-en.HTM", "survey.csv"], "C")
    expect(status == 1, f"status {status}: {error}")
    texts = print_to_pdf(folder, "form-en.HTM")
    expect("Coordinates of auxiliary points" in texts[0] and "Computed by" in texts[0], texts[0])
    check_pages(texts, "page", "of")


def check_running_header(texts, object_line, number_line):
    # A page parted from the others still says whose it is and who made it.
    for number, text in enumerate(texts, 1):
        top = text.lstrip().splitlines()[0]
        expect(object_line in top and number_line in top, f"page {number} lacks the job at its top:\n{text}")
        expect(re.search(r"prosta-batch \d+\.\d+\.\d+\s+strona", text), f"page {number} lacks the program:\n{text}")


def check_listed(text, accepted, withheld):
    for number, X, Y in accepted:
        expect(re.search(rf"^\s*{number}\s+{X}\s+{Y}\s*$", text, re.M), f"point {number} {X} {Y} not listed:\n{text}")
    for number in withheld:
        expect(not re.search(rf"\b{number}\b", text), f"withheld point {number} listed:\n{text}")
    expect(f"Punkty w wykazie: {len(accepted)}; punkty wstrzymane (ich prosta ponad granicą odchyłki), nie "
           f"ujęte w wykazie: {len(withheld)}" in " ".join(text.split()), f"the counts are not said:\n{text}")


def check_level_signatures(text):
    # Both people's blanks on one line, though one name runs over two.
    lines = text.splitlines()
    expect(any(line.count("miejscowość i data") == 2 for line in lines), f"the dates are not level:\n{text}")
    expect(any(line.count("podpis") == 2 for line in lines), f"the signatures are not level:\n{text}")


def check_list(command, folder):
    # The long line within its tolerance, and a flagged one whose points are withheld.
    rows = ["nr;XA;YA;XB;YB;L;d;h", "P1;5600000;7500000;5600500;7500000;500;1;0"]
    rows += [f"P{i};;;;;;{i};{'-' if i % 2 else ''}{i % 7}.25" for i in range(2, LONG_POINTS + 1)]
    rows += ["W1;5600000;7500000;5600100;7500000;101;10;0"] + [f"W{i};;;;;;{10 * i};1" for i in range(2, 6)]
    write(folder, "list.csv", "\n".join(rows) + "\n")
    write(folder, "list-job.txt", "obiekt: Mur oporowy przy ul. Łąkowej\nnr roboty: GK.6640.88.2026\n"
                                  "sporządził: Łukasz Żółtowski-Brzęczyszczykiewicz, Pracownia Geodezyjna "
                                  "„Żuraw” s.c., Zielonka\nsprawdził: Ewa Kęś\n")
    status, output, error = run(command, folder, ["-n", "3", "-t", "0.05", "--job", "list-job.txt", "-r",
                                                  "list-form.html", "--wykaz", "list.html", "list.csv"],
                                "pl_PL.UTF-8")
    expect(status == 1, f"status {status}: {error}")
    accepted = point_list(output)
    expect(len(accepted) == LONG_POINTS, f"{len(accepted)} points listed")
    withheld = [f"W{i}" for i in range(1, 6)]
    texts = print_to_pdf(folder, "list.html")
    expect(len(texts) == 4, f"the list has {len(texts)} pages, not 4")
    check_pages(texts, "strona", "z")
    check_running_header(texts, "Obiekt: Mur oporowy przy ul. Łąkowej", "Nr roboty: GK.6640.88.2026")
    for number, text in enumerate(texts[1:], 2):
        expect(re.search(r"^\s*nr\s+X \[m\]\s+Y \[m\]\s*$", text, re.M),
               f"page {number} of the list does not repeat the table's head:\n{text}")
    check_listed("\n".join(texts), accepted, withheld)
    check_level_signatures(texts[-1])

    # In the form, the same list after the calculation, from a page of its own.
    texts = print_to_pdf(folder, "list-form.html")
    first = next(number for number, text in enumerate(texts) if "Wykaz współrzędnych" in text)
    expect("Prosta" not in texts[first] and "Podsumowanie" not in texts[first],
           f"the list shares page {first + 1} with the calculation:\n{texts[first]}")
    check_running_header(texts, "Obiekt: Mur oporowy przy ul. Łąkowej", "Nr roboty: GK.6640.88.2026")
    check_listed("\n".join(texts[first:]), accepted, withheld)
    check_level_signatures(texts[first - 1])


def check_long(command, folder):
    # One line of many points, so that its table crosses pages.
    rows = ["nr;XA;YA;XB;YB;L;d;h", f"P1;5600000;7500000;5600500;7500000;500;1;0"]
    rows += [f"P{i};;;;;;{i};{'-' if i % 2 else ''}{i % 7}.25" for i in range(2, LONG_POINTS + 1)]
    write(folder, "long.csv", "\n".join(rows) + "\n")
    status, output, error = run(command, folder, ["-n", "3", "-r", "long.html", "long.csv"], "pl_PL.UTF-8")
    expect(status == 0, f"status {status}: {error}")
    texts = print_to_pdf(folder, "long.html")
    # About 20 rows under the header, 46 on a page after it: the fourth page
    # half full; then the list of coordinates on four pages.
    expect(len(texts) == 8, f"{len(texts)} pages, not 8")
    check_pages(texts, "strona", "z")
    for number, text in enumerate(texts[1:4], 2):
        expect(re.search(r"nr\s+d \[m\]\s+h \[m\]\s+ΔX \[m\]\s+ΔY \[m\]\s+X \[m\]\s+Y \[m\]\s+uwagi", text),
               f"page {number} does not repeat the table's head:\n{text}")
    whole = "\n".join(texts)
    points = point_list(output)
    expect(len(points) == LONG_POINTS, f"{len(points)} points listed")
    for number, X, Y in points:
        expect(re.search(rf"\b{number}\b.*\b{X}\b.*\b{Y}\b", whole), f"point {number} {X} {Y} not on the form")


def check_print(command):
    for tool in ("chromium", "pdfinfo", "pdftotext"):
        if shutil.which(tool) is None:
            print(f"skipped: no {tool}")
            return SKIP
    with tempfile.TemporaryDirectory() as folder:
        check_readme(command, folder)
        check_long(command, folder)
        check_list(command, folder)
    return 0


def check_example(command, docs):
    with tempfile.TemporaryDirectory() as folder:
        made = os.path.join(folder, "form.html")
        status, _, error = run(command, docs, ["-p", "sketch-points.txt", "-t", "0.03", "--job", "form-job.txt",
                                               "-o", os.path.join(folder, "out.csv"), "-r", made,
                                               "sketch-survey.csv"], "pl_PL.UTF-8")
        expect(status == 1, f"status {status}: {error}")
        kept = open(os.path.join(docs, "form.html"), "rb").read()
        expect(open(made, "rb").read() == kept,
               "docs/form.html differs from what prosta-batch writes: the form is not the same everywhere, or "
               "the example needs writing again (tools/form-picture.sh)")
    return 0


def main():
    what, program = sys.argv[1], sys.argv[2]
    try:
        if what == "print":
            status = check_print(sys.argv[3:] + [program])
        elif what == "example":
            status = check_example(sys.argv[4:] + [program], sys.argv[3])
        else:
            raise Failure(f"no check named {what}")
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("passed" if status == 0 else "")
    return status


if __name__ == "__main__":
    sys.exit(main())
