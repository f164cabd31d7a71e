#pragma once

// Batch configuration: imports one .msd file, then for each device connected alone at polling
// address 0 scans it with a manager of its own, checks its type code and device revision against
// the file and writes the file's values into it on a worker thread.

#include "app/MsdFile.h"
#include "base/Label.h"
#include "device/VrDeviceMgr.h"
#include "platform/Dialog.h"
#include "platform/Thread.h"

#include <QStringList>

class CBatchCfg : public platform::Dialog {
public:
    static constexpr UINT IDD = 213;
    // Worker to dialog, posted: the progress position (wParam), and the run's end.
    static constexpr UINT MsgBatchProgress = WM_USER + 230;
    static constexpr UINT MsgBatchDone = WM_USER + 231;
    // How long the worker waits for the device lock (the scan may still hold it briefly).
    static constexpr int kLockWaitMs = 10000;

    explicit CBatchCfg(QWidget* parent = nullptr);
    ~CBatchCfg() override;

    // The worker's entry; arg is the dialog.
    static unsigned BatchConfigThread(void* arg);

    // Imports the file at path, as the import button does after its file dialog.
    void ImportFile(const QString& path);
    const std::vector<msd::Item>& Items() const { return m_items; }
    const msd::Header& FileHeader() const { return m_header; }
    VrDeviceMgr& DeviceMgr() { return m_DeviceMgr; }
    bool IsWorking() const { return m_worker.IsRunning(); }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnImport();
    void OnStartConfig();
    void OnCancelButton();
    LRESULT OnCellResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnDone(WPARAM wParam, LPARAM lParam);

    void EnableButtons(bool enable);
    void SetStatus(COLORREF colour, const QString& text);
    // Clears cell 0's online flag and waits for a started worker, keeping the UI's messages
    // flowing so the worker's exchanges (which report to the information pane) can end.
    void StopForClose();
    void ShowImportProblems(const std::vector<msd::ItemError>& errors);

    // The run itself, on the worker.
    void WriteItems();
    bool IsRx4491File() const;

    CLabel m_resultTag, m_resultUnit, m_resultMessage, m_resultSensor, m_resultWiring, m_resultColdJunction,
        m_resultUpper, m_resultLower, m_status, m_description;
    QString m_strTag;
    msd::Header m_header;
    std::vector<msd::Item> m_items;
    platform::Thread m_worker;
    VrDeviceMgr m_DeviceMgr;
    bool m_bClosing = false;
};
