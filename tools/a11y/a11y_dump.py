"""Drives the program through the menu and prints its accessible tree.

Run by a11y-dump.sh inside a virtual screen and a private session bus.
Exits 1 when a button (push button, toggle, menu item) has an empty name.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The menu's module buttons by name: clicked where the tree says they are.
MODULES = ["列竖式计算", "四则混合运算", "24点扑克牌", "乘法方块", "等式消除", "记忆连连看", "火柴棒游戏"]
PRACTICES = {"列竖式计算", "四则混合运算"}
BUTTON_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_MENU_ITEM,
}


def find_app(pid, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount:
                    return app
            except Exception:
                pass
        time.sleep(0.5)
    sys.exit("the program did not show up on the accessibility bus")


def walk(node, depth=0, seen=None):
    seen = set() if seen is None else seen
    try:
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            return
        yield depth, node
        for child in node:
            if child is not None:
                yield from walk(child, depth + 1, seen)
    except Exception:
        return


def dump(app, title):
    print(f"== {title}")
    nameless = []
    for depth, node in walk(app):
        role = node.getRoleName()
        name = node.name or ""
        desc = node.description or ""
        line = "  " * depth + f"[{role}] {name!r}" + (f" — {desc!r}" if desc else "")
        print(line)
        if node.getRole() in BUTTON_ROLES and not name.strip():
            nameless.append(line.strip())
    for line in nameless:
        print(f"NO NAME in {title}: {line}")
    return nameless


def button_named(app, name):
    # The tree changes while a module slides in or out: a node that has gone
    # meanwhile counts as not found, and the caller asks again.
    try:
        for _, node in walk(app):
            if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
                return node
    except GLib.GError:
        pass
    return None


def click(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdo("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


def press(node):
    node.queryAction().doAction(0)


def xdo(*args):
    subprocess.run(["xdotool", *args], check=False)


def wait_for(test, timeout=12):
    end = time.time() + timeout
    while time.time() < end:
        if test():
            time.sleep(0.5)  # let the slide land
            return True
        time.sleep(0.3)
    return False


def in_module(app):
    return button_named(app, "返回") or button_named(app, "取消")


def module_opened(app):
    if not wait_for(lambda: in_module(app)):
        return False
    # The module slides over the menu: done once the menu is out of sight.
    wait_for(lambda: not button_named(app, "访问网站"), timeout=3)
    return True


def in_menu(app):
    return button_named(app, "访问网站") and not in_module(app)


def close_dialogs(app, title, problems):
    # A practice opens its settings once it stands: dump it, then cancel it.
    for _ in range(3):
        cancel = button_named(app, "取消")
        if not cancel:
            return
        problems += dump(app, title + " / 出题")
        press(cancel)
        time.sleep(1)


def main():
    program = sys.argv[1]
    proc = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        app = find_app(proc.pid)
        wait_for(lambda: in_menu(app))
        problems = dump(app, "菜单")
        for title in MODULES:
            menu_button = button_named(app, title)
            if not menu_button:
                problems.append(f"no menu button {title}")
                continue
            click(menu_button)
            if not module_opened(app):
                problems.append(f"{title} did not open")
                continue
            time.sleep(1)  # a practice asks its settings once it stands
            close_dialogs(app, title, problems)
            # A practice's board speaks once a set runs.
            start = button_named(app, "开始")
            if start and title in PRACTICES:
                press(start)
                time.sleep(1.5)
            problems += dump(app, title)
            back = button_named(app, "返回")
            if back:
                press(back)
            else:
                xdo("key", "Escape")
            wait_for(lambda: in_menu(app))
            close_dialogs(app, title, problems)
        xdo("key", "F3")
        module_opened(app)
        problems += dump(app, "成长记录")
    finally:
        proc.terminate()
        proc.wait(10)
    print(f"{len(problems)} problem(s): buttons without a name, modules that did not open")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
