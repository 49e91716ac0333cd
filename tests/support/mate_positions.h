#pragma once

// Positions for the mate search by checks, with the length in plies of a shortest mate in which
// every move of the mating side gives check (the side to move mates), 0 when no such mate
// exists at all. Each mate was also found by Fairy-Stockfish's own search (its shortest mate,
// quiet moves allowed, is as long), and it finds none in the positions without one. Taken from
// games played on this machine; the tests replay each line and check the mate at its end.
struct MatePosition {
    const char* sfen;
    int plies;
};

inline constexpr MatePosition MATE_POSITIONS[] = {
    {"1+Rb1k/2G1p/r4/2G2/1K3 b SPbs 37", 1},
    {"rrp1k/b3p/2S1G/G1+b2/3sK w - 34", 1},
    {"r2S1/1k1gR/5/PPB2/1K1B1 b gs 35", 3},
    {"pGR2/s2kp/5/K2b+s/5 w Rbg 52", 3},
    {"rbs2/2g1R/3k1/P4/KGSB1 b P 7", 5},
    {"1R1b1/2Skg/P3s/K1B2/4R b GP 29", 5},
    {"+R1bgk/3s1/1R2G/PB2p/K4 b S 57", 7},
    {"+S4/2s1k/P+r2p/1G3/K4 w RG2b 48", 7},
    {"3r1/k1SB1/g3p/5/1KGrs w Pb 60", 7},
    {"+B4/2r2/ks1PS/2g2/2bGK w Pr 70", 9},
    {"+BR1g1/1+P1sk/K+B1s1/1+R2p/5 b g 105", 9},
    {"3rk/2Gr1/4p/PB1S1/K1G2 b BS 29", 9},
    {"+B1g1k/3sp/5/PK3/1Sr2 w Brg 34", 11},
    {"+P3k/2G1p/KB1+r1/2g2/5 w Br2s 32", 11},
    {"R1s2/2pbk/3R1/1SGBp/KG3 b - 33", 11},
    {"1+BRgk/1+B3/5/P4/1KSr+p b Sg 23", 13},
    {"1rs1k/3gp/5/P1KS1/1G1R1 w Bb 10", 13},
    {"2r1k/b3p/1GP2/2K2/3Br w Sgs 34", 13},
    {"rbsgk/4p/5/P4/KGSBR b - 1", 0},
    {"+R4/3s1/1Sgkp/P1b2/K4 w RBG 48", 0},
    {"1+Rgb1/3gk/+R1b1p/P1S2/1K3 b s 35", 0},
    {"1+Ssg1/3k1/R4/PBb1p/KG1+r1 w - 16", 0},
};
