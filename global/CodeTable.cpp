#include "global/CodeTable.h"

#include <QByteArray>

#include <string_view>

bool CodeTable::HasRow(int index) const
{
    return rows != nullptr && index >= 0 && index < count;
}

QString CodeTable::GetStr(int index) const
{
    return HasRow(index) ? QString::fromUtf8(rows[index].str) : QString();
}

int CodeTable::GetCode(int index) const
{
    return HasRow(index) ? rows[index].code : INT_MIN;
}

int CodeTable::GetCodeByStr(QString text) const
{
    // Compare in UTF-8 so the rows need no conversion; the length takes part, so an embedded
    // NUL in the argument can never match a shorter row.
    const QByteArray utf8 = text.toUtf8();
    const std::string_view wanted(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    for (int i = 0; HasRow(i); ++i) {
        if (std::string_view(rows[i].str) == wanted)
            return rows[i].code;
    }
    return INT_MIN;
}

QString CodeTable::GetStrByCode(int code) const
{
    return GetStr(GetIndexByCode(code));
}

int CodeTable::GetIndexByCode(int code) const
{
    for (int i = 0; HasRow(i); ++i) {
        if (rows[i].code == code)
            return i;
    }
    return -1;
}
