// Room settingswindow (src/settingswindow/): the settings window as it was specified: the
// controls layer, the layout, TConfigform, the About box, the lists, the settings file and the
// data files applied to it; calculations/ holds TConfigform's calculation methods, one file per
// concern. It may include desktop, data and calc, never a window that reads it.
//
// TConfigform, the settings window: every control as a field, every handler and calculation as a
// method. Each section names the file that implements it.
#pragma once

#include "settingswindow/controls.h"

#include <QWidget>

namespace skyframe {

class TConfigform : public QWidget {
public:
    // Applies the layout with no handler running, binds the events, then runs FormCreate while
    // the window is still hidden.
    TConfigform();

    // --- Optic.cpp: events, the check of the number boxes and the two cascades ---
    void Edit3Change(EditBox *Sender);
    void Edit6Change(EditBox *Sender);
    void FormCreate(QObject *Sender);
    void FormClose(QObject *Sender);

    // --- calculations/configuration.cpp: configuration and system focal length ---
    void RadioGroup1Click(QObject *Sender);
    void primefocus();
    void barlow();
    void reducer();
    void afocal();
    void projection();
    void configcalculate(QObject *Sender);
    void Primecalc();
    void Afocalcalc();
    void Projectioncalc();
    void Blank();

    // --- calculations/fields.cpp: fields of view and the Dawes limit ---
    void Calcfield(QObject *Sender);

    // --- calculations/exposure.cpp: film exposure ---
    void exposurecalculate();
    void ComboBox1Change(QObject *Sender);
    void ComboBox2Change(QObject *Sender);

    // --- calculations/imagesize.cpp: image size and pixel scale ---
    void ImageCalculate();
    void Imageblank();
    void pixelcalculate();
    void RadioGroup2Click(QObject *Sender);

    // --- datafiles.cpp: the data files and the list handlers ---
    void loadDataFiles();
    // The three lists read again from the working folder as at start-up, each keeping its chosen
    // entry by name (else the entry now at its place, or the last), and the boxes filled from
    // each chosen entry as the user's pick does. A file that cannot be read is said and its list
    // stays as it was; a list left empty fills nothing. Runs as one user action; the settings
    // file is written only at the close, as always.
    void reloadDataFiles();
    void ComboBox3Change(QObject *Sender);
    void ComboBox4Change(QObject *Sender);
    void ComboBox5Change(QObject *Sender);

    // --- settings.cpp: the settings file, the Default button ---
    void restoreSettings();
    void Correction();
    void Button1Click(QObject *Sender);

    // --- auxiliary.cpp: size guide, data-file viewer, About box ---
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    void FileListBox1DblClick(QObject *Sender);
    // fileName: the path as the system's bytes.
    long long ExecuteFile(const QByteArray &fileName, const QString &parameters,
                          const QString &directory, int showCmd);

    // Area 1, optics
    Label *Label40;
    RadioGroup *RadioGroup1;
    Bevel *Bevel1;
    Bevel *Bevel3;
    Label *Label3;
    PickList *ComboBox5;
    Label *Label1;
    EditBox *Edit1;
    Label *Label2;
    EditBox *Edit2;
    Label *Label10;
    EditBox *Edit5;
    EditBox *Edit12;
    Bevel *Bevel5;
    Label *captionlabel;
    Bevel *Bevel4;
    Label *Label5;
    EditBox *Edit3;
    Label *Label6;
    EditBox *Edit4;
    RecordStore *Memo3;
    Bevel *Bevel9;
    // Area 2, film exposure
    Label *Label16;
    PickList *ComboBox1;
    Label *Label17;
    PickList *ComboBox2;
    Button *Button3;
    Label *Label11;
    EditBox *Edit6;
    Label *Label12;
    EditBox *Edit7;
    Label *Label13;
    EditBox *Edit8;
    Label *Label14;
    Label *Label26;
    Label *Label15;
    Bevel *Bevel2;
    Panel *Panel1;
    // The size guide, on Panel1
    Label *Label32;
    Label *Label33;
    Label *Label37;
    Label *Label34;
    PickList *ComboBox3;
    Label *Label35;
    Label *Label38;
    Label *Label36;
    Button *Button4;
    RecordStore *Memo1;
    // Area 3, buttons and focal results
    CheckBox *Savebox;
    Button *Button1;
    Button *Button2;
    Button *BitBtn1;
    Label *Label7;
    Label *Label8;
    Label *Label4;
    Label *Label24;
    Label *Label9;
    Label *Label25;
    Label *Label43;
    Bevel *Bevel8;
    // Area 4, camera and size details
    Label *Label41;
    PickList *ComboBox4;
    Label *Label42;
    Label *Label46;
    Bevel *Bevel6;
    Label *Label18;
    Label *Label39;
    EditBox *Edit9;
    Label *Label27;
    Button *Button5;
    Label *Label19;
    EditBox *Edit10;
    Label *Label20;
    EditBox *Edit11;
    RadioGroup *RadioGroup2;
    Label *Label28;
    EditBox *Edit13;
    Label *Label31;
    EditBox *Edit14;
    Bevel *Bevel7;
    Label *Label21;
    Label *Label22;
    Label *Label23;
    Label *Label29;
    Label *Label30;
    Label *Label47;
    RecordStore *Memo2;
    FileListBox *FileListBox1;
    Label *Label45;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // --- layout.cpp: the control table ---
    void applyLayout();
    void bindEvents();
    // --- auxiliary.cpp: what the size guide covers ---
    void coverUnderSizeGuide();

    // The check of a number box: cuts the text back to its longest valid beginning.
    void check(EditBox *box);

    bool m_firstFocusDone = false;
};

} // namespace skyframe
