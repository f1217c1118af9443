// The number texts under a decimal comma: the separator read from the locale at start and again
// on a locale change, the window's own texts and the data files' numbers still read, results
// written with the comma.
#include "app/application.h"
#include "calc/numtext.h"
#include "windowfixture.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

using namespace skyframe;

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpApplication(*qApp);
        // The C library follows the comma too, so nothing may lean on printf or strtod.
        char text[8];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        QCOMPARE(text, "1,5");
    }

    void separatorFromTheLocale() { QCOMPARE(numtext::decimalSeparator(), u','); }

    void readAgainOnALocaleChange()
    {
        numtext::setDecimalSeparator(u'.');
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &change);
        QCOMPARE(numtext::decimalSeparator(), u',');
    }

    void windowWorksWithThePointAndWritesTheComma()
    {
        DataFiles files;
        files.sensors = QByteArray("Example mono camera\r\n640\r\n480\r\n9.9\r\n9.9\r\n");
        WindowFixture window(files);
        QVERIFY(window.show());
        QCOMPARE(window.takeErrors(), QStringList());
        QCOMPARE(window->Edit13->text(), QString("9.9"));
        QCOMPARE(window->Label46->text(), QString("Approximately 6,3 x 4,8 mm"));
        QCOMPARE(window->Label7->text(), QString("System focal length = 2032,0"));
        QCOMPARE(window->Edit6->text(), QString("10,00"));
        QCOMPARE(window->Label9->text(), QString("1,0 x 0,7 degrees"));
        // A comma typed by the user reads as well.
        window->Edit1->write("203,2");
        QCOMPARE(window->Edit1->text(), QString("203,2"));
        QCOMPARE(window->Edit6->text(), QString("10,00"));
        // The reducer factor multiplies as read: 0.63 x 1.5 is held as the double just below
        // 0.945, and the f-ratio at 0.04 mm follows it down.
        window->RadioGroup1->setItemIndex(2);
        window->Edit2->write("1,5");
        window->Edit1->write("4e-2");
        QCOMPARE(window->Edit6->text(), QString("23,62"));
        QCOMPARE(window.takeErrors(), QStringList());
    }
};

QTEST_MAIN(LocaleTest)
#include "tst_locale.moc"
