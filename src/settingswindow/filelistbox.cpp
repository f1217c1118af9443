// The file list: the folder's files that match the mask, read when first shown and again only
// when the folder changes, opened by a double click or Return.
#include "settingswindow/controls.h"

#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace skyframe {

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void FileListBox::setOnOpen(Handler handler)
{
    m_onOpen = std::move(handler);
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (m_onOpen)
        runUserEvent(m_onOpen);
}

void FileListBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
        QListWidget::keyPressEvent(event);
        return;
    }
    // The row a screen reader has read out is the one the keyboard is on, selected or not yet
    // (the list takes the focus on its first row without selecting it).
    if (QListWidgetItem *row = currentItem())
        setCurrentItem(row, QItemSelectionModel::ClearAndSelect);
    if (m_onOpen)
        runUserEvent(m_onOpen);
    event->accept();
}

void FileListBox::setFolder(const QString &folder)
{
    m_folder = folder;
    if (isVisible())
        readIfStale();
}

void FileListBox::setMask(const QString &mask)
{
    m_mask = mask;
    if (isVisible())
        readIfStale();
}

QByteArray FileListBox::selectedFileName() const
{
    const auto items = selectedItems();
    return items.isEmpty() ? QByteArray() : items.front()->data(Qt::UserRole).toByteArray();
}

void FileListBox::showEvent(QShowEvent *event)
{
    readIfStale();
    QListWidget::showEvent(event);
}

namespace {

struct FileName {
    QString shown;
    QByteArray bytes;
};

// The folder's files whose names match the mask, as the old file list chose them: regular files
// (also through a link), no hidden ones, the mask matched without regard to case. The folder is
// read as the system's bytes, since a name that is not UTF-8 would be lost to its decoding.
std::vector<FileName> matchingFiles(const QString &folder, const QString &mask)
{
    std::vector<FileName> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes.startsWith('.'))
            continue;
        const QString shown = QString::fromUtf8(bytes);
        struct stat info { };
        if (!pattern.match(shown).hasMatch()
            || ::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        names.push_back({ shown, bytes });
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const FileName &a, const FileName &b) {
        const int order = a.shown.compare(b.shown, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.bytes < b.bytes;
    });
    return names;
}

} // namespace

void FileListBox::readIfStale()
{
    if (m_read && m_readFolder == m_folder && m_readMask == m_mask)
        return;
    m_read = true;
    m_readFolder = m_folder;
    m_readMask = m_mask;
    clear();
    for (const FileName &name : matchingFiles(m_folder, m_mask)) {
        auto *item = new QListWidgetItem(name.shown, this);
        item->setData(Qt::UserRole, name.bytes);
    }
}

} // namespace skyframe
