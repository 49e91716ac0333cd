#pragma once

#include <string>
#include <vector>

#include "records/record_reader.h"

// What the three readers share: the messages in one form, and the game as it grows.

ReadResult Refused(const std::string& fileName, std::size_t line, const std::string& why);
// moveNumber counts from 1 over the moves of the game as read; moveText is the move as written.
ReadResult Cut(const std::string& fileName, std::size_t line, std::size_t moveNumber,
               const std::string& moveText, const std::string& why);

// The record being read and the position after its last move; takes moves back as CSA's
// take-back comment asks.
class RecordBuilder {
public:
    explicit RecordBuilder(GameRecord& target) : record(target) {}

    // The start position: the game's own, or one set up.
    void Start(const SfenPosition* setUp);
    Position& Now() { return now; }
    // Empty when the move was added; else why the rules refuse it.
    std::string Add(Move move);
    bool TakeBack(int plies);
    std::size_t Moves() const { return record.moves.size(); }
    // The comment goes with the last move, or before the first.
    void Comment(const std::string& text);
    GameRecord& Record() { return record; }

private:
    GameRecord& record;
    Position now;  // its history takes the moves back
};

// "0033" style digits: a decimal digit's value, or -1.
inline int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }
