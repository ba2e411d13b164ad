/*
 * Reads and writes whole files in binary mode on both sides, so that no newline translation
 * changes the bytes.
 */
#include "support/FileText.h"

#include <fstream>
#include <iterator>

namespace testsupport {

void writeFile(const std::filesystem::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testsupport
