#!/usr/bin/env python3
"""Makes a game history for the history benchmark: FOLDER/Plavendo.sqlite holding GAMES games of
mixed board sizes, a third of them 4 x 4, in the game's own table as the first version of its
schema wrote it (the game brings it up to date at its first open), with move texts of the length
a player's game of that size has.

  history_data.py FOLDER [--games 100000] [--seed 1]
"""
import argparse
import os
import random
import sqlite3

# The game's table (src/platform/history_store.cpp), as version 1 of its schema writes it.
SCHEMA = """
CREATE TABLE solves (
 id INTEGER PRIMARY KEY,
 finished_at TEXT NOT NULL,
 width INTEGER NOT NULL,
 height INTEGER NOT NULL,
 result TEXT NOT NULL CHECK (result IN ('solved', 'gave_up')),
 steps INTEGER NOT NULL,
 time_ms INTEGER NOT NULL,
 assisted INTEGER NOT NULL,
 from_code INTEGER NOT NULL,
 from_load INTEGER NOT NULL,
 start_code TEXT NOT NULL,
 start_steps INTEGER NOT NULL,
 optimal INTEGER,
 moves TEXT NOT NULL);
CREATE INDEX solves_by_size ON solves (width, height, id, result, steps, time_ms, assisted,
 from_code, from_load, start_steps, optimal);
PRAGMA user_version = 1;
"""

# (width, height): share of the games, and the steps of a typical solve.
SIZES = {
    (4, 4): (34, 120), (3, 3): (20, 40), (5, 5): (12, 300), (4, 3): (6, 70),
    (3, 4): (4, 70), (6, 6): (6, 600), (5, 4): (4, 200), (7, 7): (4, 1000),
    (8, 8): (3, 1600), (9, 9): (2, 2400), (10, 10): (2, 3500), (6, 5): (3, 450),
}
DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz"
CODE = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"


def base36(n):
    out = ""
    while True:
        out = DIGITS[n % 36] + out
        n //= 36
        if n == 0:
            return out


def moves_text(rng, w, h, strokes):
    cell = "123456789a"
    tokens = []
    for _ in range(strokes):
        kind = "u" if rng.random() < 0.03 else ""
        tokens.append(kind + cell[rng.randrange(w)] + cell[rng.randrange(h)]
                      + base36(int(rng.expovariate(1 / 350)) + 60))
    return " ".join(tokens)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--games", type=int, default=100000)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    os.makedirs(a.folder, exist_ok=True)
    path = os.path.join(a.folder, "Plavendo.sqlite")
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(path + suffix):
            os.remove(path + suffix)
    db = sqlite3.connect(path)
    db.executescript(SCHEMA)
    db.execute("PRAGMA journal_mode=WAL")
    sizes = list(SIZES)
    weights = [SIZES[s][0] for s in sizes]
    # A pool of move texts a size, drawn from for every game: the texts' lengths are what
    # matters here, and drawing each anew would make the script slow.
    pools = {}
    for (w, h), (_, steps) in SIZES.items():
        pools[(w, h)] = [moves_text(rng, w, h, max(1, int(rng.gauss(steps, steps / 4) * 0.7)))
                         for _ in range(40)]
    rows = []
    for i in range(a.games):
        w, h = rng.choices(sizes, weights)[0]
        moves = rng.choice(pools[(w, h)])
        strokes = moves.count(" ") + 1
        steps = int(strokes / 0.7)
        solved = rng.random() < 0.92
        code = "P%s%s" % (CODE[w] if w < 10 else "A", CODE[h] if h < 10 else "A") + "".join(
            rng.choice(CODE) for _ in range(min(107, w * h)))
        minute = i
        rows.append((
            "2025-%02d-%02dT%02d:%02d:%02d.000Z" % (1 + minute // 40000 % 12, 1 + minute // 1440 % 28,
                                                   minute // 60 % 24, minute % 60, i % 60),
            w, h, "solved" if solved else "gave_up", steps,
            int(steps * rng.uniform(250, 600)), int(rng.random() < 0.05), int(rng.random() < 0.03),
            int(rng.random() < 0.1), code, 0,
            int(steps * rng.uniform(0.3, 0.6)) if w * h <= 16 else None, moves))
    db.executemany(
        "INSERT INTO solves (finished_at, width, height, result, steps, time_ms, assisted,"
        " from_code, from_load, start_code, start_steps, optimal, moves)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", rows)
    db.commit()
    db.close()
    print("history_data: %d games in %s (%.1f MB)" % (a.games, path, os.path.getsize(path) / 1e6))


if __name__ == "__main__":
    main()
