// The data-file line reader, the record reading on top of it, and reading a whole file.
#include "data/textfile.h"

#include "calc/errors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace skyframe::textfile {

namespace {

constexpr char lineEnd = '\r';
constexpr char lineFeed = '\n';
constexpr char endOfContent = '\x1a';

// Nothing after a Ctrl-Z is ever read, so the content simply stops there.
std::string_view beforeEndMark(std::string_view content)
{
    return content.substr(0, content.find(endOfContent));
}

// Closes the file on every way out of readFile.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) { }
    ~FileDescriptor() { ::close(m_fd); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A missing file whose folder is missing too gets the "Invalid filename" of a missing path.
bool folderMissing(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return false;
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat info { };
    return ::stat(folder.c_str(), &info) != 0;
}

} // namespace

LineReader::LineReader(std::string_view content) : m_content(beforeEndMark(content)) { }

bool LineReader::atEnd() const
{
    return m_pos >= m_content.size();
}

std::string_view LineReader::readLine()
{
    if (atEnd())
        return {};
    const std::size_t end = std::min(m_content.find(lineEnd, m_pos), m_content.size());
    const std::string_view line = m_content.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    if (m_pos < m_content.size() && m_content[m_pos] == lineFeed)
        ++m_pos;
    return line;
}

Records::Records(std::string content, int linesPerRecord)
    : m_content(std::move(content)), m_perRecord(static_cast<std::size_t>(linesPerRecord))
{
    if (linesPerRecord < 1)
        throw std::invalid_argument("Records: a record has at least one line");
    m_content.resize(beforeEndMark(m_content).size());
    // One pass of counting is far cheaper than regrowing a vector of a hundred million offsets.
    m_starts.reserve(
        static_cast<std::size_t>(std::count(m_content.begin(), m_content.end(), lineEnd)) + 2);
    LineReader reader(m_content);
    while (!reader.atEnd()) {
        m_starts.push_back(reader.position());
        reader.readLine();
    }
    m_starts.push_back(reader.position());
    const std::size_t lines = m_starts.size() - 1;
    m_recordCount = (lines + m_perRecord - 1) / m_perRecord;
}

std::string_view Records::line(std::size_t n) const
{
    if (n + 1 >= m_starts.size())
        return {};
    const std::size_t start = m_starts[n];
    const std::size_t next = m_starts[n + 1];
    // The next line starts after this one's CR or CR LF; the last one may have no end at all,
    // and then its recorded next start lies one past the content.
    std::size_t end = next - 1;
    if (end < m_content.size() && m_content[end] == lineFeed)
        --end;
    return std::string_view(m_content).substr(start, end - start);
}

std::string_view Records::name(std::size_t record) const
{
    return record < m_recordCount ? line(record * m_perRecord) : std::string_view();
}

std::string_view Records::value(std::size_t index) const
{
    if (index >= valueCount())
        return {};
    const std::size_t perRecord = m_perRecord - 1;
    return line(index / perRecord * m_perRecord + 1 + index % perRecord);
}

std::string readFile(const std::string &path, std::size_t limit)
{
    // Opening a pipe would wait for a writer: the open does not block, and what it opened is
    // checked before anything is read (on the open file itself, so nothing can swap it between).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int code = errno;
        throw InOutError(code, code == ENOENT && folderMissing(path));
    }
    const FileDescriptor file(fd);
    struct stat info { };
    if (::fstat(file.get(), &info) != 0)
        throw InOutError(errno);
    // A folder, a pipe or a device (an endless /dev/zero) is no data file.
    if (!S_ISREG(info.st_mode))
        throw InOutError(S_ISDIR(info.st_mode) ? EISDIR : EACCES);

    // The size is a hint only: a file may grow while it is read. One byte more than the size lets
    // the read that finds the end fit without growing.
    std::string content(std::min(static_cast<std::size_t>(info.st_size) + 1, limit), '\0');
    std::size_t used = 0;
    while (used < limit) {
        if (used == content.size())
            content.resize(std::min(std::max<std::size_t>(2 * content.size(), 4096), limit));
        const ssize_t got = ::read(file.get(), content.data() + used, content.size() - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw InOutError(errno);
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    content.resize(used);
    return content;
}

std::string readWholeFile(const std::string &path, std::size_t limit)
{
    std::string content = readFile(path, limit + 1);
    if (content.size() > limit)
        throw InOutError(EFBIG);
    return content;
}

} // namespace skyframe::textfile
