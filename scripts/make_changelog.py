#!/usr/bin/env python3
"""Writes the Debian changelog (gzip) from docs/CHANGES.md, from the given version back.

usage: make_changelog.py CHANGES.md VERSION MAINTAINER OUTPUT.gz

The package's version must have its own section in CHANGES.md, so a release cannot be packaged
before its changes are told; newer sections (a build of an older version) are left out.
"""
import datetime
import gzip
import re
import sys
import textwrap

HEADING = re.compile(r"^## (\S+) \((\d{4}-\d{2}-\d{2})\)$")


def sections(text):
    """(version, date, [item, ...]) per '## VERSION (DATE)' heading; items are '- ' bullets."""
    result = []
    for line in text.splitlines():
        heading = HEADING.match(line)
        if heading:
            result.append((heading[1], heading[2], []))
        elif result and line.startswith("- "):
            result[-1][2].append(line[2:].strip())
        elif result and result[-1][2] and line.startswith("  ") and line.strip():
            result[-1][2][-1] += " " + line.strip()
    return result


def entry(version, date, items, maintainer):
    when = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
    lines = [f"plavendo ({version}) unstable; urgency=medium", ""]
    for item in items:
        lines += textwrap.wrap(item, width=78, initial_indent="  * ", subsequent_indent="    ")
    lines += ["", f" -- {maintainer}  {when.strftime('%a, %d %b %Y %H:%M:%S %z')}", ""]
    return "\n".join(lines)


def main():
    changes, version, maintainer, output = sys.argv[1:]
    with open(changes, encoding="utf-8") as f:
        found = sections(f.read())
    versions = [v for v, _, _ in found]
    if version not in versions:
        sys.exit(f"make_changelog: {changes} has no section for version {version}")
    kept = found[versions.index(version):]
    text = "\n".join(entry(v, d, items, maintainer) for v, d, items in kept)
    # No name and no time stamp in the header, so the same text gives the same bytes.
    with open(output, "wb") as raw, gzip.GzipFile("", "wb", 9, raw, mtime=0) as out:
        out.write(text.encode("utf-8"))


if __name__ == "__main__":
    main()
