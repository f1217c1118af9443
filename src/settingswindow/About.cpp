// The About box: the program's name, version, maker and help text, and how it opens and closes.
#include "settingswindow/About.h"

#include "settingswindow/controls.h"
#include "settingswindow/fileicon.h"
#include "settingswindow/palette.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

// Outside the namespace: the resource's initializer is a global function.
static void initResources()
{
    // The icon lives in a static library, whose unreferenced resource would be left out.
    Q_INIT_RESOURCE(skyframe);
}

namespace skyframe {

QPointer<TAboutBox> AboutBox;

namespace {

// One line per row; the box is sized so that all of them show without scrolling.
const char *const helpText
    = "Skyframe works out film exposures for the Moon and the planets (the Sun is not covered)\n"
      "and the size of the image that many objects make on film or on a digital sensor. It starts\n"
      "with preset values: change them to suit your telescope, eyepieces and camera.\n"
      "\n"
      "Results are worked out again as soon as a value changes. \"ERR\" in place of a result\n"
      "means that a value it needs is missing or cannot be used.\n"
      "\n"
      "You can type into every edit box (the drop-down lists only offer their entries). Values\n"
      "that came from an entry of a drop-down list go back to that entry's values at the next "
      "start.\n"
      "\n"
      "The lists come from the data files sensordata.txt, optidata.txt and objdata.txt, which you\n"
      "can change with any plain text editor, even while Skyframe runs: \"View data files\" lists\n"
      "them (double-click one or press Enter to open it), \"Close file window\" closes the list.\n"
      "Start-up reads them from the working folder (~/.local/share/skyframe from the menu entry\n"
      "and skyframe-launcher); readme.txt, which comes with the program, explains their layout.\n"
      "\n"
      "With \"Save\" ticked, closing the program stores the settings in\n"
      "$XDG_CONFIG_HOME/skyframe/skycalcs.INI (~/.config/skyframe/skycalcs.INI by default);\n"
      "closing the file list stores them too. \"Default\" puts every value back to its preset;\n"
      "the settings file keeps the old values until the settings are next stored.\n"
      "F3 shows or hides the frame view (frame.conf); deep-sky catalogue: OpenNGC, CC-BY-SA-4.0.\n"
      "F6 moves the keyboard between the settings window and the frame view, showing it if "
      "hidden.\n"
      "F7 opens the equipment editor: what you add or change there reaches the lists when saved.\n"
      "\n"
      "The presets: the first camera of sensordata.txt; Prime Focus, reducer 0.63, Barlow 2x and\n"
      "the first optic of optidata.txt; no object size (objdata.txt starts with a heading); for\n"
      "film, the thin crescent Moon, typical slow film, ISO 200 and filter factor 1; enlargement\n"
      "factor 4.28 (prints of 150 x 100 mm).";

QLabel *panelLabel(QFrame *panel, const char *name, const QRect &place, const QString &text)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    // The places centre each line on the panel.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(arial(11, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

const std::array<int, 8> &programIconSizes()
{
    static const std::array<int, 8> sizes { 16, 22, 24, 32, 48, 64, 128, 256 };
    return sizes;
}

QIcon programIcon()
{
    initResources();
    // One icon with every size drawn from the SVG master: each window takes the one it needs, and
    // a size is read when first needed (a window icon that the platform never draws, never).
    std::vector<IconFile> files;
    for (int size : programIconSizes())
        files.push_back(
            { size, QStringLiteral(":/icons/hicolor/%1x%1/apps/skyframe.png").arg(size) });
    return iconFromFiles(std::move(files));
}

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(511, 577);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 4, 497, 137);
    // A lowered outer edge around a raised inner one.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 37, 37);
    ProgramIcon->setPixmap(programIcon().pixmap(ProgramIcon->size(), devicePixelRatioF()));
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setAccessibleName(QStringLiteral("Skyframe icon"));

    ProductName = panelLabel(Panel1, "ProductName", QRect(173, 16, 150, 13),
                             QStringLiteral("Skyframe Settings"));
    Version = panelLabel(Panel1, "Version", QRect(214, 40, 76, 13),
                         QStringLiteral("Version  " SKYFRAME_VERSION));
    MakerLabel = panelLabel(Panel1, "MakerLabel", QRect(158, 64, 180, 13),
                            QStringLiteral("Skyframe developers"));
    Comments = panelLabel(Panel1, "Comments", QRect(62, 88, 363, 26),
                          QStringLiteral("With thanks to everyone who sent in camera, optics "
                                         "and object data for the lists."));
    Comments->setWordWrap(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 144, 497, 385);
    Memo1->setFont(arial(11, false));
    Memo1->setPlainText(QString::fromUtf8(helpText));
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Help"));
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setTabChangesFocus(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    OKButton = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(214, 541, 77, 27);
    OKButton->setFont(arial(11, true));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(OKButton, Memo1);
    applyLightLook(*this);

    // Centred on the screen the first time; from then on it opens where it was left.
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->geometry())
             .topLeft());
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // Enter or space closes the box at once, however the focus was left last time.
    OKButton->setFocus();
    QDialog::showEvent(event);
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // Only OK and the title-bar button close the box.
    if (event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace skyframe
