// The data-file line reader: records always come out whole, and the lines and records agree
// with a plain re-reading of the line rules.
#include "data/textfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace textfile = skyframe::textfile;

// The rules, character by character: Ctrl-Z ends the content; CR ends a line and swallows one LF
// right after it; a lone LF belongs to the line; a last line needs no end.
std::vector<std::string> referenceLines(std::string_view content)
{
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < content.size() && content[i] != '\x1a'; ++i) {
        if (content[i] == '\r') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
        } else {
            line += content[i];
            open = true;
        }
    }
    if (open)
        lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int linesPerRecord = data[0] % 6 + 1;
    const std::string_view content(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::vector<std::string> expected = referenceLines(content);

    textfile::LineReader reader(content);
    std::size_t count = 0;
    while (!reader.atEnd()) {
        if (count >= expected.size() || reader.readLine() != expected[count])
            std::abort();
        ++count;
    }
    if (count != expected.size() || !reader.readLine().empty())
        std::abort();

    const textfile::Records records(std::string(content), linesPerRecord);
    const std::size_t perRecord = std::size_t(linesPerRecord);
    if (records.valueCount() != records.count() * (perRecord - 1))
        std::abort();
    if (records.count() != (expected.size() + perRecord - 1) / perRecord)
        std::abort();
    // Lines missing from the last record read as empty.
    for (std::size_t line = 0; line < records.count() * perRecord; ++line) {
        const std::size_t record = line / perRecord;
        const std::size_t within = line % perRecord;
        const std::string_view got = within == 0
            ? records.name(record)
            : records.value(record * (perRecord - 1) + within - 1);
        if (got != (line < expected.size() ? std::string_view(expected[line]) : std::string_view()))
            std::abort();
    }
    return 0;
}
