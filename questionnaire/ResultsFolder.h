#pragma once

#include <QString>

// Where the reports and journals of the runs go, as the station's sign-in sees it: tried once the
// operator has signed in, before any respondent.
class ResultsFolder
{
public:
    virtual ~ResultsFolder() = default;
    // Tries whether the folder takes a report and a journal; where it does not, another folder
    // takes them from now on. Returns what the operator is told, in Russian; empty when all is
    // well.
    virtual QString prepare() = 0;
};
