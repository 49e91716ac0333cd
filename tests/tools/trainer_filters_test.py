#!/usr/bin/env python3
"""The trainer's filters on hand-made games. --skip-noisy: a capture and a promotion are found from
the game's next record (the next ply, or two plies on in a game against an opponent), a quiet
move is kept, and the last record of a game is never compared with the first of the next one.
--unique: a game played again is dropped, a record that differs in any byte (here the result) is
kept."""
import sys

try:
    import numpy as np
    sys.path.insert(0, sys.argv[1])
    import train_nnue
except ImportError as missing:
    print(f"SKIPPED: the trainer needs PyTorch and NumPy ({missing}); "
          "scripts/setup --test-tools installs them")
    sys.exit(77)

SENTE_FU, SENTE_OU, SENTE_TO = 2, 12, 14
GOTE_GI, GOTE_OU = 5, 13


def record(ply, side, pieces, sente_hand=(0,) * 5, gote_hand=(0,) * 5):
    r = np.zeros(1, train_nnue.RECORD)
    for square, code in pieces.items():
        r["board"][0, square] = code
    r["hands"][0] = [s | (g << 4) for s, g in zip(sente_hand, gote_hand)]
    r["side"], r["ply"] = side, ply
    return r


kings = {20: SENTE_OU, 4: GOTE_OU}
game = [
    # sente's pawn takes the silver: noisy
    record(10, 0, {**kings, 10: SENTE_FU, 5: GOTE_GI}),
    # gote's king steps aside: quiet
    record(11, 1, {**kings, 5: SENTE_FU}, sente_hand=(0, 1, 0, 0, 0)),
    # sente's pawn promotes on the last rank: noisy
    record(12, 0, {20: SENTE_OU, 3: GOTE_OU, 5: SENTE_FU}, sente_hand=(0, 1, 0, 0, 0)),
    # the game's last record: nothing after it in this game
    record(13, 1, {20: SENTE_OU, 3: GOTE_OU, 0: SENTE_TO}, sente_hand=(0, 1, 0, 0, 0)),
    # the next game, where gote holds more than it did above: still not a capture of that move
    record(8, 0, kings, gote_hand=(2, 0, 0, 0, 0)),
    record(9, 1, {20: SENTE_OU, 3: GOTE_OU}, gote_hand=(2, 0, 0, 0, 0)),
    # a game against an opponent, only sente's positions written, two plies apart: sente's pawn
    # takes the silver (noisy), then the opponent takes the pawn back (sente's move was quiet)
    record(30, 0, {**kings, 10: SENTE_FU, 5: GOTE_GI}),
    record(32, 0, {**kings, 5: SENTE_FU}, sente_hand=(0, 1, 0, 0, 0)),
    record(34, 0, kings, sente_hand=(0, 1, 0, 0, 0), gote_hand=(1, 0, 0, 0, 0)),
]
found = train_nnue.noisy(np.concatenate(game)).tolist()
expected = [True, False, True, False, False, False, True, False, False]
if found != expected:
    print(f"FAILED: noisy {found}, expected {expected}")
    sys.exit(1)

other_result = game[1].copy()
other_result["result"] = 1
found = train_nnue.first_of_each(np.concatenate(game + game[:2] + [other_result])).tolist()
expected = [True] * 9 + [False, False, True]
if found != expected:
    print(f"FAILED: first of each {found}, expected {expected}")
    sys.exit(1)
print("passed")
