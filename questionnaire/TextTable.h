#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <span>

// A constant table of UTF-8 texts indexed First..Last, as the questionnaire numbers its steps
// and points. Indexes outside the range are a programming error; they give an empty text
// rather than reading past the table.
template <typename Item, int First, int Last> struct IndexedTable
{
    static constexpr int first = First;
    static constexpr int last = Last;
    static constexpr int size = Last - First + 1;

    std::array<Item, size> items;

    static constexpr bool contains(int n) { return First <= n && n <= Last; }

    const Item& at(int n) const
    {
        static const Item empty{};
        return contains(n) ? items[static_cast<std::size_t>(n - First)] : empty;
    }
};

inline QString text(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// An instruction table as lines of text, in table order.
inline QStringList textLines(std::span<const char* const> table)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(table.size()));
    for (const char* line : table)
        out << text(line);
    return out;
}

// The three captions of a part-1 entry: low end (point 1), middle (point 4), high end (point 7).
struct Anchors
{
    const char* low = nullptr;
    const char* middle = nullptr;
    const char* high = nullptr;
};

// Two short job descriptions of part 3.
struct JobPair
{
    const char* a = nullptr;
    const char* b = nullptr;
};

// The three answer options of a part-4 question, points 1 to 3.
struct Options3
{
    std::array<const char*, 3> option{};
};

template <int First, int Last> using TextList = IndexedTable<const char*, First, Last>;
