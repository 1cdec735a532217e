/*
 * Runs the xdotool program once per request and turns its exit status and printed text into bools,
 * window ids and coordinates. Apart from isInstalled(), the calls all go through run(), which
 * points the child process at the display given to the constructor and blocks until it ends, so
 * input arrives in the order the test sends it. The query methods then parse what run() collected
 * and fall back to an empty or out-of-range value when it fails.
 */
#include "Xdotool.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {

// "KEY=value" lines of xdotool's --shell output.
int shellValue(const QByteArray& output, const QByteArray& key)
{
    // The key is matched together with its '=', so "X" finds "X=120" and gives 120. A missing key
    // gives -1, but a value that is not a number gives 0, as toInt() does.
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1).toInt();
    }
    return -1;
}

} // namespace

bool Xdotool::isInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool Xdotool::run(const QStringList& arguments, QByteArray* output, OnFailure onFailure)
{
    const QString command = QStringLiteral("xdotool ") + arguments.join(QLatin1Char(' '));
    QProcess process;
    // Only DISPLAY is replaced; the rest of the test's own environment, PATH included, is passed
    // on.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    // waitForFinished() also returns false when the program could not be started, so a missing
    // xdotool ends here with the same warning.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        qWarning("%s: no answer", qPrintable(command));
        return false;
    }
    // Handed over before the exit status is looked at, so the caller gets the output of a failed
    // run too.
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (onFailure == OnFailure::Warn)
            qWarning("%s: exit %d: %s", qPrintable(command), process.exitCode(),
                     process.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool Xdotool::key(const QStringList& keys)
{
    return run(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} +
               keys);
}

bool Xdotool::type(const QString& text)
{
    return run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool Xdotool::click(QPoint at, int button, int count)
{
    // Move and click are chained in one xdotool call: a double click at (10, 20) is "mousemove 10
    // 20 click --repeat 2 1".
    return run({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count),
                QString::number(button)});
}

QList<Xdotool::Window> Xdotool::visibleWindows(const QString& titlePattern)
{
    QByteArray output;
    QList<Window> windows;
    // xdotool search exits with 1 when nothing matches; that is an empty answer here.
    run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
         titlePattern},
        &output, OnFailure::Quiet);
    for (const QByteArray& line : output.split('\n')) {
        bool ok = false;
        // The empty piece after the last newline does not convert and is dropped here.
        const Window window = line.trimmed().toULong(&ok);
        if (ok)
            windows << window;
    }
    return windows;
}

QRect Xdotool::geometry(Window window)
{
    QByteArray output;
    if (!run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
              QString::number(window)},
             &output))
        return {};
    return QRect(shellValue(output, "X"), shellValue(output, "Y"), shellValue(output, "WIDTH"),
                 shellValue(output, "HEIGHT"));
}

Xdotool::Window Xdotool::focusedWindow()
{
    QByteArray output;
    if (!run({QStringLiteral("getwindowfocus")}, &output))
        return 0;
    return output.trimmed().toULong();
}

QPoint Xdotool::pointer()
{
    QByteArray output;
    if (!run({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}, &output))
        return QPoint(-1, -1);
    return QPoint(shellValue(output, "X"), shellValue(output, "Y"));
}
