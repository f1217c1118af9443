// The icon whose sizes are read from their files on demand.
#include "settingswindow/fileicon.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace skyframe {

namespace {

class FileIconEngine : public QIconEngine {
public:
    explicit FileIconEngine(std::vector<IconFile> files) : m_state(std::make_shared<State>())
    {
        for (IconFile &file : files)
            m_state->files.push_back({ std::move(file), false });
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        read(best(size));
        // The icon of the files read so far holds the best picture for this size, so it chooses
        // and scales as the icon of all of them would.
        return m_state->icon.pixmap(size, 1.0, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // The best picture's size, shrunk to fit: every picture stands for every mode and state.
        const Entry *entry = best(size);
        if (!entry)
            return {};
        QSize actual(entry->file.size, entry->file.size);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // The files were added for the normal mode and the off state only.
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (const Entry &entry : m_state->files)
                sizes.append(QSize(entry.file.size, entry.file.size));
        }
        return sizes;
    }

    QIconEngine *clone() const override { return new FileIconEngine(*this); }

private:
    struct Entry {
        IconFile file;
        bool read;
    };
    // What the copies of one icon share: the files and the pictures read from them.
    struct State {
        std::vector<Entry> files;
        QIcon icon;
    };

    // The picture Qt's icon chooses for a size: the smallest that is at least as large in area,
    // else the largest.
    Entry *best(const QSize &size) const
    {
        const auto area = [](int side) { return qint64(side) * side; };
        const qint64 wanted = qint64(size.width()) * size.height();
        Entry *chosen = nullptr;
        for (Entry &entry : m_state->files) {
            if (!chosen) {
                chosen = &entry;
                continue;
            }
            const qint64 a = area(chosen->file.size);
            const qint64 b = area(entry.file.size);
            if ((std::min(a, b) >= wanted ? std::min(a, b) : std::max(a, b)) == b)
                chosen = &entry;
        }
        return chosen;
    }

    void read(Entry *entry)
    {
        if (!entry || entry->read)
            return;
        entry->read = true;
        m_state->icon.addFile(entry->file.path, QSize(entry->file.size, entry->file.size));
    }

    std::shared_ptr<State> m_state;
};

} // namespace

QIcon iconFromFiles(std::vector<IconFile> files)
{
    return QIcon(new FileIconEngine(std::move(files)));
}

} // namespace skyframe
