#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The Qt window as a screen reader sees it, through AT-SPI: run under a
# virtual X display and a private session bus (the accessibility bus is
# started by the bus's activation), with openbox, from a copy of the program
# folder:  accessibility_test.py BIN_DIR
# Checks that the main window and its controls are in the tree with names
# and roles; that after typing 12 with Foot -> Metre the To field reads
# 3.6576 and said so with object:text-changed; that the Options dialog is
# reached by keyboard and its radio buttons report their marks.
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

BIN = sys.argv[1]
work = tempfile.mkdtemp()
app_dir = os.path.join(work, "app")
shutil.copytree(BIN, app_dir)
processes = []


def fail(message):
    if os.path.exists(os.path.join(work, "app.log")):
        with open(os.path.join(work, "app.log")) as log:
            print("The program's output:\n" + log.read())
    print("FAIL (accessibility): " + message)
    sys.exit(1)


def pump(seconds):
    """Runs the bus's events for a while (event listeners are called here)."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_until(find, seconds):
    """What find() gives once it gives something, or None after seconds."""
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        pump(0.05)
    return None


def wait_for(what, find, seconds=20):
    found = wait_until(find, seconds)
    if found is None:
        fail(what)
    return found


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "vardomex":
            return app
    return None


def find(root, role, name=None):
    for node in walk(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def active(window):
    """The window when the program has made it its active window (the one
    its keyboard shortcuts and mnemonics work in), else None."""
    return window if window.getState().contains(pyatspi.STATE_ACTIVE) else None


def shown_menu():
    """The menu of the menu bar that is open, or None."""
    for node in walk(app):
        if node.getRole() == pyatspi.ROLE_POPUP_MENU and node.getState().contains(pyatspi.STATE_SHOWING):
            return node
    return None


def choose(menu, item, done, what):
    """Chooses an item of a menu of the menu bar from the keyboard (Alt and
    the menu's letter, then the item's) until done() gives something, which
    it returns. Qt's AT-SPI bridge holds each key until the registry has
    answered, but not a shortcut such as Alt+E: under load the keys come out
    of step and the menu closes again, or the item's key is lost. The keys
    are the window tests' concern; here the choice is made again."""
    for attempt in range(5):
        if attempt > 0:
            print("Alt+%s, %s: no effect, made again" % (menu.upper(), item.upper()))
        key("alt+" + menu)
        wait_until(shown_menu, 3)
        if shown_menu() is not None:
            key(item)
        found = wait_until(done, 3)
        if found is not None:
            return found
        if shown_menu() is not None:
            key("Escape")
    fail(what)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


try:
    ready = os.path.join(work, "wm-ready")
    processes.append(subprocess.Popen(["openbox", "--startup", "touch " + ready],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    wait_for("window manager did not start", lambda: True if os.path.exists(ready) else None)
    env = dict(os.environ, VARDOMEX_PLATFORM="qt", QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = open(os.path.join(work, "app.log"), "w")
    app_process = subprocess.Popen(["./vardomex"], cwd=app_dir, env=env, stdout=log, stderr=log)
    processes.append(app_process)

    app = wait_for("the program is not in the accessibility tree", program)
    frame = wait_for("no frame 'Vardomex 1.11'", lambda: find(app, pyatspi.ROLE_FRAME, "Vardomex 1.11"))
    # Every control, by role and name: the edits and lists named by their
    # labels, the labels themselves; the Category list says its selection
    # and is labelled by its label; the menu bar's menus.
    expected = [
        (pyatspi.ROLE_LABEL, "Category:"),
        (pyatspi.ROLE_COMBO_BOX, "Length"),
        (pyatspi.ROLE_LABEL, "From (Original Units):"),
        (pyatspi.ROLE_TEXT, "From (Original Units)"),
        (pyatspi.ROLE_LIST, "From (Original Units)"),
        (pyatspi.ROLE_TEXT, "To (New Units)"),
        (pyatspi.ROLE_LIST, "To (New Units)"),
        (pyatspi.ROLE_TEXT, "Formula"),
        (pyatspi.ROLE_MENU_BAR, None),
    ]
    for role, name in expected:
        if find(frame, role, name) is None:
            fail("no %s named %r in the main window" % (pyatspi.Accessible.getRoleName(find(app, role)) if find(app, role) else role, name))
    labels = [r.getTarget(0).name for r in find(frame, pyatspi.ROLE_COMBO_BOX).getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    if labels != ["Category:"]:
        fail("the Category list is labelled by %s" % labels)
    bar = find(frame, pyatspi.ROLE_MENU_BAR)
    menus = [bar.getChildAtIndex(i).name for i in range(bar.childCount)]
    if menus != ["File", "Edit", "Tools", "Help"]:
        fail("the menu bar holds %s" % menus)

    # The keys go to the main window once the window manager has given it
    # the keyboard.
    subprocess.run(["timeout", "10", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vardomex 1\\.11$",
                    "windowactivate", "--sync"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the main window did not become active", lambda: active(frame))
    to_field = find(frame, pyatspi.ROLE_TEXT, "To (New Units)")
    changes = []

    def on_change(event):
        if event.source == to_field:
            changes.append(event.type)

    pyatspi.Registry.registerEventListener(on_change, "object:text-changed")
    # The keyboard alone: from the Category list to the From field, 12, then
    # Foot in the From list by its letter; To stays Metre.
    key("Tab")
    subprocess.run(["xdotool", "type", "12"], check=True)
    key("Tab", "f")
    wait_for("the To field reads %r, not 3.6576" % text_of(to_field),
             lambda: True if text_of(to_field) == "3.6576" else None)
    wait_for("no object:text-changed:insert from the To field (%s)" % changes,
             lambda: True if any(t.startswith("object:text-changed:insert") for t in changes) else None)
    if text_of(find(frame, pyatspi.ROLE_TEXT, "Formula")) != "Foot * 0.3048 = Metre":
        fail("Formula reads %r" % text_of(find(frame, pyatspi.ROLE_TEXT, "Formula")))

    # Options by keyboard; its marks as the screen reader hears them.
    def options():
        for node in walk(app):
            if node.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME) and node.name == "Options":
                return node
        return None

    dialog = choose("e", "o", options, "Options is not in the tree after Edit > Options")
    wait_for("Options did not become active", lambda: active(dialog))

    def marks():
        return {node.name: node.getState().contains(pyatspi.STATE_CHECKED)
                for node in walk(dialog) if node.getRole() == pyatspi.ROLE_RADIO_BUTTON}

    want = {"Automatic": True, "Scientific Notation": False, "Decimal": False, "Decimal with Commas": False}
    wait_for("Options' radio buttons report %s" % marks(), lambda: True if marks() == want else None)
    key("alt+d")
    want = {"Automatic": False, "Scientific Notation": False, "Decimal": True, "Decimal with Commas": False}
    wait_for("after Alt+D the radio buttons report %s" % marks(), lambda: True if marks() == want else None)
    key("Escape")
    wait_for("Options did not close", lambda: True if options() is None else None)
    # The menu's keys only once the main window is active again: keys
    # pressed before would be lost.
    wait_for("the main window did not become active again", lambda: active(frame))
    status = choose("f", "x", app_process.poll, "the program did not end on File > Exit")
    if status != 0:
        fail("exit status %d" % status)
    print("PASS (accessibility)")
finally:
    for p in processes:
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
    shutil.rmtree(work, ignore_errors=True)
