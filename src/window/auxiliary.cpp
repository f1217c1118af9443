// The size guide, the data-file viewer and the About button.
#include "window/Optic.h"

#include "window/About.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace skyframe {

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
    const QString name = FileListBox1->selectedName();
    const QString path = name.isEmpty() ? QString() : QDir(FileListBox1->folder()).filePath(name);
    ExecuteFile(path, QString(), FileListBox1->folder(), 1);
}

long long TConfigform::ExecuteFile(const QString &fileName, const QString &, const QString &, int)
{
    // The desktop's opener gets the path as one argument, never through a shell. It takes no
    // parameters or show mode, and it inherits our working folder, which is the list's folder.
    // Above 32 means the file was handed over; 2 means it was not (no such file).
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)) ? 42 : 2;
}

} // namespace skyframe
