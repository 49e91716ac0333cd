#pragma once

#include <string>

// One short game in every form the readers take: ten moves with a capture answered on the same
// square (同), a drop answered by a capture, a promotion and a gold dropped at the end. The
// window's CSA has a take-back of two plies in it; the set-up forms start after move 4.
namespace fixtures {

inline const std::string GAME_USI =
    "position startpos moves 2e3d 4a3b 3d1b 1a1b P*2c 3b2c 3e2d 2c4e+ 5e4e G*4b\n";

inline const std::string WINDOW_CSA =
    "V2.1-55\r\nN+\r\nN-Hadrik\r\n"
    "+2534KA\r\nT3\r\n-4132KA\r\nT1\r\n+3412KA\r\nT2\r\n-1112OU\r\nT1\r\n"
    "+0023FU\r\nT5\r\n-3223KA\r\nT1\r\n+3524GI\r\nT4\r\n-2345UM\r\nT1\r\n"
    "+5545OU\r\nT7\r\n-0042KI\r\nT1\r\n' 待った\r\n"
    "+5545OU\r\nT2\r\n-0042KI\r\nT1\r\n";

inline const std::string LISHOGI_KIF =
    "#KIF version=2.0 encoding=UTF-8\n"
    "開始日時：2026/12/30 21:04:11\n"
    "棋戦：lishogi.org Casual minishogi game\n"
    "手合割：５五将棋\n"
    "先手：alice\n"
    "後手：bob\n"
    "手数----指手---------消費時間--\n"
    "   1 ３四角(25)   ( 0:03/00:00:03)\n"
    "   2 ３二角(41)   ( 0:01/00:00:01)\n"
    "*a quiet answer\n"
    "   3 １二角(34)   ( 0:02/00:00:05)\n"
    "   4 同　玉(11)   ( 0:01/00:00:02)\n"
    "   5 ２三歩打     ( 0:05/00:00:10)\n"
    "   6 同　角(32)   ( 0:01/00:00:03)\n"
    "   7 ２四銀(35)   ( 0:04/00:00:14)\n"
    "   8 ４五角成(23) ( 0:01/00:00:04)\n"
    "   9 同　玉(55)   ( 1:02/00:01:16)\n"
    "  10 ４二金打     ( 0:01/00:00:05)\n"
    "  11 投了         ( 0:09/00:01:25)\n"
    "まで10手で後手の勝ち\n";

// The position after move 4: sente holds the pawn the bishop took, gote the bishop.
inline const std::string SET_UP_USI =
    "sfen r1sg1/2b1k/5/P4/KGS1R b Pb 5 moves P*2c 3b2c 3e2d 2c4e+ 5e4e G*4b";

inline const std::string SET_UP_KIF =
    "手合割：5五将棋\n"
    "後手の持駒：角\n"
    "  ５ ４ ３ ２ １\n"
    "+---------------+\n"
    "|v飛 ・v銀v金 ・|一\n"
    "| ・ ・v角 ・v玉|二\n"
    "| ・ ・ ・ ・ ・|三\n"
    "| 歩 ・ ・ ・ ・|四\n"
    "| 玉 金 銀 ・ 飛|五\n"
    "+---------------+\n"
    "先手の持駒：歩\n"
    "先手番\n"
    "手数----指手---------消費時間--\n"
    "   5 ２三歩打\n"
    "   6 同　角(32)\n"
    "   7 ２四銀(35)\n"
    "   8 ４五角成(23)\n"
    "   9 同　玉(55)\n"
    "  10 ４二金打\n";

inline const std::string SET_UP_CSA =
    "V2.2\n"
    "P1-HI * -GI-KI * \n"
    "P2 *  * -KA * -OU\n"
    "P3 *  *  *  *  * \n"
    "P4+FU *  *  *  * \n"
    "P5+OU+KI+GI * +HI\n"
    "P+00FU\n"
    "P-00KA\n"
    "+\n"
    "+0023FU,T1\n-3223KA,T1\n+3524GI,T1\n-2345UM,T1\n+5545OU,T1\n-0042KI,T1\n%TORYO\n";

}  // namespace fixtures
