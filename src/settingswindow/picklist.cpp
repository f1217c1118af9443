// The pick list: a closed list that shows the start of a long name and tells all of it in a
// tooltip, filled from a list of texts read on demand, running its handler on the user's pick only.
#include "settingswindow/controls.h"

#include "settingswindow/palette.h"

#include <QListView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace skyframe {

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
} // namespace skyframe
