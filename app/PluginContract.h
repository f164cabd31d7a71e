#pragma once

// The one function a page plug-in exports, and the array it returns. A plug-in module creates its
// pages as children of the given parent (the page host) and hands them over in a new array; the
// host adds the pages to its tab control, which owns them from then on, and deletes the array
// through its virtual destructor, so the array is freed by the module that allocated it.
//
//     extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent);

#include "base/TablePage.h"

#include <vector>

class QWidget;

class CPageArray {
public:
    virtual ~CPageArray() = default;

    void Add(CTablePage* page) { m_pages.push_back(page); }
    int GetSize() const { return static_cast<int>(m_pages.size()); }
    // Null for an index outside the array.
    CTablePage* GetAt(int index) const
    {
        return index >= 0 && index < GetSize() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    std::vector<CTablePage*> m_pages;
};

using GetDlgArrayFn = CPageArray* (*)(QWidget* parent);

inline constexpr char kGetDlgArrayName[] = "GetDlgArray";

#define TALVIK_PLUGIN_EXPORT __attribute__((visibility("default")))
