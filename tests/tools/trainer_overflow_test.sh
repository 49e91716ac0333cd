#!/bin/sh
# The trainer refuses to write a network whose sums the engine cannot carry: a learning rate far
# too high (1e6 for 1e-6, or 3) drives its values past their integer types or its first layer's
# sums past 16 bits, and it exits non-zero with the reason, writing nothing (an existing file
# stays as it was).
#   trainer_overflow_test.sh HADRIK_CLI TRAINER WORK_DIR [PYTHON]
# PYTHON: the interpreter to run the trainer with; python3 on the path by default.
set -eu
cli="$1" trainer="$2" work="$3" python="${4:-python3}"
if ! "$python" -c 'import numpy, torch' 2>/dev/null; then
  echo "SKIPPED: the trainer needs PyTorch and NumPy (Debian: python3-torch); scripts/setup --test-tools installs them"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
"$cli" gensfen --out "$work/data.bin" --games 16 --depth 2 --seed 4 > /dev/null
for lr in 1e6 3; do
  echo "kept" > "$work/net.nnue"
  if "$python" "$trainer" --data "$work/data.bin" --out "$work/net.nnue" --epochs 1 \
    --batch 32 --seed 1 --threads 1 --lr "$lr" > /dev/null 2> "$work/err"; then
    echo "FAILED: --lr $lr wrote a network"
    exit 1
  fi
  cat "$work/err"
  grep -q "nothing written" "$work/err"
  test "$(cat "$work/net.nnue")" = kept
done
echo "passed"
