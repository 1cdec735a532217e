/*
 * Turns the column descriptions into a table of eight cells per row, in the order `header` names
 * them: one row per column, then one per coded value.
 */
#include "Codebook.h"

namespace Codebook {

QStringList header()
{
    return {QStringLiteral("column"), QStringLiteral("type"),  QStringLiteral("meaning"),
            QStringLiteral("part"),   QStringLiteral("scale"), QStringLiteral("item"),
            QStringLiteral("code"),   QStringLiteral("label")};
}

std::vector<std::vector<Cell>> rows(const std::vector<Column>& columns)
{
    // Part and scale count from 1: a 0 gives a missing cell, not the number 0.
    const auto numberOrMissing = [](int n) { return n > 0 ? Cell::of(n, 0) : Cell::missing(); };
    std::vector<std::vector<Cell>> out;
    for (const Column& column : columns) {
        out.push_back({Cell::of(column.name), Cell::of(columnTypeName(column.type)),
                       Cell::of(column.meaning), numberOrMissing(column.part),
                       numberOrMissing(column.scale), Cell::textOrMissing(column.item),
                       Cell::missing(), Cell::missing()});
        for (const ValueLabel& value : column.values) {
            // A code skips that test, so a code of 0 is kept.
            out.push_back({Cell::of(column.name), Cell::missing(), Cell::missing(), Cell::missing(),
                           Cell::missing(), Cell::missing(), Cell::of(value.code, 0),
                           Cell::of(value.label)});
        }
    }
    return out;
}

} // namespace Codebook
