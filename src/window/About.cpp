// The About box.
#include "window/About.h"

namespace skyframe {

// Holds the shared About dialog, null until assigned, and gives it a fixed size.
TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(511, 577);
}

} // namespace skyframe
