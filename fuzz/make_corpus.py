#!/usr/bin/env python3
"""Writes the small seed corpus of every fuzz target under fuzz/corpus/<target>/."""
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def short_string(text):
    raw = text.encode("cp932")[:255]
    return bytes([len(raw)]) + raw + bytes(255 - len(raw))


def setting(nx=3, ny=3, num=0, pick=0, size=1, bg=0x008000, line=0, speed=2, bgm=1, snd=1,
            shuf=1, image="images/花.bmp", music="bgm.mid", effect="fanfare.wav"):
    head = struct.pack("<iiBBxxiIIiBBB", nx, ny, num, pick, size, bg, line, speed, bgm, snd, shuf)
    return head + short_string(image) + short_string(music) + short_string(effect) + b"\0"


def game(nx, ny, steps=0, swap=False):
    cells = []
    for row in range(1, 11):
        for col in range(1, 11):
            cells.append((col, row) if col <= nx and row <= ny else (0, 0))
    if swap:  # two panels exchanged: still each home once
        cells[0], cells[1] = cells[1], cells[0]
    board = b"".join(struct.pack("<ii", x, y) for x, y in cells)
    return struct.pack("<ii", nx, ny) + board + struct.pack("<iii", nx, ny, steps)


def score(entries):
    return b"".join(struct.pack("<i", e) for e in entries)


def bmp(width, height, bpp=24, declared=None, cut=None):
    stride = (width * bpp + 31) // 32 * 4
    pixels = bytes((x * 7 + y * 3) & 0xFF for y in range(height) for x in range(stride))
    w, h = declared or (width, height)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, len(pixels), 2835, 2835, 0, 0)
    data = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) + info + pixels
    return data[:cut] if cut else data


def png(width, height):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes((x + y) & 0xFF for x in range(width * 3)) for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + \
        chunk(b"IEND", b"")


def smf(division, tracks):
    head = b"MThd" + struct.pack(">IHHH", 6, 1 if len(tracks) > 1 else 0, len(tracks), division)
    return head + b"".join(b"MTrk" + struct.pack(">I", len(t)) + t for t in tracks)


def main():
    put("setting", "defaults", setting())
    put("setting", "ten-by-ten-numbers", setting(10, 10, num=1, size=2, speed=7))
    put("setting", "out-of-range", setting(-1, 99, size=7, speed=0))
    put("setting", "short-500", setting()[:500])
    put("setting", "cut-lead-byte", setting(image="表" * 128))

    put("game", "solved-3x3", game(3, 3))
    put("game", "swapped-10x10", game(10, 10, steps=12345, swap=True))
    put("game", "long-file", game(4, 5) + b"extra")
    put("game", "short-819", game(3, 3)[:819])
    put("game", "negative-steps", game(3, 3, steps=-1))
    put("game", "steps-at-the-limit", game(3, 3, steps=2**31 - 2))
    put("game", "steps-past-the-limit", game(3, 3, steps=2**31 - 1))

    put("score", "empty-table", score([0] * 64))
    put("score", "records", score([i * 11 for i in range(64)]))
    put("score", "negative", score([-1, -2**31] + [5] * 62))
    put("score", "short-255", score([1] * 64)[:255])

    put("cmdline", "two-dirs", b'-d=games -d=puzzle')
    put("cmdline", "quoted", b'"-d=C:\\My Games\\Plavendo" -x /d=no -D=no')
    put("cmdline", "long-dir", b"-d=" + b"a" * 120)
    put("cmdline", "cp932-dir", "-d=表示\\画像".encode("utf-8"))
    put("cmdline", "odd-quotes", b'a"b c"d "e')

    put("cp932", "table-path", "C:\\表\\画像\\花.bmp".encode("cp932"))
    put("cp932", "kana", "ｶﾀｶﾅとかたかな".encode("cp932"))
    put("cp932", "dangling-lead", "表".encode("cp932")[:1])
    put("cp932", "utf8-text", "images/花.bmp".encode("utf-8"))
    put("cp932", "nec-ibm", bytes.fromhex("8740875481e0fa40eeef"))
    put("cp932", "look-alikes", "C:\\¥‾〜‖−¢£¬".encode("utf-8"))

    note, off, end = b"\x00\x90\x3c\x64", b"\x83\x60\x80\x3c\x00", b"\x00\xff\x2f\x00"
    tempo = b"\x00\xff\x51\x03\x0f\x42\x40"
    put("midi", "one-note", smf(480, [note + off + end]))
    put("midi", "tempo-two-tracks", smf(480, [tempo + end, note + off + end]))
    put("midi", "running-status", smf(96, [b"\x00\x90\x3c\x64\x60\x3c\x00" + end]))
    put("midi", "time-code", smf(0xE728, [note + off + end]))
    put("midi", "sysex", smf(480, [b"\x00\xf0\x03\x7e\x09\xf7" + note + off + end]))
    put("midi", "cut-track", smf(480, [note + off + end])[:-3])
    put("midi", "not-midi", b"RIFF\0\0\0\0WAVE")

    put("puzzle_code", "solved-3x3", b"P3300008J")
    put("puzzle_code", "hardest-3x3-grouped", b"p33-2nfj-ep\n")
    put("puzzle_code", "four-by-three", b"P433NTBK2Z8")
    put("puzzle_code", "four-by-four-first-empty", b"P44 00000 00000 G")
    put("puzzle_code", "ten-by-ten-reversed",
        b"PAA2MYZAVC8SM9ZR994GZKA6B1858WYCP3B62M3FCJNYE1WTXS6HS2AS6HE5G0ZWGXSKDMERSRWJK55S6J6XTH0"
        b"5H2FZZZZZZZZZZZZZZZZZZZJ")
    put("puzzle_code", "mistyped", b"P3300008K")
    put("puzzle_code", "unsolvable", b"P330B2C8P")
    put("puzzle_code", "not-a-permutation", b"P3333NC0M")
    put("puzzle_code", "outside-the-alphabet", "P33０008J".encode("utf-8"))
    put("puzzle_code", "full-width", "Ｐ３３－００００　Ｇ７".encode("utf-8"))
    put("puzzle_code", "too-long", b"0" * 200)

    put("picture", "bmp-24", b"\x09" + bmp(12, 10))
    put("picture", "bmp-8-no-palette", b"\x00" + bmp(8, 8, bpp=8))
    put("picture", "bmp-huge-header", b"\x3f" + bmp(2, 2, declared=(100000, 100000)))
    put("picture", "bmp-truncated", b"\x00" + bmp(16, 16, cut=200))
    put("picture", "bmp-smaller-than-board", b"\x3f" + bmp(5, 5))
    put("picture", "png", b"\x12" + png(9, 7))
    put("picture", "empty", b"\x00")
    put("picture", "not-a-picture", b"\x00this is no picture\n")


if __name__ == "__main__":
    sys.exit(main())
