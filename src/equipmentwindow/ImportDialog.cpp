// The import dialog's rows and ticks.
#include "equipmentwindow/ImportDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace skyframe {

namespace eq = equipment;

// Makes one row for each candidate, in the order of m_candidates. Nothing here sorts or removes a
// row, so row i stays candidate i, and ticked() relies on that. The parameter is moved from in the
// initialiser list, so the body reads the member instead.
ImportDialog::ImportDialog(const QString &path, std::vector<ocular::Candidate> candidates,
                           QWidget *parent)
    : QDialog(parent), m_candidates(std::move(candidates)), m_rows(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("importDialog"));
    setWindowTitle(QStringLiteral("Import equipment"));
    auto *intro = new QLabel(QStringLiteral("%1 holds these telescopes and CCDs. The ticked ones "
                                            "are added to the lists:")
                                 .arg(QDir::toNativeSeparators(path)),
                             this);
    intro->setObjectName(QStringLiteral("importIntro"));
    intro->setWordWrap(true);
    // A path may hold characters such as "<" or "&": as plain text they are shown as they are, not
    // taken for markup.
    intro->setTextFormat(Qt::PlainText);
    m_rows->setObjectName(QStringLiteral("importRows"));
    m_rows->setRootIsDecorated(false);
    m_rows->setHeaderLabels({ QStringLiteral("Kind"), QStringLiteral("Name"),
                              QStringLiteral("Numbers"), QStringLiteral("Not added because") });
    for (const ocular::Candidate &candidate : m_candidates) {
        const auto fields = eq::fields(candidate.kind);
        QStringList numbers;
        // Text 0 is the name, which has its own column, so the numbers start at 1.
        for (std::size_t i = 1; i < fields.size(); ++i)
            numbers << eq::fieldLabel(fields[i]) + QStringLiteral(" ")
                    + candidate.entry.texts.value(qsizetype(i));
        // A refusal goes before "already in the list", so a candidate that is both shows why it
        // was refused.
        const QString why = !candidate.refusal.isEmpty() ? candidate.refusal
            : candidate.known                            ? QStringLiteral("already in the list")
                                                         : QString();
        auto *row = new QTreeWidgetItem(
            m_rows,
            { candidate.kind == eq::Kind::Cameras ? QStringLiteral("Camera")
                                                  : QStringLiteral("Optic"),
              candidate.entry.texts.value(0), numbers.join(QStringLiteral(", ")), why });
        // Only a new one can be added: a refused one would break its list, a known one is there.
        row->setFlags(candidate.isNew() ? row->flags() | Qt::ItemIsUserCheckable
                                        : row->flags() & ~Qt::ItemIsEnabled);
        // Set on each row: a row that cannot be added stays unticked, since a disabled item takes
        // no clicks, and so ticked() leaves it out.
        row->setCheckState(0, candidate.isNew() ? Qt::Checked : Qt::Unchecked);
    }
    m_rows->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("importButtons"));
    QPushButton *add
        = buttons->addButton(QStringLiteral("&Add ticked"), QDialogButtonBox::AcceptRole);
    add->setObjectName(QStringLiteral("importAdd"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("importCancel"));
    // Either button only closes the dialog. No list is changed here: the caller asks for ticked()
    // after an accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_rows, 1);
    layout->addWidget(buttons);
    resize(720, 360);
}

// Walks the candidates and looks up the row of the same index, so the result keeps the file's
// order. It returns copies, which outlive the dialog.
std::vector<ocular::Candidate> ImportDialog::ticked() const
{
    std::vector<ocular::Candidate> chosen;
    for (std::size_t i = 0; i < m_candidates.size(); ++i)
        if (m_rows->topLevelItem(int(i))->checkState(0) == Qt::Checked)
            chosen.push_back(m_candidates[i]);
    return chosen;
}

} // namespace skyframe
