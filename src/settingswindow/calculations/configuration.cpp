// Configuration and system focal length: the five ways of coupling the camera, the magnification,
// the system focal length and f-ratio, and the "ERR" texts.
#include "settingswindow/Optic.h"

#include "desktop/qnumtext.h"
#include "settingswindow/calculations/state.h"

#include <cmath>

namespace skyframe {

namespace {

// Turns the chosen coupling and its number boxes into a system focal length and f-ratio.
// RadioGroup1Click first shows the inputs that the choice needs; configcalculate then takes a
// magnification from one of the calc methods, scales the base focal length by it and writes the
// results. The methods share `state`, where InputError and ProjectionError carry a failure back to
// configcalculate, which then ends in Blank. Edit6 and Edit9 pass the result on: their handler,
// Edit6Change, runs the exposure, pixel and image calculations.
const QString focalLengthPrefix = QStringLiteral("System focal length = ");
// Ten blanks before "=": the later twelve-blank form comes from the f-ratio box's handler.
const QString fRatioPrefix = QStringLiteral("System f-ratio          = ");

// The two configurations through an eyepiece show its two focal inputs under their own captions.
void showEyepieceInputs(TConfigform &form, const QString &caption, const QString &first,
                        const QString &second)
{
    // Edit3 and Edit4 serve both eyepiece configurations, so their numbers stay when the choice
    // moves between the two and only the captions change. The captions must agree with how
    // Afocalcalc and Projectioncalc read the boxes.
    form.captionlabel->write(caption);
    form.Label5->write(first);
    form.Label6->write(second);
    for (QWidget *widget :
         std::initializer_list<QWidget *> { form.Label5, form.Edit3, form.Label6, form.Edit4 })
        widget->show();
    for (QWidget *widget :
         std::initializer_list<QWidget *> { form.Label10, form.Edit5, form.Edit12 })
        widget->hide();
}

} // namespace

// The numbering of the cases must match configcalculate, which switches on the same index.
void TConfigform::RadioGroup1Click(QObject *Sender)
{
    switch (RadioGroup1->itemIndex()) {
    case 0:
        primefocus();
        break;
    case 1:
        barlow();
        break;
    case 2:
        reducer();
        break;
    case 3:
        afocal();
        break;
    case 4:
        projection();
        break;
    default:
        break;
    }
    configcalculate(Sender);
}

void TConfigform::primefocus()
{
    captionlabel->write(QStringLiteral("Prime Focus"));
    for (QWidget *widget :
         std::initializer_list<QWidget *> { Label5, Edit3, Label6, Edit4, Label10, Edit5, Edit12 })
        widget->hide();
}

void TConfigform::barlow()
{
    captionlabel->write(QStringLiteral("Prime Focus with Barlow"));
    // Barlow and reducer share this label but not the box: configcalculate reads Edit5 for index 1
    // and Edit12 for index 2, so each factor keeps its own value.
    Label10->write(QStringLiteral("Barlow x"));
    Label10->show();
    Edit5->show();
    for (QWidget *widget :
         std::initializer_list<QWidget *> { Label5, Edit3, Label6, Edit4, Edit12 })
        widget->hide();
}

void TConfigform::reducer()
{
    captionlabel->write(QStringLiteral("Prime Focus with Reducer"));
    Label10->write(QStringLiteral("Reducer x"));
    Label10->show();
    Edit12->show();
    for (QWidget *widget : std::initializer_list<QWidget *> { Label5, Edit3, Label6, Edit4, Edit5 })
        widget->hide();
}

void TConfigform::afocal()
{
    showEyepieceInputs(*this, QStringLiteral("Afocal"),
                       QStringLiteral("Eyepiece focal length (mm) : "),
                       QStringLiteral("Camera lens focal length (mm) : "));
}

void TConfigform::projection()
{
    showEyepieceInputs(*this, QStringLiteral("Eyepiece Projection"),
                       QStringLiteral("Focal length of projection lens (mm) : "),
                       QStringLiteral("Distance from projection lens to film (mm) :"));
}

void TConfigform::Primecalc()
{
    state.Magnification = 1;
}

void TConfigform::Afocalcalc()
{
    if (Edit3->text().isEmpty() || Edit4->text().isEmpty()) {
        state.InputError = 1;
        Blank();
        return;
    }
    const double cameraLens = parseHeld(Edit4->text());
    const double eyepiece = parseHeld(Edit3->text());
    // A zero eyepiece would be the divisor below, so it counts as an input error like an empty
    // box.
    if (eyepiece == 0) {
        state.InputError = 1;
        Blank();
        return;
    }
    // A 50 mm camera lens behind a 25 mm eyepiece gives 50 / 25 = 2.
    state.Magnification = fpu::store(fpu::div(cameraLens, eyepiece));
}

void TConfigform::Projectioncalc()
{
    state.ProjectionError = 0;
    if (Edit3->text().isEmpty() || Edit4->text().isEmpty()) {
        state.InputError = 1;
        Blank();
        return;
    }
    const double lens = parseHeld(Edit3->text());
    const double distance = parseHeld(Edit4->text());
    // Equal lengths would make the magnification 0, which gets its own flag so that
    // configcalculate can show "Not Allowed" instead of "ERR". Otherwise a 20 mm lens at 100 mm
    // gives (100 - 20) / 20 = 4.
    if (distance == lens) {
        state.Magnification = 0;
        state.ProjectionError = 1;
        return;
    }
    // A distance shorter than the focal length gives a negative magnification: "Too close".
    state.Magnification = fpu::store(fpu::div(fpu::sub(distance, lens), lens));
}

void TConfigform::configcalculate(QObject *Sender)
{
    state.InputError = 0;
    const int index = RadioGroup1->itemIndex();
    switch (index) {
    case 0:
    case 1:
    case 2:
        Primecalc();
        break;
    case 3:
        Afocalcalc();
        break;
    case 4:
        Projectioncalc();
        break;
    default:
        break;
    }
    // Tested before the empty boxes, so "Not Allowed" wins over "ERR". The flag is cleared here
    // because Primecalc and Afocalcalc do not reset it, and a later choice would otherwise still
    // be refused.
    if (state.ProjectionError == 1) {
        state.ProjectionError = 0;
        Blank();
        // Must follow Blank, which writes " ERR" into these same two labels.
        Label9->write(QStringLiteral("Not Allowed"));
        Label43->write(QStringLiteral("Not Allowed"));
        return;
    }
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()
        || (index == 1 && Edit5->text().isEmpty()) || (index == 2 && Edit12->text().isEmpty()))
        state.InputError = 1;
    if (state.InputError != 0) {
        Blank();
        return;
    }
    const double aperture = parseHeld(Edit1->text());
    double base = parseHeld(Edit2->text());
    // The factor enters the product as read; only the base focal length is held.
    if (index == 1)
        base = fpu::store(fpu::mul(parseExtended(Edit5->text()), base));
    else if (index == 2)
        base = fpu::store(fpu::mul(parseExtended(Edit12->text()), base));
    // Tested after the factor is applied, so a zero Barlow or reducer factor is caught as well as
    // a zero focal length.
    if (base == 0) {
        state.InputError = 1;
        Blank();
        return;
    }
    // The absolute value keeps the focal length positive for a projection distance that is too
    // short; the sign stays in state.Magnification. With 2000 mm, reducer 0.63 and aperture 200,
    // the result is 1260.0 mm and f-ratio 6.30.
    state.SystemFocalLength = fpu::store(fpu::mul(std::fabs(state.Magnification), base));
    Label7->write(focalLengthPrefix + fixed(state.SystemFocalLength, 20, 1));
    Label8->write(fRatioPrefix + fixed(fpu::div(state.SystemFocalLength, aperture), 20, 2));
    Edit6->write(fixed(fpu::div(state.SystemFocalLength, aperture), 20, 2));
    Edit9->write(fixed(state.SystemFocalLength, 20, 1));
    Calcfield(Sender);
}

// Clears the two result boxes as well as the labels: an empty Edit6 makes exposurecalculate show
// "ERR", and an empty Edit9 makes Edit6Change hide that box and show Label27.
void TConfigform::Blank()
{
    Label7->write(focalLengthPrefix + QStringLiteral("ERR"));
    Label8->write(fRatioPrefix + QStringLiteral("ERR"));
    Label9->write(QStringLiteral(" ERR"));
    Edit6->write(QString());
    Edit9->write(QString());
    Label43->write(QStringLiteral(" ERR"));
}

} // namespace skyframe
