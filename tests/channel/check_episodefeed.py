#!/usr/bin/python3
"""Reads a feed with feedparser and prints what a podcast app takes from it, as JSON: whether the
parser complained (bozo) and, per item, its enclosures and episode values."""
import json
import sys

import feedparser

feed = feedparser.parse(sys.argv[1])
items = []
for entry in feed.entries:
    items.append({
        "title": entry.get("title", ""),
        "enclosures": [{"url": e.get("href", ""), "length": e.get("length", ""), "type": e.get("type", "")}
                       for e in entry.get("enclosures", [])],
        "duration": entry.get("itunes_duration", ""),
        "episode": entry.get("itunes_episode", ""),
        "season": entry.get("itunes_season", ""),
        "episodeType": entry.get("itunes_episodetype", ""),
        "image": entry.get("image", {}).get("href", ""),
        "transcript": entry.get("podcast_transcript", {}).get("url", ""),
        "chapters": entry.get("podcast_chapters", {}).get("url", ""),
    })
print(json.dumps({"bozo": bool(feed.bozo), "error": str(feed.get("bozo_exception", "")), "items": items}))
