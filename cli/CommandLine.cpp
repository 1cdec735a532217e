#include "CommandLine.h"

#include "ProjectVersion.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace CommandLine {

QString usageError(QStringView program, const QString& problem)
{
    // Both values go in with one arg() call, so a "%1" inside the problem text stays as it is.
    return QStringLiteral("%1: %2 (справка: %1 --help)\n").arg(program, problem);
}

QString parseProblem(const QCommandLineParser& parser)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        // Qt gives the names without dashes, so they are put back by length: "v" becomes "-v",
        // "out" becomes "--out". Only the first unknown option is named.
        const QString name = parser.unknownOptionNames().front();
        return QStringLiteral("неизвестный параметр: ") +
               (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    // The parser's other complaints name the option between quotes: a value missing after it,
    // or one given to an option that takes none.
    const QString text = parser.errorText();
    const qsizetype open = text.indexOf(QLatin1Char('\''));
    const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
    // Cutting from the first quote to the last keeps an option that itself contains an apostrophe
    // whole. Without a pair of quotes the full text is used.
    const QString option = open >= 0 && close > open ? text.mid(open + 1, close - open - 1) : text;
    // These tests rely on Qt's English wording; a translated text falls through to the general
    // message below.
    if (text.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("нет значения после %1").arg(option);
    if (text.startsWith(QLatin1String("Unexpected value")))
        return QStringLiteral("параметр %1 не принимает значения").arg(option);
    return QStringLiteral("ошибка в параметрах: ") + text;
}

QString versionLine(QStringView program)
{
    return QStringLiteral("%1 %2\n").arg(program, QString::fromLatin1(ProjectVersion));
}

QString quoted(QStringView name)
{
    QString text;
    text.reserve(name.size() + 2);
    text += QChar(0x00AB);
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Newline, return and tab are control characters too, so their short forms are tested
        // first. The rest of that category ends at U+009F, so two hex digits suffice: U+001B
        // becomes \x1b.
        const QChar::Category category = c.category();
        if (u == u'\n')
            text += QLatin1String("\\n");
        else if (u == u'\r')
            text += QLatin1String("\\r");
        else if (u == u'\t')
            text += QLatin1String("\\t");
        else if (category == QChar::Other_Control)
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else if (category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            text += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            text += c;
    }
    text += QChar(0x00BB);
    return text;
}

QString quotedPath(const QString& path)
{
    return quoted(QDir::toNativeSeparators(path));
}

QString fileProblem(const QFileDevice& file)
{
    const QFileInfo info(file.fileName());
    const QString folder = info.absolutePath();
    if (!info.exists() && !QFileInfo(folder).isDir())
        return QStringLiteral("нет папки %1").arg(quotedPath(folder));
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        if (!info.exists() && !QFileInfo(folder).isWritable())
            return QStringLiteral("в папку %1 писать нельзя").arg(quotedPath(folder));
        return QStringLiteral("файл не открывается: нет права доступа или он занят");
    case QFileDevice::ReadError:
        return QStringLiteral("ошибка чтения");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("ошибка записи: диск полон или недоступен");
    default:
        return QStringLiteral("ошибка файловой системы");
    }
}

} // namespace CommandLine
