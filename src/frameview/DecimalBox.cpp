// The frame view's number box that takes either decimal point.
#include "frameview/DecimalBox.h"

#include "desktop/qnumtext.h"

namespace skyframe {

QValidator::State DecimalBox::validate(QString &text, int &) const
{
    if (!specialValueText().isEmpty() && text == specialValueText())
        return QValidator::Acceptable;
    const QString number = withoutSuffix(text);
    Extended value = 0;
    // A number out of range is unfinished, not wrong: with a minimum of 10, the "1" typed on the
    // way to "15" must be let through.
    if (numtext::tryStrToFloat(utf16(number), value))
        return value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                        : QValidator::Intermediate;
    // A number on its way ("", "-", "2e") may still become one; a letter never does.
    static const QString numberCharacters = QStringLiteral("0123456789+-eE .");
    // Tested apart from the list, which has only the point: with a decimal comma "2,5" could not
    // be typed otherwise.
    const QChar separator(numtext::decimalSeparator());
    for (QChar c : number) {
        if (c != separator && !numberCharacters.contains(c))
            return QValidator::Invalid;
    }
    return QValidator::Intermediate;
}

double DecimalBox::valueFromText(const QString &text) const
{
    if (!specialValueText().isEmpty() && text == specialValueText())
        return minimum();
    Extended value = 0;
    numtext::tryStrToFloat(utf16(withoutSuffix(text)), value);
    return double(value);
}

QString DecimalBox::textFromValue(double value) const
{
    return fixed(value, 18, decimals());
}

// Without a suffix set, each text ends with the empty one and 0 characters are chopped, so the
// text comes back whole.
QString DecimalBox::withoutSuffix(const QString &text) const
{
    return text.endsWith(suffix()) ? text.chopped(suffix().size()) : text;
}

} // namespace skyframe
