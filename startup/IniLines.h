#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The lines of a setting file as a person wrote them, for what QSettings reads without a word:
// it passes over a line that is no setting at all, and splits a value at a comma or a
// semicolon.
namespace IniLines {

// The first line that is neither blank, a comment, a "[group]" nor a "key=value", or text that
// is not UTF-8: a file with such a line is not a setting file to be rewritten.
std::optional<QString> fault(const QByteArray& text);

// The text after "key=" in [group], trimmed, as written (no quotes or escapes undone); the last
// one where the key is there twice. Nothing when it is not there.
std::optional<QString> value(const QByteArray& text, const QString& group, const QString& key);

} // namespace IniLines
