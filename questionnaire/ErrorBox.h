#pragma once

#include <QString>

// The application's error box: a stop sign, titled with the application title. Messages are
// given without the closing full stop; errorBoxText() adds it as the box shows it.
class ErrorBox
{
public:
    virtual ~ErrorBox() = default;
    virtual void showError(const QString& message) = 0;
    // An informative message in the same kind of box (no stop sign).
    virtual void showInformation(const QString& message) = 0;
};

// The text as the box shows it: a full stop is appended unless the message already ends in one.
QString errorBoxText(const QString& message);
