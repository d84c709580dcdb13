#!/usr/bin/env python3
"""Checks the program's layers.

includes: every file of the core (the files named) includes only the core
  itself (evening/, toolkit/ without toolkit/qt/, and the other files named)
  and, of Qt, QtCore: never a screen, the application object, QtWidgets or
  QtGui.
screens: every method of a screen class (TFKV...) is defined in the folder
  of the header that declares the class.

Prints each breach as FILE:LINE: what, and exits 1 when there is one.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
CORE_FOLDERS = ("evening/", "toolkit/")
NOT_CORE = ("toolkit/qt/",)


def relative(root, path):
    """A file named relative to the tree, or absolute, as a path in the tree."""
    full = path if os.path.isabs(path) else os.path.join(root, path)
    return os.path.relpath(full, root).replace(os.sep, "/")


def check_includes(root, qtcore, files):
    core = {relative(root, f) for f in files}
    breaches = []
    for name in sorted(core):
        folder = os.path.dirname(name)
        with open(os.path.join(root, name), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                where = f"{name}:{number}"
                if kind == '"':
                    # Beside the file first, as the compiler looks.
                    beside = os.path.normpath(os.path.join(folder, target)).replace(os.sep, "/")
                    path = beside if os.path.exists(os.path.join(root, beside)) else target
                    in_core = path in core or (path.startswith(CORE_FOLDERS) and not path.startswith(NOT_CORE))
                    if not in_core:
                        breaches.append(f"{where}: includes \"{target}\", which is not part of the core")
                elif target.startswith("Qt") and "/" in target:
                    if not target.startswith("QtCore/"):
                        breaches.append(f"{where}: includes <{target}>: the core uses QtCore only")
                elif target.startswith("Q") and not os.path.exists(os.path.join(qtcore, target)):
                    breaches.append(f"{where}: includes <{target}>, which is no QtCore header")
    return breaches


def check_screens(root, folders):
    declared = {}
    for folder in folders:
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if name.endswith(".h"):
                with open(os.path.join(root, folder, name), encoding="utf-8") as f:
                    for cls in re.findall(r"^class (TFKV\w+)\b", f.read(), re.M):
                        declared[cls] = folder
    breaches = []
    definition = re.compile(r"^[\w:<>&*, ]*\b(TFKV\w+)::~?\w+\s*\(")
    for folder in folders:
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if not name.endswith(".cpp"):
                continue
            with open(os.path.join(root, folder, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = definition.match(line)
                    if m and declared.get(m.group(1), folder) != folder:
                        breaches.append(
                            f"{folder}/{name}:{number}: {m.group(1)} is declared in {declared[m.group(1)]}/"
                        )
    return breaches


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True, help="the source tree")
    sub = parser.add_subparsers(dest="check", required=True)
    inc = sub.add_parser("includes")
    inc.add_argument("--qtcore", required=True, help="QtCore's header folder")
    inc.add_argument("files", nargs="+")
    scr = sub.add_parser("screens")
    scr.add_argument("folders", nargs="+")
    args = parser.parse_args()
    if args.check == "includes":
        breaches = check_includes(args.root, args.qtcore, args.files)
    else:
        breaches = check_screens(args.root, args.folders)
    for b in breaches:
        print(b)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
