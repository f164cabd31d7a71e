#pragma once

// The precision test page: several pressure transmitters on one pressure source are tested at
// five points at once. A range-read pass reads every listed transmitter's range (command 15); for
// each point the user applies the standard pressure and presses Collect, and a collect pass reads
// every transmitter's PV and loop current (command 3) and computes its point. The results go into
// one spreadsheet report per transmitter.

#include "base/EditListCtrl.h"
#include "PrecisionPoints.h"
#include "ReportCells.h"

#include "base/PageJobs.h"
#include "base/TablePage.h"
#include "fieldlink/HartDevTable.h"
#include "platform/Thread.h"

#include <deque>
#include <mutex>
#include <vector>

class VrPTPrecisionTest : public CTablePage, public CEditListCtrl::Owner {
public:
    explicit VrPTPrecisionTest(QWidget* parent = nullptr);
    ~VrPTPrecisionTest() override;

    void Localize() override;
    void OnCollect(int row);
    void OnGenerateReport();
    void OnPrintReport();

    // The grid's owner.
    int EditableColumn() const override;
    void SetPreEditText(const QString& text) override { m_strPreEdit = text; }
    bool EndEdit(int row, int column, const std::optional<QString>& text) override;

    const std::vector<precision::DeviceData>& Devices() const { return m_devices; }
    precision::Mode PointMode() const { return m_mode; }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    // A device a pass works on: its place in the list and its polling address.
    struct Target {
        int position;
        int address;
    };
    // What a pass read from one device, handed to the UI thread.
    struct PassResult {
        bool collect = false;
        int position = 0;
        int row = 0;
        precision::Mode mode = precision::Mode::Percent;
        std::optional<float> gridValue;
        HartDevTable record;
    };
    enum Slot : int { SlotRead = 0, SlotCollect = 1 };

    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;
    BOOL IsBusy() override;

    void BuildDeviceList();
    void StartReadPass();
    void EnableControls(BOOL enable);
    void ShowDevice(int index);
    std::vector<Target> Targets() const;
    CEditListCtrl* Grid() const;
    QString GridText(int row, int column) const;
    void SetGridText(int row, int column, const QString& text);
    void SelectLine(int position);
    void ReportNoSpan();

    LRESULT OnMsgRangeRead(WPARAM position, LPARAM);
    LRESULT OnMsgPassDone(WPARAM slot, LPARAM ticket);
    LRESULT OnMsgPointRead(WPARAM position, LPARAM);
    LRESULT OnMsgSelectLine(WPARAM position, LPARAM);
    void ApplyRange(const PassResult& result);
    void ApplyPoint(const PassResult& result);
    std::deque<PassResult> TakeResults();

    // Worker bodies.
    void ThreadReadRange(HWND page, std::vector<Target> targets, LPARAM ticket);
    void ThreadCollect(HWND page, std::vector<Target> targets, int row, precision::Mode mode,
                       std::optional<float> gridValue, LPARAM ticket);
    void Hand(HWND page, UINT message, PassResult result);

    platform::Thread m_pThdRead;
    platform::Thread m_pThdCollect;
    CPageJobs m_jobs;
    precision::Mode m_mode = precision::Mode::Percent;
    int m_nCollectRow = 0;
    int m_nCurIndex = 0;
    int m_nDevCount = 0;
    QString m_strPreEdit;
    precision::PageNames m_names;
    std::vector<precision::DeviceData> m_devices;
    std::vector<int> m_noSpan; // addresses whose points could not be computed, shown at the pass end
    bool m_bSelecting = false;  // the page itself is selecting a list line

    std::mutex m_resultsMutex;
    std::deque<PassResult> m_results;
};
