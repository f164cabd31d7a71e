#pragma once

// What the device tree asks of the page host: the pages of a device type, the default pages, the
// flag that says the default pages are shown, and the page the user sees.

#include "platform/WinTypes.h"

class CTablePage;

class VrPageHost {
public:
    virtual ~VrPageHost() = default;
    virtual void ReloadPages(WORD typeCode, WORD manufacturerId) = 0;
    virtual void ShowDefaultPages() = 0;
    virtual int GetDefaultPagesFlag() const = 0;
    virtual void SetDefaultPagesFlag(int flag) = 0;
    // The page of the selected tab, or null.
    virtual CTablePage* GetActivePage() const = 0;
};
