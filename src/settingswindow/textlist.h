// A list of texts read on demand, and the item model that shows one in a list control. A data
// file's lines are decoded only when a list shows them or a handler reads them, so that a list
// costs what its file costs.
#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <memory>

namespace skyframe {

class TextList {
public:
    virtual ~TextList() = default;
    virtual qsizetype size() const = 0;
    // Index within 0..size()-1.
    virtual QString text(qsizetype index) const = 0;
    // At least the first `characters` characters of the text (all of a shorter one), without
    // the cost of the rest.
    virtual QString beginning(qsizetype index, qsizetype characters) const
    {
        return text(index).left(characters);
    }
};

// Texts already held as QStrings.
class StringTextList : public TextList {
public:
    explicit StringTextList(QStringList texts) : m_texts(std::move(texts)) { }
    qsizetype size() const override { return m_texts.size(); }
    QString text(qsizetype index) const override { return m_texts[index]; }

private:
    QStringList m_texts;
};

// The text's first `characters` characters and "…" when it is longer; never half a character.
QString cutText(QString text, qsizetype characters);

// The rows of a text list, read-only. A text longer than any screen can show is cut to its
// beginning and "…", so that whatever draws, measures or reads out a row costs what it shows.
class TextListModel : public QAbstractListModel {
public:
    static constexpr qsizetype shownCharacters = 4096;

    explicit TextListModel(QObject *parent);
    void setTexts(std::shared_ptr<const TextList> texts);
    const TextList &texts() const { return *m_texts; }
    // A row's text as the list shows it: at most shownCharacters, then "…" if it goes on.
    QString shown(qsizetype row) const;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::shared_ptr<const TextList> m_texts;
};

} // namespace skyframe
