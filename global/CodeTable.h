#pragma once

#include "global/NumStrPair.h"

#include <QString>

#include <climits>
#include <cstddef>
#include <cstdint>

// Read-only view over a constant array of NumStrPair rows. Two words, passed by value; the view
// does not own the rows. Every lookup is a linear scan from row 0 and the first match wins, so
// row order is part of each table. Misses give INT_MIN (codes), -1 (indexes) or an empty text.
class CodeTable
{
public:
    constexpr CodeTable() = default;
    constexpr CodeTable(const NumStrPair* firstRow, int32_t rowCount) : rows(firstRow), count(rowCount) {}
    // Deliberately implicit: a table can be handed wherever a view is expected.
    template <std::size_t N>
    constexpr CodeTable(const NumStrPair (&table)[N]) : rows(table), count(static_cast<int32_t>(N))
    {
    }

    QString GetStr(int index) const;
    int GetCode(int index) const;
    int GetCodeByStr(QString text) const;
    QString GetStrByCode(int code) const;
    int GetIndexByCode(int code) const;

    const NumStrPair* rows = nullptr;
    int32_t count = 0;

private:
    bool HasRow(int index) const;
};
