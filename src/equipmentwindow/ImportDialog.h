// The import dialog: what an ocular.ini holds, telescope by telescope and CCD by CCD, with the
// ones not yet in the lists ticked, and why any other cannot be added.
#pragma once

#include "data/ocular.h"

#include <QDialog>

#include <vector>

class QTreeWidget;

namespace skyframe {

class ImportDialog : public QDialog {
public:
    // `candidates` marked as known or not (ocular::markKnown); `path` names the file.
    ImportDialog(const QString &path, std::vector<ocular::Candidate> candidates, QWidget *parent);

    QTreeWidget *rows() const { return m_rows; }
    // The ticked candidates, in the file's order.
    std::vector<ocular::Candidate> ticked() const;

private:
    std::vector<ocular::Candidate> m_candidates;
    QTreeWidget *m_rows;
};

} // namespace skyframe
