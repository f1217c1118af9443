// The settings window's control table: one row per control, in the order of the layout, and the
// loop that creates the controls from it.
#include "settingswindow/Optic.h"
#include "settingswindow/palette.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

#include <variant>
#include <vector>

namespace skyframe {

namespace {

enum class Look {
    InputCaption, // Arial 11 px regular, black on aqua
    Plain, // Arial 11 px regular
    Bold, // Arial 11 px bold, the window's own font
    Large, // Arial 13 px regular
    LargeBold, // Arial 13 px bold
    BlueHeading, // Arial 16 px bold, blue
    BlueSubheading, // Arial 13 px bold, blue
    RedHeading, // Arial 13 px bold, red
    RaisedBar,
    LoweredBox,
    Default, // a record store or the panel: nothing to draw
};

enum Extra : unsigned {
    None = 0,
    Hidden = 1, // not shown when the window is created
    WordWrap = 2,
    ReadOnlyFlat = 4, // a read-only box without a border that reads as a label
    Ticked = 8,
    CloseGlyph = 16,
};

using Field
    = std::variant<Label * TConfigform::*, EditBox * TConfigform::*, PickList * TConfigform::*,
                   RadioGroup * TConfigform::*, Bevel * TConfigform::*, Panel * TConfigform::*,
                   Button * TConfigform::*, CheckBox * TConfigform::*, RecordStore * TConfigform::*,
                   FileListBox * TConfigform::*>;

struct ControlRow {
    const char *name;
    Field field;
    bool onPanel; // a child of Panel1, placed within it
    int left, top, width, height;
    const char *text; // a radio group's caption
    Look look;
    unsigned extra;
    int tab; // place in the tab order within the parent, -1 for none
    std::vector<const char *> items = {};
    int chosen = -1; // the item chosen when the window is created
    int rows = 8; // rows of an opened pick list
};

using F = TConfigform;

const std::vector<ControlRow> &controlTable()
{
    // clang-format off
    static const std::vector<ControlRow> rows = {
        // Area 1, optics
        {"Label40", &F::Label40, false, 16, 4, 55, 19, "Optics:", Look::BlueHeading, None, -1},
        {"RadioGroup1", &F::RadioGroup1, false, 11, 28, 157, 89, "Configuration:", Look::Plain, None, 0,
         {"Prime Focus", "Prime with Barlow", "Prime with Reducer", "Afocal", "Eyepiece Projection"}, 0},
        {"Bevel1", &F::Bevel1, false, 175, 32, 5, 89, "", Look::RaisedBar, None, -1},
        {"Bevel3", &F::Bevel3, false, 187, 8, 190, 110, "", Look::LoweredBox, None, -1},
        {"Label3", &F::Label3, false, 195, 21, 25, 14, "Optic", Look::InputCaption, None, -1},
        {"ComboBox5", &F::ComboBox5, false, 232, 16, 137, 22, "", Look::Plain, None, 26},
        {"Label1", &F::Label1, false, 195, 49, 76, 14, "Aperture (mm) :", Look::InputCaption, None, -1},
        {"Edit1", &F::Edit1, false, 311, 49, 49, 22, "203.2", Look::Plain, None, 1},
        {"Label2", &F::Label2, false, 195, 73, 95, 14, "Focal Length (mm) :", Look::InputCaption, None, -1},
        {"Edit2", &F::Edit2, false, 311, 73, 49, 22, "2032", Look::Plain, None, 2},
        {"Label10", &F::Label10, false, 195, 97, 50, 14, "Barlow x :", Look::InputCaption, Hidden, -1},
        {"Edit5", &F::Edit5, false, 311, 97, 49, 22, "2", Look::Plain, Hidden, 5},
        {"Edit12", &F::Edit12, false, 311, 97, 49, 22, "0.63", Look::Plain, None, 16},
        {"Bevel5", &F::Bevel5, false, 381, 8, 5, 113, "", Look::RaisedBar, None, -1},
        {"captionlabel", &F::captionlabel, false, 397, 3, 96, 19, "Prime Focus", Look::BlueHeading, None, -1},
        {"Bevel4", &F::Bevel4, false, 388, 27, 229, 5, "", Look::RaisedBar, None, -1},
        {"Label5", &F::Label5, false, 397, 43, 32, 14, "Label5", Look::InputCaption, None, -1},
        {"Edit3", &F::Edit3, false, 521, 61, 65, 17, "", Look::Plain, None, 3},
        {"Label6", &F::Label6, false, 397, 82, 32, 14, "Label6", Look::InputCaption, None, -1},
        {"Edit4", &F::Edit4, false, 521, 99, 65, 17, "", Look::Plain, None, 4},
        {"Memo3", &F::Memo3, false, 48, 48, 185, 89, "", Look::Default, Hidden, 27},
        {"Bevel9", &F::Bevel9, false, 8, 122, 609, 5, "", Look::RaisedBar, None, -1},
        // Area 2, film exposure
        {"Label16", &F::Label16, false, 11, 129, 293, 16, "Film Exposure Times for Solar System Objects", Look::BlueSubheading, None, -1},
        {"ComboBox1", &F::ComboBox1, false, 11, 153, 157, 22, "", Look::Plain, None, 9,
         {"Moon (thin crescent)", "Moon (wide crescent)", "Moon (quarter)", "Moon (gibbous)", "Moon (full)",
          "Mercury", "Venus", "Mars", "Jupiter", "Saturn"}, -1, 10},
        {"Label17", &F::Label17, false, 11, 181, 74, 14, "Film Correction:", Look::Plain, None, -1},
        {"ComboBox2", &F::ComboBox2, false, 11, 201, 157, 22, "", Look::Plain, None, 10,
         {"Typical slow film", "Typical fast film", "No correction (hypersensitised)"}, -1, 3},
        {"Button3", &F::Button3, false, 28, 232, 89, 25, "Size Guide", Look::Large, None, 21},
        {"Label11", &F::Label11, false, 179, 153, 79, 14, "System f / ratio :", Look::InputCaption, None, -1},
        {"Edit6", &F::Edit6, false, 327, 149, 45, 22, "10", Look::Plain, None, 6},
        {"Label12", &F::Label12, false, 179, 177, 77, 14, "ISO Film speed :", Look::InputCaption, None, -1},
        {"Edit7", &F::Edit7, false, 327, 173, 45, 22, "200", Look::Plain, None, 7},
        {"Label13", &F::Label13, false, 179, 201, 134, 14, "Filter factor (1 for no filter) :", Look::InputCaption, None, -1},
        {"Edit8", &F::Edit8, false, 327, 197, 45, 22, "1", Look::Plain, None, 8},
        {"Label14", &F::Label14, false, 139, 229, 99, 16, "Exposure Time:", Look::RedHeading, None, -1},
        {"Label26", &F::Label26, false, 252, 232, 42, 14, "Label26", Look::Bold, None, -1},
        {"Label15", &F::Label15, false, 139, 249, 232, 14, "You should always bracket the above exposure", Look::Plain, None, -1},
        {"Bevel2", &F::Bevel2, false, 381, 132, 5, 133, "", Look::RaisedBar, None, -1},
        {"Panel1", &F::Panel1, false, 8, 128, 373, 141, "", Look::Default, None, 22},
        // The size guide, within Panel1
        {"Label32", &F::Label32, true, 8, 4, 70, 16, "Size Guide", Look::RedHeading, None, -1},
        {"Label33", &F::Label33, true, 8, 20, 359, 42,
         "This gives the sizes for Solar System, Messier and several other objects.  Planetary sizes, "
         "particularly for inner planets will vary depending on their orbital positions.  You should "
         "consult an ephemeris for accurate sizes.", Look::Plain, WordWrap, -1},
        {"Label37", &F::Label37, true, 8, 64, 292, 14, "Where an object is not circular, the larger dimension is given.", Look::Plain, None, -1},
        {"Label34", &F::Label34, true, 4, 88, 35, 14, "Object", Look::Bold, None, -1},
        {"ComboBox3", &F::ComboBox3, true, 44, 84, 197, 22, "", Look::Plain, None, 1},
        {"Label35", &F::Label35, true, 252, 88, 26, 14, "Size:", Look::Bold, None, -1},
        {"Label38", &F::Label38, true, 280, 88, 3, 14, "", Look::Bold, None, -1},
        {"Label36", &F::Label36, true, 285, 88, 3, 14, "", Look::Bold, None, -1},
        {"Button4", &F::Button4, true, 44, 120, 153, 17, "Solar System Film Exposures ", Look::Plain, None, 0},
        {"Memo1", &F::Memo1, true, 164, 12, 185, 89, "", Look::Default, Hidden, 2},
        // Area 3, buttons and focal results
        {"Savebox", &F::Savebox, false, 400, 132, 57, 21, "Save", Look::Plain, Ticked, 20},
        {"Button1", &F::Button1, false, 476, 132, 57, 24, "&Default", Look::Large, None, 19},
        {"Button2", &F::Button2, false, 556, 133, 61, 24, "&About", Look::Large, None, 15},
        {"BitBtn1", &F::BitBtn1, false, 556, 168, 61, 24, "&Close", Look::Large, CloseGlyph, 23},
        {"Label7", &F::Label7, false, 401, 163, 32, 14, "Label7", Look::Plain, None, -1},
        {"Label8", &F::Label8, false, 401, 179, 32, 14, "Label8", Look::Plain, None, -1},
        {"Label4", &F::Label4, false, 401, 199, 187, 16, "Fields of view if unvignetted :", Look::RedHeading, None, -1},
        {"Label24", &F::Label24, false, 400, 224, 50, 14, "35 mm film", Look::Plain, None, -1},
        {"Label9", &F::Label9, false, 481, 223, 36, 14, "Label9", Look::Bold, None, -1},
        {"Label25", &F::Label25, false, 400, 248, 35, 14, "Sensor", Look::Plain, None, -1},
        {"Label43", &F::Label43, false, 480, 248, 42, 14, "Label43", Look::Bold, None, -1},
        {"Bevel8", &F::Bevel8, false, 8, 270, 609, 5, "", Look::RaisedBar, None, -1},
        // Area 4, camera and size details
        {"Label41", &F::Label41, false, 16, 280, 68, 14, "Digital Camera", Look::InputCaption, None, -1},
        {"ComboBox4", &F::ComboBox4, false, 144, 280, 217, 22, "", Look::Plain, None, 24},
        {"Label42", &F::Label42, false, 400, 275, 54, 14, "Chip Size:", Look::Bold, None, -1},
        {"Label46", &F::Label46, false, 400, 290, 117, 14, "Equals approximately", Look::Bold, None, -1},
        {"Bevel6", &F::Bevel6, false, 16, 304, 601, 5, "", Look::RaisedBar, None, -1},
        {"Label18", &F::Label18, false, 15, 313, 75, 16, "Size Details", Look::BlueSubheading, None, -1},
        {"Label39", &F::Label39, false, 124, 316, 62, 14, "Focal Length", Look::Plain, None, -1},
        {"Edit9", &F::Edit9, false, 199, 316, 73, 14, "", Look::Bold, ReadOnlyFlat, 12},
        {"Label27", &F::Label27, false, 200, 316, 20, 14, "ERR", Look::Bold, Hidden, -1},
        {"Button5", &F::Button5, false, 288, 312, 113, 25, "View data files", Look::Large, None, 28},
        {"Label19", &F::Label19, false, 15, 341, 171, 14, "Enlargement Factor (35 mm prints) :", Look::InputCaption, None, -1},
        {"Edit10", &F::Edit10, false, 200, 337, 73, 22, "4.28", Look::Plain, None, 13},
        {"Label20", &F::Label20, false, 15, 369, 142, 14, "Size of object photographed :", Look::InputCaption, None, -1},
        {"Edit11", &F::Edit11, false, 200, 365, 73, 22, "", Look::Plain, None, 14},
        {"RadioGroup2", &F::RadioGroup2, false, 287, 345, 117, 68, "Object size units", Look::Plain, None, 11,
         {"Degrees", "Arc-minutes", "Arc-seconds"}, 1},
        {"Label28", &F::Label28, false, 16, 396, 114, 14, "Sensor Pixel size (\u00b5m) :", Look::InputCaption, None, -1},
        {"Edit13", &F::Edit13, false, 176, 392, 41, 22, "", Look::Plain, None, 17},
        {"Label31", &F::Label31, false, 220, 396, 8, 16, "x", Look::LargeBold, None, -1},
        {"Edit14", &F::Edit14, false, 240, 392, 41, 22, "", Look::Plain, None, 18},
        {"Bevel7", &F::Bevel7, false, 417, 312, 5, 100, "", Look::RaisedBar, None, -1},
        {"Label21", &F::Label21, false, 443, 313, 76, 16, "Image Size:", Look::RedHeading, None, -1},
        {"Label22", &F::Label22, false, 443, 332, 36, 14, "Label5", Look::Bold, None, -1},
        {"Label23", &F::Label23, false, 443, 351, 36, 14, "Label6", Look::Bold, None, -1},
        {"Label29", &F::Label29, false, 444, 370, 42, 14, "Label29", Look::Bold, None, -1},
        {"Label30", &F::Label30, false, 444, 390, 42, 14, "Label30", Look::Bold, None, -1},
        {"Label47", &F::Label47, false, 444, 408, 42, 14, "Label47", Look::Bold, None, -1},
        {"Memo2", &F::Memo2, false, 424, 328, 185, 57, "", Look::Default, Hidden, 25},
        {"FileListBox1", &F::FileListBox1, false, 424, 312, 185, 73, "", Look::Large, Hidden, 29},
        {"Label45", &F::Label45, false, 424, 390, 188, 16, "Double click on file to open        ", Look::Large, Hidden, -1},
    };
    // clang-format on
    return rows;
}

void applyLook(QWidget *widget, Look look)
{
    QPalette palette = widget->palette();
    switch (look) {
    case Look::InputCaption:
        widget->setFont(arial(11, false));
        palette.setColor(QPalette::Window, QColor(0, 255, 255));
        break;
    case Look::Plain:
        widget->setFont(arial(11, false));
        break;
    case Look::Bold:
        widget->setFont(arial(11, true));
        break;
    case Look::Large:
        widget->setFont(arial(13, false));
        break;
    case Look::LargeBold:
        widget->setFont(arial(13, true));
        break;
    case Look::BlueHeading:
        widget->setFont(arial(16, true));
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        break;
    case Look::BlueSubheading:
        widget->setFont(arial(13, true));
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        break;
    case Look::RedHeading:
        widget->setFont(arial(13, true));
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        break;
    case Look::RaisedBar:
    case Look::LoweredBox:
    case Look::Default:
        break;
    }
    if (look != Look::BlueHeading && look != Look::BlueSubheading && look != Look::RedHeading)
        palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

// Creates the widget of a row and stores it in its field.
struct Creator {
    TConfigform *form;
    const ControlRow &row;
    QWidget *parent;

    QWidget *operator()(Label *TConfigform::*field) const
    {
        auto *label = new Label(parent);
        label->setText(QString::fromUtf8(row.text));
        label->setWordWrap(row.extra & WordWrap);
        return form->*field = label;
    }
    QWidget *operator()(EditBox *TConfigform::*field) const
    {
        auto *edit = new EditBox(parent);
        edit->setInitialText(QString::fromUtf8(row.text));
        if (row.extra & ReadOnlyFlat) {
            edit->setReadOnly(true);
            edit->setFrame(false);
            edit->setAutoFillBackground(true);
            // The light look's face, not the desktop's (made before the light look is given).
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, lightPalette().color(QPalette::Button));
            edit->setPalette(palette);
        }
        return form->*field = edit;
    }
    QWidget *operator()(PickList *TConfigform::*field) const
    {
        auto *list = new PickList(parent);
        QStringList items;
        for (const char *item : row.items)
            items << QString::fromUtf8(item);
        list->fill(items);
        list->setMaxVisibleItems(row.rows);
        return form->*field = list;
    }
    QWidget *operator()(RadioGroup *TConfigform::*field) const
    {
        auto *group = new RadioGroup(parent);
        group->setTitle(QString::fromUtf8(row.text));
        QStringList items;
        for (const char *item : row.items)
            items << QString::fromUtf8(item);
        group->setItems(items);
        group->setItemIndex(row.chosen);
        return form->*field = group;
    }
    QWidget *operator()(Bevel *TConfigform::*field) const
    {
        return form->*field = new Bevel(parent,
                                        row.look == Look::LoweredBox ? Bevel::Look::LoweredBox
                                                                     : Bevel::Look::RaisedBar);
    }
    QWidget *operator()(Panel *TConfigform::*field) const
    {
        return form->*field = new Panel(parent);
    }
    QWidget *operator()(Button *TConfigform::*field) const
    {
        auto *button = new Button(parent);
        button->setText(QString::fromUtf8(row.text));
        if (row.extra & CloseGlyph)
            button->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
        return form->*field = button;
    }
    QWidget *operator()(CheckBox *TConfigform::*field) const
    {
        auto *box = new CheckBox(parent);
        box->setText(QString::fromUtf8(row.text));
        box->setChecked(row.extra & Ticked);
        return form->*field = box;
    }
    QWidget *operator()(RecordStore *TConfigform::*field) const
    {
        return form->*field = new RecordStore(parent);
    }
    QWidget *operator()(FileListBox *TConfigform::*field) const
    {
        auto *list = new FileListBox(parent);
        list->setMask(QStringLiteral("*.txt"));
        list->setFolder(QDir::currentPath());
        return form->*field = list;
    }
};

bool drawnOnSurface(const QWidget *widget)
{
    return dynamic_cast<const Label *>(widget) || dynamic_cast<const Bevel *>(widget);
}

// A caption shared by two boxes shown one at a time becomes the buddy of whichever is shown, so
// that a screen reader names that box with the caption it carries at the moment.
class BuddyOfShown : public QObject {
public:
    explicit BuddyOfShown(QLabel *caption) : QObject(caption), m_caption(caption) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_caption->setBuddy(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *m_caption;
};

// A caption without its trailing colon: "Sensor Pixel size (µm) :" -> "Sensor Pixel size (µm)".
QString captionText(const QLabel *label)
{
    QString text = label->text().trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

void nameInputs(TConfigform &form)
{
    // Screen readers name each box by its caption. A buddy is read live, so the captions that the
    // configuration rewrites stay in step without telling anyone.
    const std::pair<QLabel *, QWidget *> captions[] = {
        { form.Label3, form.ComboBox5 },  { form.Label1, form.Edit1 },
        { form.Label2, form.Edit2 },      { form.Label5, form.Edit3 },
        { form.Label6, form.Edit4 },      { form.Label11, form.Edit6 },
        { form.Label12, form.Edit7 },     { form.Label13, form.Edit8 },
        { form.Label17, form.ComboBox2 }, { form.Label34, form.ComboBox3 },
        { form.Label41, form.ComboBox4 }, { form.Label39, form.Edit9 },
        { form.Label19, form.Edit10 },    { form.Label20, form.Edit11 },
    };
    for (const auto &[caption, box] : captions)
        caption->setBuddy(box);
    auto *barlowOrReducer = new BuddyOfShown(form.Label10);
    form.Edit5->installEventFilter(barlowOrReducer);
    form.Edit12->installEventFilter(barlowOrReducer);
    form.Label10->setBuddy(form.Edit5->isHidden() ? form.Edit12 : form.Edit5);
    // Qt names a pick list by its chosen item on Linux and takes its caption from the label
    // relation; the subject list has no label, so it carries its caption as the description.
    form.ComboBox1->setAccessibleDescription(QStringLiteral("Solar System object"));
    form.FileListBox1->setAccessibleName(QStringLiteral("Data files"));
    form.Edit13->setAccessibleName(captionText(form.Label28) + QStringLiteral(" x"));
    form.Edit14->setAccessibleName(captionText(form.Label28) + QStringLiteral(" y"));
}

} // namespace

void TConfigform::applyLayout()
{
    setWindowTitle(QStringLiteral("Skyframe Settings"));
    setFont(arial(11, true));
    setFixedSize(622, 429);
    move(701, 233);

    std::vector<QWidget *> surface; // labels and bevels, in the order of the layout
    std::vector<std::pair<int, QWidget *>> windowTabs, panelTabs;
    for (const ControlRow &row : controlTable()) {
        QWidget *parent = row.onPanel ? static_cast<QWidget *>(Panel1) : this;
        QWidget *widget = std::visit(Creator { this, row, parent }, row.field);
        widget->setObjectName(QString::fromLatin1(row.name));
        applyLook(widget, row.look);
        widget->setGeometry(row.left, row.top, row.width, row.height);
        // The table's label sizes are those of the texts in the designer's fonts; here a label
        // sizes itself to its text in the fonts it really has, so no caption is clipped. It does
        // so before the first paint, once, to the text that start-up leaves it with.
        if (auto *label = dynamic_cast<Label *>(widget);
            label && !label->text().isEmpty() && !label->wordWrap())
            label->fitSoon();
        widget->setVisible(!(row.extra & Hidden));
        if (drawnOnSurface(widget))
            surface.push_back(widget);
        if (row.tab >= 0)
            (row.onPanel ? panelTabs : windowTabs).emplace_back(row.tab, widget);
    }

    // Labels and bevels lie on the window's surface, below every windowed control.
    for (auto it = surface.rbegin(); it != surface.rend(); ++it)
        (*it)->lower();
    Label36->stackUnder(Label38);

    // The tab order: the window's own, with the panel's order inside the panel.
    std::sort(windowTabs.begin(), windowTabs.end());
    std::sort(panelTabs.begin(), panelTabs.end());
    std::vector<QWidget *> chain;
    const auto append = [&chain](QWidget *widget) {
        // A radio group takes the focus on its buttons.
        if (auto *group = dynamic_cast<RadioGroup *>(widget)) {
            for (QWidget *button : group->findChildren<QWidget *>())
                chain.push_back(button);
        } else {
            chain.push_back(widget);
        }
    };
    for (const auto &[tab, widget] : windowTabs) {
        if (widget == Panel1) {
            for (const auto &[panelTab, child] : panelTabs)
                append(child);
        } else {
            append(widget);
        }
    }
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    nameInputs(*this);
    // The window's colours are its own, whatever the desktop's theme.
    applyLightLook(*this);
}

} // namespace skyframe
