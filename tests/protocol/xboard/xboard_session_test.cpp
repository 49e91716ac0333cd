#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <regex>

#include "protocol/xboard/xboard_notation.h"
#include "rules/notation.h"
#include "tools/usi_client/usi_process.h"

// Scripted XBoard sessions with the real program through its pipes.

namespace {

constexpr Milliseconds PROMPTLY(
    10000);  // a bound for answers that come at once, generous for sanitizer builds
constexpr Milliseconds SEARCH(60000);  // a bound for a search to answer

bool StartsWith(const std::string& line, const std::string& prefix)
{
    return line.rfind(prefix, 0) == 0;
}

// "ply score time nodes seldepth nps<TAB>pv" (the protocol's extended form), the pv moves in
// XBoard's notation, "?" or "!" after a bound.
const std::regex THINKING(R"(^(\d+) (-?\d+) (\d+) (\d+) (\d+) (\d+)\t(.*?)[?!]?$)");
constexpr int PV = 7;

// The position an XBoard FEN describes.
Position FromFen(const std::string& fen)
{
    SfenPosition parsed;
    std::string error;
    EXPECT_TRUE(ParseXboardFen(SplitWords(fen), 0, parsed, error)) << fen << ": " << error;
    Position position;
    position.SetStartPosition();
    position.SetBoard(parsed.board, parsed.hands);
    position.SetSideToMove(parsed.sideToMove);
    return position;
}

// Whether every move of the line is legal after the ones before it.
bool PlayableLine(Position position, const std::string& line)
{
    for (const std::string& word : SplitWords(line)) {
        Move move;
        std::string error;
        if (!ParseXboardMove(word, move, error) || !position.IsLegal(move, 0)) return false;
        position.MakeMove(move);
    }
    return true;
}

class XboardSession : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(engine.Start(HADRIK_USI_PATH, error)) << error;
        engine.Send("xboard");
        engine.Send("protover 2");
        ASSERT_TRUE(engine.ReadUntil("feature done=1", PROMPTLY)) << "no end of the features";
        engine.Send("new");
        engine.Send("variant minishogi");
        Sync();
    }

    // Ends the session: the engine leaves at quit and exits cleanly.
    void TearDown() override
    {
        engine.Send("quit");
        engine.ReadToEnd(PROMPTLY);
        EXPECT_EQ(engine.WaitForExit(PROMPTLY), 0);
    }

    // The lines the engine writes before it answers a ping: what the commands before it said.
    std::vector<std::string> Sync()
    {
        std::vector<std::string> lines;
        const std::string number = std::to_string(++pings);
        engine.Send("ping " + number);
        EXPECT_TRUE(engine.ReadUntil("pong " + number, PROMPTLY, &lines)) << "no pong " << number;
        return lines;
    }

    // The lines the commands gave, without thinking output and comments.
    std::vector<std::string> Answers(const std::vector<std::string>& commands)
    {
        for (const std::string& command : commands) engine.Send(command);
        std::vector<std::string> lines = Sync();
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) {
                                       return std::regex_match(l, THINKING) || StartsWith(l, "#");
                                   }),
                    lines.end());
        return lines;
    }

    // Waits for the engine's move (or resignation); the lines before it go to skipped.
    std::string MoveLine(std::vector<std::string>* skipped = nullptr)
    {
        std::vector<std::string> lines;
        for (;;) {
            const std::optional<std::string> line = engine.ReadLine(SEARCH);
            EXPECT_TRUE(line) << "no move";
            if (!line) return "";
            if (StartsWith(*line, "move ") || *line == "resign") {
                if (skipped) *skipped = lines;
                return *line;
            }
            lines.push_back(*line);
        }
    }

    UsiProcess engine;
    int pings = 0;
};

// The sessions both players must hold; the strong one is the default.
class XboardPlayerSession : public XboardSession, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        XboardSession::SetUp();
        // XBoard sends the options at start-up, before new; the choice lasts through new.
        for (const std::string& line :
             Answers({std::string("option Player=") + GetParam(), "new", "variant minishogi"}))
            EXPECT_FALSE(StartsWith(line, "Error")) << line;
    }
    bool Classic() const { return std::string(GetParam()) == "classic"; }
};

INSTANTIATE_TEST_SUITE_P(Players, XboardPlayerSession, testing::Values("strong", "classic"));

TEST(XboardHandshake, AnnouncesItsFeaturesAndTheVariant)
{
    UsiProcess engine;
    std::string error;
    ASSERT_TRUE(engine.Start(HADRIK_USI_PATH, error)) << error;
    engine.Send("xboard");
    engine.Send("protover 2");
    std::vector<std::string> lines;
    ASSERT_TRUE(engine.ReadUntil("feature done=1", PROMPTLY, &lines));
    std::string features;
    for (const std::string& line : lines) features += line + " ";
    for (const char* feature :
         {"myname=\"Hadrik ", "variants=\"minishogi\"", "setboard=1", "usermove=1", "ping=1",
          "sigint=0", "sigterm=0", "san=0", "colors=0", "memory=1", "smp=1", "analyze=1"})
        EXPECT_NE(features.find(feature), std::string::npos)
            << feature << " missing from: " << features;
    EXPECT_TRUE(std::find(lines.begin(), lines.end(),
                          "feature option=\"Player -combo *strong /// classic\"") != lines.end())
        << features;

    engine.Send("variant minishogi");
    engine.Send("ping 7");
    lines.clear();
    ASSERT_TRUE(engine.ReadUntil("pong 7", PROMPTLY, &lines));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(
        lines[0],
        "setup (P.BR.S...G.+.++.+Kp.br.s...g.+.++.+k) 5x5+5_shogi rbsgk/4p/5/P4/KGSBR[-] w 0 1");
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(StartsWith(lines[i], "piece ")) << lines[i];
    for (const char* piece : {"P&", "S&", "G&", "B&", "R&", "K&", "+P&", "+S&", "+B&", "+R&"})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return StartsWith(l, std::string("piece ") + piece + " ");
        })) << piece;
    engine.CloseInput();  // the end of the input ends the engine as quit does
    EXPECT_TRUE(engine.ReadToEnd(PROMPTLY).empty());
    EXPECT_EQ(engine.WaitForExit(PROMPTLY), 0);
}

TEST_F(XboardSession, RefusedCommandsSayWhyAndChangeNothing)
{
    const struct {
        const char* command;
        const char* answer;  // the start of the one line it gives
    } cases[] = {
        {"usermove z9", "Error (malformed move 'z9'"},
        {"usermove a1a3", "Illegal move: a1a3"},  // the king steps one square
        {"usermove e5e4", "Illegal move: e5e4"},  // gote's king, sente to move
        {"usermove P@c3", "Illegal move: P@c3"},  // nothing in hand
        {"usermove", "Error (usermove takes one move): usermove"},
        {"setboard rbsgk/4p/5/P4/KGSBQ[-] w 0 1", "Error (bad FEN: unknown piece letter 'Q'"},
        {"setboard", "Error (bad FEN: no FEN given): setboard"},
        {"variant shogi", "Error (unsupported variant): variant shogi"},
        {"level 40 five 0", "Error (level: BASE must be minutes or minutes:seconds)"},
        {"level 40 5", "Error (level takes MPS BASE INC)"},
        {"st -1", "Error (st takes seconds): st -1"},
        {"sd zero", "Error (sd takes a depth of 1 or more): sd zero"},
        {"time soon", "Error (time takes centiseconds): time soon"},
        {"undo", "Error (command not legal now): undo"},  // nothing played yet
        {"remove", "Error (command not legal now): remove"},
        {"option Player=best", "Error (Player takes strong or classic): option Player=best"},
        {"option Player", "Error (option takes NAME=VALUE): option Player"},
        {"option Hash=16", "Error (unknown option): option Hash=16"},
        {"option MaxDepth=0", "Error (MaxDepth takes 1 to 30): option MaxDepth=0"},
        {"option USI_Ponder=yes", "Error (USI_Ponder takes 0 or 1): option USI_Ponder=yes"},
        {"option MultiPV=17", "Error (MultiPV takes 1 to 16): option MultiPV=17"},
        // memory and cores own the table and the threads in XBoard: no option sets them.
        {"option USI_Hash=16", "Error (unknown option): option USI_Hash=16"},
        {"option Threads=2", "Error (unknown option): option Threads=2"},
        {"memory 0", "Error (memory takes a size in MB of 1 or more): memory 0"},
        {"cores two", "Error (cores takes a number of 1 or more): cores two"},
        // Impossible set-ups: a side without its king or with two, the side not to move in check.
        {"setboard 5/5/5/5/K4[-] w 0 1", "tellusererror Illegal position"},
        {"setboard 4k/5/5/5/K3K[-] w 0 1", "tellusererror Illegal position"},
        {"setboard 4k/4G/5/5/K4[-] w 0 1", "tellusererror Illegal position"},
        {"setboard 4k/5/5/4r/4K[-] b 0 1", "tellusererror Illegal position"},
        {"bogus\x01words", "Error (unknown command): bogus?words"},
    };
    engine.Send("force");
    for (const auto& c : cases) {
        const std::vector<std::string> lines = Answers({c.command});
        ASSERT_EQ(lines.size(), 1u) << c.command;
        EXPECT_TRUE(StartsWith(lines[0], c.answer)) << c.command << " -> " << lines[0];
    }
    // Still the start, sente to move, with the first of the moves above now legal for it.
    EXPECT_TRUE(Answers({"usermove d1c2", "usermove b5c4", "usermove a2a3"}).empty());
}

TEST_F(XboardSession, UndoAndRemoveTakeMovesBack)
{
    EXPECT_TRUE(Answers({"force", "usermove d1c2", "usermove b5c4", "undo"}).empty());
    // Gote to move again, with its bishop still at home.
    EXPECT_EQ(Answers({"usermove c4b5"}), std::vector<std::string>{"Illegal move: c4b5"});
    EXPECT_TRUE(Answers({"usermove b5c4", "remove"}).empty());
    // Back at the start: sente to move, and d1c2 can be played again.
    EXPECT_EQ(Answers({"usermove b5c4"}), std::vector<std::string>{"Illegal move: b5c4"});
    EXPECT_TRUE(Answers({"usermove d1c2", "undo"}).empty());
    EXPECT_EQ(Answers({"undo"}), std::vector<std::string>{"Error (command not legal now): undo"});
}

TEST_F(XboardSession, SetboardTakesThePiecesInHand)
{
    // A gold in sente's hand: dropping it on e4, next to gote's king and guarded, mates.
    EXPECT_TRUE(Answers({"force", "setboard 4k/5/4G/5/K4[G] w 0 1", "usermove G@e4"}).empty());
    EXPECT_TRUE(Answers({"setboard 4k/5/4G/5/K4[-] w 0 1"}).empty());
    EXPECT_EQ(Answers({"usermove G@e4"}), std::vector<std::string>{"Illegal move: G@e4"});
    // Gote's hand, gote to move.
    EXPECT_TRUE(Answers({"setboard 4k/5/5/5/K4[Pr] b 0 5", "usermove R@a3"}).empty());
    EXPECT_EQ(Answers({"setboard 4k/5/5/5/K4[Pr] b 0 5", "usermove P@a3"}),
              std::vector<std::string>{"Illegal move: P@a3"});
}

TEST_F(XboardSession, PlaysAGameToItsEnd)
{
    // Sente mates with a drop of the gold in hand; gote, mated, resigns when asked to move.
    const std::string fen = "4k/5/4G/5/K4[G] w 0 1";
    engine.Send("post");
    engine.Send("st 1");
    engine.Send("setboard " + fen);
    engine.Send("go");
    std::vector<std::string> thinking;
    const std::string move = MoveLine(&thinking);
    ASSERT_TRUE(StartsWith(move, "move ")) << move;
    Position position = FromFen(fen);
    Move played;
    std::string error;
    ASSERT_TRUE(ParseXboardMove(move.substr(5), played, error)) << error;
    ASSERT_TRUE(position.IsLegal(played, 0)) << move;
    std::string last;
    for (const std::string& line : thinking) {
        std::smatch match;
        if (!std::regex_match(line, match, THINKING)) continue;
        EXPECT_TRUE(PlayableLine(FromFen(fen), match[PV])) << line;
        EXPECT_GE(std::stoi(match[5]), std::stoi(match[1])) << "seldepth below the depth: " << line;
        last = match[2];
    }
    ASSERT_FALSE(last.empty()) << "no thinking output";
    EXPECT_EQ(last, "100001") << "mate in 1, in XBoard's terms";
    position.MakeMove(played);
    EXPECT_TRUE(position.IsMated()) << move;

    engine.Send("go");
    EXPECT_EQ(MoveLine(), "resign");
    engine.Send("result 1-0 {White mates}");
    EXPECT_TRUE(Answers({"new"}).empty());
}

TEST_F(XboardSession, MoveNowAnswersAtOnce)
{
    engine.Send("post");
    engine.Send("st 30");
    engine.Send("go");
    ASSERT_TRUE(engine.ReadLine(SEARCH));  // its first iteration
    engine.Send("ping 99");                // answered while it thinks
    ASSERT_TRUE(engine.ReadUntil("pong 99", PROMPTLY));
    engine.Send("?");
    std::vector<std::string> skipped;
    const std::optional<std::string> move = engine.ReadUntil("move ", PROMPTLY, &skipped);
    ASSERT_TRUE(move);
    Move played;
    std::string error;
    ASSERT_TRUE(ParseXboardMove(move->substr(5), played, error)) << *move;
    Position start;
    start.SetStartPosition();
    EXPECT_TRUE(start.IsLegal(played, 0)) << *move;
    EXPECT_TRUE(Answers({"?"}).empty());  // nothing to hurry
}

// Plays an XBoard move into the position, asserting that it is legal there.
void Play(Position& position, const std::string& text)
{
    Move move;
    std::string error;
    ASSERT_TRUE(ParseXboardMove(text, move, error)) << error;
    ASSERT_TRUE(position.IsLegal(move, 0)) << text << " in " << ToSfen(position);
    position.MakeMove(move);
}

// The feature line names the player chosen; a refused choice keeps it.
TEST_F(XboardSession, OffersThePlayerChoice)
{
    const auto features = [this] {
        std::vector<std::string> options;
        for (const std::string& line : Answers({"protover 2"}))
            if (StartsWith(line, "feature option=\"Player ")) options.push_back(line);
        return options;
    };
    const std::vector<std::string> strong = {
        "feature option=\"Player -combo *strong /// classic\""};
    const std::vector<std::string> classic = {
        "feature option=\"Player -combo strong /// *classic\""};
    EXPECT_EQ(
        Answers({"option Player=Classic"}),
        std::vector<std::string>{"Error (Player takes strong or classic): option Player=Classic"});
    EXPECT_EQ(features(), strong);
    EXPECT_TRUE(Answers({"option Player=classic"}).empty());
    EXPECT_EQ(features(), classic);
    EXPECT_EQ(Answers({"option Player=", "option Player=strong classic"}).size(), 2u);
    EXPECT_EQ(features(), classic);
    EXPECT_TRUE(Answers({"option Player=strong"}).empty());
    EXPECT_EQ(features(), strong);
}

// Every option of the USI side is offered with the value in force, but the variant's (variant
// chooses it) and the threads and the hash: memory and cores set those, and a dialog that showed
// them would show what new's cores and memory have since replaced.
TEST_F(XboardSession, OffersTheOptionsWithTheValuesInForce)
{
    const auto options = [this] {
        std::vector<std::string> lines;
        for (const std::string& line : Answers({"protover 2"}))
            if (StartsWith(line, "feature option=")) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> defaults = {
        "feature option=\"USI_Ponder -check 0\"",
        "feature option=\"MaxDepth -spin 9 1 30\"",
        "feature option=\"Player -combo *strong /// classic\"",
        "feature option=\"MultiPV -spin 1 1 16\"",
        "feature option=\"Use NNUE -check 1\"",
        "feature option=\"EvalFile -file built-in\"",
        "feature option=\"Skill Level -spin 20 0 20\"",
        "feature option=\"USI_LimitStrength -check 0\"",
        "feature option=\"USI_Elo -spin 1500 1090 3260\""};
    EXPECT_EQ(options(), defaults);
    EXPECT_TRUE(Answers({"memory 64", "cores 2", "hard", "option MaxDepth=4", "option MultiPV=3",
                         "option Player=classic", "option Skill Level=3",
                         "option USI_LimitStrength=1", "option USI_Elo=1200"})
                    .empty());
    const std::vector<std::string> set = {"feature option=\"USI_Ponder -check 1\"",
                                          "feature option=\"MaxDepth -spin 4 1 30\"",
                                          "feature option=\"Player -combo strong /// *classic\"",
                                          "feature option=\"MultiPV -spin 3 1 16\"",
                                          "feature option=\"Use NNUE -check 1\"",
                                          "feature option=\"EvalFile -file built-in\"",
                                          "feature option=\"Skill Level -spin 3 0 20\"",
                                          "feature option=\"USI_LimitStrength -check 1\"",
                                          "feature option=\"USI_Elo -spin 1200 1090 3260\""};
    EXPECT_EQ(options(), set);
    EXPECT_TRUE(Answers({"option USI_Ponder=0", "option MaxDepth=9", "option MultiPV=1",
                         "option Player=strong", "option Skill Level=20",
                         "option USI_LimitStrength=0", "option USI_Elo=1500"})
                    .empty());
    EXPECT_EQ(options(), defaults);
    // MaxDepth is the depth new sets for the classic player: its iterations stop there.
    engine.Send("option MaxDepth=3");
    engine.Send("option Player=classic");
    engine.Send("new");
    engine.Send("variant minishogi");
    engine.Send("post");
    engine.Send("go");
    std::vector<std::string> thinking;
    ASSERT_TRUE(StartsWith(MoveLine(&thinking), "move "));
    int deepest = 0;
    for (const std::string& line : thinking) {
        std::smatch match;
        if (std::regex_match(line, match, THINKING)) deepest = std::stoi(match[1]);
    }
    EXPECT_EQ(deepest, 3);

    // MultiPV: the strong player posts one line per best move at each depth.
    engine.Send("option Player=strong");
    engine.Send("option MultiPV=2");
    engine.Send("new");
    engine.Send("variant minishogi");
    engine.Send("sd 3");
    engine.Send("post");
    engine.Send("go");
    thinking.clear();
    ASSERT_TRUE(StartsWith(MoveLine(&thinking), "move "));
    std::map<int, int> linesAtDepth;
    for (const std::string& line : thinking) {
        std::smatch match;
        if (std::regex_match(line, match, THINKING)) ++linesAtDepth[std::stoi(match[1])];
    }
    EXPECT_EQ(linesAtDepth, (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}}));
}

// A set-up is refused only when it cannot arise: the side to move may be in check.
TEST_F(XboardSession, SetboardTakesTheSideToMoveInCheck)
{
    EXPECT_TRUE(Answers({"force", "setboard 4k/4G/5/5/K4[-] b 0 1"}).empty());
    EXPECT_TRUE(Answers({"usermove e5e4"}).empty());  // the king takes the gold
}

// hint is answered whatever the engine is doing: from the last search's line, or from a short
// search of its own when no search has looked at the position.
TEST_F(XboardSession, HintIsAlwaysAnswered)
{
    Position game;
    game.SetStartPosition();
    const auto hint = [this, &game](const char* when) {
        engine.Send("hint");
        const std::optional<std::string> line = engine.ReadUntil("Hint: ", SEARCH);
        ASSERT_TRUE(line) << "no hint " << when;
        Position position = game;
        Play(position, line->substr(6));
    };
    hint("before any search");
    engine.Send("sd 4");
    engine.Send("usermove d1c2");  // the engine plays gote, pondering off
    Play(game, "d1c2");
    const std::string reply = MoveLine();
    ASSERT_TRUE(StartsWith(reply, "move ")) << reply;
    Play(game, reply.substr(5));
    hint("after the engine's move");
    engine.Send("force");
    engine.Send("undo");
    engine.Send("undo");
    game.SetStartPosition();
    hint("after a take-back");
}

// The strong player's network options: offered, taken, and a bad network file refused.
TEST_F(XboardSession, OffersTheNetworkOptions)
{
    const auto features = [this] {
        std::vector<std::string> options;
        for (const std::string& line : Answers({"protover 2"}))
            if (StartsWith(line, "feature option=\"Use NNUE ") ||
                StartsWith(line, "feature option=\"EvalFile "))
                options.push_back(line);
        return options;
    };
    EXPECT_EQ(features(), (std::vector<std::string>{"feature option=\"Use NNUE -check 1\"",
                                                    "feature option=\"EvalFile -file built-in\""}));
    EXPECT_TRUE(Answers({"option Use NNUE=0", "option EvalFile=built-in"}).empty());
    EXPECT_EQ(features()[0], "feature option=\"Use NNUE -check 0\"");
    // A refused file is told to the user, not only to XBoard's debug log, and play goes on.
    const std::vector<std::string> refused = Answers({"option EvalFile=/nonexistent/net.nnue"});
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_TRUE(StartsWith(refused[0], "Error (EvalFile refused")) << refused[0];
    EXPECT_TRUE(StartsWith(refused[1], "tellusererror EvalFile refused, the network in use stays"))
        << refused[1];
    engine.Send("sd 2");
    engine.Send("go");
    EXPECT_TRUE(StartsWith(MoveLine(), "move "));
    EXPECT_EQ(Answers({"option Use NNUE=yes"}).size(), 1u);
}

// The chosen player plays, from a clock, a depth or neither.
TEST_P(XboardPlayerSession, PlaysALegalMove)
{
    // The clocks last through new; sd does not.
    for (const std::vector<std::string>& limits :
         {std::vector<std::string>{}, std::vector<std::string>{"sd 3"},
          std::vector<std::string>{"st 0.2"},
          std::vector<std::string>{"level 0 0:05 0", "time 500", "otim 500"}}) {
        ASSERT_TRUE(Answers({"new", "variant minishogi"}).size() > 1);
        const std::string fen = "rbsgk/4p/5/P4/KGSBR[-] w 0 1";
        EXPECT_TRUE(Answers(limits).empty());
        engine.Send("setboard " + fen);
        engine.Send("go");
        const std::string move = MoveLine();
        ASSERT_TRUE(StartsWith(move, "move ")) << move;
        Position position = FromFen(fen);
        Play(position, move.substr(5));
    }
}

TEST_P(XboardPlayerSession, PondersOnTheReplyItExpects)
{
    Position game;
    game.SetStartPosition();
    engine.Send("hard");
    engine.Send("post");
    engine.Send("st 1");
    engine.Send("usermove d1c2");  // the engine plays gote
    Play(game, "d1c2");
    const std::string first = MoveLine();
    ASSERT_TRUE(StartsWith(first, "move ")) << first;
    Play(game, first.substr(5));

    // The ponder search names the reply it expects before its first line of thinking, whose
    // line starts after that reply.
    const std::optional<std::string> announced = engine.ReadLine(PROMPTLY);
    ASSERT_TRUE(announced && StartsWith(*announced, "Hint: ")) << announced.value_or("no line");
    engine.Send("hint");
    const std::optional<std::string> hint = engine.ReadUntil("Hint: ", PROMPTLY);
    ASSERT_TRUE(hint) << "not pondering";
    EXPECT_EQ(*hint, *announced);
    // Once the ponder search has gone some way, the expected reply hands its result over.
    for (int depth = 0; depth < 5;) {
        const std::optional<std::string> line = engine.ReadLine(SEARCH);
        ASSERT_TRUE(line) << "the ponder search does not report";
        std::smatch match;
        if (!std::regex_match(*line, match, THINKING)) continue;
        depth = std::stoi(match[1]);
        Position afterHint = game;
        Play(afterHint, hint->substr(6));
        EXPECT_TRUE(PlayableLine(afterHint, match[PV])) << *line;
    }
    engine.Send("usermove " + hint->substr(6));
    Play(game, hint->substr(6));
    std::vector<std::string> before;
    const std::string second = MoveLine(&before);
    ASSERT_TRUE(StartsWith(second, "move ")) << second;
    Play(game, second.substr(5));
    // The classic player's thinking search takes the ponder search's result over; the strong
    // player's one search goes on deepening, never starting again from the first iteration.
    const bool tookOver =
        std::find(before.begin(), before.end(), "# ponder result taken over") != before.end();
    EXPECT_EQ(tookOver, Classic());
    for (const std::string& line : before) {
        std::smatch match;
        if (!Classic() && std::regex_match(line, match, THINKING)) {
            EXPECT_GE(std::stoi(match[1]), 5) << line;
        }
    }

    // Another reply ends the ponder search unplayed: the one move that comes is legal after it.
    // (A search cut short may name no reply to expect; then nothing is pondered.)
    engine.Send("nopost");
    const std::vector<std::string> hinted = Answers({"hint"});
    Move other, expected = Move::NoMove();
    std::string error;
    if (!hinted.empty()) {
        ASSERT_TRUE(StartsWith(hinted[0], "Hint: ")) << hinted[0];
        ASSERT_TRUE(ParseXboardMove(hinted[0].substr(6), expected, error)) << hinted[0];
    }
    MoveCursor cursor;
    ASSERT_TRUE(game.NextMove(other, cursor, 0));
    if (other == expected) {
        ASSERT_TRUE(game.NextMove(other, cursor, 0));
    }
    engine.Send("usermove " + FormatXboardMove(other));
    game.MakeMove(other);
    const std::string third = MoveLine();
    ASSERT_TRUE(StartsWith(third, "move ")) << third;
    Play(game, third.substr(5));
    engine.Send("easy");  // stops pondering
    Sync();
    // Not pondering, hint is answered all the same.
    engine.Send("hint");
    const std::optional<std::string> after = engine.ReadUntil("Hint: ", SEARCH);
    ASSERT_TRUE(after) << "no hint when not pondering";
    Play(game, after->substr(6));
}

// Analysis searches the game's position without playing: each move, take-back and set-up starts
// it again on the new position (its first iteration shows which), "." reports its progress, hint
// names its best move, and exit ends it. It posts its thinking though nopost is in force.
TEST_P(XboardPlayerSession, AnalysesWithoutPlaying)
{
    const auto analysed = [this](const Position& from, const std::string& command) {
        engine.Send(command);
        for (;;) {
            const std::optional<std::string> line = engine.ReadLine(SEARCH);
            ASSERT_TRUE(line) << "no analysis after " << command;
            ASSERT_FALSE(StartsWith(*line, "move ")) << *line;
            std::smatch match;
            if (!std::regex_match(*line, match, THINKING) || match[1] != "1") continue;
            EXPECT_TRUE(PlayableLine(from, match[PV])) << command << ": " << *line;
            return;
        }
    };
    Position start;
    start.SetStartPosition();
    Position moved = start;
    Play(moved, "d1c2");
    const std::string fen = "rbsgk/4p/5/P4/KGSBR[-] b 0 1";  // gote to move first

    engine.Send("force");
    analysed(start, "analyze");
    const std::vector<std::string> status = Answers({"."});
    ASSERT_EQ(status.size(), 1u);
    EXPECT_TRUE(std::regex_match(status[0], std::regex(R"(stat01: \d+ \d+ \d+ 0 0)"))) << status[0];
    analysed(moved, "usermove d1c2");
    engine.Send("hint");
    const std::optional<std::string> hint = engine.ReadUntil("Hint: ", PROMPTLY);
    ASSERT_TRUE(hint);
    Position hinted = moved;
    Play(hinted, hint->substr(6));
    analysed(start, "undo");
    analysed(FromFen(fen), "setboard " + fen);
    EXPECT_TRUE(Answers({"exit", "."}).empty());
    // Out of analysis the engine plays again.
    engine.Send("sd 2");
    engine.Send("go");
    const std::string move = MoveLine();
    ASSERT_TRUE(StartsWith(move, "move ")) << move;
    Position position = FromFen(fen);
    Play(position, move.substr(5));
}

// A change of what analysis shows starts it again with the change: raising MultiPV during
// analyze brings two lines a depth within the analysis of the same position.
TEST_F(XboardSession, MultiPvChangedDuringAnalysisRestartsIt)
{
    engine.Send("force");
    engine.Send("analyze");
    ASSERT_TRUE(engine.ReadUntil("1 ", SEARCH)) << "no thinking";  // depth 1's line: "1 score ..."
    engine.Send("option MultiPV=2");
    // Thinking lines until one depth shows two lines with different first moves.
    std::map<int, std::vector<std::string>> firstMoves;
    const auto deadline = std::chrono::steady_clock::now() + SEARCH;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
        const std::optional<std::string> line = engine.ReadLine(std::max(left, Milliseconds(0)));
        ASSERT_TRUE(line) << "the analysis goes on with one line";
        std::smatch match;
        // A bound ("!" or "?") may precede the exact line of the same move.
        if (!std::regex_match(*line, match, THINKING) || line->back() == '!' || line->back() == '?')
            continue;
        const std::vector<std::string> pv = SplitWords(match[PV].str());
        if (pv.empty()) continue;
        std::vector<std::string>& moves = firstMoves[std::stoi(match[1])];
        if (std::find(moves.begin(), moves.end(), pv[0]) == moves.end()) moves.push_back(pv[0]);
        if (moves.size() == 2) break;
    }
    EXPECT_TRUE(Answers({"exit"}).empty());
}

TEST_F(XboardSession, NopostSilencesTheThinking)
{
    engine.Send("nopost");
    engine.Send("sd 4");
    engine.Send("go");
    std::vector<std::string> before;
    EXPECT_TRUE(StartsWith(MoveLine(&before), "move "));
    for (const std::string& line : before) EXPECT_FALSE(std::regex_match(line, THINKING)) << line;
}

}  // namespace
