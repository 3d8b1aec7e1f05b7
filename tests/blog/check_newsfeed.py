"""Reads a blog feed with feedparser: no bozo, the channel title and each item title as given, in that
order; every item has a date and a guid that is its link.

usage: check_newsfeed.py FEED CHANNEL_TITLE ITEM_TITLE...
"""
import sys

import feedparser

feed = feedparser.parse(sys.argv[1])
problems = []
if feed.bozo:
    problems.append("bozo: %r" % (feed.bozo_exception,))
if feed.feed.get("title") != sys.argv[2]:
    problems.append("channel title %r" % (feed.feed.get("title"),))
titles = [entry.get("title") for entry in feed.entries]
if titles != sys.argv[3:]:
    problems.append("item titles %r" % (titles,))
for entry in feed.entries:
    if not entry.get("published_parsed"):
        problems.append("item date %r" % (entry.get("published"),))
    if not entry.get("id") or entry.get("id") != entry.get("link"):
        problems.append("item guid %r, link %r" % (entry.get("id"), entry.get("link")))
print("\n".join(problems))
sys.exit(1 if problems else 0)
