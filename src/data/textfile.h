// The data-file line reader: the old text-file rules for CR, CR LF, lone LF, Ctrl-Z and the end
// of the file, and the record reading built on it. Bytes stay bytes here; no Qt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace skyframe::textfile {

// Reads lines from a file's content. A line ends at CR; an LF right after the CR belongs to the
// same line end; a lone LF is a character of the line. Ctrl-Z (26) ends the content. The last
// line needs no end; reading at the end gives the empty line.
class LineReader {
public:
    explicit LineReader(std::string_view content);
    // True when nothing is left to read, or the next character is Ctrl-Z.
    bool atEnd() const;
    std::string_view readLine();

private:
    std::string_view m_content;
    std::size_t m_pos = 0;
};

// Records of a fixed number of lines: the first line of each a name, the others values.
// The end test is made before each record only, so a record is always read whole and lines
// missing at the end are empty.
struct Records {
    std::vector<std::string_view> names;
    std::vector<std::string_view> values; // linesPerRecord - 1 per record
};
Records readRecords(std::string_view content, int linesPerRecord);

// The whole content of a file. Throws InOutError with the system's error number.
std::string readFile(const std::string &path);

} // namespace skyframe::textfile
