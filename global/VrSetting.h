#pragma once

// The settings object over VrSetting.ini in the program folder and OEMConf/CommonCfg.ini below
// it. It holds only where the two documents live: every getter reads anew and every setter
// writes at once, so callers construct one where they need a value. Most getters write a missing
// or empty key's default back, which is how a fresh installation gets its settings files.
// The two documents may also be given as profile stores (held in memory, say); the getters and
// setters then read and write those instead of the files.

#include <QString>

#include <memory>

namespace platform {
class ProfileStore;
}

class VrSetting {
public:
    VrSetting();
    VrSetting(std::shared_ptr<platform::ProfileStore> settings, std::shared_ptr<platform::ProfileStore> common);

    // The program folder, ending with '/'.
    QString GetModuleFullPath() const;
    // The Log folder in the program folder, ending with '/'; created first when missing.
    QString CreateLogDir() const;

    // [Device]
    QString GetSerialPort() const;
    QString GetSerialPortName() const;
    void SetSerialPort(const QString& port, const QString& name) const;
    double GetAirStable() const;
    void SetAirStable(double limit) const;

    // [File]
    int GetOneScanLogMark() const;
    void SetOneScanLogMart(int mark) const;
    int GetAllScanLogMark() const;
    void SetAllScanLogMark(int mark) const;
    int GetPressAutoSave() const;
    void SetPressAutoSave(int mark) const;
    int GetTemperatureAutoSave() const;
    void SetTemperatureAutoSave(int mark) const;

    bool IsInitRegbridge() const;
    bool IsBurstPlus() const;
    int GetTempData() const; // [RTC] WaitSleep
    int GetPTTempDebug() const;
    int GetScanDeviceTime() const;
    int GetScanAllTime() const;
    int GetBatchCfgFlag() const;

    // [ASIO]: the serial line of the HART modem.
    int GetWriteSleep() const;
    int GetForceUSBMode() const;
    int GetBaudRate() const;
    int GetParity() const;
    float GetStopBits() const;
    int GetCharacterSize() const;

    // Temperature compensation.
    int GetTemp9QFileVer() const;
    float GetTemp9Q_K1() const;
    float GetTemp9Q_K2() const;
    float Get9Q_CH_K() const;
    float Get9Q_CL_K() const;
    float Get9Q_CH_L() const;
    float Get9Q_CL_L() const;
    float Get9Q_DC_L() const;
    float Get9Q_CH_H() const;
    float Get9Q_CL_H() const;
    float Get9Q_DC_H() const;

    // CommonCfg.ini
    int GetVR9QImprovedNormalPointCount() const;
    void SetVR9QImprovedNormalPointCount(int count) const;
    int GetVR9QImprovedHLPointCount() const;
    void SetVR9QImprovedHLPointCount(int count) const;
    int GetRX4491SensorType() const;
    bool IsParticularRussiaOne() const;

private:
    // writeBack 1: a missing or empty value takes the default's place and is written at once;
    // otherwise an empty value stays empty and reads as 0.
    int GetIntValue(const QString& section, const QString& key, const QString& def, int writeBack) const;
    float GetFloatValue(const QString& section, const QString& key, const QString& def, int writeBack) const;
    int GetCommonIntValue(const QString& section, const QString& key, const QString& def, int writeBack) const;

    void SetIntValue(const QString& section, const QString& key, int value) const;

    QString m_strModulePath;
    std::shared_ptr<platform::ProfileStore> m_settings; // VrSetting.ini
    std::shared_ptr<platform::ProfileStore> m_common;   // CommonCfg.ini
};
