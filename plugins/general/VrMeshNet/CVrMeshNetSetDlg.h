#pragma once

// The wireless network page: reads and writes the WirelessHART settings of the device at polling
// address 0 (network ID, broadcast channel, long address, join key, update time) with command
// 211, and restarts it. Three worker slots (read, apply, restart), each under VrLock.

#include "MeshNetInput.h"

#include "base/PageJobs.h"
#include "base/TablePage.h"
#include "fieldlink/HartReply.h"
#include "platform/Thread.h"

#include <array>
#include <functional>
#include <mutex>

class CVrMeshNetSetDlg : public CTablePage {
public:
    enum Slot : int { SlotRead, SlotApply, SlotRestart, SlotCount };

    explicit CVrMeshNetSetDlg(QWidget* parent = nullptr);
    ~CVrMeshNetSetDlg() override;

    void Localize() override;
    BOOL IsBusy() override;

    void OnApply();
    void OnRestart();

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    LRESULT OnMsgPageWorkDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgJobEnded(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);

    void ShowData();
    void StopAllJobs();
    void StartJob(Slot slot, std::function<void(HWND page)> body);

    // Job bodies (worker threads); all talk to polling address 0.
    void ReadData();
    // Writes the settings, then lets go of a join key written: its request bytes and the page's copy.
    void ApplyWrites(HWND page, std::vector<meshnet::WirelessWrite>& writes);
    void WriteSettings(HWND page, const std::vector<meshnet::WirelessWrite>& writes);
    void RestartDevice(HWND page);
    // Sends 211 and keeps what a read answer carries.
    HartReply Send211(const QByteArray& request);

    std::array<platform::Thread, SlotCount> m_slots;
    CPageJobs m_jobs;
    // The settings as last read, kept from the answers (shared with the workers).
    std::mutex m_blockMutex;
    meshnet::WirelessBlock m_block{};
    // Whether the block holds the device's join key: from a read of it until it is written.
    bool m_joinKeyHeld = false;
    // The texts shown last: the old values of the next Apply.
    meshnet::WirelessTexts m_shown;
};
