// A number box of the frame view that reads a typed number as the settings window's boxes do.
#pragma once

#include <QDoubleSpinBox>

namespace skyframe {

// Reads a typed number with "." or the program's decimal separator, whichever the user types,
// and writes the program's separator. Its special value text, when it has one, stands for the
// minimum ("the shortest" for a sub length of 0).
class DecimalBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    QValidator::State validate(QString &text, int &) const override;
    double valueFromText(const QString &text) const override;
    QString textFromValue(double value) const override;

private:
    QString withoutSuffix(const QString &text) const;
};

} // namespace skyframe
