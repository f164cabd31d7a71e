#pragma once

// The wireless network page: reads and writes the WirelessHART settings of the device at polling
// address 0 (network ID, broadcast channel, long address, join key, update time) with command
// 211, and restarts it. Three job slots (read, apply, restart), each one conversation with the
// device under VrLock, handing the page the settings its answers carried.

#include "MeshNetInput.h"

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartReply.h"

#include <functional>

namespace device {
class PageConversation;
}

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

    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);

    // What a job works on: the settings as the page knows them, kept from the answers, and whether
    // they hold the device's join key (from a read of it until it is written).
    struct Settings {
        meshnet::WirelessBlock block{};
        bool joinKeyHeld = false;
    };

    void ShowData();
    void StopAllJobs();
    // Starts body as the slot's job with the settings as the page knows them; once it is done the
    // page shows the settings its answers left.
    void StartJob(Slot slot, std::function<void(device::PageConversation&, Settings&)> body);

    // Job bodies (worker threads); all talk to polling address 0.
    static void ReadData(device::PageConversation& talk, Settings& settings);
    // Writes the settings, then lets go of a join key written: its request bytes and the job's copy.
    static void ApplyWrites(device::PageConversation& talk, Settings& settings,
                            std::vector<meshnet::WirelessWrite>& writes);
    static void WriteSettings(device::PageConversation& talk, Settings& settings,
                              const std::vector<meshnet::WirelessWrite>& writes);
    static void RestartDevice(device::PageConversation& talk, Settings& settings);
    // Sends 211 and keeps what a read answer carries.
    static HartReply Send211(device::PageConversation& talk, Settings& settings, const QByteArray& request);

    device::PageJobs m_jobs{*this, SlotCount};
    // The settings as last read (UI thread).
    Settings m_settings;
    // The texts shown last: the old values of the next Apply.
    meshnet::WirelessTexts m_shown;
};
