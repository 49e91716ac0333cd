/*
 * Runs the exchanges that need more than one command or a reply, by sending lines to the process
 * and reading until the awaited word comes or the bounded wait ends.
 */
#include "tools/usi_client/usi_client.h"

std::string UsiClient::Handshake(const std::vector<std::string>& setup, Milliseconds wait)
{
    process.Send("usi");
    if (!process.ReadUntil("usiok", Bounded(wait))) return "no usiok";
    for (const std::string& line : setup) process.Send(line);
    // The setup lines are not answered one by one; readyok covers them all. This second read gets
    // the full wait again.
    return Ready(wait) ? std::string() : "no readyok";
}

bool UsiClient::Ready(Milliseconds wait)
{
    process.Send("isready");
    return bool(process.ReadUntil("readyok", Bounded(wait)));
}

std::optional<EngineAnswer> UsiClient::ReadAnswer(Milliseconds wait)
{
    EngineAnswer answer;
    const std::optional<std::string> line =
        process.ReadUntil("bestmove", Bounded(wait), &answer.lines);
    if (!line) return std::nullopt;
    answer.line = *line;
    answer.best = ReadBestMove(*line);
    std::string ignored;
    // An info line that fails to read does not spoil the answer: its text stays in lines and the
    // reason is thrown away.
    for (const std::string& text : answer.lines)
        if (text.rfind("info", 0) == 0)
            if (std::optional<InfoLine> info = ReadInfo(text, ignored))
                answer.infos.push_back(*info);
    return answer;
}

void UsiClient::Leave(const std::string& result)
{
    process.Send("gameover " + result);
    process.Send("quit");
}
