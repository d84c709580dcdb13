#!/usr/bin/env python3
"""Drives the program's front page with the keyboard (xdotool) and a phone
(headless Chromium, 360 x 740, through Selenium) against it. Prints a line
per step; exits with 1 at the first that fails.
Usage: phone_checkin.py <program's pid> <its folder> [picture.png]"""
import json
import os
import re
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

PID, FOLDER = sys.argv[1], sys.argv[2]
PICTURE = sys.argv[3] if len(sys.argv) > 3 else ""
PLAYERS = ["Anders", "Birgitte", "Æse Ørsted"]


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

options = webdriver.ChromeOptions()
for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=360,740", "--disable-dev-shm-usage"):
    options.add_argument(arg)
options.add_experimental_option("mobileEmulation", {"deviceMetrics": {"width": 360, "height": 740, "pixelRatio": 2}})
options.binary_location = "/usr/bin/chromium"
browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
try:
    try:
        browser.get(address)
        until("the page over the hall's address", lambda: browser.find_elements(By.CSS_SELECTOR, "#navne button"), 5)
    except SystemExit:
        browser.get(local)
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
finally:
    browser.quit()
print("all steps passed")
