#!/usr/bin/python3
"""The running program as a screen reader finds it on the AT-SPI bus.

  atspi_tree.py windows PID [CATALOGUE]
      Walks every window the program opens (the menus, each dialog, the result and the questions)
      and fails on a control a screen reader cannot name. Prints one line per window: its title
      and how many of its controls are named. Expects the program to have just started on a
      3 x 3 board with a saved game one move from done (accessibility.sh sets it up). With the
      English catalogue, the program is expected to speak English, and its texts are read from
      the catalogue.

The helpers (find the application, a window by title, an accessible by role or name, wait for a
name to change, press or click an accessible) serve any scenario; a scenario is a function of the
application and the game's words in SCENARIOS, run as `atspi_tree.py NAME PID [CATALOGUE]`.
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402  (after the version is chosen)

# A sanitized build is many times slower.
TIMEOUT = 120.0 if os.environ.get("ASAN_OPTIONS") else 15.0
POLL = 0.05

# What a player works: these need a name whether or not they take the focus (menu items take
# none on the bus, yet a screen reader reads them as it walks a menu).
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM,
    pyatspi.ROLE_MENU,
    pyatspi.ROLE_SCROLL_BAR,
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_PAGE_TAB,
}
# A role that says nothing of what the control is.
NO_ROLES = {pyatspi.ROLE_INVALID, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FILLER}


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    """The first true value probe() gives within timeout seconds; fails naming `what` otherwise.
    A probe may raise while the program is busy or a window is going: that counts as not yet."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # noqa: BLE001  (a window in the middle of closing, a busy bus)
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"waited {timeout:.0f} s for {what}")
        time.sleep(POLL)


def find_application(pid, timeout=TIMEOUT):
    """The application of process pid in the desktop tree, once it is there."""

    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clearCache()
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    return wait_for(f"the application of process {pid} on the bus", probe, timeout)


def top_windows(app):
    app.clearCache()
    return [w for w in app if w is not None]


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def find_window(app, title, timeout=TIMEOUT):
    """The showing top-level window (frame, dialog, alert) titled exactly title."""
    return wait_for(
        f"a window titled {title!r}",
        lambda: next((w for w in top_windows(app) if w.name == title and showing(w)), None),
        timeout,
    )


def wait_window_gone(app, title, timeout=TIMEOUT):
    wait_for(
        f"the window {title!r} to close",
        lambda: not any(w.name == title and showing(w) for w in top_windows(app)),
        timeout,
    )


def descendants(root, limit=5000):
    """root and everything under it, depth first; at most limit of them (a table of many rows)."""
    stack = [root]
    seen = 0
    while stack and seen < limit:
        acc = stack.pop()
        if acc is None:
            continue
        seen += 1
        yield acc
        try:
            children = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
        except Exception:  # noqa: BLE001  (a child gone in the meantime)
            continue
        stack.extend(reversed(children))


def find_all(root, role=None, name=None, only_showing=True):
    """The accessibles under root of role (a pyatspi.ROLE_*) and name, each if given; name is
    the name itself or a test of it."""
    found = []
    for acc in descendants(root):
        if role is not None and acc.getRole() != role:
            continue
        if name is not None and not (name(acc.name) if callable(name) else acc.name == name):
            continue
        if only_showing and not showing(acc):
            continue
        found.append(acc)
    return found


def find(root, role=None, name=None, timeout=TIMEOUT, what=None):
    """The first showing accessible under root of role and name, waited for; what names it
    in the failure where name is a test."""
    what = what or " ".join(x for x in (str(role) if role is not None else None,
                                        None if callable(name) else repr(name)) if x)

    def probe():
        root.clearCache()
        hits = find_all(root, role, name)
        return hits[0] if hits else None

    return wait_for(what, probe, timeout)


def wait_for_name_change(acc, old, timeout=TIMEOUT):
    """The accessible's name once it is no longer old."""

    def probe():
        acc.clearCache()
        return acc.name if acc.name != old else None

    return wait_for(f"the name {old!r} to change", probe, timeout)


def labelled(acc):
    """Whether a screen reader has words for acc: its name, or a caption that labels it."""
    if acc.name and acc.name.strip():
        return True
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            targets = [relation.getTarget(i) for i in range(relation.getNTargets())]
            return any((t.name or "").strip() for t in targets)
    return False


def describe(acc):
    return f"{acc.getRoleName()} {acc.name!r}"


def walk(window):
    """(named, controls, faults) for the window: every showing control, and every showing
    accessible that takes the focus, needs a name and a role that says what it is."""
    window.clearCache()
    named = 0
    controls = 0
    faults = []
    for acc in descendants(window):
        if acc is window:
            continue
        try:
            state = acc.getState()
            role = acc.getRole()
        except Exception:  # noqa: BLE001
            continue
        focusable = state.contains(pyatspi.STATE_FOCUSABLE)
        if not state.contains(pyatspi.STATE_SHOWING):
            continue
        if not focusable and role not in CONTROL_ROLES:
            continue
        controls += 1
        if labelled(acc):
            named += 1
        else:
            faults.append("no name: " + describe(acc))
        if focusable and role in NO_ROLES:
            faults.append("no role: " + describe(acc))
    return named, controls, faults


def extents(acc):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def click(acc):
    """A click in the middle of acc, as the player's mouse gives it."""
    x, y, w, h = extents(acc)
    if w <= 0 or h <= 0:
        raise Failure(f"{describe(acc)} has no place on the screen")
    subprocess.run(
        ["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True
    )


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "100", *keys], check=True)


def press(acc):
    """acc's own press action, as a screen reader gives it. Only for what closes a window: an
    action that opens a modal window answers the bus only when that window has closed."""
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click", "activate"):
            action.doAction(i)
            return
    raise Failure(f"{describe(acc)} has no press action")


class Words:
    """The game's texts in the language it speaks: the Japanese source, or its English from the
    catalogue (translations/plavendo_en.ts) where one is given."""

    def __init__(self, catalogue=None):
        self.english = {}
        if catalogue:
            import xml.etree.ElementTree as ET

            for context in ET.parse(catalogue).getroot().iter("context"):
                name = context.findtext("name")
                for message in context.iter("message"):
                    self.english[(name, message.findtext("source"))] = message.findtext(
                        "translation"
                    )

    def __call__(self, context, source):
        if not self.english:
            return source
        text = self.english.get(("plavendo::" + context, source))
        if not text:
            raise Failure(f"the catalogue has no English for {context} {source!r}")
        return text


def same_caption(caption):
    """A test of a name against a caption with a mnemonic ("いいえ(&N)", "&No"), whichever way
    the bridge writes the mnemonic."""
    plain = re.sub(r"\(&.\)|&", "", caption)
    return lambda name: re.sub(r"\(&?.\)$|&", "", name or "") == plain


class Report:
    """One line per window walked, and every fault, for the end."""

    def __init__(self):
        self.faults = []
        self.windows = 0

    def add(self, title, window, controls_expected=True):
        named, controls, faults = walk(window)
        self.windows += 1
        print(f"{title}: {named} of {controls} controls named", flush=True)
        for fault in faults:
            print(f"    {fault}", flush=True)
        self.faults += [f"{title}: {f}" for f in faults]
        if controls == 0 and controls_expected:
            self.faults.append(f"{title}: the walk found no control")


# -- the windows scenario ------------------------------------------------------------------------


def menu_bar(main):
    return find(main, pyatspi.ROLE_MENU_BAR)


def open_menu(main, title):
    """Clicks the menu bar's title; the menu that opens."""
    item = find(menu_bar(main), pyatspi.ROLE_MENU_ITEM, title)
    click(item)
    return wait_for(
        f"the menu {title!r} to open",
        lambda: next((c for c in item if c is not None and showing(c)), None),
    )


def choose(main, path):
    """Chooses the menu item at path ("設定", "ゲーム選択"), or a bare title of the menu bar."""
    if len(path) == 1:
        click(find(menu_bar(main), pyatspi.ROLE_MENU_ITEM, path[0]))
        return
    menu = open_menu(main, path[0])
    click(find(menu, pyatspi.ROLE_MENU_ITEM, path[1]))


def close_with(app, title, button):
    """Closes the window titled title with its button (by its press action) and waits for it to
    go."""
    window = find_window(app, title)
    press(find(window, pyatspi.ROLE_PUSH_BUTTON, same_caption(button), what=repr(button)))
    wait_window_gone(app, title)


def walk_menu(main, report, title):
    menu = open_menu(main, title)
    report.add(f"menu {title}", menu)
    key("Escape")
    wait_for(f"the menu {title!r} to close", lambda: not showing(menu))


def walk_every_window(app, w):
    """w gives the texts to look for (Words)."""
    report = Report()
    main = find_window(app, "Plavendo")
    report.add("Plavendo (no game)", main)
    menu = {source: w("TmainForm", source) for source in (
        "ファイル", "設定", "操作", "ヘルプ", "ゲーム選択", "その他設定", "サウンドファイル",
        "追加設定…", "ハイスコア", "成績", "完成図", "遊び方", "バージョン情報",
        "問題コードで開始…", "読込み", "終了")}

    # Each menu as it opens (操作 opens once there is a game); Escape closes it again.
    for title in ("ファイル", "設定", "ヘルプ"):
        walk_menu(main, report, menu[title])

    # The menu item, the window's title and the button that closes it, each as (context, source).
    cancel = "キャンセル"
    for path, (context, title), button in (
        (["設定", "ゲーム選択"], ("TSetting2Form", "ゲームの設定"), ("TSetting2Form", cancel)),
        (["設定", "その他設定"], ("Tsetting1Form", "設定"), ("Tsetting1Form", cancel)),
        (["設定", "サウンドファイル"], ("TsoundForm", "サウンドファイルの設定"),
         ("TsoundForm", cancel)),
        (["設定", "追加設定…"], ("TOptionsForm", "追加設定"), ("TOptionsForm", cancel)),
        (["ハイスコア"], ("THiScoreForm", "ハイスコア"), None),
        (["ヘルプ", "遊び方"], ("HelpDialog", "遊び方"), None),
        (["ヘルプ", "バージョン情報"], ("HelpDialog", "バージョン情報"), None),
        (["ファイル", "問題コードで開始…"], ("CodeDialog", "問題コードで開始"),
         ("CodeDialog", cancel)),
        (["成績"], ("TStatisticsForm", "成績"), ("TStatisticsForm", "閉じる")),
    ):
        choose(main, [menu[p] for p in path])
        shown = w(context, title)
        report.add(f"{' → '.join(menu[p] for p in path)} ({shown})", find_window(app, shown))
        close_with(app, shown, w(*button) if button else "OK")

    # A game: the saved one, one move from done.
    choose(main, [menu["ファイル"], menu["読込み"]])
    picture_item = find(menu_bar(main), pyatspi.ROLE_MENU_ITEM, menu["完成図"])
    wait_for("the game to begin", lambda: picture_item.getState().contains(pyatspi.STATE_ENABLED))
    report.add("Plavendo (a game)", main)
    walk_menu(main, report, menu["操作"])

    choose(main, [menu["完成図"]])
    title = w("TimageForm", "完成図")
    picture = find_window(app, title)
    report.add(f"{menu['完成図']} ({title})", picture, controls_expected=False)
    click(picture)
    wait_window_gone(app, title)

    # 終了 during a game asks first; いいえ keeps the game.
    choose(main, [menu["ファイル"], menu["終了"]])
    title = w("MessageBox", "情報")
    question = find_window(app, title)
    report.add(f"the question of {menu['終了']} ({title})", question)
    close_with(app, title, w("MessageBox", "いいえ(&N)"))

    # The move that completes the game brings the result.
    key("Up")
    title = w("TCompleteForm", "完成！！！")
    report.add(f"the result ({title})", find_window(app, title))
    close_with(app, title, "OK")

    # The record it made, as the high-score list reads it.
    choose(main, [menu["ハイスコア"]])
    title = w("THiScoreForm", "ハイスコア")
    scores = find_window(app, title)
    start = w("THiScoreForm", "%1 × %2、最小記録 %3 手").split("%3")[0]
    start = start.replace("%1", "3").replace("%2", "3")
    row = find(scores, name=lambda n: n.startswith(start), what=f"a row that reads {start}...")
    report.add(f"{title} (row {row.name!r})", scores)
    close_with(app, title, "OK")

    print(f"{report.windows} windows walked", flush=True)
    if report.faults:
        raise Failure("controls a screen reader cannot name:\n  " + "\n  ".join(report.faults))


# A scenario more (the board played through its table, say) is a function of the application
# and the words, added here.
SCENARIOS = {
    "windows": walk_every_window,
}


def main(argv):
    if len(argv) not in (3, 4) or argv[1] not in SCENARIOS:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        words = Words(argv[3] if len(argv) == 4 else None)
        SCENARIOS[argv[1]](find_application(int(argv[2])), words)
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
