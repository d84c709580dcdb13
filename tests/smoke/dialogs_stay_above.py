#!/usr/bin/env python3
"""Opens the program's dialogs one by one with X input (XTEST), as the
organiser would, and checks each with the window manager: its
WM_TRANSIENT_FOR names the window it was opened from, and after a click on
that window (disabled while the dialog is open) the dialog is still above it
and above the front page in _NET_CLIENT_LIST_STACKING. Prints a line per
dialog; exits with 1 when one fails.
Usage: dialogs_stay_above.py <the program's process id>"""
import sys
import time

from Xlib import X, XK, display, error
from Xlib.ext import xtest
from Xlib.protocol import event

PROGRAM = int(sys.argv[1])
WAIT = 15  # seconds for a window to appear or go

d = display.Display()
root = d.screen().root
failures = []


class Missing(Exception):
    """A window the step waits for did not come."""


# --- the window manager's view ---------------------------------------------

def atom(name):
    return d.intern_atom(name)


def window(wid):
    return d.create_resource_object("window", wid)


def prop(wid, name, kind=X.AnyPropertyType):
    try:
        p = window(wid).get_full_property(atom(name), kind)
    except error.XError:
        return None
    return p.value if p else None


def stacking():
    """The managed windows, bottom first."""
    return list(prop(root.id, "_NET_CLIENT_LIST_STACKING") or [])


def ours(wid):
    pid = prop(wid, "_NET_WM_PID")
    return bool(pid) and pid[0] == PROGRAM


def title(wid):
    for name, kind in (("_NET_WM_NAME", atom("UTF8_STRING")), ("WM_NAME", X.AnyPropertyType)):
        v = prop(wid, name, kind)
        if v:
            return v.decode("utf-8", "replace") if isinstance(v, bytes) else v
    return ""


def owner_of(wid):
    try:
        t = window(wid).get_wm_transient_for()
    except error.XError:
        return None
    return t.id if t else None


names = {}  # the windows the steps refer to by name


def describe(wid):
    if not wid:
        return "nobody"
    if wid in names:
        return names[wid]
    if wid not in stacking():  # Qt's stand-in for the whole program
        return 'the program\'s group leader (a hidden window "%s")' % title(wid)
    return '"%s"' % title(wid)


def client_rect(wid):
    """The window's own area on the screen: x, y, width, height."""
    g = window(wid).get_geometry()
    at = root.translate_coords(window(wid), 0, 0)
    return at.x, at.y, g.width, g.height


def frame_rect(wid):
    x, y, w, h = client_rect(wid)
    left, right, top, bottom = prop(wid, "_NET_FRAME_EXTENTS") or (0, 0, 0, 0)
    return x - left, y - top, w + left + right, h + top + bottom


def program_windows():
    return [w for w in stacking() if ours(w)]


def wait_for(check, what, timeout=WAIT):
    end = time.time() + timeout
    while time.time() < end:
        found = check()
        if found:
            return found
        time.sleep(0.05)
    shown = ", ".join(describe(w) for w in program_windows()) or "none"
    raise Missing("%s (the program's windows: %s)" % (what, shown))


def appears(before, is_it, what, timeout=WAIT):
    """The program's window, not listed in `before`, whose title passes."""
    def new():
        for w in program_windows():
            if w not in before and is_it(title(w)):
                return w
        return None
    w = wait_for(new, what, timeout)
    time.sleep(0.3)  # let it settle: focus, raise
    return w


def gone(wid):
    wait_for(lambda: wid not in stacking(), "the window %s to close" % describe(wid))


# --- input -----------------------------------------------------------------

def move(x, y):
    xtest.fake_input(d, X.MotionNotify, x=int(x), y=int(y))
    d.sync()
    time.sleep(0.05)


def click(x, y, button=1, times=1):
    move(x, y)
    for _ in range(times):
        xtest.fake_input(d, X.ButtonPress, button)
        xtest.fake_input(d, X.ButtonRelease, button)
        d.sync()
        time.sleep(0.05)
    time.sleep(0.3)


def keys(*keysyms):
    """One chord, e.g. keys("Control_L", "o")."""
    codes = [d.keysym_to_keycode(XK.string_to_keysym(k)) for k in keysyms]
    for c in codes:
        xtest.fake_input(d, X.KeyPress, c)
    for c in reversed(codes):
        xtest.fake_input(d, X.KeyRelease, c)
    d.sync()
    time.sleep(0.15)


def menu(letter, entry):
    """A menu by its Alt letter, then its entry's letter."""
    keys("Alt_L", letter)
    time.sleep(0.2)
    keys(entry)


def type_text(text):
    for ch in text:
        keys(ch)


def send_to(wid, name, data, dest=None):
    ev = event.ClientMessage(window=window(wid), client_type=atom(name), data=(32, data + [0] * (5 - len(data))))
    target = dest or window(wid)
    mask = X.SubstructureRedirectMask | X.SubstructureNotifyMask if dest else 0
    target.send_event(ev, event_mask=mask)
    d.flush()


def close(wid):
    """As the window manager's close button does."""
    send_to(wid, "WM_PROTOCOLS", [atom("WM_DELETE_WINDOW"), X.CurrentTime])
    gone(wid)


def activate(wid):
    """As a task bar does; waits until the window manager has made it active."""
    send_to(wid, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime], dest=root)
    end = time.time() + 5
    while time.time() < end and (prop(root.id, "_NET_ACTIVE_WINDOW") or [0])[0] != wid:
        time.sleep(0.05)
    time.sleep(0.2)  # and the program has heard of it


# --- the checks ------------------------------------------------------------

def uncovered_spot(target, dialog):
    """A point of `target` no window above it covers, far from `dialog`."""
    order = stacking()
    above = [frame_rect(w) for w in order[order.index(target) + 1:]]
    x0, y0, w, h = client_rect(target)
    dx, dy, dw, dh = frame_rect(dialog)
    centre = (dx + dw / 2, dy + dh / 2)
    best = None
    for y in range(y0 + 40, y0 + h - 4, 8):  # below the menu bar
        for x in range(x0 + 4, x0 + w - 4, 8):
            if any(ax <= x < ax + aw and ay <= y < ay + ah for ax, ay, aw, ah in above):
                continue
            distance = (x - centre[0]) ** 2 + (y - centre[1]) ** 2
            if not best or distance > best[0]:
                best = (distance, x, y)
    return best and best[1:]


def check(name, dialog, opener):
    problems = []
    owner = owner_of(dialog)
    if owner != opener:
        problems.append("it belongs to %s, not to %s" % (describe(owner), describe(opener)))
    # Click the window it was opened from where it shows; a window it covers
    # whole (the maximised team editor) is brought forward as a task bar does.
    spot = uncovered_spot(opener, dialog)
    if spot:
        click(*spot)
        how = "a click on %s" % describe(opener)
    else:
        activate(opener)
        how = "activating %s" % describe(opener)
    time.sleep(0.3)
    order = stacking()
    if dialog not in order:
        problems.append("it is gone after %s" % how)
    else:
        for below in dict.fromkeys([opener, front]):
            if order.index(dialog) < order.index(below):
                problems.append("it fell behind %s after %s" % (describe(below), how))
    if problems:
        failures.append(name)
        print("FAIL %s: %s" % (name, "; ".join(problems)), flush=True)
    else:
        print("ok   %s: belongs to %s, stays above after %s" % (name, describe(opener), how), flush=True)
    activate(dialog)  # the next keys go to it, also after a failure


def step(name, run):
    try:
        run()
    except (Missing, error.XError) as e:
        failures.append(name)
        print("FAIL %s: %s" % (name, "waited in vain for %s" % e if isinstance(e, Missing) else e), flush=True)
        for w in reversed(program_windows()):  # back to the front page alone
            if w != front:
                keys("Escape")
                if w in stacking():
                    send_to(w, "WM_PROTOCOLS", [atom("WM_DELETE_WINDOW"), X.CurrentTime])
        time.sleep(1)


# --- finding things on the front page by their colours ---------------------

def pixels(rect):
    x, y, w, h = rect
    return root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data, w


def colour_box(rect, rgb):
    """The bounding box, on the screen, of the pixels of colour `rgb`."""
    data, width = pixels(rect)
    pattern = bytes((rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF))
    xs, ys = [], []
    for row in range(len(data) // (4 * width)):
        line = data[row * 4 * width:(row + 1) * 4 * width]
        first = next((i for i in range(0, len(line), 4) if line[i:i + 3] == pattern), None)
        if first is None:
            continue
        last = max(i for i in range(first, len(line), 4) if line[i:i + 3] == pattern)
        xs += [first // 4, last // 4]
        ys.append(row)
    if not ys:
        raise Missing("a list of colour #%06X on the front page" % rgb)
    return rect[0] + min(xs), rect[1] + min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def is_black(x, y):
    data, _ = pixels((x, y, 1, 1))
    return data[:3] == b"\0\0\0"


def front_page_scale(page):
    """Where the page's design point (0, 0) is and its scale on the screen,
    read from the lists of men and women on the black player panel (design
    left edges 21 and 162, the panel 366 high)."""
    area = client_rect(page)
    men = colour_box(area, 0xBDD6DF)
    women = colour_box(area, 0xEFB8B8)
    fx = (women[0] - men[0]) / (162 - 21)
    x, top = men[0] - 6, men[1]
    while top > area[1] and is_black(x, top - 1):
        top -= 1
    bottom = men[1]
    while bottom < area[1] + area[3] and is_black(x, bottom):
        bottom += 1
    fy = (bottom - top) / 366
    return men, women, (men[0] - 21 * fx, top), fx, fy


# --- the evening's dialogs -------------------------------------------------

def is_front(t):
    return t.startswith("Kavaro.") and "Aktuelt holdnavn" in t


try:
    front = wait_for(lambda: next((w for w in program_windows() if is_front(title(w))), None),
                     "the front page with the team open", timeout=30)
except Missing as e:
    sys.exit("FAIL start: waited in vain for %s" % e)
names[front] = "the front page"
time.sleep(1.5)  # the start's last timers
editor = None


def settings():
    before = set(stacking())
    menu("i", "g")
    w = appears(before, lambda t: t == "Generelle indstillinger", "the settings screen")
    check("settings screen (Indstillinger)", w, front)
    close(w)


def team_editor():
    global editor
    before = set(stacking())
    menu("h", "r")
    question = appears(before, lambda t: t == "Kavaro", 'the question "Gå til Holdredigering?"')
    check('question "Gå til Holdredigering?"', question, front)
    before = set(stacking())
    keys("Return")
    editor = appears(before, lambda t: t == "Hold redigering", "the team editor")
    names[editor] = "the team editor"
    check("team editor (Hold, Rediger Holdliste)", editor, front)


def editor_button(n):
    """The centre of the n-th button below the editor's table (laid out
    from the window's outer height, 138 apart)."""
    x, y, w, h = client_rect(editor)
    outer = frame_rect(editor)[3]
    return x + 8 + 138 * n + 65, y + outer - 178 + 16


def add_player_from_editor():
    before = set(stacking())
    click(*editor_button(0))  # "Tilføj Spiller"
    w = appears(before, lambda t: t == "Tilføj spiller", "the add player dialog")
    check("add player, opened from the team editor", w, editor)
    close(w)


def prompt_and_message_from_editor():
    before = set(stacking())
    click(*editor_button(1))  # "Slet Spiller"
    prompt = appears(before, lambda t: t == "Slet spiller", 'the prompt "Slet spiller"')
    check('prompt "Slet spiller", opened from the team editor', prompt, editor)
    before = set(stacking())
    type_text("x")
    keys("Return")
    message = appears(before, lambda t: t == "Kavaro", 'the message "Indtast et rigtigt tal"')
    check('message "Indtast et rigtigt tal", opened from the team editor', message, editor)
    keys("Escape")
    gone(message)
    close(editor)


def add_player():
    before = set(stacking())
    menu("s", "n")
    w = appears(before, lambda t: t == "Tilføj spiller", "the add player dialog")
    check("add player (Spiller, Ny Spiller)", w, front)
    close(w)


def select_and_edit_player():
    before = set(stacking())
    menu("s", "r")
    select = appears(before, lambda t: t == "Rediger spillerdata", "the select player dialog")
    check("select player (Spiller, Rediger Spiller)", select, front)
    before = set(stacking())
    keys("Down")  # the first player: the edit dialog opens as the select dialog closes
    edit = appears(before, lambda t: t == "Rediger spillerdata", "the edit player dialog")
    gone(select)
    check("edit player, opened as the select dialog closed", edit, front)
    close(edit)


def fairness():
    before = set(stacking())
    menu("s", "f")
    w = appears(before, lambda t: t.startswith("Retfærdighed"), "the fairness view")
    check("fairness view (Spiller, Retfærdighed)", w, front)
    close(w)


def file_dialog():
    before = set(stacking())
    keys("Control_L", "o")
    w = appears(before, lambda t: True, 'the file dialog of "Hent Hold"')
    check('file dialog (Ctrl+O, "Hent Hold")', w, front)
    keys("Escape")
    gone(w)


def result_prompts_and_refusal():
    men, women, origin, fx, fy = front_page_scale(front)
    # Two men and two women take part: a double-click moves the first of a
    # list to the active players.
    for lst in (men, men, women, women):
        click(lst[0] + 20, lst[1] + 6, times=2)
    keys("Control_L", "g")
    time.sleep(1.5)
    before = set(stacking())
    # "Resultater": design rectangle 636, 235, 65 x 30.
    click(origin[0] + (636 + 32) * fx, origin[1] + (235 + 15) * fy)
    first = appears(before, lambda t: t == "Resultat", "the result prompt (after Ctrl+G and \"Resultater\")")
    check("result prompt (Resultater)", first, front)
    before = set(stacking())
    type_text("x")
    keys("Return")
    second = appears(before, lambda t: t == "Resultat", "the second result prompt")
    check("second result prompt, opened as the first closed", second, front)
    before = set(stacking())
    keys("Escape")
    refusal = appears(before, lambda t: t == "Kavaro", 'the refusal "x er ikke et resultat"')
    check("refusal of a result that is none (a message)", refusal, front)
    keys("Escape")
    gone(refusal)
    try:  # the prompts of the round's other courts, if it has more
        while True:
            other = appears(set(), lambda t: t == "Resultat", "another court's prompt", timeout=1.5)
            keys("Escape")
            gone(other)
    except Missing:
        pass


step("settings screen", settings)
step("team editor", team_editor)
if editor:
    step("add player from the team editor", add_player_from_editor)
    step("prompt and message from the team editor", prompt_and_message_from_editor)
step("add player", add_player)
step("select and edit player", select_and_edit_player)
step("fairness view", fairness)
step("file dialog", file_dialog)
step("result prompts", result_prompts_and_refusal)

print("%d dialog check(s) failed: %s" % (len(failures), ", ".join(failures)) if failures
      else "every dialog belongs to its opener and stays above the front page")
sys.exit(1 if failures else 0)
