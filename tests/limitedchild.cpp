// Test rows in a child process with limits.
#include "limitedchild.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Starts the test's own executable again for a single row and turns the way it ended into that
// row's result. The variable named here tells the two processes apart: it is set only in the
// environment passed to the child, whose own call then returns true before it could start another
// process.
const char *const childVariable = "SKYFRAME_LIMITED_CHILD";

// The address space in use now, from the kernel's account of the process.
[[maybe_unused]] qint64 addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/statm");
    // The first field of statm is the total size in pages, so 5000 pages of 4096 bytes give
    // 20480000 bytes.
    const qint64 pages = status.readAll().split(' ').value(0).toLongLong();
    return pages * qint64(sysconf(_SC_PAGESIZE));
}

} // namespace

bool limitAddressSpace(qint64 extraBytes)
{
#if defined(__SANITIZE_ADDRESS__)
    Q_UNUSED(extraBytes);
    return false;
#else
    // The soft limit, given first, is the one enforced. The call fails where the hard limit is
    // already lower and the process may not raise it.
    const rlimit limit { rlim_t(addressSpaceInUse() + extraBytes), RLIM_INFINITY };
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        qFatal("cannot limit the address space");
    return true;
#endif
}

bool inChildProcess(int seconds)
{
    if (qEnvironmentVariableIsSet(childVariable))
        return true;
    // A cross build's tests under qemu-user, which cannot start a process of Qt's (clone with a
    // pidfd), let alone of the target's.
    if (qEnvironmentVariableIsSet("SKYFRAME_TEST_EMULATOR")) {
        // qSkip only records the skip and does not leave the test function, so the caller must
        // still return on false.
        QTest::qSkip("no child process under the emulator", __FILE__, __LINE__);
        return false;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Function closing with tag Enter gives "closing:Enter", which Qt Test takes on its command
    // line as that one row.
    const QString row = QString::fromUtf8(QTest::currentTestFunction()) + QLatin1Char(':')
        + QString::fromUtf8(QTest::currentDataTag());
    child.start(QCoreApplication::applicationFilePath(), { row });
    const bool finished = child.waitForFinished(seconds * 1000);
    if (!finished) {
        child.kill();
        // Waits for the killed process to end, so that its last output is there to be read below.
        child.waitForFinished();
    }
    const QByteArray output = child.readAll();
    // The exit code of a Qt Test program counts its failures, so zero is a pass; a crash shows in
    // the exit status instead.
    if (!finished)
        QTest::qFail(qPrintable(QStringLiteral("still running after %1 s:\n%2")
                                    .arg(seconds)
                                    .arg(QString::fromLocal8Bit(output))),
                     __FILE__, __LINE__);
    else if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        QTest::qFail(
            qPrintable(QStringLiteral("the child failed:\n%1").arg(QString::fromLocal8Bit(output))),
            __FILE__, __LINE__);
    return false;
}
