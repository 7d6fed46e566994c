#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Desktops and software centres show an untranslated text to every language that has no
# translation of its own, so those texts are English and the Russian ones are translations.
# Usage: check_languages.py DATA_DIR
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

CYRILLIC = re.compile("[\u0400-\u04ff]")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
# The menu names the learners know the program by.
RUSSIAN_NAMES = {
    "praxel.desktop": "Практикум по информатике",
    "praxel_plain.desktop": "Практикум по информатике (простое оформление)",
    "praxel.metainfo.xml": "Практикум по информатике",
}
TRANSLATED_KEYS = ("Name", "GenericName", "Comment", "Keywords")

data = Path(sys.argv[1])
faults = []


def check_entry(path):
    entry = dict(
        line.split("=", 1) for line in path.read_text(encoding="utf-8").splitlines() if "=" in line
    )
    for key in TRANSLATED_KEYS:
        if CYRILLIC.search(entry.get(key, "")):
            faults.append(f"{path.name}: {key} is not in English: {entry[key]}")
        if key in entry and f"{key}[ru]" not in entry:
            faults.append(f"{path.name}: {key} has no Russian translation")
    if entry.get("Name[ru]") != RUSSIAN_NAMES[path.name]:
        faults.append(f"{path.name}: Name[ru] is {entry.get('Name[ru]')!r}")


def check_metainfo(path):
    component = ET.parse(path).getroot()
    for element in component.iter():
        text = "".join(element.itertext()) if element.tag == "p" else element.text or ""
        if element.get(XML_LANG) is None and CYRILLIC.search(text):
            faults.append(f"{path.name}: <{element.tag}> is not in English: {text.strip()}")
    for tag in ("name", "summary"):
        if component.find(f"{tag}[@{XML_LANG}='ru']") is None:
            faults.append(f"{path.name}: <{tag}> has no Russian translation")
    name = component.find(f"name[@{XML_LANG}='ru']")
    if name is not None and name.text != RUSSIAN_NAMES[path.name]:
        faults.append(f"{path.name}: the Russian name is {name.text!r}")


for entry_path in sorted(data.glob("*.desktop")):
    check_entry(entry_path)
check_metainfo(data / "praxel.metainfo.xml")
for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
