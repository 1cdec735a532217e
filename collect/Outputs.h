#pragma once

#include "Exporter.h"
#include "OutputTarget.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QIODevice;

// An output, where it goes, and how the one who asked named the place (an option "-o", or a
// format's name in a dialog).
struct Output
{
    const Exporter* exporter = nullptr;
    OutputTarget target;
    QString option;
};

// What writing the outputs did: the files written in turn, the exporters' notes (a cell cut to
// fit, ...), and the failure that ended it.
struct OutputsWritten
{
    QStringList written;
    QStringList notes;
    bool lossy = false; // characters Windows-1251 lacks went out as "?"
    std::optional<QString> failure;
};

namespace Outputs {

// Why the outputs may not be written: the first whose place may not take it (a report, a
// backup, a folder: OutputTarget::refusal), or two that land in one file.
std::optional<QString> problem(const std::vector<Output>& outputs);

// Writes each in turn (the standard output's through `standardOutput`), until one fails.
OutputsWritten write(const std::vector<Output>& outputs, const ExportInput& input,
                     QIODevice& standardOutput);

// The line said when characters went out as "?".
QString lossyNote();

} // namespace Outputs
