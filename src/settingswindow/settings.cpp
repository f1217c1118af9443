// The settings file "skycalcs.INI": the 21 entries restored at creation and written on closing,
// and the Default button that puts the window back to the built-in values.
#include "settingswindow/Optic.h"

#include "calc/errors.h"
#include "data/profile.h"
#include "data/settingsfile.h"
#include "desktop/screenplace.h"
#include "settingswindow/calculations/state.h"
#include "settingswindow/palette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>

#include <variant>

namespace skyframe {

namespace {

enum class WindowEdge { Left, Top };

using SettingControl = std::variant<WindowEdge, RadioGroup * TConfigform::*,
                                    PickList * TConfigform::*, EditBox * TConfigform::*>;

struct SettingsEntry {
    const char *section;
    const char *key;
    SettingControl control;
    int integerDefault; // for the positions and choices
    const char *textDefault; // for the number boxes
};

using F = TConfigform;

// In the order in which start-up reads them and each save writes them.
const SettingsEntry settingsEntries[] = {
    { "Form", "Left", WindowEdge::Left, 100, nullptr },
    { "Form", "Top", WindowEdge::Top, 100, nullptr },
    { "Configuration", "Index", &F::RadioGroup1, 0, nullptr },
    { "Size units", "Index", &F::RadioGroup2, 1, nullptr },
    { "Object", "Index", &F::ComboBox1, 0, nullptr },
    { "Film Correction", "Index", &F::ComboBox2, 0, nullptr },
    { "Diameter", "Contents", &F::Edit1, 0, "203.2" },
    { "Focal Length", "Contents", &F::Edit2, 0, "2032" },
    { "Eyepiece", "Contents", &F::Edit3, 0, "" },
    { "Lens", "Contents", &F::Edit4, 0, "" },
    { "Barlow", "Contents", &F::Edit5, 0, "2" },
    { "ISO value", "Contents", &F::Edit7, 0, "200" },
    { "Filter", "Contents", &F::Edit8, 0, "1" },
    { "Enlargement", "Contents", &F::Edit10, 0, "4.28" },
    { "Object", "Contents", &F::Edit11, 0, "" },
    { "Reducer", "Contents", &F::Edit12, 0, ".63" },
    { "CCD x", "Contents", &F::Edit13, 0, "" },
    { "CCD y", "Contents", &F::Edit14, 0, "" },
    { "Target", "Index", &F::ComboBox3, 0, nullptr },
    { "Camera", "Index", &F::ComboBox4, 0, nullptr },
    { "Optic", "Index", &F::ComboBox5, 0, nullptr },
};

// The whole file is read: whatever it holds besides the entries is written back as it was.
const SettingsFile settingsFile("skycalcs.INI");

// The confirmation of the Default button. Escape answers "&No"; closing the box by its window
// frame is no answer and goes on with the reset.
class ResetConfirmation : public QMessageBox {
public:
    explicit ResetConfirmation(QWidget *parent)
        : QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"),
                      QStringLiteral("This will clear all settings and reset to the defaults.  "
                                     "Are  you sure?"),
                      QMessageBox::NoButton, parent)
    {
        setObjectName(QStringLiteral("ResetConfirmation"));
        m_yes = addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        m_no = addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        applyLightLook(*this);
        setDefaultButton(m_yes);
        setEscapeButton(m_no);
    }

    bool confirmed()
    {
        exec();
        return m_closedByFrame || clickedButton() != m_no;
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        m_closedByFrame = true;
        QMessageBox::closeEvent(event);
    }

private:
    QPushButton *m_yes;
    QPushButton *m_no;
    bool m_closedByFrame = false;
};

} // namespace

void TConfigform::restoreSettings()
{
    // An unreadable file gives every entry its default (the save then refuses to overwrite it).
    const profile::IniText ini(settingsFile.read().value_or(std::string()));
    for (const SettingsEntry &entry : settingsEntries) {
        // One entry's error is shown and the others are still restored, so that the next save
        // does not overwrite them with the layout's texts.
        runUserEvent([&] {
            const auto integer
                = [&] { return ini.readInteger(entry.section, entry.key, entry.integerDefault); };
            std::visit(
                [&](auto control) {
                    using Control = decltype(control);
                    if constexpr (std::is_same_v<Control, WindowEdge>) {
                        if (control == WindowEdge::Left) {
                            move(integer(), y());
                        } else {
                            move(x(), integer());
                            // A place stored on a screen that has gone since, or one that a
                            // platform made up, must not leave the title bar out of reach.
                            bringWithinReach(*this);
                        }
                    } else if constexpr (std::is_same_v<Control, EditBox * TConfigform::*>) {
                        (this->*control)
                            ->write(QString::fromUtf8(
                                ini.readString(entry.section, entry.key, entry.textDefault)));
                    } else {
                        (this->*control)->setItemIndex(integer());
                    }
                },
                entry.control);
        });
    }
    ComboBox1Change(this);
    ComboBox2Change(this);
    ComboBox3Change(this);
    ComboBox4Change(this);
    ComboBox5Change(this);
}

void TConfigform::Correction()
{
    settingsFile.update([this](std::string_view old) {
        profile::IniText ini(old);
        for (const SettingsEntry &entry : settingsEntries) {
            std::visit(
                [&](auto control) {
                    using Control = decltype(control);
                    if constexpr (std::is_same_v<Control, WindowEdge>) {
                        // Where the platform does not tell the window's place, the stored one
                        // stays.
                        if (windowPlacesKnown())
                            ini.writeInteger(entry.section, entry.key,
                                             control == WindowEdge::Left ? x() : y());
                    } else if constexpr (std::is_same_v<Control, EditBox * TConfigform::*>) {
                        ini.writeString(entry.section, entry.key,
                                        (this->*control)->text().toStdString());
                    } else {
                        ini.writeInteger(entry.section, entry.key, (this->*control)->itemIndex());
                    }
                },
                entry.control);
        }
        return ini.text();
    });
}

void TConfigform::Button1Click(QObject *Sender)
{
    QApplication::beep();
    if (!ResetConfirmation(this).confirmed())
        return;
    primefocus();
    Edit1->write(QStringLiteral("203.2"));
    Edit2->write(QStringLiteral("2032"));
    Edit5->write(QStringLiteral("2"));
    Edit12->write(QStringLiteral("0.63"));
    Edit7->write(QStringLiteral("200"));
    Edit8->write(QStringLiteral("1"));
    Edit10->write(QStringLiteral("4.28"));
    Edit11->write(QString());
    Edit3->write(QString());
    Edit4->write(QString());
    RadioGroup1->setItemIndex(0);
    RadioGroup2->setItemIndex(1);
    for (PickList *list : { ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5 })
        list->setItemIndex(0);
    state.FilmExponent = 0.65;
    state.ObjectBrightness = 10;
    ComboBox3Change(Sender);
    ComboBox4Change(Sender);
    ComboBox5Change(Sender);
}

} // namespace skyframe
