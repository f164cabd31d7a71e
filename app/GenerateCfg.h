#pragma once

// Configuration generation: scans the device connected alone at polling address 0 with a device
// manager of its own, offers the value lists that fit its configuration and revision, checks the
// user's input and writes a batch configuration file (.msd). The device itself is not written.

#include "app/GenerateLists.h"
#include "app/MsdFile.h"
#include "base/Label.h"
#include "device/VrDeviceMgr.h"
#include "platform/Dialog.h"

class QComboBox;

class GenerateCfg : public platform::Dialog {
public:
    static constexpr UINT IDD = 215;

    explicit GenerateCfg(QWidget* parent = nullptr);
    ~GenerateCfg() override;

    VrDeviceMgr& DeviceMgr() { return m_DeviceMgr; }
    const QString& LastPath() const { return m_strPath; }

    // The items the dialog's input gives, in the file's order.
    std::vector<msd::Item> CollectItems() const;

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnCancel() override;

private:
    void OnGetDeviceInfo();
    void OnUnitChanged();
    void OnSensorTypeChanged();
    void OnGenerate();
    LRESULT OnCellResult(WPARAM wParam, LPARAM lParam);

    void EnableInputs(bool enable);
    void SetStatus(COLORREF colour, const QString& text);
    QComboBox* Combo(int id) const;
    static void Fill(QComboBox* combo, const generatelists::List& list);
    static int SelectedCode(const QComboBox* combo);
    // The configuration name and device revision of the device at address 0; false when the
    // type is not in Device's table.
    bool DeviceConfig(QString& config, int& deviceRevision) const;
    bool CheckTagAndRange();
    bool CheckMessage();
    bool CheckCarriable();

    CLabel m_status;
    QString m_strPath;
    VrDeviceMgr m_DeviceMgr;
};
