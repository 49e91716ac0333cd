// Writes a C++ source that holds a file's bytes, for programs that carry the file built in:
//   hadrik-embed-file INPUT OUTPUT SYMBOL
// The bytes go out as string literals in short pieces, which compilers read far faster than
// an initializer list of numbers.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: hadrik-embed-file INPUT OUTPUT SYMBOL\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "hadrik-embed-file: cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    std::ofstream out(argv[2], std::ios::binary);
    out << "// Made by hadrik-embed-file from " << argv[1] << "; do not edit.\n"
        << "#include <cstddef>\n"
        << "extern const unsigned char " << argv[3] << "[];\n"
        << "extern const std::size_t " << argv[3] << "Size;\n"
        << "alignas(64) const unsigned char " << argv[3] << "[" << bytes.size() + 1 << "] =\n";
    char piece[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 32 == 0) out << (i ? "\"\n\"" : "\"");
        std::snprintf(piece, sizeof piece, "\\%03o", bytes[i]);
        out << piece;
    }
    out << (bytes.empty() ? "\"\";\n" : "\";\n");
    out << "const std::size_t " << argv[3] << "Size = " << bytes.size() << ";\n";
    if (!out) {
        std::cerr << "hadrik-embed-file: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
