#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

// A parameterised test row's name for test lists and CTest: its index and the text that tells
// the row apart, with every character a test name cannot hold turned into '_'.
inline std::string RowName(std::size_t index, std::string_view text)
{
    std::string name = std::to_string(index) + "_";
    for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// A name generator for INSTANTIATE_TEST_SUITE_P over rows that can describe themselves.
template <typename Row>
std::string NameOfRow(const testing::TestParamInfo<Row>& info)
{
    return RowName(info.index, RowText(info.param));
}
