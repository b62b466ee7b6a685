#!/usr/bin/env python3
"""Plays the elimination screen to the end with real mouse clicks.

Run inside an X display where elimination_ui_preview shows at (0, 0) and
writes its board to the file given here (PEBBLE_PREVIEW_BOARD):

    clear_board.py BOARD_FILE [SCREENSHOT_PREFIX]

It finds two small equal expressions among the free blocks, clicks the first
with the left button and the second with the right one (xdotool), adds blocks
when nothing is left to find, and stops once no digit block is left.
"""
import itertools
import subprocess
import sys
import time
from collections import Counter
from fractions import Fraction

BOARD, SHOTS = sys.argv[1], (sys.argv[2] if len(sys.argv) > 2 else None)
OPS = "+-*/"


def value(text):
    try:
        return exact(text)
    except ZeroDivisionError:
        return None


def exact(text):
    # Left to right with * and / first, over fractions: what the calculator does.
    tokens, number = [], ""
    for ch in text:
        if ch.isdigit():
            number += ch
        else:
            tokens += [Fraction(int(number)), ch]
            number = ""
    tokens.append(Fraction(int(number)))
    terms, i = [tokens[0]], 1
    while i < len(tokens):
        op, right = tokens[i], tokens[i + 1]
        if op == "*":
            terms[-1] *= right
        elif op == "/":
            terms[-1] /= right
        else:
            terms += [op, right]
        i += 2
    total = terms[0]
    for op, right in zip(terms[1::2], terms[2::2]):
        total = total + right if op == "+" else total - right
    return total


def candidates():
    numbers = [str(n) for n in range(1, 100)]
    out = list(numbers)
    out += [a + op + b for a in numbers for op in OPS for b in numbers]
    digits = [str(n) for n in range(1, 10)]
    out += [a + o1 + b + o2 + c for a in digits for o1 in OPS for b in digits for o2 in OPS for c in digits]
    table = []
    for text in out:
        v = value(text)
        if v:
            table.append((text, v, Counter(text), sum(ch.isdigit() for ch in text)))
    return table


def prefix_matches(lower, target, upper):
    for k in range(1, len(lower)):
        prefix = lower[:k]
        if prefix[-1].isdigit() and prefix != upper and value(prefix) == target:
            return True
    return False


def find_pair(counts, table):
    feasible = [t for t in table if all(counts[ch] >= n for ch, n in t[2].items())]
    by_value = {}
    for t in feasible:
        by_value.setdefault(t[1], []).append(t)
    best = None
    for group in by_value.values():
        group.sort(key=lambda t: -t[3])
        for up, low in itertools.permutations(group[:40], 2):
            if up[0] == low[0] or up[2] + low[2] - counts:
                continue
            if prefix_matches(low[0], up[1], up[0]):
                continue
            score = up[3] + low[3]
            if best is None or score > best[0]:
                best = (score, up[0], low[0])
    return best


def read_board():
    lines = open(BOARD).read().split("\n")
    return [list(row) for row in lines[:10]], int(lines[10])


def click(c, r, button):
    subprocess.run(["xdotool", "mousemove", str(15 + 60 * c + 30), str(15 + 60 * r + 30), "click", str(button)])
    time.sleep(0.15)


def play(expression, board, used, button):
    for ch in expression:
        cell = next((c, r) for c in range(10) for r in range(10) if board[r][c] == ch and (c, r) not in used)
        used.add(cell)
        click(*cell, button)


def main():
    table = candidates()
    shots = 0
    while True:
        time.sleep(0.8)
        board, left = read_board()
        if left == 0:
            return
        counts = Counter(ch for row in board for ch in row if ch != ".")
        pair = find_pair(counts, table)
        if pair is None:
            subprocess.run(["xdotool", "mousemove", "384", "665", "click", "1"])  # add blocks
            continue
        used = set()
        play(pair[1], board, used, 1)
        play(pair[2], board, used, 3)
        print(pair[1], "=", pair[2], flush=True)
        if SHOTS and shots < 2:
            shots += 1
            subprocess.run(["import", "-window", "root", f"{SHOTS}-{shots}.png"])


main()
