// Every text the settings window's calculations show, for a large table of inputs: each
// configuration, each pick of each list of the example data files, and each input box typed with
// values near every limit (the double and the extended range, subnormals, the halfway cases of
// the display forms, texts the parser refuses) and with generated values, under both decimal
// separators. Each build writes the same table; another architecture's output, given as the
// reference, must be the same byte for byte, and each difference is named by its input.
//   displayedtexts <output file> [<reference file>]
#include "calc/numtext.h"
#include "windowfixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>
#include <map>
#include <random>

using namespace skyframe;

namespace {

// Values near the limits and at the halfway cases, written with '.' (the separator's run
// replaces it).
const QStringList limitValues = {
    // Plain values and the display forms' halfway cases.
    "0",
    "1",
    "-1",
    "2",
    "0.5",
    "1.4",
    "1.5",
    "2.5",
    "2.675",
    "4.28",
    "5",
    "6.4",
    "9",
    "9.995",
    "10",
    "12.345",
    "31",
    "60",
    "99.95",
    "100",
    "0.005",
    "0.05",
    "0.125",
    "0.145",
    "0.0145",
    "0.0005",
    "0.00049999",
    "0.995",
    "203.2",
    "300",
    "999.5",
    "1000",
    "1234.5",
    "2032",
    "3600",
    "206.265",
    "57.2957795130823209",
    "1E6",
    "1.5E19",
    "123456789012345678901234567890",
    // The double range.
    "1E300",
    "1E308",
    "1.7976931348623157E308",
    "1.797693134862315807E308",
    "1.7976931348623158E308",
    "2E308",
    "-1E308",
    "2.2250738585072014E-308",
    "4.9406564584124654E-324",
    "2E-324",
    "1E-320",
    "1E-300",
    // The extended range and its subnormals.
    "1E400",
    "1E4000",
    "1.18973149535723176502E4932",
    "1.2E4932",
    "1E-400",
    "1E-4000",
    "3.36210314311209350626E-4932",
    "3.6451995318824746025E-4951",
    "1E-4951",
    // Texts the parser refuses or reads specially.
    "",
    " ",
    "-",
    ".",
    "1E",
    "E5",
    "1E5000",
    "abc",
    "12 ",
    " 12",
    "1,5.5",
    "0x10",
};

// Values with one to seven significant digits and a decimal exponent from -6 to 6, from the
// standard's fixed generator: the same texts everywhere.
QStringList generatedValues(int count)
{
    std::mt19937 generator(20260);
    QStringList values;
    for (int i = 0; i < count; ++i) {
        const unsigned digits = 1 + generator() % 7;
        QString mantissa = QString::number(generator() % 10'000'000).right(int(digits));
        const int exponent = int(generator() % 13) - 6;
        values << mantissa + QStringLiteral("E%1").arg(exponent);
        values << QString(mantissa).insert(1, u'.');
    }
    return values;
}

// Writes the texts that a step changed, under a line naming the step.
class Recorder {
public:
    Recorder(WindowFixture &window, FILE *out) : m_window(window), m_out(out) { record("start"); }

    void record(const QString &step)
    {
        std::fprintf(m_out, "> %s\n", qUtf8Printable(step));
        for (const QLabel *label : m_window->findChildren<QLabel *>())
            note(label->objectName(), label->text());
        for (const QLineEdit *box : m_window->findChildren<QLineEdit *>())
            note(box->objectName(), box->text());
        for (const QString &error : m_window.takeErrors())
            std::fprintf(m_out, "error\t%s\n", qUtf8Printable(error));
    }

private:
    void note(const QString &name, const QString &text)
    {
        QString &known = m_texts[name];
        if (known != text) {
            known = text;
            std::fprintf(m_out, "%s\t%s\n", qUtf8Printable(name), qUtf8Printable(text));
        }
    }

    WindowFixture &m_window;
    FILE *m_out;
    std::map<QString, QString> m_texts;
};

void writeTable(WindowFixture &window, FILE *out)
{
    Recorder recorder(window, out);
    const QStringList values = limitValues + generatedValues(250);
    for (const char16_t separator : { u'.', u',' }) {
        numtext::setDecimalSeparator(separator);
        const QString sep(QChar { separator });
        const QList<QRadioButton *> configurations
            = window->RadioGroup1->findChildren<QRadioButton *>();
        for (QRadioButton *configuration : configurations) {
            configuration->click();
            recorder.record(sep + " configuration " + configuration->text());
            for (PickList *list : window->findChildren<PickList *>()) {
                for (int item = 0; item < list->count(); ++item) {
                    list->setCurrentIndex(item);
                    emit list->activated(item);
                    recorder.record(sep + ' ' + list->objectName() + " item "
                                    + QString::number(item));
                }
            }
            for (QRadioButton *unit : window->RadioGroup2->findChildren<QRadioButton *>()) {
                unit->click();
                recorder.record(sep + " unit " + unit->text());
            }
            for (EditBox *box : window->findChildren<EditBox *>()) {
                if (box->isReadOnly())
                    continue;
                const QString original = box->text();
                for (const QString &value : values) {
                    // Typed by the user: through the box's own change signal.
                    box->QLineEdit::setText(QString(value).replace(u'.', separator));
                    recorder.record(sep + ' ' + box->objectName() + " = " + box->text());
                }
                box->QLineEdit::setText(original);
            }
        }
    }
}

// The reference's lines against ours: each difference under the step it follows.
int compare(const QString &referencePath, const QString &outputPath)
{
    QFile reference(referencePath);
    QFile output(outputPath);
    if (!reference.open(QIODevice::ReadOnly) || !output.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s or %s\n", qPrintable(referencePath),
                     qPrintable(outputPath));
        return 2;
    }
    QByteArray step;
    int differences = 0;
    for (long line = 1;; ++line) {
        const QByteArray expected = reference.readLine();
        const QByteArray actual = output.readLine();
        if (expected.isEmpty() && actual.isEmpty())
            break;
        if (expected.startsWith("> "))
            step = expected.trimmed();
        if (expected != actual && ++differences <= 100)
            std::printf("line %ld, after %s\n  reference: %s  here:      %s", line,
                        step.constData(), expected.isEmpty() ? "(end)\n" : expected.constData(),
                        actual.isEmpty() ? "(end)\n" : actual.constData());
    }
    std::printf("%d lines differ from %s\n", differences, qPrintable(referencePath));
    return differences == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: displayedtexts <output file> [<reference file>]\n");
        return 2;
    }
    const QString outputPath = QString::fromLocal8Bit(argv[1]);
    {
        FILE *out = std::fopen(argv[1], "w");
        if (!out) {
            std::perror(argv[1]);
            return 2;
        }
        DataFiles files;
        files.sensors = WindowFixture::exampleFile("sensordata.txt");
        files.objects = WindowFixture::exampleFile("objdata.txt");
        files.optics = WindowFixture::exampleFile("optidata.txt");
        WindowFixture window(files);
        if (!window.show()) {
            std::fprintf(stderr, "the window did not show\n");
            return 2;
        }
        writeTable(window, out);
        if (std::fclose(out) != 0) {
            std::perror(argv[1]);
            return 2;
        }
    }
    return argc == 3 ? compare(QString::fromLocal8Bit(argv[2]), outputPath) : 0;
}
