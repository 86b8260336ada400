#!/usr/bin/env python3
"""Lays out a data folder for bench/run.sh: a settings file that picks the board, the panels,
the speed and the music, optionally a saved game and the added options, and pictures of a given
size."""
import argparse
import os
import struct
import subprocess


def short_string(text):
    raw = text.encode("cp932")[:255]
    return bytes([len(raw)]) + raw + bytes(255 - len(raw))


def settings(a):
    rec = bytearray(800)
    struct.pack_into("<ii", rec, 0, a.nx, a.ny)
    rec[8] = 1 if a.numbers else 0
    rec[9] = 0  # the taken panel is always the bottom-right one
    struct.pack_into("<iIIi", rec, 12, a.size, 0x808080, 0x0000FF, a.speed)
    rec[28] = 1 if a.bgm else 0
    rec[29] = 1 if a.effect_on else 0
    rec[30] = 1 if a.shown else 0
    rec[31:287] = short_string(a.picture)
    rec[287:543] = short_string(a.music)
    rec[543:799] = short_string(a.effect)
    return bytes(rec)


def solved_game(nx, ny):
    """Every panel home, the empty cell bottom-right: the slides run round the 2 x 2 corner."""
    rec = bytearray(820)
    struct.pack_into("<ii", rec, 0, nx, ny)
    for row in range(1, 11):
        for col in range(1, 11):
            at = 8 + ((row - 1) * 10 + (col - 1)) * 8
            if row <= ny and col <= nx:
                struct.pack_into("<ii", rec, at, col, row)
    struct.pack_into("<iii", rec, 808, nx, ny, 0)
    return bytes(rec)


def line_game(nx, ny):
    """The empty cell walked from its home up the last column and along the top row to the top
    left: a press on the top row's other end slides the whole row, the next back again, and the
    last column keeps the board from being complete in between."""
    cells = {(x, y): (x, y) for y in range(1, 11) for x in range(1, 11)}
    gap = (nx, ny)
    for to in [(nx, y) for y in range(ny - 1, 0, -1)] + [(x, 1) for x in range(nx - 1, 0, -1)]:
        cells[gap], cells[to] = cells[to], cells[gap]
        gap = to
    rec = bytearray(820)
    struct.pack_into("<ii", rec, 0, nx, ny)
    for row in range(1, 11):
        for col in range(1, 11):
            if row <= ny and col <= nx:
                struct.pack_into("<ii", rec, 8 + ((row - 1) * 10 + (col - 1)) * 8, *cells[(col, row)])
    struct.pack_into("<iii", rec, 808, gap[0], gap[1], 0)
    return bytes(rec)


def bmp(path, width, height):
    """A 24-bit picture with a different colour in every 50-pixel block."""
    stride = (width * 3 + 3) // 4 * 4
    header = struct.pack("<2sIHHI", b"BM", 54 + stride * height, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height, 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info)
        for y in range(height):
            row = bytearray(stride)
            for bx in range(0, width, 50):
                px = bytes(((bx * 7) & 255, (y // 50 * 13) & 255, ((bx + y) // 50 * 29) & 255))
                n = min(50, width - bx)
                row[bx * 3:(bx + n) * 3] = px * n
            f.write(row)


def jpeg(path, width, height):
    """The same picture as a JPEG, as a phone writes one: drawn as a BMP, encoded by ImageMagick."""
    raw = path + ".bmp"
    bmp(raw, width, height)
    try:
        subprocess.run(["convert", raw, "-quality", "90", path], check=True)
    finally:
        os.remove(raw)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--nx", type=int, default=3)
    p.add_argument("--ny", type=int, default=3)
    p.add_argument("--numbers", action="store_true")
    p.add_argument("--size", type=int, default=1)
    p.add_argument("--speed", type=int, default=7)
    p.add_argument("--bgm", action="store_true")
    p.add_argument("--effect-on", action="store_true", help="the effect at a completed game")
    p.add_argument("--shown", action="store_true", help="draw every move of the shuffle")
    p.add_argument("--picture", default="")
    p.add_argument("--music", default="")
    p.add_argument("--effect", default="")
    p.add_argument("--game", action="store_true", help="also a saved game, solved")
    p.add_argument("--line-game", action="store_true",
                   help="also a saved game, the empty cell at the left end of the top row")
    p.add_argument("--no-fit", action="store_true", help="big pictures at their own scale")
    p.add_argument("--no-clock", action="store_true", help="no time of play in the strip")
    p.add_argument("--make-bmp", nargs=3, metavar=("PATH", "W", "H"))
    p.add_argument("--make-jpeg", nargs=3, metavar=("PATH", "W", "H"))
    a = p.parse_args()
    os.makedirs(a.folder, exist_ok=True)
    if a.make_bmp:
        bmp(a.make_bmp[0], int(a.make_bmp[1]), int(a.make_bmp[2]))
        return
    if a.make_jpeg:
        jpeg(a.make_jpeg[0], int(a.make_jpeg[1]), int(a.make_jpeg[2]))
        return
    with open(os.path.join(a.folder, "Plavendo.dat"), "wb") as f:
        f.write(settings(a))
    if a.game or a.line_game:
        with open(os.path.join(a.folder, "game.dat"), "wb") as f:
            f.write(line_game(a.nx, a.ny) if a.line_game else solved_game(a.nx, a.ny))
    # Only the added options that differ from their defaults are written.
    added = [key + "=false" for key, off in (("fitPicture", a.no_fit), ("showClock", a.no_clock))
             if off]
    if added:
        with open(os.path.join(a.folder, "Plavendo.ini"), "w", encoding="utf-8") as f:
            f.write("[Options]\n" + "".join(line + "\n" for line in added))


if __name__ == "__main__":
    main()
