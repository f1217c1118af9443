// TAboutBox, the modal About box with the program's name, version and help text.
#pragma once

#include <QDialog>

namespace skyframe {

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget *parent = nullptr);
};

// The one About box of the run, created hidden at start-up.
extern TAboutBox *AboutBox;

} // namespace skyframe
