// The item model over a text list.
#include "settingswindow/textlist.h"

#include <algorithm>
#include <climits>

namespace skyframe {

TextListModel::TextListModel(QObject *parent)
    : QAbstractListModel(parent), m_texts(std::make_shared<StringTextList>(QStringList()))
{
}

void TextListModel::setTexts(std::shared_ptr<const TextList> texts)
{
    beginResetModel();
    m_texts = std::move(texts);
    endResetModel();
}

QString cutText(QString text, qsizetype characters)
{
    if (text.size() <= characters)
        return text;
    text.truncate(characters);
    // A pair of surrogates stays whole or goes.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text + QChar(0x2026);
}

QString TextListModel::shown(qsizetype row) const
{
    return cutText(m_texts->beginning(row, shownCharacters + 1), shownCharacters);
}

int TextListModel::rowCount(const QModelIndex &parent) const
{
    // A list control counts its rows in int.
    return parent.isValid() ? 0 : int(std::min<qsizetype>(m_texts->size(), INT_MAX));
}

QVariant TextListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return shown(index.row());
}

} // namespace skyframe
