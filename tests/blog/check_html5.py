"""Parses every .htm page of a published folder with html5lib, as a browser's parser would, and lists
each parse error with its page and position.

usage: check_html5.py FOLDER
"""
import pathlib
import sys

import html5lib

problems = []
pages = sorted(pathlib.Path(sys.argv[1]).glob("*.htm"))
if not pages:
    problems.append("no pages in %s" % sys.argv[1])
for page in pages:
    parser = html5lib.HTMLParser(strict=False)
    parser.parse(page.read_bytes())
    for position, code, data in parser.errors:
        problems.append("%s %s: %s %r" % (page.name, position, code, data))
print("\n".join(problems))
sys.exit(1 if problems else 0)
