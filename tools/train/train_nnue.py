#!/usr/bin/env python3
"""Trains the strong player's network on `hadrik-cli gensfen` records and writes the engine's
network file (the format in docs/nnue.md). CPU only; seeded, so a run is repeated exactly on the
same machine and library.

  tools/train/train_nnue.py --data FILE [FILE ...] --out NET.nnue [--epochs 20] [--seed 1]

Each position is fitted to a blend of the search's value and the game's result, both seen as a
winning chance: target = lambda * sigmoid(value / scale) + (1 - lambda) * result. The loss on the
held-out tail of the data is printed before training and after every epoch.
"""
import argparse
import math
import os
import stat
import sys
import tempfile

try:
    import numpy as np
    import torch
except ImportError as missing:
    if __name__ != "__main__":
        raise
    sys.exit(f"train_nnue: {sys.executable} has no {missing.name}: the trainer needs NumPy and "
             "PyTorch (tools/train/requirements.txt; on Debian python3-numpy and python3-torch)")

# The engine's sizes and scales (engine/strong/nnue/features.h, network.h).
SQUARES = 25
BOARD_KINDS = 19
HAND_MAX_COUNT = 2
HAND_FEATURES = 2 * 5 * HAND_MAX_COUNT
FEATURES_PER_KING = BOARD_KINDS * SQUARES + HAND_FEATURES
INPUTS = SQUARES * FEATURES_PER_KING
HIDDEN, LAYER1, LAYER2 = 128, 32, 32
FILE_MAGIC = b"HADRNNUE"
FILE_VERSION = 1
ACTIVATION_ONE, WEIGHT_SCALE, OUTPUT_WEIGHT_SCALE = 127, 64, 1024
OU = 6
# The trainer's defaults, which compare_evals.py shares: the weight of the search value against
# the game result, the centipawns that turn a value into a winning chance, the held-out share.
BLEND, SCALE, HOLDOUT = 0.7, 300, 0.1

RECORD = np.dtype([("board", "u1", 25), ("hands", "u1", 5), ("side", "u1"), ("result", "i1"),
                   ("value", "<i2"), ("ply", "<u2")])
assert RECORD.itemsize == 36


def record_fault(record):
    """What makes one record unreadable as a position, or None: a piece code out of range, a
    side to move or result out of range, or a side without its one king."""
    for square, code in enumerate(record["board"]):
        if code == 1 or code > 21:
            return f"unknown piece code {int(code)} on square {square}"
    if record["side"] > 1:
        return f"side to move {int(record['side'])}"
    if abs(int(record["result"])) > 1:
        return f"result {int(record['result'])}"
    for owner, name in ((0, "sente"), (1, "gote")):
        kings = int((record["board"] == 2 * OU + owner).sum())
        if kings != 1:
            return f"{kings} kings of {name}"
    return None


def read_records(paths):
    parts = []
    for path in paths:
        try:
            raw = np.fromfile(path, dtype=np.uint8)
        except OSError as e:
            sys.exit(f"train_nnue: cannot read {path}: {e.strerror}")
        if raw.size % RECORD.itemsize:
            sys.exit(f"train_nnue: {path} is cut short (not whole records)")
        part = raw.view(RECORD)
        board = part["board"]
        bad = ((board == 1) | (board > 21)).any(axis=1) | (part["side"] > 1) | \
              (np.abs(part["result"]) > 1) | ((board == 2 * OU).sum(axis=1) != 1) | \
              ((board == 2 * OU + 1).sum(axis=1) != 1)
        if bad.any():
            index = int(np.argmax(bad))
            sys.exit(f"train_nnue: {path}: record {index}: {record_fault(part[index])}")
        parts.append(part)
    records = np.concatenate(parts) if parts else np.zeros(0, RECORD)
    if records.size == 0:
        sys.exit("train_nnue: no records")
    return records


def noisy(records):
    """The positions whose move, seen in the game's next record, captured a piece (the mover's
    hand grew) or promoted one: their search values stand on that exchange, which the static
    evaluation is not asked to see. The next record is the next ply with the other side to move,
    or, in a game against an opponent whose positions are not written, two plies on with the same
    side: the opponent's move between cannot grow the mover's hand."""
    # Per record and owner: the pieces in hand and the promoted pieces on the board (small
    # integer types, so that tens of millions of records fit in memory).
    hands = records["hands"]
    in_hand = np.stack([(hands & 15).sum(axis=1, dtype=np.int16),
                        (hands >> 4).sum(axis=1, dtype=np.int16)], axis=1)
    board = records["board"]
    promoted_piece = (board >> 1) > OU
    promoted = np.stack([(promoted_piece & ((board & 1) == owner)).sum(axis=1, dtype=np.int16)
                         for owner in (0, 1)], axis=1)
    side = records["side"].astype(np.int64)
    ply = records["ply"].astype(np.int64)
    result = np.zeros(records.size, dtype=bool)
    same_side = side[1:] == side[:-1]
    follows = ((ply[1:] == ply[:-1] + 1) & ~same_side) | ((ply[1:] == ply[:-1] + 2) & same_side)
    # Count the mover's hand and pieces in the next record, whoever is to move there.
    mover = side[:-1]
    rows = np.arange(records.size - 1)
    grew = in_hand[rows + 1, mover] > in_hand[rows, mover]
    promoted_more = promoted[rows + 1, mover] > promoted[rows, mover]
    result[:-1] = follows & (grew | promoted_more)
    return result


def first_of_each(records):
    """True for each record that no earlier record repeats byte for byte (a game played again
    from the same opening repeats itself move by move)."""
    raw = records.view(np.uint8).reshape(records.size, RECORD.itemsize)
    _, first = np.unique(raw, axis=0, return_index=True)
    result = np.zeros(records.size, dtype=bool)
    result[first] = True
    return result


def features(records, relative_view):
    """Input indices (padded with INPUTS) and their king-free factor indices (padded with
    FEATURES_PER_KING) of each record for the side to move (0) or the other side (1)."""
    n = records.size
    view = (records["side"].astype(np.int64) ^ relative_view)[:, None]
    board = records["board"].astype(np.int64)
    square = np.arange(SQUARES)[None, :]
    oriented = np.where(view == 0, square, SQUARES - 1 - square)
    piece_type, owner = board // 2, board & 1
    own = owner == view
    kind = np.where(piece_type == OU, 18,
                    np.where(piece_type < OU, piece_type - 1, piece_type - 2) + np.where(own, 0, 9))
    board_features = kind * SQUARES + oriented
    own_king = board == 2 * OU + view
    if not (own_king.sum(axis=1) == 1).all():
        sys.exit("train_nnue: a record without its king")
    king = np.where(view[:, 0] == 0, own_king.argmax(axis=1),
                    SQUARES - 1 - own_king.argmax(axis=1))[:, None]
    active = [(board != 0) & ~own_king]
    all_features = [board_features]
    hands = records["hands"].astype(np.int64)
    counts = [hands & 15, hands >> 4]  # sente's, gote's, by type FU..KI
    for hand_owner in (0, 1):
        relative = (hand_owner != view).astype(np.int64)
        for t in range(5):
            for count in range(1, HAND_MAX_COUNT + 1):
                active.append((counts[hand_owner][:, t:t + 1] >= count))
                all_features.append(BOARD_KINDS * SQUARES + (relative * 5 + t) * HAND_MAX_COUNT +
                                    count - 1)
    active = np.concatenate(active, axis=1)
    factor = np.concatenate([np.broadcast_to(f, (n, f.shape[1])) for f in all_features], axis=1)
    inputs = np.where(active, king * FEATURES_PER_KING + factor, INPUTS)
    factor = np.where(active, factor, FEATURES_PER_KING)
    order = np.argsort(inputs, axis=1, kind="stable")
    inputs = np.take_along_axis(inputs, order, axis=1)
    factor = np.take_along_axis(factor, order, axis=1)
    width = max(1, int(active.sum(axis=1).max()))
    return (torch.from_numpy(inputs[:, :width].astype(np.int32)),
            torch.from_numpy(factor[:, :width].astype(np.int32)))


def feature_table(records, relative_view, chunk=1 << 18):
    """features() of all records, computed a chunk at a time: its intermediate arrays would not
    fit in memory for millions of records at once."""
    parts = [features(records[start:start + chunk], relative_view)
             for start in range(0, records.size, chunk)]
    width = max(p[0].shape[1] for p in parts)
    inputs = torch.full((records.size, width), INPUTS, dtype=torch.int32)
    factor = torch.full((records.size, width), FEATURES_PER_KING, dtype=torch.int32)
    row = 0
    while parts:
        part_inputs, part_factor = parts.pop(0)
        rows, part_width = part_inputs.shape
        inputs[row:row + rows, :part_width] = part_inputs
        factor[row:row + rows, :part_width] = part_factor
        row += rows
    return inputs, factor


class Network(torch.nn.Module):
    def __init__(self):
        super().__init__()
        self.ft = torch.nn.Embedding(INPUTS + 1, HIDDEN, padding_idx=INPUTS)
        # Shared by every king square while training, added into each at export: positions
        # with a king on a rare square still learn from all the others.
        self.factor = torch.nn.Embedding(FEATURES_PER_KING + 1, HIDDEN,
                                         padding_idx=FEATURES_PER_KING)
        self.ft_bias = torch.nn.Parameter(torch.full((HIDDEN,), 0.5))
        self.l1 = torch.nn.Linear(2 * HIDDEN, LAYER1)
        self.l2 = torch.nn.Linear(LAYER1, LAYER2)
        self.out = torch.nn.Linear(LAYER2, 1)
        with torch.no_grad():
            self.ft.weight.normal_(0, 0.01)
            self.ft.weight[INPUTS].zero_()
            self.factor.weight.normal_(0, 0.05)
            self.factor.weight[FEATURES_PER_KING].zero_()

    def accumulator(self, inputs, factor):
        return self.ft(inputs).sum(1) + self.factor(factor).sum(1) + self.ft_bias

    def forward(self, batch):
        i0, f0, i1, f1 = batch
        x = torch.cat([self.accumulator(i0, f0).clamp(0, 1),
                       self.accumulator(i1, f1).clamp(0, 1)], dim=1)
        x = self.l1(x).clamp(0, 1)
        x = self.l2(x).clamp(0, 1)
        return self.out(x).squeeze(1)

    def clip_to_integers(self):
        """Keeps the weights inside what their integer types hold after export."""
        with torch.no_grad():
            limit = 127 / WEIGHT_SCALE
            self.l1.weight.clamp_(-limit, limit)
            self.l2.weight.clamp_(-limit, limit)
            self.out.weight.clamp_(-32767 / OUTPUT_WEIGHT_SCALE, 32767 / OUTPUT_WEIGHT_SCALE)


# The file's parts after its header, in order: each a tensor of the network (the first layer's
# weights with the shared part added in), its integer type, and the integer for 1.0.
def file_parts(network):
    ft = network.ft.weight[:INPUTS] + network.factor.weight[:FEATURES_PER_KING].repeat(SQUARES, 1)
    return [(network.ft_bias, "<i2", ACTIVATION_ONE), (ft, "<i2", ACTIVATION_ONE),
            (network.l1.bias, "<i4", ACTIVATION_ONE * WEIGHT_SCALE),
            (network.l1.weight, "i1", WEIGHT_SCALE),
            (network.l2.bias, "<i4", ACTIVATION_ONE * WEIGHT_SCALE),
            (network.l2.weight, "i1", WEIGHT_SCALE),
            (network.out.bias, "<i4", ACTIVATION_ONE * OUTPUT_WEIGHT_SCALE),
            (network.out.weight, "<i2", OUTPUT_WEIGHT_SCALE)]


def file_header(value_scale=None):
    header = FILE_MAGIC + np.array([FILE_VERSION, INPUTS, HIDDEN, LAYER1, LAYER2],
                                   "<u4").tobytes()
    return header if value_scale is None else header + np.array([value_scale], "<i4").tobytes()


def read_network_file(path, network):
    """The bytes of a network file, read at most one byte past a network's size; anything but a
    regular file (a FIFO, a directory, a device) is refused at once, without waiting on it."""
    limit = len(file_header(0)) + sum(np.dtype(dtype).itemsize * part.numel()
                                      for part, dtype, _ in file_parts(network))
    try:
        handle = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    except OSError as e:
        sys.exit(f"train_nnue: cannot read {path}: {e.strerror}")
    if not stat.S_ISREG(os.fstat(handle).st_mode):
        os.close(handle)
        sys.exit(f"train_nnue: {path} is not a regular file")
    with os.fdopen(handle, "rb") as f:
        return f.read(limit + 1)


def load_engine_file(network, path):
    """Sets the network's weights to those of an engine file (the shared part of the first
    layer at zero) and returns the file's value scale, or exits naming what is wrong."""
    data = read_network_file(path, network)
    header = file_header()
    if data[:len(header)] != header:
        sys.exit(f"train_nnue: {path} is not a network of this trainer's format and sizes")
    offset = len(header)
    if offset + 4 > len(data):
        sys.exit(f"train_nnue: {path} is truncated")
    value_scale = int(np.frombuffer(data, "<i4", 1, offset)[0])
    offset += 4
    with torch.no_grad():
        network.factor.weight.zero_()
        targets = [network.ft_bias, network.ft.weight[:INPUTS], network.l1.bias,
                   network.l1.weight, network.l2.bias, network.l2.weight, network.out.bias,
                   network.out.weight]
        for target, (part, dtype, scale) in zip(targets, file_parts(network)):
            count = part.numel()
            size = np.dtype(dtype).itemsize * count
            if offset + size > len(data):
                sys.exit(f"train_nnue: {path} is truncated")
            values = np.frombuffer(data, dtype, count, offset).reshape(tuple(part.shape))
            target.copy_(torch.from_numpy(values.astype(np.float32) / scale))
            offset += size
    if offset != len(data):
        sys.exit(f"train_nnue: {path} is longer than its network")
    return value_scale


# The engine refuses a network whose sums can leave their integer types; the trainer refuses to
# write one (a learning rate far too high drives the biases there). The bounds are the engine's
# (engine/strong/nnue/network.h): the most inputs a view has active at once, the largest sums of
# the dense layers from their sizes and weight types, and 32 bits with the rounding.
MAX_ACTIVE_INPUTS = 1 + HAND_MAX_COUNT * 5
MAX_ACCUMULATOR = 32767
MAX_LAYER1_SUM = 2 * HIDDEN * ACTIVATION_ONE * 128
MAX_LAYER2_SUM = LAYER1 * ACTIVATION_ONE * 128
MAX_OUTPUT_SUM = LAYER2 * ACTIVATION_ONE * 32768
MAX_SUM_WITH_BIAS = 2**31 - 1


def refuse_overflow(network):
    """Exits naming the first part whose integers, as export writes them, would not fit their
    type or could carry the engine's sums past their bounds; returns if the network is sound."""
    with torch.no_grad():
        ints = [np.rint(t.double().numpy() * scale) for t, _, scale in file_parts(network)]
    ft_bias, ft, l1_bias, l1, l2_bias, l2, out_bias, out = ints
    types = {"i1": (-128, 127), "<i2": (-32768, 32767), "<i4": (-2**31, 2**31 - 1)}
    names = ["first layer bias", "first layer weight", "layer 1 bias", "layer 1 weight",
             "layer 2 bias", "layer 2 weight", "output bias", "output weight"]
    if not all(np.isfinite(values).all() for values in ints):
        return  # export names NaN and infinities
    for name, values, (_, dtype, _) in zip(names, ints, file_parts(network)):
        low, high = types[dtype]
        if values.min() < low or values.max() > high:
            sys.exit(f"train_nnue: a {name} does not fit its file type {dtype}; nothing written")
    columns = np.sort(np.abs(ft).reshape(SQUARES, FEATURES_PER_KING, HIDDEN), axis=1)
    reach = columns[:, -MAX_ACTIVE_INPUTS:, :].sum(axis=1) + np.abs(ft_bias)
    if reach.max() > MAX_ACCUMULATOR:
        sys.exit(f"train_nnue: the first layer's values can reach {int(reach.max())}, past 16 "
                 "bits; nothing written")
    dense_limit = MAX_SUM_WITH_BIAS - WEIGHT_SCALE // 2
    for name, bias, limit in [("layer 1", l1_bias, dense_limit - MAX_LAYER1_SUM),
                              ("layer 2", l2_bias, dense_limit - MAX_LAYER2_SUM),
                              ("output", out_bias, MAX_SUM_WITH_BIAS - MAX_OUTPUT_SUM)]:
        if np.abs(bias).max() > limit:
            sys.exit(f"train_nnue: a {name} bias of {int(np.abs(bias).max())} is past the "
                     f"+-{limit} its sums allow; nothing written")


def export(network, value_scale, out):
    with torch.no_grad():
        parts = file_parts(network)
        if not all(torch.isfinite(t).all() for t, _, _ in parts):
            sys.exit("train_nnue: the network holds NaN or infinite weights; nothing written")
        limits = {"i1": (-127, 127), "<i2": (-32768, 32767), "<i4": (-2**31, 2**31 - 1)}
        body = [np.clip(np.rint(t.double().numpy() * scale), *limits[dtype]).astype(dtype)
                for t, dtype, scale in parts]
    out.write(file_header(value_scale) + b"".join(part.tobytes() for part in body))


class ReplacedFile:
    """The network file written beside the one it replaces and renamed over it once whole, so
    that a write that fails (a full disk, a size limit) leaves the older network as it was.
    Opened before training, so that an --out that cannot be written is refused at once."""

    def __init__(self, path):
        self.path = path
        if os.path.isdir(path):
            sys.exit(f"train_nnue: --out {path} is a directory")
        if os.path.exists(path) and not os.path.isfile(path):
            sys.exit(f"train_nnue: --out {path} is not a regular file")
        folder = os.path.dirname(path) or "."
        if not os.path.isdir(folder):
            sys.exit(f"train_nnue: --out {path}: no directory {folder}")
        try:
            handle, self.partial = tempfile.mkstemp(
                prefix=os.path.basename(path) + ".", suffix=".partial", dir=folder)
        except OSError as e:
            sys.exit(f"train_nnue: --out {path}: cannot write in {folder}: {e.strerror}")
        # The network gets the mode a new file gets, not the private one of a temporary file.
        mask = os.umask(0)
        os.umask(mask)
        os.fchmod(handle, 0o666 & ~mask)
        self.file = os.fdopen(handle, "wb")

    def write(self, data):
        try:
            self.file.write(data)
        except OSError as e:
            self.fail(e)

    def commit(self):
        try:
            self.file.flush()
            os.fsync(self.file.fileno())
            self.file.close()
            os.replace(self.partial, self.path)
        except OSError as e:
            self.fail(e)

    def fail(self, error):
        self.discard()
        sys.exit(f"train_nnue: cannot write {self.path}: {error.strerror}; "
                 "the file there is left as it was")

    def discard(self):
        try:
            self.file.close()
        except OSError:
            pass
        if os.path.exists(self.partial):
            os.remove(self.partial)


def argument_faults(args):
    """One line for each argument out of its range."""
    faults = []
    if not 1 <= args.value_scale <= 100000:
        faults.append("--value-scale must be 1..100000 (centipawns of an output of 1.0)")
    if not 0 < args.holdout < 1:
        faults.append("--holdout must lie between 0 and 1 (the share held out)")
    if args.batch < 1:
        faults.append("--batch must be at least 1")
    if args.epochs < 0 or (args.epochs == 0 and not args.init):
        faults.append("--epochs must be at least 1 (0 only with --init, to write it again)")
    if not 0 <= args.blend <= 1:
        faults.append("--lambda must lie in 0..1")
    if not (math.isfinite(args.scale) and args.scale > 0):
        faults.append("--scale must be a positive number of centipawns")
    if not (math.isfinite(args.lr) and args.lr > 0):
        faults.append("--lr must be a positive number")
    if not (math.isfinite(args.lr_decay) and 0 < args.lr_decay <= 1):
        faults.append("--lr-decay must lie in (0, 1]")
    if args.threads < 1:
        faults.append("--threads must be at least 1")
    return faults


def main():
    parser = argparse.ArgumentParser(description=" ".join(__doc__.split("\n\n")[0].split()))
    parser.add_argument("--data", nargs="+", required=True, help="gensfen record files")
    parser.add_argument("--out", required=True, help="the network file to write")
    parser.add_argument("--epochs", type=int, default=20)
    parser.add_argument("--batch", type=int, default=1024)
    parser.add_argument("--lr", type=float, default=1e-3, help="Adam's learning rate")
    parser.add_argument("--lr-decay", type=float, default=0.9, help="its factor each epoch")
    parser.add_argument("--lambda", dest="blend", type=float, default=BLEND,
                        help="the weight of the search value against the game result")
    parser.add_argument("--scale", type=float, default=SCALE,
                        help="centipawns that turn a value into a winning chance")
    parser.add_argument("--value-scale", type=int, default=600,
                        help="centipawns of a network output of 1.0")
    parser.add_argument("--holdout", type=float, default=HOLDOUT,
                        help="the share at the end of the data kept out of training")
    parser.add_argument("--skip-noisy", action="store_true",
                        help="leave out the positions whose move captured or promoted")
    parser.add_argument("--unique", action="store_true",
                        help="keep only the first of identical records")
    parser.add_argument("--init", metavar="NET",
                        help="start from this network file instead of random weights")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--threads", type=int, default=1)
    args = parser.parse_args()
    faults = argument_faults(args)
    if faults:
        for fault in faults:
            print(f"train_nnue: {fault}", file=sys.stderr)
        sys.exit(2)
    out = ReplacedFile(args.out)
    try:
        train(args, out)
    finally:
        out.discard()


def train(args, out):
    torch.manual_seed(args.seed)
    torch.set_num_threads(args.threads)
    rng = np.random.default_rng(args.seed)
    # The network first: a bad start file is refused before the data is read.
    network = Network()
    if args.init:
        scale = load_engine_file(network, args.init)
        if scale != args.value_scale:
            sys.exit(f"train_nnue: {args.init} has value scale {scale}, not {args.value_scale}")
    records = read_records(args.data)
    keep = np.ones(records.size, dtype=bool)
    if args.skip_noisy:
        skipped = noisy(records)
        keep &= ~skipped
        print(f"skipped {int(skipped.sum())} positions whose move captured or promoted")
    if args.unique:
        repeats = ~first_of_each(records)
        keep &= ~repeats
        print(f"skipped {int(repeats.sum())} repeated records")
    records = records[keep]
    if records.size == 0:
        sys.exit("train_nnue: the filters left no record to train on")
    # The held-out positions come from the last games of the data, not mixed into the others'.
    held = max(1, int(records.size * args.holdout)) if records.size > 1 else 0
    split = records.size - held
    batch = list(feature_table(records, 0)) + list(feature_table(records, 1))
    value = torch.from_numpy(records["value"].astype(np.float32))
    result = torch.from_numpy((records["result"].astype(np.float32) + 1) / 2)
    target = args.blend * torch.sigmoid(value / args.scale) + (1 - args.blend) * result

    optimizer = torch.optim.Adam(network.parameters(), lr=args.lr)
    schedule = torch.optim.lr_scheduler.ExponentialLR(optimizer, gamma=args.lr_decay)

    def loss_of(rows):
        predicted = network([t[rows] for t in batch]) * args.value_scale
        return torch.mean((torch.sigmoid(predicted / args.scale) - target[rows]) ** 2)

    def held_out_loss():
        if held == 0:
            return float("nan")
        with torch.no_grad():
            return loss_of(torch.arange(split, records.size)).item()

    print(f"positions {split} held-out {held}")
    print(f"epoch 0 held-out-loss {held_out_loss():.6f}", flush=True)
    for epoch in range(1, args.epochs + 1):
        order = torch.from_numpy(rng.permutation(split))
        total = 0.0
        for start in range(0, split, args.batch):
            rows = order[start:start + args.batch]
            optimizer.zero_grad()
            loss = loss_of(rows)
            loss.backward()
            optimizer.step()
            network.clip_to_integers()
            total += loss.item() * rows.numel()
        schedule.step()
        train = total / max(1, split)
        if not math.isfinite(train):
            sys.exit("train_nnue: the loss is no longer finite; nothing written")
        print(f"epoch {epoch} train-loss {train:.6f} held-out-loss {held_out_loss():.6f}",
              flush=True)
    refuse_overflow(network)
    export(network, args.value_scale, out)
    out.commit()
    print(f"wrote {args.out}")


if __name__ == "__main__":
    main()
