#!/bin/sh
# The trainer on a tiny data set of the generator: one epoch lowers the held-out loss, and the
# network it writes is one the engine reads and evaluates with, and compare_evals weighs it
# against the fitted evaluation; training goes on from a file it wrote.
#   trainer_test.sh HADRIK_CLI TRAINER WORK_DIR [PYTHON]
# PYTHON: the interpreter to run the trainer with; python3 on the path by default.
set -eu
cli="$1" trainer="$2" work="$3" python="${4:-python3}"
if ! "$python" -c 'import numpy, torch' 2>/dev/null; then
  echo "SKIPPED: the trainer needs PyTorch and NumPy (Debian: python3-torch); scripts/setup --test-tools installs them"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
"$cli" gensfen --out "$work/data.bin" --games 16 --depth 2 --seed 4
"$python" "$trainer" --data "$work/data.bin" --out "$work/net.nnue" --epochs 1 \
  --batch 32 --seed 1 --threads 1 | tee "$work/log"
before=$(sed -n 's/^epoch 0 held-out-loss //p' "$work/log")
after=$(sed -n 's/^epoch 1 train-loss .* held-out-loss //p' "$work/log")
if ! awk -v b="$before" -v a="$after" 'BEGIN { exit !(a < b) }'; then
  echo "FAILED: the held-out loss went from $before to $after"
  exit 1
fi
"$cli" eval startpos --player strong --eval-file "$work/net.nnue" | tee "$work/eval"
grep -q '^network -\{0,1\}[0-9][0-9]*$' "$work/eval"
# The comparison of the fitted evaluation and the network reads the same data and network.
"$python" "$(dirname "$trainer")/compare_evals.py" --cli "$cli" --data "$work/data.bin" \
  --net "$work/net.nnue" --count 5 | tee "$work/compare"
grep -q '^fitted loss 0\.[0-9]* correlation ' "$work/compare"
grep -q "^$work/net.nnue loss 0\.[0-9]* correlation " "$work/compare"
# The engine refuses a cut copy of it.
head -c 1000 "$work/net.nnue" > "$work/cut.nnue"
if "$cli" eval startpos --player strong --eval-file "$work/cut.nnue" 2> "$work/err"; then
  echo "FAILED: a cut network was read"
  exit 1
fi
grep -q truncated "$work/err"
# Training goes on from a network file: with no epoch, it is written again byte for byte.
"$python" "$trainer" --data "$work/data.bin" --out "$work/again.nnue" --epochs 0 \
  --init "$work/net.nnue" --seed 1 --threads 1 > /dev/null
cmp "$work/net.nnue" "$work/again.nnue"
# A cut network is refused as a start too, and nothing is written.
if "$python" "$trainer" --data "$work/data.bin" --out "$work/from-cut.nnue" --epochs 0 \
  --init "$work/cut.nnue" 2> "$work/err"; then
  echo "FAILED: the trainer started from a cut network"
  exit 1
fi
grep -q truncated "$work/err"
test ! -e "$work/from-cut.nnue"
echo "passed: held-out loss $before -> $after"
