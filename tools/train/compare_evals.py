#!/usr/bin/env python3
"""Compares the strong player's fitted evaluation and networks on the held-out positions of
`hadrik-cli gensfen` records: each one's loss against the trainer's target and its correlation
with the search's value. A network that does not beat the fitted evaluation here will not beat
it in games either, and this takes a minute where a match takes half an hour.

  tools/train/compare_evals.py --cli build/bin/hadrik-cli --data FILE [FILE ...]
      --net NET.nnue [NET.nnue ...] [--count 2000]

The positions are those the trainer holds out with --skip-noisy --unique and its default share
(the last tenth of the data, after those filters); the target is its default blend.
"""
import argparse
import os
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import train_nnue  # noqa: E402  (the trainer's reader, filters and target)

HAND_LETTERS = "PSBRG"  # types FU..KI
BOARD_LETTERS = {1: "P", 2: "S", 3: "B", 4: "R", 5: "G", 6: "K", 7: "+P", 8: "+S", 9: "+B",
                 10: "+R"}


def sfen(record):
    """The record's position as the SFEN that hadrik-cli reads."""
    ranks = []
    for rank in range(5):
        text, empty = "", 0
        for file in range(4, -1, -1):  # the SFEN writes each rank from file 5 to file 1
            code = int(record["board"][5 * rank + file])
            if code == 0:
                empty += 1
                continue
            if empty:
                text, empty = text + str(empty), 0
            letter = BOARD_LETTERS[code // 2]
            text += letter if code & 1 == 0 else letter.lower()
        ranks.append(text + (str(empty) if empty else ""))
    hand = ""
    for owner in (0, 1):
        for t in (3, 2, 4, 1, 0):  # R B G S P, the order SFEN hands are written in
            count = (int(record["hands"][t]) >> (4 * owner)) & 15
            if count:
                letter = HAND_LETTERS[t] if owner == 0 else HAND_LETTERS[t].lower()
                hand += (str(count) if count > 1 else "") + letter
    return f"sfen {'/'.join(ranks)} {'bw'[record['side']]} {hand or '-'} 1"


def evaluate(cli, position, net):
    """The fitted evaluation's and the network's values, in centipawns for the side to move."""
    out = subprocess.run([cli, "eval", position, "--player", "strong", "--eval-file", net],
                         capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"compare_evals: {cli} refused {position}: {out.stderr.strip()}")
    values = dict(line.split() for line in out.stdout.splitlines() if line.strip())
    return int(values["fitted"]), int(values["network"])


def main():
    parser = argparse.ArgumentParser(description=" ".join(__doc__.split("\n\n")[0].split()))
    parser.add_argument("--cli", required=True, help="the hadrik-cli program")
    parser.add_argument("--data", nargs="+", required=True, help="gensfen record files")
    parser.add_argument("--net", nargs="+", required=True, help="network files")
    parser.add_argument("--count", type=int, default=2000, help="held-out positions drawn")
    parser.add_argument("--seed", type=int, default=5)
    args = parser.parse_args()

    records = train_nnue.read_records(args.data)
    records = records[~train_nnue.noisy(records) & train_nnue.first_of_each(records)]
    held = records[records.size - max(1, int(records.size * train_nnue.HOLDOUT)):]
    rng = np.random.default_rng(args.seed)
    held = held[rng.choice(held.size, min(args.count, held.size), replace=False)]
    value = held["value"].astype(np.float64)
    blend, scale = train_nnue.BLEND, train_nnue.SCALE
    target = blend / (1 + np.exp(-value / scale)) + (1 - blend) * (held["result"] + 1) / 2

    values = {"fitted": []}
    for net in args.net:
        values[net] = []
        for record in held:
            fitted, network = evaluate(args.cli, sfen(record), net)
            values[net].append(network)
            if net == args.net[0]:
                values["fitted"].append(fitted)
    print(f"positions {held.size}")
    clipped = np.clip(value, -3000, 3000)
    for name, v in values.items():
        v = np.array(v, dtype=np.float64)
        loss = np.mean((1 / (1 + np.exp(-v / scale)) - target) ** 2)
        correlation = np.corrcoef(np.clip(v, -3000, 3000), clipped)[0, 1] if held.size > 1 else 1
        print(f"{name} loss {loss:.5f} correlation {correlation:.3f}")


if __name__ == "__main__":
    main()
