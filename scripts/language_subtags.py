#!/usr/bin/python3
"""Writes data/language-subtags.txt, the validator's list of registered language subtags, from the
IANA Language Subtag Registry as Debian's liblangtag-common ships it.

    /usr/bin/python3 scripts/language_subtags.py > data/language-subtags.txt
"""
import sys
import xml.etree.ElementTree as ET

REGISTRY = "/usr/share/liblangtag/language-subtag-registry.xml"
KINDS = {"language": "l", "extlang": "e", "script": "s", "region": "r", "variant": "v",
         "grandfathered": "g", "redundant": "t"}

def main():
    root = ET.parse(sys.argv[1] if len(sys.argv) > 1 else REGISTRY).getroot()
    out = sys.stdout
    out.write("# IANA Language Subtag Registry, file date %s: one record a line, kind and subtag or tag.\n"
              % root.get("date"))
    out.write("# Kinds: l language, e extlang, s script, r region, v variant, g grandfathered, "
              "t redundant; d after the subtag: deprecated. a..b is a range.\n")
    out.write("# Made by scripts/language_subtags.py from Debian's liblangtag-common.\n")
    for record in root:
        kind = KINDS.get(record.tag)
        if kind is None:
            continue
        value = record.findtext("subtag") or record.findtext("tag")
        if not value:
            continue
        deprecated = " d" if record.find("deprecated") is not None else ""
        out.write("%s %s%s\n" % (kind, value, deprecated))

main()
