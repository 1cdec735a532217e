#pragma once

#include "Exporter.h"
#include "Outputs.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the researcher chose to save, and where: the outputs by their names in orin-collect's
// list (Exporters), the CSV for Excel with Russian settings or plain, the folder and the name
// the files share.
struct SaveChoice
{
    QStringList outputs;
    bool excelRu = true;
    QString folder;
    QString baseName;

    static QString defaultBaseName();

    // The outputs this build can write, in orin-collect's order: what the dialog offers.
    static std::vector<const Exporter*> offered();
    // The file an output goes to in the folder: the table's formats "<base>.<ending>", the
    // others "<base>-<name>.<ending>" (so that the codebook's CSV is not the table's).
    QString fileFor(const Exporter& exporter) const;
    // Each chosen output with its place, in the list's order.
    std::vector<Output> outputsChosen() const;
    // The text form of the delimited outputs: a format's own delimiter (TSV), else a semicolon
    // and a decimal comma for Russian Excel, a comma and a point for the plain CSV.
    TableOptions tableOptions(const Exporter& exporter) const;
    // Why nothing is written: no output chosen, no folder, a name that is no file name, or a
    // place orin-collect would not write to either (Outputs::problem).
    std::optional<QString> problem() const;
};
