#include "FieldTextValidator.h"

#include "Station.h"

QValidator::State FieldTextValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    return Station::acceptsFieldText(input) ? Acceptable : Invalid;
}
