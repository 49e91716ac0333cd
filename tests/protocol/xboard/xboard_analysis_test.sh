#!/usr/bin/env bash
# A real XBoard under Xvfb starts in analysis mode with hadrik-usi (in the XBoard protocol) and
# analyses the start position until the timeout ends it as a window manager would. This reads
# XBoard's debug log: the analysis was started, the engine posted thinking in the protocol's
# extended form that XBoard could read, answered XBoard's status requests ("."), played nothing,
# and neither side reported an error. (XBoard reads a minishogi game file only once the engine
# has defined the variant, after start-up, so the moves during an analysis are fed in the
# scripted sessions of xboard_session_test.cpp instead.)
#   xboard_analysis_test.sh HADRIK_USI XBOARD WORK_DIR
# Skips (status 77) when XBoard is not installed (scripts/setup installs it).
set -uo pipefail
[[ "$2" == *-NOTFOUND || -z "$2" || ! -x "$2" ]] && { echo "SKIP: XBoard is missing"; exit 77; }
hadrik="$(realpath "$1")" xboard="$2" work="$3"

fail() {
  echo "FAIL: $*"
  [ -f "$work/debug.log" ] && { echo "--- end of debug.log"; tail -n 60 "$work/debug.log"; }
  exit 1
}

rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"

timeout -s TERM 20 xvfb-run -a -s "-screen 0 1024x768x24" "$xboard" \
  -variant minishogi -fcp "$hadrik" -fd "$work" -initialMode Analysis \
  -debug -nameOfDebugFile "$work/debug.log" \
  -settingsFile "$work/xboard.settings" -saveSettingsOnExit false \
  -popupExitMessage false -popupMoveErrors false -soundMove "" -soundBell "" \
  >"$work/xboard.out" 2>&1
[ -s "$work/debug.log" ] || fail "xboard wrote no debug log"
log="$work/debug.log"

grep -qE '^[0-9]+ >first : analyze' "$log" || fail "the analysis never started"
# "ply score time nodes seldepth nps<TAB>pv"
thinking='^[0-9]+ <first : [0-9]+ -?[0-9]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+	'
lines=$(grep -cE "$thinking" "$log")
[ "$lines" -ge 5 ] || fail "only $lines thinking lines"
if grep -qE '^[0-9]+ >first : \.$' "$log"; then
  grep -qE '^[0-9]+ <first : stat01: [0-9]+ [0-9]+ [0-9]+ 0 0$' "$log" || fail "no answer to ."
fi
if grep -nE '^[0-9]+ <first : (move |Error|Illegal move|tellusererror)' "$log"; then
  fail "the engine played or refused something during the analysis"
fi
# (XBoard writes "Impossible move , type = 0", naming no move, when it starts the analysis
# before the engine has defined the variant: that is its own start-up.)
if grep -nE 'Impossible move [^ ,]|Illegal move|illegal move|Internal error' "$log" "$work/xboard.out"; then
  fail "XBoard could not read the analysis"
fi
echo "PASS: $lines thinking lines"
