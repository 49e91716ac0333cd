#!/bin/sh
# A scripted USI engine for the referee's tests, an external program like any engine:
#   fake_usi_engine.sh MODE MOVE...
# It answers the n-th go with the n-th MOVE, and with "bestmove resign" when they run out.
# MODE: play (as scripted), crash (exits at the first go), slow (answers each go after two seconds),
# silent (never answers a go), flood (answers the first go with bytes and no newline, without end),
# chatter (answers the first go with info lines, without end),
# orphan (at the first go starts a long sleep in the background, writes its pid to the file named
# by the first MOVE, and exits 3).
mode=$1
shift
while read -r line; do
    case "$line" in
        usi) echo "id name fake $mode"; echo "usiok" ;;
        isready) echo "readyok" ;;
        quit) exit 0 ;;
        go*)
            case "$mode" in
                crash) exit 3 ;;
                flood) exec cat /dev/zero ;;
                chatter) exec yes "info string chatter" ;;
                orphan)
                    sleep 600 </dev/null >/dev/null 2>&1 &
                    echo $! >"$1"
                    exit 3
                    ;;
                silent) continue ;;
                slow) sleep 2 ;;
            esac
            if [ $# -gt 0 ]; then
                echo "bestmove $1"
                shift
            else
                echo "bestmove resign"
            fi
            ;;
    esac
done
