#!/usr/bin/env python3
"""The trainer refuses what it cannot train on or write, with one line and a failing status, and
writes no network then: arguments out of range, an --out it cannot write (checked before the data
is read), records it cannot read, and a write that fails, which leaves the older network as it
was. Run in one process: the trainer's main() for each case.
  trainer_refusals_test.py TRAINER_DIR WORK_DIR"""
import contextlib
import io
import os
import resource
import shutil
import sys

try:
    import numpy as np
    sys.path.insert(0, sys.argv[1])
    import train_nnue
except ImportError as missing:
    print(f"SKIPPED: the trainer needs PyTorch and NumPy ({missing}); "
          "scripts/setup --test-tools installs them")
    sys.exit(77)

work = sys.argv[2]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
SENTE_FU, SENTE_OU, GOTE_FU, GOTE_OU = 2, 12, 3, 13


def records(count, board=None):
    r = np.zeros(count, train_nnue.RECORD)
    for i in range(count):
        r["board"][i, [20, 4, 15, 9]] = [SENTE_OU, GOTE_OU, SENTE_FU, GOTE_FU]
        r["side"][i], r["ply"][i], r["value"][i] = i % 2, i, 10 * i - 50
    if board:
        for square, code in board.items():
            r["board"][count - 1, square] = code
    return r


def data_file(name, r):
    path = os.path.join(work, name)
    r.tofile(path)
    return path


good = data_file("good.bin", records(40))
bad_code = data_file("bad-code.bin", records(3, {7: 1}))
far_code = data_file("far-code.bin", records(3, {7: 30}))
no_king = data_file("no-king.bin", records(2, {4: 0}))
out = os.path.join(work, "net.nnue")


def run(*arguments):
    """The trainer's status and what it said on standard error."""
    sys.argv = ["train_nnue.py", *arguments]
    said = io.StringIO()
    status = 0
    with contextlib.redirect_stderr(said), contextlib.redirect_stdout(io.StringIO()):
        try:
            train_nnue.main()
        except SystemExit as end:
            status = end.code
    if isinstance(status, str):
        said.write(status + "\n")
        status = 1
    return status, said.getvalue()


failed = []


def expect_refused(arguments, reason):
    status, said = run(*arguments)
    left = [name for name in os.listdir(work) if name.startswith("net.nnue")]
    if status in (0, None) or reason not in said or said.count("\n") != 1 or left:
        failed.append(f"{' '.join(arguments)}: status {status}, said {said!r}, left {left}")


base = ["--data", good, "--out", out, "--epochs", "1", "--batch", "16"]
for arguments, reason in [
        (["--value-scale", "0"], "--value-scale must be 1..100000"),
        (["--value-scale", "-5"], "--value-scale must be 1..100000"),
        (["--value-scale", "200000"], "--value-scale must be 1..100000"),
        (["--holdout", "1"], "--holdout must lie between 0 and 1"),
        (["--holdout", "0"], "--holdout must lie between 0 and 1"),
        (["--batch", "-1"], "--batch must be at least 1"),
        (["--epochs", "-1"], "--epochs must be at least 1"),
        # No epoch and no network to start from: nothing would be trained.
        (["--epochs", "0"], "--epochs must be at least 1"),
        (["--lambda", "5"], "--lambda must lie in 0..1"),
        (["--scale", "-300"], "--scale must be a positive number"),
        (["--scale", "nan"], "--scale must be a positive number"),
        (["--lr", "0"], "--lr must be a positive number")]:
    expect_refused(base + arguments, reason)
# The output path is checked before the data is read.
expect_refused(["--data", "/nonexistent/data.bin", "--out", work], f"--out {work} is a directory")
expect_refused(["--data", "/nonexistent/data.bin", "--out", "/nonexistent/net.nnue"],
               "no directory /nonexistent")
expect_refused(["--data", good, "--out", "/dev/null"], "--out /dev/null is not a regular file")
expect_refused(["--data", good, bad_code, "--out", out],
               f"{bad_code}: record 2: unknown piece code 1 on square 7")
expect_refused(["--data", far_code, "--out", out],
               f"{far_code}: record 2: unknown piece code 30 on square 7")
expect_refused(["--data", no_king, "--out", out], f"{no_king}: record 1: 0 kings of gote")
# A network to start from that is no regular file is refused at once, not waited on.
fifo = os.path.join(work, "fifo.nnue")
os.mkfifo(fifo)
for init in (fifo, work):
    expect_refused(base + ["--init", init], f"{init} is not a regular file")
os.unlink(fifo)

# A write past a file size limit leaves the older network whole, and nothing beside it.
with open(out, "w") as older:
    older.write("the older network\n")
limits = resource.getrlimit(resource.RLIMIT_FSIZE)
resource.setrlimit(resource.RLIMIT_FSIZE, (100000, limits[1]))
status, said = run(*base)
resource.setrlimit(resource.RLIMIT_FSIZE, limits)
if status in (0, None) or "cannot write" not in said or said.count("\n") != 1:
    failed.append(f"under a size limit: status {status}, said {said!r}")
if open(out).read() != "the older network\n":
    failed.append("under a size limit the older network was damaged")
if any(name.endswith(".partial") for name in os.listdir(work)):
    failed.append(f"a partial file is left: {os.listdir(work)}")
# Without the limit it is replaced by the new network, readable by others like any new file.
status, said = run(*base)
mode = os.stat(out).st_mode & 0o777
if status not in (0, None) or open(out, "rb").read(8) != train_nnue.FILE_MAGIC:
    failed.append(f"the network was not written: status {status}, said {said!r}")
if mode & 0o044 != 0o044 & ~os.umask(os.umask(0)):
    failed.append(f"the network has mode {mode:o}")

if failed:
    print("FAILED:\n  " + "\n  ".join(failed))
    sys.exit(1)
print("passed")
