#pragma once

#include <string>

#include "records/game_record.h"

// A game record as KIF in UTF-8: the header (手合割：5五将棋, the players, the kept header
// lines), a board diagram with the hands when the game starts from a set-up position, the
// numbered moves with their origins ("５四歩(55)", "同　銀(35)", "３二金打") and, where known,
// their times, every comment as a "*" line after its move, and the end word. A comment with
// several lines is written as several comments.
std::string KifText(const GameRecord& record);

// One move as KIF writes it, read against the position before it: "５四歩(55)", "同　銀(35)"
// when it lands where previous did (none for a game's first move), "３二金打", "２一銀成(32)".
std::string KifMove(const Position& before, Move move, const Move* previous);

// The text written beside the file and renamed over it, so that a failed write leaves the old
// file as it was. False with the reason.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);
