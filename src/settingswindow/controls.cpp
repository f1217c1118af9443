// The controls layer: the window behaviour of edit boxes, labels, radio groups, record stores,
// buttons and panels (the pick list, the file list and the user-event entry have files of their
// own).
#include "settingswindow/controls.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>
#include <limits>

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

} // namespace skyframe
