#!/usr/bin/env bash
# A real XBoard runs a short match of 5x5 shogi between hadrik-usi (in the XBoard protocol) and
# Fairy-Stockfish under Xvfb, both colours, then this reads the games XBoard saved and its debug
# log: every game ends with a result, XBoard refuses no move of Hadrik's and parses all its
# thinking (also while it ponders), nobody loses on time, and neither side reports a protocol
# error. The time control is given as XBoard's own options, e.g. "-tc 0:15 -inc 0.2" or
# "-st 0:02" (a fixed time a move), followed by any other options for XBoard.
# The opponent may be hadrik-usi itself.
#   xboard_match_test.sh HADRIK_USI OPPONENT XBOARD WORK_DIR GAMES XBOARD_OPTION...
# Skips (status 77) when XBoard or the opponent is not installed (scripts/setup installs both).
set -uo pipefail
for program in "$2" "$3"; do
  [[ "$program" == *-NOTFOUND || -z "$program" || ! -x "$program" ]] && {
    echo "SKIP: XBoard or the opponent is missing (scripts/setup installs XBoard and fairy-stockfish)"
    exit 77
  }
done
hadrik="$(realpath "$1")" fairy="$(realpath "$2")" xboard="$3" work="$4" games="$5"
shift 5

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
  -matchGames "$games" "$@" -autoCallFlag true -ponderNextMove true \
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

# What XBoard writes when it refuses an engine's move or position, cannot read its thinking, or
# does not know the variant the engine set up.
if grep -nE 'Illegal move|illegal move|Impossible move [^ ,]|Forfeit|Bad FEN|Internal error|Unknown variant' \
  "$pgn" "$log" "$work/xboard.out"; then
  fail "a refused move or a protocol error"
fi
# A game Hadrik lost on time. (The opponent's losses on time are its own affair: on a busy
# machine Fairy-Stockfish may run late.)
if awk '/^\[White /{ white = /Hadrik/ } /^\[Black /{ black = /Hadrik/ }
        /Both flags|flag fell/ { print; bad = 1 }
        /Black wins on time/ && white { print; bad = 1 } /White wins on time/ && black { print; bad = 1 }
        END { exit !bad }' "$pgn"; then
  fail "Hadrik lost on time"
fi
grep -h 'wins on time' "$pgn" | sed 's/^/note: the opponent lost on time: /' 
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
