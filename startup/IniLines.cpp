#include "IniLines.h"

#include <QList>
#include <QStringDecoder>

namespace {

// Lines without their ends; a value continued with a backslash at a line's end is one line.
QList<QString> logicalLines(const QString& text)
{
    QList<QString> lines;
    bool continued = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (continued)
            lines.last() += line;
        else
            lines.append(line);
        continued = line.endsWith(QLatin1Char('\\'));
        if (continued)
            lines.last().chop(1);
    }
    return lines;
}

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

bool isGroup(const QString& trimmed)
{
    return trimmed.size() > 2 && trimmed.startsWith(QLatin1Char('[')) &&
           trimmed.endsWith(QLatin1Char(']'));
}

std::optional<QString> decoded(const QByteArray& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decodedText = utf8.decode(text);
    if (utf8.hasError())
        return std::nullopt;
    if (decodedText.startsWith(QChar(0xFEFF)))
        decodedText.remove(0, 1);
    return decodedText;
}

} // namespace

std::optional<QString> IniLines::fault(const QByteArray& text)
{
    const std::optional<QString> decodedText = decoded(text);
    if (!decodedText)
        return QStringLiteral("в файле есть знаки не в UTF-8");
    const QList<QString> lines = logicalLines(*decodedText);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.isEmpty() || isComment(trimmed) || isGroup(trimmed))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')))
            return QStringLiteral("строка %1: группа без закрывающей скобки").arg(i + 1);
        if (trimmed.indexOf(QLatin1Char('=')) <= 0)
            return QStringLiteral("строка %1: не «[группа]» и не «ключ=значение»").arg(i + 1);
    }
    return std::nullopt;
}

std::optional<QString> IniLines::value(const QByteArray& text, const QString& group,
                                       const QString& key)
{
    const std::optional<QString> decodedText = decoded(text);
    if (!decodedText)
        return std::nullopt;
    const QString general = QStringLiteral("General");
    QString current = general;
    std::optional<QString> found;
    for (const QString& line : logicalLines(*decodedText)) {
        const QString trimmed = line.trimmed();
        if (isGroup(trimmed)) {
            current = trimmed.mid(1, trimmed.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (isComment(trimmed) || equals <= 0 || current != group)
            continue;
        if (trimmed.left(equals).trimmed() == key)
            found = trimmed.mid(equals + 1).trimmed();
    }
    return found;
}
