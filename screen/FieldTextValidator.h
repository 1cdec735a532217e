#pragma once

#include <QValidator>

class QLineEdit;

// Lets into a field only what the report can hold (FieldText decides), so a character that
// would be lost in the file is refused as it is typed or pasted.
class FieldTextValidator final : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    // Gives the field this validator and FieldText's length.
    static void attach(QLineEdit* field);

    State validate(QString& input, int& pos) const override;
};
