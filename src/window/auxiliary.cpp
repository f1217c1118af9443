// The size guide, the data-file viewer and the About button.
#include "window/Optic.h"

#include "window/About.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace skyframe {

void TConfigform::Button2Click(QObject *)
{
    if (AboutBox)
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
