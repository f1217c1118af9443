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

// The rows of a text list, read-only.
class TextListModel : public QAbstractListModel {
public:
    explicit TextListModel(QObject *parent);
    void setTexts(std::shared_ptr<const TextList> texts);
    const TextList &texts() const { return *m_texts; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::shared_ptr<const TextList> m_texts;
};

} // namespace skyframe
