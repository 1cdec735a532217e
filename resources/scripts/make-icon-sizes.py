#!/usr/bin/env python3
"""Draws the program icon at the sizes a desktop's icon theme asks for (hicolor), from the same
shapes as the 32 x 32 icon of make-pictures.py, which is installed as it is for 32 x 32.

Usage: make-icon-sizes.py [resources folder]   (default: the folder above this script)
Writes icons/program-<N>.png for each size N, and icons/results-<N>.png, the researcher's
window's, for each size and 32.
"""

import importlib.util
import os
import sys

SIZES = (16, 22, 24, 48, 64, 128, 256)


def load_pictures(here):
    source = importlib.util.spec_from_file_location("pictures", os.path.join(here, "make-pictures.py"))
    module = importlib.util.module_from_spec(source)
    source.loader.exec_module(module)
    return module


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..")
    pictures = load_pictures(here)
    os.makedirs(os.path.join(root, "icons"), exist_ok=True)
    for size in SIZES:
        pictures.icon(size).save(os.path.join(root, "icons", "program-%d.png" % size))
    # orin-results' own desktop entry has its own icon, at every size (32 too).
    for size in SIZES + (32,):
        pictures.results_icon(size).save(os.path.join(root, "icons", "results-%d.png" % size))


if __name__ == "__main__":
    main()
