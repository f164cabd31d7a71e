#pragma once

// The device list: one row per online device of the loop, from what the loop scan put into the
// device cells. It sends no command.

#include "base/TablePage.h"

class QTreeWidget;

class VrDlgDevList : public CTablePage {
public:
    static constexpr UINT IDD = 12000;
    static constexpr int IdList = 12000;

    explicit VrDlgDevList(QWidget* parent = nullptr);
    ~VrDlgDevList() override;

    void Localize() override;
    void FillList();
    QTreeWidget* List() const;

protected:
    BOOL OnInitDialog() override;

private:
    void OnPageActive() override { FillList(); }
    void OnPageSelected() override { FillList(); }
    void OnPageLocalize() override
    {
        Localize();
        FillList();
    }
};

// The list's template 12000; pages are created from it directly.
const platform::DialogTemplate& DevListTemplate();
