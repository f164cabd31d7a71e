#pragma once

// The attached sensor information page: the coded properties of a pressure transmitter's process
// connection, seals and sensor, its four loop-current limits and, for one device type, its sensor
// serial number; each group is read from the device and written back on its own.

#include "AttachedInfo.h"

#include "base/TablePage.h"
#include "platform/Thread.h"

#include <QByteArray>

#include <array>

class VrSensorSheet : public CTablePage {
public:
    explicit VrSensorSheet(QWidget* parent = nullptr);
    ~VrSensorSheet() override;

    void Localize() override;
    // The lists, the current edits and their two Set buttons; not the pressure-type list and
    // not the serial-number controls.
    void EnableButtons(BOOL enable);

    void OnBtnSetSensorInfo();
    void OnBtnSetCurrents();
    void OnBtnSetSerialNumber();

    int DeviceIndex() const { return m_nDevIndex; }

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
    BOOL IsBusy() override;

    LRESULT OnMsgWorkDone(WPARAM job, LPARAM show);

    void StopJobs();
    void StartRead();
    bool OtherJobRunning(WPARAM job) const;
    HartDevTable CopyRecord() const;
    void ShowCodes(const attached::AttachedRecord& values);
    void ShowCurrents(const attached::AttachedRecord& values);
    void ShowSerialNumber(const attached::AttachedRecord& values);

    // Worker bodies.
    void ThreadReadData(HWND page, int index);
    void ThreadWrite(HWND page, int index, WPARAM job, BYTE command, QByteArray request);
    void ThreadWriteSerialNumber(HWND page, int index, QByteArray request);

    platform::Thread m_pThdReadData;
    platform::Thread m_pThdSensorInfo;
    platform::Thread m_pThdCurrents;
    platform::Thread m_thdSerialNumber; // not a job slot: the page is not busy while it runs

    // What the page showed last from the device: the codes (a list whose code no table holds
    // shows no row, and its code is written back as it came), the current texts and the serial
    // number.
    attached::Codes m_deviceCodes{};
    std::array<QString, attached::kCurrentCount> m_shownCurrents;
    QString m_shownSerialNumber;
};
