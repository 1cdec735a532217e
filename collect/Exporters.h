#pragma once

#include "Exporter.h"

#include <QString>
#include <vector>

// Every output of orin-collect, in the help's order: the table's formats (the first is the
// default), then the other outputs.
namespace Exporters {

const std::vector<const Exporter*>& all();

// The table's formats, and the one named (letter case aside); null for an unknown name.
std::vector<const Exporter*> formats();
const Exporter* format(const QString& name);
// Any output by its name ("chart-png"); null for an unknown name.
const Exporter* output(const QString& name);

// The formats' names as a list for a message: "csv, tsv и xlsx"; only those this build writes,
// when `availableOnly`.
QString formatList(bool availableOnly = false);

// The help's lines for the options of the outputs: the --format entry, and the block of the
// other outputs' options.
QString formatHelp();
QString optionsHelp();

} // namespace Exporters
