#!/usr/bin/env python3
"""Fits the winning chance hadrik-cli analyse shows: chance = 1 / (1 + exp(-value / scale)), value
in centipawns for the side to move, to the results of recorded games (`hadrik-cli gensfen`
records: each position's search value and its game's result, a draw counting one half). Prints
the scale of least cross-entropy and the loss beside the trainer's default scale.

  tools/cli/fit_win_chance.py FILE.bin[.xz] ...

Values at or beyond MAX_VALUE are left out: the generator ends a game there (--resign) and the
mate values carry no centipawns.
"""
import lzma
import math
import sys

import numpy as np

RECORD = np.dtype([("board", "u1", 25), ("hands", "u1", 5), ("side", "u1"), ("result", "i1"),
                   ("value", "<i2"), ("ply", "<u2")])
MAX_VALUE = 3000


def read(paths):
    parts = []
    for path in paths:
        opener = lzma.open if path.endswith(".xz") else open
        with opener(path, "rb") as f:
            raw = np.frombuffer(f.read(), dtype=np.uint8)
        parts.append(raw[: raw.size - raw.size % RECORD.itemsize].view(RECORD))
    records = np.concatenate(parts)
    keep = np.abs(records["value"].astype(np.int32)) < MAX_VALUE
    return records["value"][keep].astype(np.float64), (records["result"][keep] + 1) / 2.0


def loss(values, results, scale):
    chance = 1 / (1 + np.exp(-values / scale))
    chance = np.clip(chance, 1e-12, 1 - 1e-12)
    return float(-np.mean(results * np.log(chance) + (1 - results) * np.log(1 - chance)))


def main():
    values, results = read(sys.argv[1:])
    # Golden-section search over the scale: the loss has one minimum in it.
    low, high = 50.0, 2000.0
    ratio = (math.sqrt(5) - 1) / 2
    for _ in range(60):
        a = high - ratio * (high - low)
        b = low + ratio * (high - low)
        if loss(values, results, a) < loss(values, results, b):
            high = b
        else:
            low = a
    scale = (low + high) / 2
    print(f"positions {values.size}, decisive {np.mean(results != 0.5):.3f}")
    print(f"scale {scale:.1f} loss {loss(values, results, scale):.5f} "
          f"(scale 300: {loss(values, results, 300):.5f})")


if __name__ == "__main__":
    main()
