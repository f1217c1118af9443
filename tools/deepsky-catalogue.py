#!/usr/bin/env python3
"""Makes the program's deep-sky catalogue from OpenNGC's NGC.csv and addendum.csv.

    tools/deepsky-catalogue.py NGC.csv addendum.csv > resources/sky/deepsky.tsv

One object a line, tab-separated: name, type, RA and Dec (J2000, degrees), major and minor axis
(arc-minutes), position angle (degrees, north through east), magnitude and its band (V, else B),
the other designations and the common names (each comma-separated), and last the mean surface
brightness within the 25 mag/arcsec^2 isophote (B band, mag/arcsec^2; galaxies only), last so
that a reader of the older files without it reads these too. A field the catalogue leaves empty
stays empty. Nonexistent objects are left out; a duplicate entry becomes a designation of
the object it duplicates.
"""
import csv
import re
import sys

CREDIT = [
    "# Skyframe's deep-sky catalogue, made by tools/deepsky-catalogue.py from OpenNGC",
    "# (https://github.com/mattiaverga/OpenNGC), licensed under CC-BY-SA-4.0 like its source.",
    "# name\ttype\tra\tdec\tmajor\tminor\tpa\tmag\tband\tdesignations\tcommon names"
    "\tsurface brightness",
]

# The catalogues a name in the object list may use, from OpenNGC's cross-identifiers.
IDENTIFIER = re.compile(r"^(C|Mel|SH 2-|B) ?0*(\d+)$")
SHOWN = {"C": "C ", "Mel": "Mel ", "SH 2-": "Sh2-", "B": "B "}


def designation(name):
    """NGC0224 -> NGC 224, IC0434 -> IC 434, B033 -> B 33, C009 -> C 9, Mel022 -> Mel 22."""
    match = re.fullmatch(r"(NGC|IC|M|B|C|Mel)0*(\d+)([A-Za-z]?)", name)
    if not match:
        return name
    return f"{match.group(1)} {match.group(2)}{match.group(3)}"


def degrees(text, hours):
    if not text:
        return None
    sign = -1 if text.startswith("-") else 1
    parts = [float(p) for p in text.lstrip("+-").split(":")]
    value = parts[0] + parts[1] / 60 + parts[2] / 3600
    return sign * value * (15 if hours else 1)


def number(text):
    return f"{float(text):g}" if text else ""


def main(paths):
    objects = []
    by_name = {}
    duplicates = []
    for path in paths:
        with open(path, newline="", encoding="utf-8") as source:
            for row in csv.DictReader(source, delimiter=";"):
                kind = row["Type"]
                if kind == "NonEx":
                    continue
                if kind == "Dup":
                    duplicates.append(row)
                    continue
                others = []
                if row["M"]:
                    others.append(f"M {int(row['M'])}")
                for field in ("NGC", "IC"):
                    for ref in filter(None, row[field].split(",")):
                        others.append(f"{field} {int(re.sub(r'[^0-9]', '', ref) or 0)}"
                                      + re.sub(r"[0-9]", "", ref).strip())
                for ident in row["Identifiers"].split(","):
                    match = IDENTIFIER.match(ident.strip())
                    if match:
                        others.append(SHOWN[match.group(1)] + match.group(2))
                mag, band = (row["V-Mag"], "V") if row["V-Mag"] else (row["B-Mag"], "B")
                ra = degrees(row["RA"], True)
                dec = degrees(row["Dec"], False)
                entry = {
                    "name": designation(row["Name"]),
                    "fields": [
                        kind,
                        f"{ra:.5f}" if ra is not None else "",
                        f"{dec:.5f}" if dec is not None else "",
                        number(row["MajAx"]),
                        number(row["MinAx"]),
                        number(row["PosAng"]),
                        number(mag),
                        band if mag else "",
                    ],
                    "others": others,
                    "common": [n.strip() for n in row["Common names"].split(",") if n.strip()],
                    "surface": number(row["SurfBr"]),
                }
                objects.append(entry)
                by_name[entry["name"]] = entry
    messier = {o: e for e in objects for o in e["others"] if o.startswith("M ")}
    for row in duplicates:
        name = designation(row["Name"])
        if row["M"]:
            master = messier.get(f"M {int(row['M'])}")
        else:
            refs = [f"{f} {int(row[f])}" for f in ("NGC", "IC") if row[f].isdigit()]
            master = next((by_name[r] for r in refs if r in by_name), None)
        if master is not None and name not in master["others"]:
            master["others"].append(name)
    print("\n".join(CREDIT))
    for entry in objects:
        others = [o for o in dict.fromkeys(entry["others"]) if o != entry["name"]]
        print("\t".join([entry["name"], *entry["fields"], ",".join(others),
                         ",".join(entry["common"]), entry["surface"]]))


if __name__ == "__main__":
    main(sys.argv[1:] or ["NGC.csv", "addendum.csv"])
