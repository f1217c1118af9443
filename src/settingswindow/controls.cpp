// The controls layer: the window behaviour of edit boxes, labels, pick lists, radio groups,
// record stores, buttons and the file list; the user-event entry and the error box.
#include "settingswindow/controls.h"

#include "calc/errors.h"
#include "desktop/useractions.h"
#include "settingswindow/palette.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace skyframe {

QFont arial(int pixelSize, bool bold)
{
    // Asked for by the installed family's own name: a name missing from the font database costs
    // a failed lookup and a fallback search for every size and weight.
    static const QStringList families = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &family :
             { QStringLiteral("Arial"), QStringLiteral("Liberation Sans") }) {
            if (installed.contains(family))
                return QStringList { family };
        }
        return QStringList { QStringLiteral("Arial"), QStringLiteral("Liberation Sans") };
    }();
    QFont font;
    font.setFamilies(families);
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
        applyLightLook(message);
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
        const std::string_view message = errorMessage(error);
        showError(QString::fromUtf8(message.data(), qsizetype(message.size())));
    }
    if (--depth == 0)
        emit UserActions::instance().ended();
    return done;
}

EditBox::EditBox(QWidget *parent) : QLineEdit(parent)
{
    // A paste may be far longer than QLineEdit's default limit, which would cut it silently.
    setMaxLength(std::numeric_limits<int>::max());
    // Code writes block the signals, so whatever arrives here is the user's edit. QLineEdit
    // reports every edit, also one that ends on the text it started from (the same text pasted
    // over a selection of it): that is no change and runs nothing.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (text() != m_seenText)
            runUserEvent([this] { runChange(); });
    });
}

void EditBox::setInitialText(const QString &newText)
{
    const QSignalBlocker blocker(this);
    setText(newText);
    m_seenText = newText;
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
    m_seenText = text();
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
    fitSoon();
}

void Label::fitSoon()
{
    if (!isVisible()) {
        m_fitOnShow = true;
        return;
    }
    if (!m_fitPending) {
        m_fitPending = true;
        QMetaObject::invokeMethod(
            this, [this] { fitToText(); }, Qt::QueuedConnection);
    }
}

namespace {

// A text that QPainter lays out on one line as it stands: no line or paragraph break, tab or
// other control character, and no choice of lengths.
bool isPlainLine(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c < u' ' || c == u'\x9c' || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    });
}

} // namespace

void Label::showEvent(QShowEvent *event)
{
    if (m_fitOnShow)
        fitToText();
    QLabel::showEvent(event);
}

void Label::fitToText()
{
    m_fitPending = false;
    m_fitOnShow = false;
    if (wordWrap()) {
        resize(width(), heightForWidth(width()));
        return;
    }
    const QString shown = text();
    if (shown.isEmpty() || !isPlainLine(shown)) {
        m_fitted.setText(QString());
        // A frameless one-line label measures as its text: cheaper than a full size hint.
        resize(fontMetrics().size(Qt::TextSingleLine, shown));
        return;
    }
    // The line as QPainter lays out a one-line text that QFontMetrics::size measures: the same
    // size to the pixel, and glyphs that painting can draw without shaping the text again.
    m_fitted.setText(shown);
    m_fitted.setFont(font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_fitted.setTextOption(option);
    m_fitted.setCacheEnabled(true);
    m_fitted.beginLayout();
    QTextLine line = m_fitted.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    m_fitted.endLayout();
    resize(QRectF(0, 0, line.naturalTextWidth(), line.ascent() + line.descent())
               .toAlignedRect()
               .size());
}

bool Label::paintsFittedLine() const
{
    // Only where QLabel would draw this very line in the same place and colour: the fitted text
    // and font, left to right at the default alignment, no margin, indent or mnemonic, enabled,
    // not selectable, drawn by the Fusion style.
    const QFont shownFont = font();
    return !wordWrap() && !m_fitted.text().isEmpty() && m_fitted.text() == text()
        && m_fitted.font() == shownFont && !shownFont.underline() && !shownFont.overline()
        && !shownFont.strikeOut() && !text().contains(u'&') && !text().isRightToLeft()
        && alignment() == (Qt::AlignLeft | Qt::AlignVCenter) && margin() == 0 && indent() < 0
        && frameWidth() == 0 && isEnabled()
        && !(textInteractionFlags()
             & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        && qstrcmp(style()->metaObject()->className(), "QFusionStyle") == 0;
}

void Label::paintEvent(QPaintEvent *event)
{
    if (!paintsFittedLine()) {
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel and the style draw a one-line text: the foreground colour of the label's state,
    // the line centred vertically in the contents, clipped only where it does not fit.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    const QRectF contents = contentsRect();
    const QTextLine line = m_fitted.lineAt(0);
    const qreal height = line.ascent() + line.descent();
    const QPointF origin(contents.x(), contents.y() + (contents.height() - height) / 2);
    if (!contents.contains(QRectF(origin, QSizeF(line.naturalTextWidth(), height))))
        painter.setClipRect(contents, Qt::IntersectClip);
    line.draw(&painter, origin);
}

namespace {

// The chosen name as the closed list draws it, cut to the width the style gives it: one pixel
// inside the edit field on either side.
QString elidedName(const QComboBox &list, const QStyleOptionComboBox &option)
{
    const int width
        = list.style()
              ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
              .width()
        - 2;
    return list.fontMetrics().elidedText(option.currentText, Qt::ElideRight, width);
}

} // namespace

PickList::PickList(QWidget *parent) : QComboBox(parent), m_model(new TextListModel(this))
{
    setModel(m_model);
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] {
        if (m_onChange)
            runUserEvent(m_onChange);
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this] { updateToolTip(); });
}

void PickList::setItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void PickList::fill(const QStringList &items)
{
    fill(std::make_shared<StringTextList>(items));
}

void PickList::fill(std::shared_ptr<const TextList> items)
{
    m_model->setTexts(std::move(items));
    m_longestName = -1;
    setCurrentIndex(-1);
    updateToolTip();
}

QString PickList::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return elidedName(*this, option);
}

void PickList::updateToolTip()
{
    // A tooltip lays out its whole text at each showing: a very long name gives its beginning.
    constexpr qsizetype toolTipCharacters = 300;
    const QString name = currentText();
    setToolTip(shownText() == name ? QString() : cutText(name, toolTipCharacters));
}

void PickList::buildPopup()
{
    m_popupBuilt = true;
    // Until now the font reached only the closed list; the opened one takes it as it is.
    QWidget *popup = view()->window();
    popup->setFont(font());
    // The opened list has the closed list's colours and style, not those of the desktop's menus.
    applyLightLook(*popup);
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
}

void PickList::showPopup()
{
    if (!m_popupBuilt)
        buildPopup();
    // Wide enough for the longest name, whatever the style makes of the list's own width. The
    // names are measured once, when the list first opens after a fill or a change of font.
    if (m_longestName < 0) {
        const QFontMetrics metrics(view()->font());
        m_longestName = 0;
        for (qsizetype i = 0; i < m_model->texts().size(); ++i)
            m_longestName = std::max(m_longestName, metrics.horizontalAdvance(m_model->shown(i)));
    }
    const int margins
        = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view()) + 1)
        + 2 * view()->frameWidth()
        + (count() > maxVisibleItems()
               ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view())
               : 0);
    view()->setMinimumWidth(m_longestName + margins);
    QComboBox::showPopup();
}

QSize PickList::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize text(iconSize().width() + 4,
                     std::max({ fontMetrics().height(), 14, iconSize().height() }) + 2);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
}

QSize PickList::minimumSizeHint() const
{
    return sizeHint();
}

void PickList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_longestName = -1;
        updateToolTip();
        // QComboBox builds its opened list to give it the new font; until the list first opens,
        // buildPopup gives it the font then.
        if (!m_popupBuilt) {
            QWidget::changeEvent(event);
            return;
        }
    }
    QComboBox::changeEvent(event);
}

void PickList::paintEvent(QPaintEvent *)
{
    // As QComboBox paints itself, with the chosen name cut to fit.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = elidedName(*this, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void PickList::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    updateToolTip();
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

void RadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    // The caption's font and the style move the frame and the caption.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeButtons();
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
    // The items share the space inside the frame evenly, as the old radio groups did, each
    // centred in its share.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect contents
        = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    const int step = std::max(1, int(contents.height() / buttons.size()));
    const int buttonHeight = std::min(step, 17);
    const int inset = std::min(4, contents.width() / 8);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(contents.left() + inset,
                                contents.top() + i * step + (step - buttonHeight) / 2,
                                contents.width() - 2 * inset, buttonHeight);
}

RecordStore::RecordStore(QWidget *parent)
    : QWidget(parent), m_lines(std::make_shared<StringTextList>(QStringList()))
{
}

QString RecordStore::line(qsizetype index) const
{
    return index >= 0 && index < m_lines->size() ? m_lines->text(index) : QString();
}

void RecordStore::setLines(QStringList lines)
{
    setLines(std::make_shared<StringTextList>(std::move(lines)));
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

void FileListBox::setOnOpen(Handler handler)
{
    m_onOpen = std::move(handler);
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (m_onOpen)
        runUserEvent(m_onOpen);
}

void FileListBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
        QListWidget::keyPressEvent(event);
        return;
    }
    // The row a screen reader has read out is the one the keyboard is on, selected or not yet
    // (the list takes the focus on its first row without selecting it).
    if (QListWidgetItem *row = currentItem())
        setCurrentItem(row, QItemSelectionModel::ClearAndSelect);
    if (m_onOpen)
        runUserEvent(m_onOpen);
    event->accept();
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

QByteArray FileListBox::selectedFileName() const
{
    const auto items = selectedItems();
    return items.isEmpty() ? QByteArray() : items.front()->data(Qt::UserRole).toByteArray();
}

void FileListBox::showEvent(QShowEvent *event)
{
    readIfStale();
    QListWidget::showEvent(event);
}

namespace {

struct FileName {
    QString shown;
    QByteArray bytes;
};

// The folder's files whose names match the mask, as the old file list chose them: regular files
// (also through a link), no hidden ones, the mask matched without regard to case. The folder is
// read as the system's bytes, since a name that is not UTF-8 would be lost to its decoding.
std::vector<FileName> matchingFiles(const QString &folder, const QString &mask)
{
    std::vector<FileName> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes.startsWith('.'))
            continue;
        const QString shown = QString::fromUtf8(bytes);
        struct stat info { };
        if (!pattern.match(shown).hasMatch()
            || ::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        names.push_back({ shown, bytes });
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const FileName &a, const FileName &b) {
        const int order = a.shown.compare(b.shown, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.bytes < b.bytes;
    });
    return names;
}

} // namespace

void FileListBox::readIfStale()
{
    if (m_read && m_readFolder == m_folder && m_readMask == m_mask)
        return;
    m_read = true;
    m_readFolder = m_folder;
    m_readMask = m_mask;
    clear();
    for (const FileName &name : matchingFiles(m_folder, m_mask)) {
        auto *item = new QListWidgetItem(name.shown, this);
        item->setData(Qt::UserRole, name.bytes);
    }
}

} // namespace skyframe
