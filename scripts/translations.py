#!/usr/bin/env python3
"""The English catalogue's checks and its table for the command-line programs.

  translations.py check CATALOGUE EXTRACTED SOURCE_DIR [--warn]
      Fails, naming each, on a marked text the catalogue has no English for, on an English the
      sources no longer mark, on an English with the ellipsis character (the windows' Japanese
      faces draw it at mid-height), and on a Japanese text in the sources that is not marked.
      EXTRACTED is what lupdate found in the sources, in a catalogue of its own. With --warn
      the faults are named and the check passes (a translation under way).
  translations.py table CATALOGUE OUTPUT
      Writes the catalogue as a C++ table for the programs that answer before the toolkit starts.
  translations.py fill CATALOGUE ENGLISH.tsv
      Gives each text of the catalogue named in the file (lines "context<TAB>source<TAB>English",
      with \n for a line break) its English. Run the plavendo_lupdate target afterwards to bring
      the file back to lupdate's own layout.
"""

import pathlib
import re
import sys
import xml.etree.ElementTree as ET

# Literals that are Japanese but not language a translation could change: the default picture's
# file name, the font faces, the code page's own test of itself. A line may also say why its
# Japanese stays with a comment "// japanese-only: why".
JAPANESE = re.compile(r"[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]")
MARKS = ("Tr(", "tr(", "QT_TR_NOOP(", "QT_TRANSLATE_NOOP(", "translate(")


def messages(path):
    """(context, source) -> (translation, type) of every message in a catalogue."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            found[(name, message.findtext("source"))] = (
                (translation.text or "") if translation is not None else "",
                translation.get("type", "") if translation is not None else "",
            )
    return found


def strip_comments(code):
    """The code with its comments blanked, string literals kept (line numbers stay)."""
    out = []
    i = 0
    while i < len(code):
        if code.startswith("//", i):
            end = code.find("\n", i)
            end = len(code) if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif code.startswith("/*", i):
            end = code.find("*/", i + 2)
            end = len(code) if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", code[i:end]))
            i = end
        elif code[i] in "\"'":
            quote = code[i]
            j = i + 1
            while j < len(code) and code[j] != quote:
                j += 2 if code[j] == "\\" else 1
            out.append(code[i : j + 1])
            i = j + 1
        else:
            out.append(code[i])
            i += 1
    return "".join(out)


def unmarked_japanese(source_dir):
    """Each Japanese literal of the sources that no marking call takes, as 'file:line: text'."""
    faults = []
    for path in sorted(pathlib.Path(source_dir).rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        text = path.read_text(encoding="utf-8")
        lines = text.split("\n")
        code = strip_comments(text)
        for match in re.finditer(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"', code):
            literal = match.group(1)
            if not JAPANESE.search(literal):
                continue
            line = code.count("\n", 0, match.start())
            # The statement it stands in, from the end of the one before: the call that takes
            # it opens there (a long literal, or one of several joined, starts a line of its own).
            window_start = max(0, match.start() - 600)
            before = code[window_start : match.start()]
            cut = max(before.rfind(c) for c in ";{}")
            opening = before[cut + 1 :]
            first_line = code.count("\n", 0, window_start + cut + 1)
            # A comment "japanese-only: why" on the statement's lines, or on the line above it.
            said = lines[max(0, first_line - 1) : line + 1]
            if any("japanese-only:" in l for l in said):
                continue
            if not any(mark in opening for mark in MARKS):
                faults.append(f"{path}:{line + 1}: {literal}")
    return faults


def check(catalogue, extracted, source_dir, strict=True):
    kept = messages(catalogue)
    marked = messages(extracted)
    faults = []
    for key in sorted(marked):
        translation, kind = kept.get(key, ("", "unfinished"))
        if not translation or kind in ("unfinished", "vanished", "obsolete"):
            faults.append(f"no English for [{key[0]}] {key[1]!r}")
    for key in sorted(set(kept) - set(marked)):
        faults.append(f"English for a text no longer marked: [{key[0]}] {key[1]!r}")
    # The windows' faces are Japanese ones, which draw U+2026 at mid-height as Japanese sets it;
    # English puts its ellipsis on the baseline, as three full stops do in any face.
    for key, (translation, kind) in sorted(kept.items()):
        if "\u2026" in translation and kind not in ("vanished", "obsolete"):
            faults.append(f"English with \u2026 where '...' belongs: [{key[0]}] {translation!r}")
    faults += [f"Japanese not marked for translation: {f}" for f in unmarked_japanese(source_dir)]
    for fault in faults:
        print(f"{catalogue}: {fault}", file=sys.stderr)
    if faults:
        print(
            f"{catalogue}: {len(faults)} fault(s); run `cmake --build BUILD --target "
            "plavendo_lupdate`, then give every new text its English",
            file=sys.stderr,
        )
    return 1 if faults and strict else 0


def cxx_string(text):
    return '"' + "".join(c if c not in '"\\' else "\\" + c for c in text).replace("\n", "\\n") + '"'


def table(catalogue, output):
    rows = sorted((k, t) for k, (t, kind) in messages(catalogue).items() if t and kind == "")
    body = "".join(
        f"    {{{cxx_string(c)}, {cxx_string(s)}, {cxx_string(t)}}},\n" for (c, s), t in rows
    )
    pathlib.Path(output).write_text(
        "// Written by scripts/translations.py from translations/plavendo_en.ts; edit that.\n"
        '#include "core/catalogue.h"\n\n'
        "namespace plavendo {\n\n"
        "// Sorted by context, then source, as EnglishText looks them up.\n"
        f"const CatalogueEntry kEnglishCatalogue[] = {{\n{body}}};\n"
        "const std::size_t kEnglishCatalogueSize = std::size(kEnglishCatalogue);\n\n"
        "}  // namespace plavendo\n",
        encoding="utf-8",
    )
    return 0


def fill(catalogue, tsv):
    unescape = lambda t: t.replace("\\n", "\n")
    wanted = {}
    for number, line in enumerate(pathlib.Path(tsv).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip():
            continue
        parts = line.split("\t")
        if len(parts) != 3:
            print(f"{tsv}:{number}: not context<TAB>source<TAB>English", file=sys.stderr)
            return 1
        wanted[(parts[0], unescape(parts[1]))] = unescape(parts[2])
    tree = ET.parse(catalogue)
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            english = wanted.pop((name, message.findtext("source")), None)
            if english is None:
                continue
            translation = message.find("translation")
            translation.text = english
            translation.attrib.pop("type", None)
    for context, source in wanted:
        print(f"{tsv}: the catalogue has no [{context}] {source!r}", file=sys.stderr)
    tree.write(catalogue, encoding="utf-8", xml_declaration=True)
    return 1 if wanted else 0


def main(argv):
    if len(argv) in (5, 6) and argv[1] == "check":
        return check(argv[2], argv[3], argv[4], strict=argv[5:] != ["--warn"])
    if len(argv) == 4 and argv[1] == "table":
        return table(argv[2], argv[3])
    if len(argv) == 4 and argv[1] == "fill":
        return fill(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
