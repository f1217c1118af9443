// Tests of the checked arithmetic: each fault raises its error, everything else gives the result.
#include "calc/errors.h"
#include "calc/fpu.h"
#include "extendedvalues.h"

#include <QTest>

#include <functional>
#include <limits>
#include <map>

using skyframe::Extended;
using skyframe::operator""_x;
namespace fpu = skyframe::fpu;

// Runs the checked arithmetic, the elementary functions and the conversion to double over tables
// of operands, and compares the fault raised, or else the value, with the row's expectation. Each
// _data slot fills a table, and Qt Test calls the slot of the matching name once per row. The
// operation runs inside faultOf, and its value is looked at only when the expected fault is empty,
// so the result column of a fault row is filler. Extended is registered as a metatype so that it
// can be a column type.
Q_DECLARE_METATYPE(Extended)

namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kMax = std::numeric_limits<Extended>::max();
constexpr Extended kDoubleMax = std::numeric_limits<double>::max();

// The name of the fault an operation raised, "" when it gave a result.
QString faultOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const skyframe::DivisionByZeroError &) {
        return "division by zero";
    } catch (const skyframe::InvalidOperationError &) {
        return "invalid";
    } catch (const skyframe::OverflowError &) {
        return "overflow";
    }
    // The null string returned here compares equal to the "" written in the tables, so QCOMPARE
    // takes it as no fault.
    return {};
}

} // namespace

class TestFpu : public QObject {
    Q_OBJECT

private slots:
    void arithmetic_data();
    void arithmetic();
    void functions_data();
    void functions();
    void store_data();
    void store();
};

void TestFpu::arithmetic_data()
{
    // The values streamed into a row must match these column types in order. Hence Extended(2) in
    // the rows: a plain 2 would arrive as an int.
    QTest::addColumn<char>("operation");
    QTest::addColumn<Extended>("a");
    QTest::addColumn<Extended>("b");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<Extended>("result");

    QTest::newRow("2 / 8") << '/' << Extended(2) << Extended(8) << "" << 0.25_x;
    QTest::newRow("1 / 3 at extended precision")
        << '/' << Extended(1) << Extended(3) << "" << 1.0_x / 3;
    QTest::newRow("1 / 0") << '/' << Extended(1) << Extended(0) << "division by zero" << 0.0_x;
    QTest::newRow("-1 / -0") << '/' << Extended(-1) << -0.0_x << "division by zero" << 0.0_x;
    QTest::newRow("0 / 0") << '/' << Extended(0) << Extended(0) << "invalid" << 0.0_x;
    QTest::newRow("largest / 0.5 overflows") << '/' << kMax << 0.5_x << "overflow" << 0.0_x;
    // The exact quotient, 1e-8000, lies far below the smallest subnormal, 2^-16445 or about
    // 3.6e-4951, so zero is expected without a fault.
    QTest::newRow("tiny / large underflows quietly") << '/' << 1e-4000_x << 1e4000_x << "" << 0.0_x;
    QTest::newRow("2^13000 * 2^-13000") << '*' << 0x1p13000_x << 0x1p-13000_x << "" << 1.0_x;
    // 2^1200 is above the double limit of just under 2^1024, so overflow has to be judged against
    // the extended range.
    QTest::newRow("beyond the double range, inside the extended")
        << '*' << 0x1p600_x << 0x1p600_x << "" << 0x1p1200_x;
    QTest::newRow("largest * 2 overflows") << '*' << kMax << Extended(2) << "overflow" << 0.0_x;
    QTest::newRow("0 * infinity") << '*' << Extended(0) << kInf << "invalid" << 0.0_x;
    QTest::newRow("1 + 2") << '+' << Extended(1) << Extended(2) << "" << 3.0_x;
    QTest::newRow("largest + largest overflows") << '+' << kMax << kMax << "overflow" << 0.0_x;
    QTest::newRow("infinity + -infinity") << '+' << kInf << -kInf << "invalid" << 0.0_x;
    QTest::newRow("1 - 3") << '-' << Extended(1) << Extended(3) << "" << -2.0_x;
    QTest::newRow("-largest - largest overflows") << '-' << -kMax << kMax << "overflow" << 0.0_x;
    QTest::newRow("infinity - infinity") << '-' << kInf << kInf << "invalid" << 0.0_x;
    // A quiet NaN normally passes through arithmetic without signalling; here the operand alone
    // must raise the fault.
    QTest::newRow("NaN operand") << '+' << kNaN << Extended(1) << "invalid" << 0.0_x;
    // Subnormal results are rounded once, from the exact result, to nearest with ties to even.
    QTest::newRow("subnormal tie to even, up")
        << '/' << 0x3p-16445_x << Extended(2) << "" << 0x1p-16444_x;
    QTest::newRow("subnormal tie to even, down")
        << '/' << 0x5p-16445_x << Extended(2) << "" << 0x1p-16444_x;
    QTest::newRow("half the smallest subnormal becomes zero")
        << '/' << 0x1p-16445_x << Extended(2) << "" << 0.0_x;
    QTest::newRow("above half the smallest subnormal becomes it")
        << '*' << 0x3p-16445_x << 0.25_x << "" << 0x1p-16445_x;
    QTest::newRow("just above a subnormal tie rounds up, not to even")
        << '*' << 0x3p-16445_x << 0x1.0000000000000002p-1_x << "" << 0x1p-16444_x;
    QTest::newRow("just below a subnormal tie rounds down")
        << '*' << 0x5p-16445_x << 0x1.fffffffffffffffep-2_x << "" << 0x1p-16444_x;
    // The difference is 2^63 - 1 units, the largest subnormal, and is exact: no bit may be lost on
    // leaving the normal range.
    QTest::newRow("smallest normal less the smallest subnormal")
        << '-' << 0x1p-16382_x << 0x1p-16445_x << "" << 0x0.fffffffffffffffep-16382_x;
    // Just above 2^63 neighbouring Extended values are 1 apart, so 2^63 + 1.5 lies midway between
    // 2^63 + 1 and 2^63 + 2, and the even one wins.
    QTest::newRow("a 65-bit sum rounded to even")
        << '+' << 0x1p63_x << 1.5_x << "" << 0x8000000000000002p0_x;
}

void TestFpu::arithmetic()
{
    QFETCH(char, operation);
    QFETCH(Extended, a);
    QFETCH(Extended, b);
    QFETCH(QString, fault);
    QFETCH(Extended, result);

    Extended value = 0;
    QCOMPARE(faultOf([&] {
                 switch (operation) {
                 case '/':
                     value = fpu::div(a, b);
                     break;
                 case '*':
                     value = fpu::mul(a, b);
                     break;
                 case '+':
                     value = fpu::add(a, b);
                     break;
                 case '-':
                     value = fpu::sub(a, b);
                     break;
                 }
             }),
             fault);
    if (fault.isEmpty())
        QVERIFY(value == result);
}

void TestFpu::functions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<Extended>("x");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<Extended>("result");

    QTest::newRow("ln 1") << "ln" << 1.0_x << "" << 0.0_x;
    // Zero of either sign is the pole of the logarithm and counts as a division by zero; a
    // negative argument is invalid instead.
    QTest::newRow("ln 0") << "ln" << 0.0_x << "division by zero" << 0.0_x;
    QTest::newRow("ln -0") << "ln" << -0.0_x << "division by zero" << 0.0_x;
    QTest::newRow("ln -1") << "ln" << -1.0_x << "invalid" << 0.0_x;
    QTest::newRow("ln NaN") << "ln" << kNaN << "invalid" << 0.0_x;
    QTest::newRow("exp 0") << "exp" << 0.0_x << "" << 1.0_x;
    QTest::newRow("exp beyond the double range")
        << "exp" << 1000.0_x << "" << 1.97007111401704699388887935224332313e434_x;
    // e^x passes the largest Extended, about 1.19e4932, near x = 11356, so 12000 overflows. At
    // -12000 the result, about 3e-5212, is below the smallest subnormal and becomes zero.
    QTest::newRow("exp beyond the extended range") << "exp" << 12000.0_x << "overflow" << 0.0_x;
    QTest::newRow("exp underflows quietly") << "exp" << -12000.0_x << "" << 0.0_x;
    QTest::newRow("atan 1") << "atan" << 1.0_x << "" << 0.785398163397448309615660845819875721_x;
    QTest::newRow("atan infinity")
        << "atan" << kInf << "" << 1.57079632679489661923132169163975144_x;
    QTest::newRow("sin 0") << "sin" << 0.0_x << "" << 0.0_x;
    QTest::newRow("sin infinity") << "sin" << kInf << "invalid" << 0.0_x;
    QTest::newRow("cos 0") << "cos" << 0.0_x << "" << 1.0_x;
    QTest::newRow("cos -infinity") << "cos" << -kInf << "invalid" << 0.0_x;
    QTest::newRow("trunc 2.7") << "trunc" << 2.7_x << "" << 2.0_x;
    QTest::newRow("trunc -2.7 toward zero") << "trunc" << -2.7_x << "" << -2.0_x;
    // The value is far above 2^63, so truncating by way of a 64-bit integer could not return it.
    QTest::newRow("trunc beyond 64-bit integers") << "trunc" << 1e300_x << "" << 1e300_x;
}

void TestFpu::functions()
{
    QFETCH(QString, function);
    QFETCH(Extended, x);
    QFETCH(QString, fault);
    QFETCH(Extended, result);

    // A name missing from this map makes at() throw std::out_of_range, which faultOf does not
    // catch.
    const std::map<QString, Extended (*)(Extended)> functions = {
        { "ln", fpu::ln },   { "exp", fpu::exp }, { "atan", fpu::atan },
        { "sin", fpu::sin }, { "cos", fpu::cos }, { "trunc", fpu::trunc },
    };
    Extended value = 0;
    QCOMPARE(faultOf([&] { value = functions.at(function)(x); }), fault);
    if (fault.isEmpty())
        QVERIFY(value == result);
}

void TestFpu::store_data()
{
    QTest::addColumn<Extended>("x");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<double>("result");

    QTest::newRow("rounded to a double") << 2.675_x << "" << 2.675;
    QTest::newRow("largest double") << kDoubleMax << "" << std::numeric_limits<double>::max();
    // The last place of the largest double is worth 2^971. Adding 2^969 is a quarter of it and
    // rounds back down; adding 2^970 in the next row is exactly half, and the tie goes up to
    // 2^1024, which no finite double can hold.
    QTest::newRow("rounds down to the largest double")
        << kDoubleMax + 0x1p969_x << "" << std::numeric_limits<double>::max();
    QTest::newRow("halfway to 2^1024 overflows") << kDoubleMax + 0x1p970_x << "overflow" << 0.0;
    QTest::newRow("1e400 overflows") << 1e400_x << "overflow" << 0.0;
    QTest::newRow("-1e400 overflows") << -1e400_x << "overflow" << 0.0;
    QTest::newRow("too small becomes zero") << 1e-400_x << "" << 0.0;
    // In units of the smallest double, 2^-1074, this is 1.5 and ties to 2. The next rows are 0.5,
    // which ties to 0, and a hair above 0.5, which becomes 1.
    QTest::newRow("to a subnormal double, tie to even") << 0x3p-1075_x << "" << 0x1p-1073;
    QTest::newRow("half the smallest double becomes zero") << 0x1p-1075_x << "" << 0.0;
    QTest::newRow("above half the smallest double becomes it")
        << 0x1.0000000000000002p-1075_x << "" << 0x1p-1074;
    QTest::newRow("NaN") << kNaN << "invalid" << 0.0;
}

void TestFpu::store()
{
    QFETCH(Extended, x);
    QFETCH(QString, fault);
    QFETCH(double, result);

    double value = 0;
    QCOMPARE(faultOf([&] { value = fpu::store(x); }), fault);
    // QCOMPARE would accept doubles that differ slightly; QVERIFY with == holds the rounding to
    // the last bit.
    if (fault.isEmpty())
        QVERIFY(value == result);
}

QTEST_GUILESS_MAIN(TestFpu)
#include "tst_fpu.moc"
