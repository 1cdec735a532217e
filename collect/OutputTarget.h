#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

// Where orin-collect writes a table or a chart. A regular file (or a new one) is replaced as a
// whole once the bytes are complete; a device, a pipe or a standard stream is written through
// as it is, never renamed over.
class OutputTarget
{
public:
    // Looks at the path as the file system has it now, following links.
    static OutputTarget inspect(const QString& path);
    // The process's standard output itself.
    static OutputTarget standardOutput();

    const QString& path() const { return m_path; }

    // Why nothing may be written there: a folder, or a report or report backup, by name
    // (through links too) or by content.
    std::optional<QString> refusal() const;

    // Whether the two land in one file.
    bool sameAs(const OutputTarget& other) const;

    // Writes the bytes; `standardOutput` takes them when the target is the standard output
    // (or names it: /dev/stdout). A message when they could not be written whole.
    std::optional<QString> write(const QByteArray& bytes, QIODevice& standardOutput) const;

private:
    enum class Kind
    {
        File, // regular, or not there yet
        Folder,
        Stream,         // device, pipe, socket, or another open descriptor (/dev/fd/N)
        StandardOutput, // this process's own standard output
    };

    QString m_path;     // as given; empty for the standard output
    QString m_resolved; // absolute, links followed
    Kind m_kind = Kind::File;
};

// Writes all the bytes to a device and flushes a file device, so that a full disk or a closed
// pipe shows; false when the bytes did not all go out.
bool writeWhole(QIODevice& device, const QByteArray& bytes);
