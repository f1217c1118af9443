// The size guide, the data-file viewer and the About button.
#include "settingswindow/Optic.h"

#include "settingswindow/About.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace skyframe {

namespace {

// While the size guide lies over the film-exposure area, the controls under it are hidden as
// well: Tab does not land on them and screen readers do not read them out. They keep their
// places in the tab order and come back when the guide is hidden; the focus goes from one of the
// two guide buttons to the other.
class SizeGuideCover : public QObject {
public:
    SizeGuideCover(QWidget *guide, QWidget *showButton, std::vector<QWidget *> covered)
        : QObject(guide), m_guide(guide), m_showButton(showButton), m_covered(std::move(covered))
    {
        guide->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_guide && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            cover(!m_guide->isHidden());
        return QObject::eventFilter(watched, event);
    }

private:
    void cover(bool covered)
    {
        // A control shown before it is covered has had its window made, as under the old panel.
        const bool focusInGuide = m_guide->isAncestorOf(QApplication::focusWidget());
        for (QWidget *control : m_covered)
            control->setVisible(!covered);
        if (!covered && focusInGuide)
            m_showButton->setFocus(Qt::TabFocusReason);
    }

    QWidget *m_guide;
    QWidget *m_showButton;
    std::vector<QWidget *> m_covered;
};

} // namespace

void TConfigform::coverUnderSizeGuide()
{
    new SizeGuideCover(Panel1, Button3,
                       { Label16, ComboBox1, Label17, ComboBox2, Button3, Label11, Edit6, Label12,
                         Edit7, Label13, Edit8, Label14, Label26, Label15 });
}

void TConfigform::Button2Click(QObject *)
{
    // Built on the first opening: most runs never show it.
    if (!AboutBox)
        AboutBox = new TAboutBox(this);
    AboutBox->exec();
}

void TConfigform::Button3Click(QObject *)
{
    Panel1->show();
}

void TConfigform::Button4Click(QObject *)
{
    Panel1->hide();
}

void TConfigform::Button5Click(QObject *)
{
    const QString folder = QDir::currentPath();
    if (Button5->text() == QLatin1String("View data files")) {
        FileListBox1->show();
        Label45->show();
        Label47->hide();
        FileListBox1->setFolder(folder);
        Button5->setText(QStringLiteral("Close file window"));
    } else {
        Button5->setText(QStringLiteral("View data files"));
        FileListBox1->hide();
        Label45->hide();
        Label47->show();
        Correction();
    }
}

void TConfigform::FileListBox1DblClick(QObject *)
{
    const QByteArray name = FileListBox1->selectedFileName();
    const QByteArray path
        = name.isEmpty() ? QByteArray() : QFile::encodeName(FileListBox1->folder()) + '/' + name;
    ExecuteFile(path, QString(), FileListBox1->folder(), 1);
}

long long TConfigform::ExecuteFile(const QByteArray &fileName, const QString &, const QString &,
                                   int)
{
    // The desktop's opener gets the path as one argument, never through a shell. It takes no
    // parameters or show mode, and it inherits our working folder, which is the list's folder.
    // The path's bytes go percent-encoded into the URL, so that a name which is not UTF-8
    // reaches the opener as the system spells it.
    // Above 32 means the file was handed over; 2 means it was not (no such file).
    const QUrl url = fileName.isEmpty()
        ? QUrl()
        : QUrl::fromEncoded("file://" + fileName.toPercentEncoding("/"), QUrl::StrictMode);
    return QDesktopServices::openUrl(url) ? 42 : 2;
}

} // namespace skyframe
