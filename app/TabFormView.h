#pragma once

// The page host pane: the tab control that holds the pages of the selected device type. Loading
// pages from plug-ins is not part of the program yet, so the control starts and stays empty.

#include "platform/Window.h"

#include <QWidget>

class CTableControl;
class CTablePage;

class VrTabFormView : public QWidget, public platform::Window {
public:
    explicit VrTabFormView(QWidget* parent = nullptr);
    ~VrTabFormView() override;

    CTableControl& TableControl() { return *m_pTable; }
    // The page of the selected tab, or null.
    CTablePage* GetActivePage() const;
    // Removes and deletes every page (their workers are stopped and joined).
    void CleanPages();
    // 1134 to every page, then the tab captions again.
    void LocalizePages();

private:
    CTableControl* m_pTable = nullptr;
};
