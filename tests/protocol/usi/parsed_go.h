#pragma once

#include <gtest/gtest.h>

#include <string>

#include "protocol/usi/go_reader.h"
#include "rules/notation.h"

// The limits of a USI go line the test expects to be sound; a refusal fails the test.
inline GoCommand Parsed(const std::string& line)
{
    GoCommand go;
    std::string error;
    EXPECT_TRUE(ParseGo(SplitWords(line), go, error)) << line << ": " << error;
    return go;
}
