// Thin classes over Qt widgets that give the window behaviour the program relies on: a write from
// code compares first and runs the change handler synchronously, only on a real change; a pick
// list runs its handler only on the user's pick; a radio group clamps a code index and runs its
// handler only when the choice changes. Every handler of a user action goes through runUserEvent.
#pragma once

#include "settingswindow/textlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTextLayout>

#include <functional>
#include <memory>

class QButtonGroup;

namespace skyframe {

using Handler = std::function<void()>;

// Runs a handler of a user action (typing, pick, click, close, first focus). An error that
// escapes it is shown in the error box; the program goes on. Returns false after an error.
bool runUserEvent(const Handler &handler);

// The error box: title "Skyframe Suite", error icon, one OK button. Tests replace it to collect
// the messages instead of blocking.
using ErrorBox = std::function<void(const QString &text)>;
void setErrorBox(ErrorBox box);
void showError(const QString &message);
// The text the error box shows: the message, with a "." added when its last character sorts
// after ".": "Floating point division by zero" -> "Floating point division by zero.".
QString errorBoxText(const QString &message);

// Arial at a pixel size; Liberation Sans, which has Arial's metrics, where Arial is not installed.
QFont arial(int pixelSize, bool bold);

// A single-line edit box.
class EditBox : public QLineEdit {
public:
    explicit EditBox(QWidget *parent);

    void setOnChange(Handler handler) { m_onChange = std::move(handler); }
    // The layout's text, set while the window is built: runs nothing.
    void setInitialText(const QString &text);
    // The write from code: nothing on an equal text; otherwise the text changes and the change
    // handler runs before write returns. Until the box has its own window an error of the
    // handler passes to the writer; after, it is shown when the handler ends.
    void write(const QString &text);
    // Puts the caret at pos with nothing selected; the box has its own window from then on.
    void setCaret(int pos);
    bool hasOwnWindow() const { return m_hasOwnWindow; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runChange();

    Handler m_onChange;
    // The text as the handler last saw it (or the layout set it): a user's edit that ends on
    // it is no change.
    QString m_seenText;
    bool m_hasOwnWindow = false;
};

// A label that paints its own background and sizes itself to its text (a word-wrapped label keeps
// its width and adjusts its height).
class Label : public QLabel {
public:
    explicit Label(QWidget *parent);
    // One keystroke may write a label several times; it is sized to its last text once, when
    // control returns to the event loop and before anything is painted.
    void write(const QString &text);
    // Sizes the label to its text then (once, however often asked for before); a hidden label
    // when it is next shown, since until then its size shows nowhere.
    void fitSoon();

protected:
    void showEvent(QShowEvent *event) override;
    // A one-line label draws the glyphs its fitting laid out, as QLabel would draw them.
    void paintEvent(QPaintEvent *event) override;

private:
    void fitToText();
    bool paintsFittedLine() const;

    bool m_fitPending = false;
    bool m_fitOnShow = false;
    // The text as the last fitting laid it out on one line.
    QTextLayout m_fitted;
};

// A drop-down list the user can only pick from. A name too long for the closed list ends in an
// ellipsis and is shown whole as the list's tooltip; the opened list is as wide as its longest
// name. The opened list is built when it first opens, so a list that is never opened costs
// nothing at start-up.
class PickList : public QComboBox {
public:
    explicit PickList(QWidget *parent);

    // Runs on the user's pick only.
    void setOnChange(Handler handler) { m_onChange = std::move(handler); }
    int itemIndex() const { return currentIndex(); }
    // A choice from code runs nothing; an index the list lacks leaves no item chosen (-1).
    void setItemIndex(int index);
    // Replaces the items in one bulk step; no item is chosen afterwards.
    void fill(const QStringList &items);
    void fill(std::shared_ptr<const TextList> items);
    // The chosen name as the closed list shows it, cut with an ellipsis where it is too long.
    QString shownText() const;

    void showPopup() override;
    // The layout gives the list its size: the hints measure no item, which for a long list
    // would stall the first show.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPopup();
    void updateToolTip();

    TextListModel *m_model;
    Handler m_onChange;
    bool m_popupBuilt = false;
    int m_longestName = -1; // the width of the longest name, -1 until measured
};

// A framed group of option buttons with a caption, top to bottom.
class RadioGroup : public QGroupBox {
public:
    explicit RadioGroup(QWidget *parent);

    void setItems(const QStringList &items);
    void setOnClick(Handler handler) { m_onClick = std::move(handler); }
    int itemIndex() const;
    int count() const;
    // The index is brought into -1..last; another item is checked and the click handler runs
    // at once; the chosen item again, or -1, runs nothing (-1 clears the choice).
    void setItemIndex(int index);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Spreads the buttons evenly over the style's contents area of the frame, below the caption.
    void placeButtons();

    QButtonGroup *m_group;
    Handler m_onClick;
};

// The hidden lines of a data file: a line it lacks reads as the empty text.
class RecordStore : public QWidget {
public:
    explicit RecordStore(QWidget *parent);
    QString line(qsizetype index) const;
    void setLines(QStringList lines);
    void setLines(std::shared_ptr<const TextList> lines) { m_lines = std::move(lines); }
    qsizetype lineCount() const { return m_lines->size(); }

private:
    std::shared_ptr<const TextList> m_lines;
};

// Bevels: a raised bar used as a separator, or a lowered box.
class Bevel : public QFrame {
public:
    enum class Look { RaisedBar, LoweredBox };
    Bevel(QWidget *parent, Look look);
};

class Panel : public QFrame {
public:
    explicit Panel(QWidget *parent);
};

// A push button whose click runs its handler through runUserEvent.
class Button : public QPushButton {
public:
    explicit Button(QWidget *parent);
    void setOnClick(Handler handler);
};

class CheckBox : public QCheckBox {
public:
    explicit CheckBox(QWidget *parent);
};

// The names of a folder's files that match a mask, sorted; read when first shown and again only
// when the folder or the mask changes. A name that is not valid UTF-8 is shown with replacement
// characters and kept as the system's bytes, which open it.
class FileListBox : public QListWidget {
public:
    explicit FileListBox(QWidget *parent);

    // Opening the selected row: a double click, or Return or keypad Enter.
    void setOnOpen(Handler handler);
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);
    void setMask(const QString &mask);
    // The selected row's file name as the system's bytes, empty when none is selected.
    QByteArray selectedFileName() const;

protected:
    void showEvent(QShowEvent *event) override;
    // A double click anywhere in the list opens the selected row, or nothing when none is.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Return or keypad Enter selects the row the keyboard is on and opens it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void readIfStale();

    Handler m_onOpen;
    QString m_folder;
    QString m_mask;
    QString m_readFolder;
    QString m_readMask;
    bool m_read = false;
};

} // namespace skyframe
