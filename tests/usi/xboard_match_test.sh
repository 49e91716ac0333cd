#!/usr/bin/env bash
# A real XBoard runs a short match of 5x5 shogi between hadrik-usi (in the XBoard protocol) and
# Fairy-Stockfish under Xvfb, both colours, then this reads the games XBoard saved and its debug
# log: every game ends with a result, XBoard refuses no move of Hadrik's, nobody loses on time,
# and neither side reports a protocol error.
#   xboard_match_test.sh HADRIK_USI FAIRY_STOCKFISH XBOARD WORK_DIR GAMES MINUTES:SECONDS INCREMENT
# Skips (status 77) when XBoard or Fairy-Stockfish is not installed (scripts/setup installs both).
set -uo pipefail
for program in "$2" "$3"; do
  [[ "$program" == *-NOTFOUND || -z "$program" || ! -x "$program" ]] && {
    echo "SKIP: XBoard or fairy-stockfish is missing (scripts/setup installs both)"
    exit 77
  }
done
hadrik="$(realpath "$1")" fairy="$(realpath "$2")" xboard="$3" work="$4" games="$5" base="$6"
increment="$7"

fail() {
  echo "FAIL: $*"
  [ -f "$work/games.pgn" ] && { echo "--- games.pgn"; cat "$work/games.pgn"; }
  [ -f "$work/debug.log" ] && { echo "--- end of debug.log"; tail -n 60 "$work/debug.log"; }
  exit 1
}

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"

# Hadrik is the first engine, so it plays White (sente, which moves first) in game 1 and Black in
# game 2. Sounds and pop-ups are off, and the settings file is the test's own.
# XBoard waits on a pop-up when an engine cannot start: the timeout ends that.
timeout 400 xvfb-run -a -s "-screen 0 1024x768x24" "$xboard" \
  -variant minishogi -fcp "$hadrik" -fd "$work" -scp "$fairy" -sd "$work" \
  -matchGames "$games" -tc "$base" -inc "$increment" -autoCallFlag true -ponderNextMove true \
  -saveGameFile "$work/games.pgn" -debug -nameOfDebugFile "$work/debug.log" \
  -settingsFile "$work/xboard.settings" -saveSettingsOnExit false \
  -popupExitMessage false -popupMoveErrors false -soundMove "" -soundBell "" \
  >"$work/xboard.out" 2>&1
status=$?
[ $status -eq 0 ] || { cat "$work/xboard.out"; fail "xboard exited with status $status"; }
[ -s "$work/games.pgn" ] || fail "xboard saved no games"
[ -s "$work/debug.log" ] || fail "xboard wrote no debug log"

pgn="$work/games.pgn" log="$work/debug.log"
played=$(grep -c '^\[Result ' "$pgn")
[ "$played" -eq "$games" ] || fail "$played games saved, $games expected"
finished=$(grep -cE '^\[Result "(1-0|0-1|1/2-1/2)"\]' "$pgn")
[ "$finished" -eq "$games" ] || fail "$((games - finished)) games without a result"
[ "$(grep -c '^\[White "Hadrik' "$pgn")" -ge 1 ] || fail "Hadrik never played White"
[ "$(grep -c '^\[Black "Hadrik' "$pgn")" -ge 1 ] || fail "Hadrik never played Black"

# What XBoard writes when it refuses an engine's move or position, a clock runs out, or it does
# not know the variant the engine set up.
if grep -nE 'Illegal move|illegal move|Forfeit|wins on time|flag fell|Both flags|Bad FEN|Internal error|Unknown variant' \
  "$pgn" "$log" "$work/xboard.out"; then
  fail "a refused move, a loss on time or a protocol error"
fi
# Hadrik's refusals and protocol errors; the opponent's errors about commands it does not know
# (XBoard sends it "random", "post" and "computer") are its own affair.
if grep -nE '^[0-9]+ <first : (Error|Illegal move|tellusererror)' "$log"; then
  fail "Hadrik reported an error"
fi
if grep -nE '^[0-9]+ <second: (Illegal move|tellusererror)' "$log"; then
  fail "Fairy-Stockfish refused a move of Hadrik's"
fi
grep -qE '^[0-9]+ <first : move ' "$log" || fail "Hadrik made no move"
echo "PASS: $games games, every one finished: $(grep -h '^\[Result ' "$pgn" | tr '\n' ' ')"
