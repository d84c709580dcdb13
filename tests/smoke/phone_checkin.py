#!/usr/bin/env python3
"""Drives the program's front page with the keyboard (xdotool) and phones
(headless Chromium, 360 x 740, through Selenium) against it. Prints a line
per step; exits with 1 at the first that fails.
Usage: phone_checkin.py <program's pid> <its folder> [picture.png [result.png]]"""
import json
import os
import re
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

PID, FOLDER = sys.argv[1], sys.argv[2]
PICTURE = sys.argv[3] if len(sys.argv) > 3 else ""
RESULT_PICTURE = sys.argv[4] if len(sys.argv) > 4 else ""
PLAYERS = ["Anders", "Birgitte", "Æse Ørsted", "Bent", "Carsten", "Frederik", "Anne", "Dorthe"]


def fail(what):
    print("FAIL:", what)
    sys.exit(1)


def until(what, test, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        value = test()
        if value:
            return value
        time.sleep(0.2)
    fail(what)


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def front_page():
    ids = xdo("search", "--all", "--pid", PID, "--name", "Aktuelt holdnavn").split()
    return ids[0] if ids else ""


def keys(*combo):
    window = front_page()
    xdo("windowactivate", "--sync", window)
    for k in combo:
        xdo("key", "--clearmodifiers", k)
        time.sleep(0.3)


def clipboard():
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True)
    return out.stdout.strip() if out.returncode == 0 else ""


def played():
    """Matches played by the whole team, as its file holds them: the team
    file is Windows-1252, 20 lines a player; T_S, T_D and T_M are lines 10,
    12 and 14."""
    with open(os.path.join(FOLDER, "Klub.lsf"), encoding="cp1252", newline="") as f:
        lines = f.read().split("\r\n")
    return sum(int(lines[i + k]) for i in range(0, len(lines) - 19, 20) for k in (9, 11, 13))


def new_phone():
    options = webdriver.ChromeOptions()
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=360,740",
                "--disable-dev-shm-usage"):
        options.add_argument(arg)
    options.add_experimental_option("mobileEmulation",
                                    {"deviceMetrics": {"width": 360, "height": 740, "pixelRatio": 2}})
    options.binary_location = "/usr/bin/chromium"
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def as_player(phone, url, name):
    """A phone that checked in as NAME earlier: the page knows its player
    from what it kept."""
    phone.get(url)
    phone.execute_script("localStorage.setItem('kavaro-navn', arguments[0])", name)
    phone.get(url)
    until(f"Min bane of {name}", lambda: text(phone, "runde").startswith(name + " · "))


def text(phone, id):
    found = phone.find_elements(By.ID, id)
    return found[0].text if found else ""


def recovery():
    """The evening as the program wrote it after its last event."""
    path = os.path.join(FOLDER, "Genskab_Klub.json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


until("the front page shows the team", front_page, 30)
print("ok: the front page is open")
keys("alt+s", "t")  # Spiller → Tjek ind med mobil
keys("alt+k")  # Kopiér adresse
address = until("the address is copied", lambda: re.match(r"http://[\d.]+:\d+/[A-Za-z0-9_-]{22}/$", clipboard()) and clipboard())
print("ok: the address", re.sub(r"/[A-Za-z0-9_-]{22}/$", "/<token>/", address))
# The hall's address is this machine's own; the loopback reaches the same
# server when the machine has no network to speak of.
local = re.sub(r"^http://[\d.]+:", "http://127.0.0.1:", address)

browser = new_phone()
others = []
try:
    try:
        browser.get(address)
        until("the page over the hall's address", lambda: browser.find_elements(By.CSS_SELECTOR, "#navne button"), 5)
    except SystemExit:
        browser.get(local)
    url = browser.current_url
    until("the team's names on the page", lambda: browser.find_elements(By.CSS_SELECTOR, "#navne button"))
    width = browser.execute_script("return document.documentElement.scrollWidth")
    if width > 360:
        fail(f"the page is {width} px wide on a 360 px phone")
    print("ok: the page fits a 360 px phone")

    for name in PLAYERS:
        search = browser.find_element(By.ID, "soeg")
        search.clear()
        search.send_keys(name[:3])
        buttons = [b for b in browser.find_elements(By.CSS_SELECTOR, "#navne button")
                   if b.find_element(By.CSS_SELECTOR, ".navn").text == name]
        if len(buttons) != 1:
            fail(f"{name} is not found by searching")
        buttons[0].click()
        browser.find_element(By.ID, "her").click()
        until(f"{name} checked in", lambda: browser.find_element(By.ID, "besked").text == f"{name} er tjekket ind.")
        print("ok: checked in", name)

    evening = until("the active list in the recovery file",
                    lambda: (r := recovery()) and sorted(r["active"]) == sorted(PLAYERS) and r)
    print("ok: the front page's active list:", ", ".join(evening["active"]))

    waiting = browser.find_element(By.ID, "banetekst").text
    if waiting != "Du er tjekket ind og kommer med i næste runde":
        fail(f"before the round: {waiting!r}")
    keys("ctrl+g")  # Generer Runde
    started = time.time()
    court = until("Min bane shows the round",
                  lambda: (t := browser.find_element(By.ID, "banetekst").text) != waiting and t, 10)
    print(f"ok: Min bane after {time.time() - started:.1f} s: {court}")
    if time.time() - started > 5.5:
        fail("the round took more than 5 seconds to show")
    if not (re.match(r"^Bane \d+, ", court) or court == "Du sidder over"):
        fail(f"Min bane says {court!r}")
    if PICTURE:
        browser.save_screenshot(PICTURE)

    # The result of a court: a player of one side reports it, a player of
    # the other side confirms it, and the team file counts the match once.
    # A player of another court cannot report for it.
    r = recovery()
    places = r["rounds"][r["current"]]["places"]
    courts = [places[4 * c:4 * c + 4] for c in range(len(places) // 4)]
    matches = [c for c, p in enumerate(courts) if (p[0] or p[1]) and (p[2] or p[3])]
    if len(matches) < 2:
        fail(f"two courts with a match: {courts}")
    court, elsewhere = matches[0], matches[1]
    side_a = next(n for n in courts[court][:2] if n)
    side_b = next(n for n in courts[court][2:] if n)
    stranger = next(n for n in courts[elsewhere] if n)
    on_court = sum(1 for n in courts[court] if n)
    print(f"ok: bane {court + 1}: {side_a} against {side_b}; {stranger} plays bane {elsewhere + 1}")
    before = played()
    # Here every phone has the one address of this machine, and the program
    # lets an address ask 30 times in 10 seconds: the check-ins' burst is
    # let pass first.
    time.sleep(10)

    as_player(browser, url, side_a)
    until("Indtast resultat", lambda: browser.find_element(By.ID, "indtastknap").is_displayed())
    browser.find_element(By.ID, "indtastknap").click()
    Select(browser.find_element(By.ID, "setA")).select_by_value("2")
    Select(browser.find_element(By.ID, "setB")).select_by_value("1")
    browser.find_element(By.ID, "send").click()
    sent = until("the result is sent", lambda: (t := text(browser, "resultatbesked")).startswith("Sendt:") and t)
    print("ok:", side_a, "reports:", sent)

    third = new_phone()
    others.append(third)
    as_player(third, url, stranger)
    answer = third.execute_async_script("""
        var done = arguments[arguments.length - 1];
        fetch("resultat", { method: "POST", headers: { "Content-Type": "application/json" },
          body: JSON.stringify({ navn: arguments[0], runde: arguments[1], bane: arguments[2], a: "0", b: "2",
                                 bekraeft: true }) })
          .then(function (r) { return r.json().then(function (d) { done([r.status, d.besked]); }); });
    """, stranger, r["current"] + 1, court + 1)
    if answer[0] != 409 or f"spiller ikke på bane {court + 1}" not in answer[1]:
        fail(f"{stranger} of another court was answered {answer}")
    print(f"ok: {stranger} cannot report for bane {court + 1}: {answer[1]}")
    if played() != before:
        fail("the team file changed before the other side confirmed")

    second = new_phone()
    others.append(second)
    as_player(second, url, side_b)
    asked = until("Bekræft resultat", lambda: (t := text(second, "resultattekst")).startswith("Bekræft resultat:") and t)
    if not second.find_element(By.ID, "bekraeft").is_displayed() or not second.find_element(By.ID, "ret").is_displayed():
        fail("Bekræft and Ret are not shown")
    print("ok:", side_b, "is asked:", asked)
    if RESULT_PICTURE:
        second.save_screenshot(RESULT_PICTURE)
    second.find_element(By.ID, "bekraeft").click()
    booked = until("the result is booked", lambda: (t := text(second, "resultatbesked")).startswith("Bogført:") and t)
    print("ok:", side_b, "confirms:", booked)
    until("the team file counts the match", lambda: played() == before + on_court)
    time.sleep(1)
    if played() != before + on_court:
        fail(f"the team file counts {played() - before} matches, not {on_court}")
    print(f"ok: the team file counts {on_court} matches more, once")
    until(f"{side_a}'s phone shows the booking",
          lambda: text(browser, "resultattekst").startswith("Bogført:"), 6)
    print("ok:", side_a, "sees:", text(browser, "resultattekst"))
finally:
    for phone in [browser] + others:
        phone.quit()
print("all steps passed")
