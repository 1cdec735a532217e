#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// One cell of what orin-collect writes, before it is written: missing, a number, a date, a time
// of day or text. The CSV writes each as text; the workbook keeps the kind.
struct Cell
{
    enum class Kind : quint8
    {
        Missing,
        Number,
        Date,
        Time,
        Text,
    };

    Kind kind = Kind::Missing;
    int decimals = 0; // of a number as written in the CSV
    double number = 0;
    QDate date;
    QTime time;
    QString text;

    static Cell missing() { return {}; }
    static Cell of(double value, int decimals)
    {
        Cell c;
        c.kind = Kind::Number;
        c.number = value;
        c.decimals = decimals;
        return c;
    }
    static Cell of(const QDate& value)
    {
        Cell c;
        c.kind = Kind::Date;
        c.date = value;
        return c;
    }
    static Cell of(const QTime& value)
    {
        Cell c;
        c.kind = Kind::Time;
        c.time = value;
        return c;
    }
    static Cell of(QString value)
    {
        Cell c;
        c.kind = Kind::Text;
        c.text = std::move(value);
        return c;
    }
    // Text, or missing when there is none.
    static Cell textOrMissing(QString value)
    {
        return value.isEmpty() ? missing() : of(std::move(value));
    }
};
