#include "CommandLine.h"

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>
#endif

namespace CommandLine {

QString usageError(QStringView program, const QString& problem)
{
    return QStringLiteral("%1: %2 (справка: %1 --help)\n").arg(program, problem);
}

QString quoted(QStringView name)
{
    QString text;
    text.reserve(name.size() + 2);
    text += QChar(0x00AB);
    for (const QChar c : name) {
        const char16_t u = c.unicode();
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

void useUtf8Console()
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
#endif
}

} // namespace CommandLine
