// The settings window: creation, the event bindings, the check of the number boxes and the two
// recalculation cascades, and closing.
#include "settingswindow/Optic.h"

#include "desktop/qnumtext.h"
#include "desktop/windowrole.h"
#include "settingswindow/calculations/state.h"

#include <QCloseEvent>

namespace skyframe {

TConfigform::TConfigform()
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    state = CalculationState {};
    setObjectName(QStringLiteral("Configform"));
    reportAsWindow<TConfigform>();
    applyLayout();
    bindEvents();
    coverUnderSizeGuide();
    runUserEvent([this] { FormCreate(this); });
}

void TConfigform::bindEvents()
{
    RadioGroup1->setOnClick([this] { RadioGroup1Click(RadioGroup1); });
    RadioGroup2->setOnClick([this] { RadioGroup2Click(RadioGroup2); });
    for (EditBox *box : { Edit1, Edit2, Edit3, Edit4, Edit5, Edit12 })
        box->setOnChange([this, box] { Edit3Change(box); });
    for (EditBox *box : { Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit13, Edit14 })
        box->setOnChange([this, box] { Edit6Change(box); });
    ComboBox1->setOnChange([this] { ComboBox1Change(ComboBox1); });
    ComboBox2->setOnChange([this] { ComboBox2Change(ComboBox2); });
    ComboBox3->setOnChange([this] { ComboBox3Change(ComboBox3); });
    ComboBox4->setOnChange([this] { ComboBox4Change(ComboBox4); });
    ComboBox5->setOnChange([this] { ComboBox5Change(ComboBox5); });
    Button1->setOnClick([this] { Button1Click(Button1); });
    Button2->setOnClick([this] { Button2Click(Button2); });
    Button3->setOnClick([this] { Button3Click(Button3); });
    Button4->setOnClick([this] { Button4Click(Button4); });
    Button5->setOnClick([this] { Button5Click(Button5); });
    BitBtn1->setOnClick([this] { close(); });
    FileListBox1->setOnOpen([this] { FileListBox1DblClick(FileListBox1); });
}

bool TConfigform::event(QEvent *event)
{
    // The first time the window takes the focus, and only then.
    if (event->type() == QEvent::WindowActivate && !m_firstFocusDone) {
        m_firstFocusDone = true;
        if (QAbstractButton *chosen = RadioGroup1->findChildren<QAbstractButton *>().value(
                std::max(0, RadioGroup1->itemIndex())))
            chosen->setFocus(Qt::ActiveWindowFocusReason);
        runUserEvent([this] { RadioGroup1Click(this); });
    }
    return QWidget::event(event);
}

void TConfigform::closeEvent(QCloseEvent *event)
{
    // A close that fails to save keeps the window open.
    if (runUserEvent([this] { FormClose(this); }))
        event->accept();
    else
        event->ignore();
}

void TConfigform::FormCreate(QObject *)
{
    loadDataFiles();
    restoreSettings();
}

void TConfigform::FormClose(QObject *)
{
    if (Savebox->isChecked())
        Correction();
}

void TConfigform::check(EditBox *box)
{
    const QString text = box->text();
    // One pass finds the longest valid beginning; a valid text is its own (the empty one never is).
    const auto valid = qsizetype(numtext::longestValidPrefix(utf16(text)));
    if (valid > 0 && valid == text.size())
        return;
    // The longest valid beginning stays; writing it runs this box's handler once more, nested.
    box->write(text.left(valid));
    box->setCaret(int(box->text().size()));
}

void TConfigform::Edit3Change(EditBox *Sender)
{
    check(Sender);
    configcalculate(Sender);
    exposurecalculate();
    ImageCalculate();
    ComboBox4Change(Sender);
    Calcfield(Sender);
}

void TConfigform::Edit6Change(EditBox *Sender)
{
    check(Sender);
    exposurecalculate();
    pixelcalculate();
    ImageCalculate();
    // Twelve blanks before "=", where the focal-length calculation writes ten.
    Label8->write(QStringLiteral("System f-ratio            = ") + Edit6->text());
    Label7->write(QStringLiteral("System focal length = ") + Edit9->text());
    Label27->hide();
    Edit9->show();
    if (Edit9->text().isEmpty()) {
        Label7->write(QStringLiteral("System focal length = ERR"));
        Edit9->hide();
        Label27->show();
    }
}

} // namespace skyframe
