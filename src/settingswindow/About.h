// TAboutBox, the modal About box with the program's name, version and help text.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QPointer>

#include <array>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace skyframe {

// The program's icon: its windows, the About box and the desktop entry show it.
QIcon programIcon();
// The pixel sizes the icon is drawn in, 16 to 256.
const std::array<int, 8> &programIconSizes();

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QFrame *Panel1;
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *MakerLabel;
    QLabel *Comments;
    QPushButton *OKButton;
    QPlainTextEdit *Memo1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

// The one About box of the run: none until "&About" is first clicked, then a child of the settings
// window, kept hidden between openings; null again once that window has gone.
extern QPointer<TAboutBox> AboutBox;

} // namespace skyframe
