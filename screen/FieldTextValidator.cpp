/*
 * Binds FieldText's rules to a line edit, as a length limit and a validator that the field owns.
 */
#include "FieldTextValidator.h"

#include "FieldText.h"

#include <QLineEdit>

void FieldTextValidator::attach(QLineEdit* field)
{
    field->setMaxLength(FieldText::MaxLength);
    field->setValidator(new FieldTextValidator(field));
}

QValidator::State FieldTextValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    // Without an Intermediate answer, a refused edit does not enter the field.
    return FieldText::accepts(input) ? Acceptable : Invalid;
}
