"""Feeds of other formats (Atom, RSS 1.0, JSON Feed): import each one, export it as RSS 2.0, and compare
what feedparser reads from the original and from the export: feed title and link, entry count, and per
entry title, link, id, date (as a UTC instant; updated where there is no published), texts with markup
stripped and blanks folded, authors and enclosure addresses.

usage: compare_formats.py TIDEWELL_CLI FEED...
"""
import calendar
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import feedparser
import feedparser.datetimes


def plain(text):
    text = re.sub(r"<[^>]*>", " ", text or "")
    return " ".join(html.unescape(text).split())


def when(entry):
    parsed = entry.get("published_parsed") or entry.get("updated_parsed")
    return calendar.timegm(parsed) if parsed else None


def texts(entry):
    found = {plain(entry.get("summary"))}
    found |= {plain(c.get("value")) for c in entry.get("content", [])}
    return sorted(t for t in found if t)


def authors(entry):
    names = set()
    for author in entry.get("authors", []):
        names.add(author.get("name") or author.get("email"))
    return sorted(n for n in names if n)


def entry_view(entry):
    return {"title": plain(entry.get("title")), "link": entry.get("link"), "id": entry.get("id"),
            "date": when(entry), "texts": texts(entry), "authors": authors(entry),
            "enclosures": sorted(e.get("href") for e in entry.get("enclosures", []))}


def json_feed(path):
    """A JSON Feed read the way feedparser would read it if it knew the format."""
    with open(path, encoding="utf-8") as f:
        feed = json.load(f)
    entries = []
    for item in feed.get("items", []):
        date = item.get("date_published") or item.get("date_modified")
        parsed = feedparser.datetimes._parse_date(date) if date else None
        found = {plain(item.get(k)) for k in ("summary", "content_html", "content_text")}
        entries.append({"title": plain(item.get("title")), "link": item.get("url"), "id": item.get("id"),
                        "date": calendar.timegm(parsed) if parsed else None,
                        "texts": sorted(t for t in found if t),
                        "authors": sorted(a.get("name") for a in item.get("authors", []) if a.get("name")),
                        "enclosures": sorted(a.get("url") for a in item.get("attachments", []))})
    return plain(feed.get("title")), feed.get("home_page_url"), entries


def main():
    cli = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, TIDEWELL_HOME=os.path.join(work, "home"))
        for feed in sys.argv[2:]:
            name = os.path.basename(feed)
            source = os.path.join(work, name)
            shutil.copyfile(feed, source)
            base = os.path.splitext(source)[0]
            for command in (["import", source], ["export", base + ".chf", base + "-out"]):
                run = subprocess.run([cli] + command, env=env, capture_output=True, text=True)
                if run.returncode != 0:
                    problems.append(f"{name}: {command[0]} failed: {run.stderr.strip()}")
                    break
            else:
                if name.endswith(".json"):
                    title, link, before = json_feed(source)
                else:
                    original = feedparser.parse(source)
                    if original.bozo:
                        problems.append(f"{name}: not a well-formed feed: {original.bozo_exception}")
                        continue
                    title, link = plain(original.feed.get("title")), original.feed.get("link")
                    before = [entry_view(e) for e in original.entries]
                exported = feedparser.parse(base + "-out.rss")
                if exported.bozo:
                    problems.append(f"{name}: the export is not well-formed: {exported.bozo_exception}")
                if (title, link) != (plain(exported.feed.get("title")), exported.feed.get("link")):
                    problems.append(f"{name}: feed {(title, link)!r} became "
                                    f"{(exported.feed.get('title'), exported.feed.get('link'))!r}")
                after = [entry_view(e) for e in exported.entries]
                if len(before) != len(after):
                    problems.append(f"{name}: {len(before)} entries became {len(after)}")
                for i, (a, b) in enumerate(zip(before, after)):
                    if a["id"] is None or a["id"] == a["link"] and str(b["id"]).startswith("TW"):
                        # An entry without an id gets a generated guid at export.
                        b["id"] = a["id"]
                    for field in a:
                        if a[field] != b[field]:
                            problems.append(f"{name}: entry {i + 1} {field}: {a[field]!r} became {b[field]!r}")
    for line in problems:
        print(line)
    failed = len({p.split(":")[0] for p in problems})
    print(f"{len(sys.argv) - 2 - failed} passed, {failed} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
