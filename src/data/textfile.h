// Room data (src/data/): the data-file line reader, the INI text with the old profile rules, and
// the one careful path by which the program's settings files are read and saved. It may include
// calc only. The line reader and the INI text are free of Qt; the settings-file path uses Qt Core
// (QString, QFile, QSaveFile) and nothing of Qt Widgets.
//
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
    // Where the next line starts in the content.
    std::size_t position() const { return m_pos; }

private:
    std::string_view m_content;
    std::size_t m_pos = 0;
};

// Records of a fixed number of lines: the first line of each a name, the others values.
// The end test is made before each record only, so a record is always read whole and lines
// missing at the end are empty. The records keep the file's content as it was read and each
// line as its starting offset into it: a line costs one offset beyond its own bytes.
class Records {
public:
    Records(std::string content, int linesPerRecord);

    std::size_t count() const { return m_recordCount; }
    std::string_view name(std::size_t record) const;
    // linesPerRecord - 1 value lines per record, numbered across the records.
    std::size_t valueCount() const { return m_recordCount * (m_perRecord - 1); }
    std::string_view value(std::size_t index) const;

private:
    // Line n of the file, the empty line past its end.
    std::string_view line(std::size_t n) const;

    std::string m_content;
    // Where each line starts, then one entry past the last line: its start had it ended.
    std::vector<std::size_t> m_starts;
    std::size_t m_perRecord;
    std::size_t m_recordCount;
};

// The whole content of a regular file, or its first `limit` bytes. Throws InOutError with the
// system's error number, and "File access denied" for anything that is not a regular file (a
// folder, a pipe, a device), without waiting for a pipe's writer.
std::string readFile(const std::string &path, std::size_t limit = std::string::npos);
// The whole content of a regular file of at most `limit` bytes, as readFile reads it; a longer
// file throws InOutError with EFBIG.
std::string readWholeFile(const std::string &path, std::size_t limit);

} // namespace skyframe::textfile
