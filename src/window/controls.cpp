// The controls layer: the window behaviour of edit boxes, labels, pick lists, radio groups,
// record stores, buttons and the file list; the user-event entry and the error box.
#include "window/controls.h"

#include "calc/errors.h"
#include "window/useractions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QListView>
#include <QMessageBox>
#include <QRadioButton>
#include <QStringListModel>

namespace skyframe {

QFont arial(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({ QStringLiteral("Arial"), QStringLiteral("Liberation Sans") });
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

namespace {

ErrorBox &errorBox()
{
    static ErrorBox box = [](const QString &text) {
        QMessageBox message(QMessageBox::Critical, QStringLiteral("Skyframe Suite"), text,
                            QMessageBox::Ok, QApplication::activeWindow());
        message.setTextFormat(Qt::PlainText);
        message.exec();
    };
    return box;
}

} // namespace

void setErrorBox(ErrorBox box)
{
    errorBox() = std::move(box);
}

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showError(const QString &message)
{
    errorBox()(errorBoxText(message));
}

bool runUserEvent(const Handler &handler)
{
    // The outermost entry is the user's action; the entries inside it are its writes' handlers.
    static int depth = 0;
    ++depth;
    bool done = false;
    // No exception may cross Qt's event dispatch: everything the program raises ends here.
    try {
        handler();
        done = true;
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
    if (--depth == 0)
        emit UserActions::instance().ended();
    return done;
}

EditBox::EditBox(QWidget *parent) : QLineEdit(parent)
{
    // A paste may be far longer than QLineEdit's default limit, which would cut it silently.
    setMaxLength(std::numeric_limits<int>::max());
    // Code writes block the signals, so whatever arrives here is the user's edit.
    connect(this, &QLineEdit::textChanged, this, [this] { runUserEvent([this] { runChange(); }); });
}

void EditBox::write(const QString &newText)
{
    if (text() == newText)
        return;
    {
        const QSignalBlocker blocker(this);
        setText(newText);
    }
    if (m_hasOwnWindow)
        runUserEvent([this] { runChange(); });
    else
        runChange();
}

void EditBox::setCaret(int pos)
{
    m_hasOwnWindow = true;
    deselect();
    setCursorPosition(pos);
}

void EditBox::showEvent(QShowEvent *event)
{
    m_hasOwnWindow = true;
    QLineEdit::showEvent(event);
}

void EditBox::runChange()
{
    if (m_onChange)
        m_onChange();
}

Label::Label(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
}

void Label::write(const QString &newText)
{
    if (text() == newText)
        return;
    setText(newText);
    if (!m_fitPending) {
        m_fitPending = true;
        QMetaObject::invokeMethod(
            this, [this] { fitToText(); }, Qt::QueuedConnection);
    }
}

void Label::fitToText()
{
    m_fitPending = false;
    if (wordWrap())
        resize(width(), heightForWidth(width()));
    else // a frameless one-line label measures as its text: cheaper than a full size hint
        resize(fontMetrics().size(Qt::TextSingleLine, text()));
}

PickList::PickList(QWidget *parent) : QComboBox(parent), m_model(new QStringListModel(this))
{
    setModel(m_model);
    setEditable(false);
    // Measuring every item of a long list at first show would stall start-up.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
    connect(this, &QComboBox::activated, this, [this] {
        if (m_onChange)
            runUserEvent(m_onChange);
    });
}

void PickList::setItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void PickList::fill(const QStringList &items)
{
    m_model->setStringList(items);
    setCurrentIndex(-1);
}

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    // A real change of choice by the user; code changes block the group's signals.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && m_onClick)
            runUserEvent(m_onClick);
    });
}

void RadioGroup::setItems(const QStringList &items)
{
    for (const QString &item : items) {
        auto *button = new QRadioButton(item, this);
        m_group->addButton(button, m_group->buttons().size());
    }
    placeButtons();
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

int RadioGroup::count() const
{
    return int(m_group->buttons().size());
}

void RadioGroup::setItemIndex(int index)
{
    index = std::clamp(index, -1, count() - 1);
    if (index == itemIndex())
        return;
    {
        const QSignalBlocker blocker(m_group);
        if (index < 0) {
            // An exclusive group never unchecks its last button by itself.
            m_group->setExclusive(false);
            m_group->checkedButton()->setChecked(false);
            m_group->setExclusive(true);
        } else {
            m_group->button(index)->setChecked(true);
        }
    }
    if (index >= 0 && m_onClick)
        m_onClick();
}

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    placeButtons();
}

void RadioGroup::placeButtons()
{
    const auto buttons = m_group->buttons();
    if (buttons.isEmpty())
        return;
    // The items share the space below the caption evenly, as the old radio groups did.
    const int top = fontMetrics().height() + 2;
    const int step = std::max(1, int((height() - top - 4) / buttons.size()));
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(8, top + i * step, width() - 12, std::min(step, 17));
}

RecordStore::RecordStore(QWidget *parent) : QWidget(parent) { }

const QString &RecordStore::line(qsizetype index) const
{
    static const QString empty;
    return index >= 0 && index < m_lines.size() ? m_lines[index] : empty;
}

Bevel::Bevel(QWidget *parent, Look look) : QFrame(parent)
{
    if (look == Look::RaisedBar) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(2);
    } else {
        setFrameStyle(QFrame::Box | QFrame::Sunken);
    }
}

Panel::Panel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
}

Button::Button(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
}

void Button::setOnClick(Handler handler)
{
    connect(this, &QPushButton::clicked, this,
            [handler = std::move(handler)] { runUserEvent(handler); });
}

CheckBox::CheckBox(QWidget *parent) : QCheckBox(parent)
{
    // The caption stands left of the box.
    setLayoutDirection(Qt::RightToLeft);
}

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void FileListBox::setOnDoubleClick(Handler handler)
{
    m_onDoubleClick = std::move(handler);
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (m_onDoubleClick)
        runUserEvent(m_onDoubleClick);
}

void FileListBox::setFolder(const QString &folder)
{
    m_folder = folder;
    if (isVisible())
        readIfStale();
}

void FileListBox::setMask(const QString &mask)
{
    m_mask = mask;
    if (isVisible())
        readIfStale();
}

QString FileListBox::selectedName() const
{
    const auto items = selectedItems();
    return items.isEmpty() ? QString() : items.front()->text();
}

void FileListBox::showEvent(QShowEvent *event)
{
    readIfStale();
    QListWidget::showEvent(event);
}

void FileListBox::readIfStale()
{
    if (m_read && m_readFolder == m_folder && m_readMask == m_mask)
        return;
    m_read = true;
    m_readFolder = m_folder;
    m_readMask = m_mask;
    clear();
    // Regular files only; hidden files and folders are left out, as the old file list did.
    const QDir dir(m_folder);
    addItems(dir.entryList({ m_mask }, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

} // namespace skyframe
