#include "OutputTarget.h"

#include "CommandLine.h"
#include "ReportFinder.h"
#include "ReportParser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// More links than this in a row are a loop.
constexpr int MaxLinkHops = 40;

// Links such as /dev/stdout lead through these to a descriptor that is already open.
bool isDescriptorPath(const QString& path)
{
    return path.startsWith(QLatin1String("/proc/self/fd/")) ||
           path.startsWith(QLatin1String("/dev/fd/")) ||
           path.startsWith(QLatin1String("/proc/thread-self/fd/"));
}

bool isStandardOutputPath(const QString& path)
{
    return path == QLatin1String("/dev/stdout") || path == QLatin1String("/proc/self/fd/1") ||
           path == QLatin1String("/dev/fd/1") || path == QLatin1String("/proc/thread-self/fd/1");
}

QString problemOf(const QIODevice& device)
{
    if (const auto* file = qobject_cast<const QFileDevice*>(&device))
        return CommandLine::fileProblem(*file);
    return QStringLiteral("ошибка записи");
}

} // namespace

OutputTarget OutputTarget::inspect(const QString& path)
{
    OutputTarget target;
    target.m_path = path;
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    bool descriptor = false;
    bool standardOutput = false;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        standardOutput = standardOutput || isStandardOutputPath(current);
        descriptor = descriptor || isDescriptorPath(current);
        const QFileInfo link(current);
        // Past a descriptor the "link" names the open file (or "pipe:[…]"), which is not where
        // the bytes should go: the descriptor is.
        if (!link.isSymLink() || descriptor)
            break;
        current = QDir::cleanPath(link.symLinkTarget());
    }
    target.m_resolved = current;

    const QFileInfo info(path);
    if (standardOutput)
        target.m_kind = Kind::StandardOutput;
    else if (descriptor)
        target.m_kind = Kind::Stream;
    else if (info.isDir())
        target.m_kind = Kind::Folder;
    else if (info.exists() && !info.isFile())
        target.m_kind = Kind::Stream;
    return target;
}

OutputTarget OutputTarget::standardOutput()
{
    OutputTarget target;
    target.m_kind = Kind::StandardOutput;
    return target;
}

std::optional<QString> OutputTarget::refusal() const
{
    if (m_kind == Kind::Folder)
        return QStringLiteral("%1 - папка; результат пишется в файл")
            .arg(CommandLine::quoted(m_path));
    if (m_kind != Kind::File)
        return std::nullopt;
    const QString named = QFileInfo(m_path).fileName();
    const QString reached = QFileInfo(m_resolved).fileName();
    if (isStationFileName(named) || isStationFileName(reached)) {
        const QString through =
            named == reached
                ? QString()
                : QStringLiteral(" (по ссылке %1)").arg(CommandLine::quoted(m_resolved));
        return QStringLiteral("%1%2 - имя отчёта станции, его резервной копии или другого "
                              "файла станции (времён ответов, журнала); результат в него не "
                              "пишется")
            .arg(CommandLine::quoted(m_path), through);
    }
    // A report under another name (a copy, a hard link) is a report all the same.
    const QFileInfo info(m_resolved);
    if (info.isFile() && info.size() <= ReportParser::MaxReportBytes &&
        readReportFile(m_resolved, ReportParser()).ok())
        return QStringLiteral("%1 - отчёт станции; результат в него не пишется")
            .arg(CommandLine::quoted(m_path));
    return std::nullopt;
}

bool OutputTarget::sameAs(const OutputTarget& other) const
{
    return m_resolved == other.m_resolved;
}

std::optional<QString> OutputTarget::write(const QByteArray& bytes, QIODevice& standardOutput) const
{
    const auto failed = [this](const QString& why) {
        const QString where =
            m_path.isEmpty() ? QStringLiteral("стандартный вывод") : CommandLine::quoted(m_path);
        return QStringLiteral("не удалось записать %1: %2").arg(where, why);
    };
    switch (m_kind) {
    case Kind::StandardOutput:
        if (!writeWhole(standardOutput, bytes))
            return failed(problemOf(standardOutput));
        return std::nullopt;
    case Kind::Stream: {
        // A regular file behind a descriptor (/dev/fd/3) keeps what it holds, as a shell's
        // ">>" would; a device or a pipe cannot be positioned at all.
        QFile stream(m_path);
        const QIODevice::OpenMode mode = QFileInfo(m_path).isFile()
                                             ? QIODevice::WriteOnly | QIODevice::Append
                                             : QIODevice::WriteOnly;
        if (!stream.open(mode) || !writeWhole(stream, bytes))
            return failed(CommandLine::fileProblem(stream));
        return std::nullopt;
    }
    case Kind::File:
    case Kind::Folder:
        break;
    }
    // The link stays a link: its target is replaced.
    QSaveFile file(m_resolved);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    return failed(CommandLine::fileProblem(file));
}

bool writeWhole(QIODevice& device, const QByteArray& bytes)
{
    if (device.write(bytes) != bytes.size())
        return false;
    if (auto* file = qobject_cast<QFileDevice*>(&device))
        return file->flush() && file->error() == QFileDevice::NoError;
    return true;
}
