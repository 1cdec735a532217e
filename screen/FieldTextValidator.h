#pragma once

#include <QValidator>

// Lets into a field only what the report can hold (the station decides), so a character that
// would be lost in the file is refused as it is typed or pasted.
class FieldTextValidator final : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
