// Arbitrary VrSetting.ini and CommonCfg.ini documents, held in memory: every getter of the
// settings object reads its value (writing defaults back where it does so), and a second round
// must read what the first left behind. The input up to its first zero byte is VrSetting.ini,
// the rest CommonCfg.ini.

#include "global/VrSetting.h"
#include "platform/ProfileBytes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Every value as its bits, so that a NaN compares equal to itself.
QList<quint64> readAll(const VrSetting& s)
{
    const double values[] = {
        s.GetAirStable(), double(s.GetOneScanLogMark()), double(s.GetAllScanLogMark()),
        double(s.GetPressAutoSave()), double(s.GetTemperatureAutoSave()), double(s.IsInitRegbridge()),
        double(s.IsBurstPlus()), double(s.GetTempData()), double(s.GetPTTempDebug()),
        double(s.GetScanDeviceTime()), double(s.GetScanAllTime()), double(s.GetBatchCfgFlag()),
        double(s.GetWriteSleep()), double(s.GetForceUSBMode()), double(s.GetBaudRate()), double(s.GetParity()),
        double(s.GetStopBits()), double(s.GetCharacterSize()), double(s.GetTemp9QFileVer()),
        double(s.GetTemp9Q_K1()), double(s.GetTemp9Q_K2()), double(s.Get9Q_CH_K()), double(s.Get9Q_CL_K()),
        double(s.Get9Q_CH_L()), double(s.Get9Q_CL_L()), double(s.Get9Q_DC_L()), double(s.Get9Q_CH_H()),
        double(s.Get9Q_CL_H()), double(s.Get9Q_DC_H()), double(s.GetVR9QImprovedNormalPointCount()),
        double(s.GetVR9QImprovedHLPointCount()), double(s.GetRX4491SensorType()),
        double(s.IsParticularRussiaOne()),
    };
    QList<quint64> bits;
    for (double v : values) {
        quint64 b = 0;
        std::memcpy(&b, &v, sizeof b);
        bits << b;
    }
    return bits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype zero = input.indexOf('\0');
    const auto settings = std::make_shared<platform::ProfileBytes>(zero < 0 ? input : input.left(zero));
    const auto common = std::make_shared<platform::ProfileBytes>(zero < 0 ? QByteArray() : input.mid(zero + 1));
    const VrSetting setting(settings, common);

    const QList<quint64> first = readAll(setting);
    const QString port = setting.GetSerialPort(); // writes both port keys back
    const QString name = setting.GetSerialPortName();
    // Defaults written back read as the defaults they stand for, and a value the port read wrote
    // back reads the same: nothing changes between the rounds.
    if (readAll(setting) != first || setting.GetSerialPort() != port || setting.GetSerialPortName() != name)
        std::abort();
    return 0;
}
