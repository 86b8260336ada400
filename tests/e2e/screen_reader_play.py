"""A 3 x 3 game played to its end through the desktop's accessibility tree alone, as a screen
reader's user plays it: the game is started by the menu item's action, the board is read cell by
cell, each panel is slid by its cell's press action, and the result is read from its window.
No pixel is looked at and no key is sent.

usage: screen_reader_play.py SOLVER
Prints what it read; exits 1 with the reason where the game does not play as a reader needs.
"""
import os
import subprocess
import sys
import time

import pyatspi

EMPTY = '空き'
# A sanitized build is many times slower.
SECONDS = 120 if os.environ.get('ASAN_OPTIONS') else 15


def fail(why):
    print(f'FAIL: {why}')
    sys.exit(1)


def wait_for(what, predicate):
    end = time.monotonic() + SECONDS
    while time.monotonic() < end:
        found = predicate()
        if found:
            return found
        time.sleep(0.05)
    fail(f'{what} never came')


def application():
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and (app.name or '').lower() == 'plavendo':
                return app
        return None
    return wait_for('the program in the desktop tree', find)


def descendant(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.getRole() == role and (name is None or a.name == name))


def window(app, title):
    return wait_for(f'the window {title}', lambda: next(
        (w for w in app if w is not None and w.name == title), None))


def fresh(acc):
    # The names a cell reports change under the same object: read them from the program.
    acc.clearCache()
    return acc.name


def board(table):
    t = table.queryTable()
    return [[fresh(t.getAccessibleAt(r, c)) for c in range(t.nColumns)] for r in range(t.nRows)]


def steps_label(frame):
    label = pyatspi.findDescendant(
        frame, lambda a: a is not None and a.getRole() == pyatspi.ROLE_LABEL and
        (a.name or '').startswith('Steps'))
    return label or fail('no step label in the strip')


def main():
    solver = sys.argv[1]
    app = application()
    frame = window(app, 'Plavendo')
    start = descendant(frame, pyatspi.ROLE_MENU_ITEM, 'ゲーム開始') or fail('no menu item ゲーム開始')
    start.queryAction().doAction(0)

    table = descendant(frame, pyatspi.ROLE_TABLE, '盤面') or fail('no table named 盤面')
    cells = wait_for('a shuffled board', lambda: (lambda b: b if EMPTY in sum(b, []) and
                     b != [['1', '2', '3'], ['4', '5', '6'], ['7', '8', EMPTY]] else None)(board(table)))
    print('read: ' + ' / '.join(' '.join(row) for row in cells))
    numbers = ['0' if n == EMPTY else n for n in sum(cells, [])]
    answer = subprocess.run([solver], input=f'3 3 {" ".join(numbers)}\n', capture_output=True,
                            text=True).stdout.split()
    if not answer:
        fail('plavendo-solve gave no way')
    way = answer[1:]
    label = steps_label(frame)
    t = table.queryTable()
    for n, panel in enumerate(way, 1):
        cell = next((t.getAccessibleAt(r, c) for r in range(3) for c in range(3)
                     if fresh(t.getAccessibleAt(r, c)) == panel), None)
        cell or fail(f'no cell named {panel}')
        if n == len(way):
            break
        cell.queryAction().doAction(0)
        wait_for(f'the cell of {panel} to be empty after its press', lambda: fresh(cell) == EMPTY)
        wait_for(f'the step label to say {n}', lambda: fresh(label).endswith(f' {n}'))
    print(f'played {len(way) - 1} presses; the step label says: {fresh(label)}')
    cell.queryAction().doAction(0)  # the last panel: the game ends

    result = window(app, '完成！！！')
    texts = [a.name for a in pyatspi.findAllDescendants(
        result, lambda a: a is not None and a.getRole() == pyatspi.ROLE_LABEL and a.name)]
    print('result: ' + ' | '.join(texts))
    if not any(str(len(way)) in text for text in texts):
        fail(f'the result does not tell the {len(way)} steps')
    print(f'PASS: a 3 x 3 finished in {len(way)} presses through the tree alone')


main()
