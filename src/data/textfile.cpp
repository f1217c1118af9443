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

Records readRecords(std::string_view content, int linesPerRecord)
{
    if (linesPerRecord < 1)
        throw std::invalid_argument("readRecords: a record has at least one line");
    // One pass of counting is far cheaper than regrowing a million-entry vector.
    const std::string_view data = beforeEndMark(content);
    const auto lines = static_cast<std::size_t>(std::count(data.begin(), data.end(), lineEnd)) + 1;
    const auto perRecord = static_cast<std::size_t>(linesPerRecord);
    const std::size_t records = (lines + perRecord - 1) / perRecord;

    Records result;
    result.names.reserve(records);
    result.values.reserve(records * (perRecord - 1));
    LineReader reader(data);
    while (!reader.atEnd()) {
        result.names.push_back(reader.readLine());
        for (std::size_t i = 1; i < perRecord; ++i)
            result.values.push_back(reader.readLine());
    }
    return result;
}

std::string readFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        throw InOutError(code, code == ENOENT && folderMissing(path));
    }
    const FileDescriptor file(fd);

    // The size is a hint only: a file may grow while it is read, and pipes report none. One byte
    // more than the size lets the read that finds the end fit without growing.
    struct stat info { };
    std::size_t capacity = 1;
    if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode))
        capacity += static_cast<std::size_t>(info.st_size);
    std::string content(capacity, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == content.size())
            content.resize(std::max<std::size_t>(2 * content.size(), 4096));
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

} // namespace skyframe::textfile
