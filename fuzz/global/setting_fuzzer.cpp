// Arbitrary VrSetting.ini and CommonCfg.ini documents, held in memory: getters of the settings
// object read their values (writing defaults back where they do so), and a second round must
// read what the first left behind.
//
// Input: one byte whose low four bits pick the groups of getters that run (bit n: the getters
// at table positions n, n + 4, ...), so that an input stays cheap while every getter is reached;
// then VrSetting.ini up to the first zero byte, and CommonCfg.ini after it.

#include "global/VrSetting.h"
#include "platform/ProfileBytes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>

namespace {

QString text(double value)
{
    return QString::number(value, 'g', 17); // a NaN reads "nan" both times
}

using Getter = std::function<QString(const VrSetting&)>;

#define GETTER(name) [](const VrSetting& s) { return text(double(s.name())); }

const Getter kGetters[] = {
    GETTER(GetAirStable), GETTER(GetOneScanLogMark), GETTER(GetAllScanLogMark), GETTER(GetPressAutoSave),
    GETTER(GetTemperatureAutoSave), GETTER(IsInitRegbridge), GETTER(IsBurstPlus), GETTER(GetTempData),
    GETTER(GetPTTempDebug), GETTER(GetScanDeviceTime), GETTER(GetScanAllTime), GETTER(GetBatchCfgFlag),
    GETTER(GetWriteSleep), GETTER(GetForceUSBMode), GETTER(GetBaudRate), GETTER(GetParity),
    GETTER(GetStopBits), GETTER(GetCharacterSize), GETTER(GetTemp9QFileVer), GETTER(GetTemp9Q_K1),
    GETTER(GetTemp9Q_K2), GETTER(Get9Q_CH_K), GETTER(Get9Q_CL_K), GETTER(Get9Q_CH_L),
    GETTER(Get9Q_CL_L), GETTER(Get9Q_DC_L), GETTER(Get9Q_CH_H), GETTER(Get9Q_CL_H),
    GETTER(Get9Q_DC_H), GETTER(GetVR9QImprovedNormalPointCount), GETTER(GetVR9QImprovedHLPointCount),
    GETTER(GetRX4491SensorType), GETTER(IsParticularRussiaOne),
    // Reads both port keys and writes them back.
    [](const VrSetting& s) { return s.GetSerialPort(); },
    [](const VrSetting& s) { return s.GetSerialPortName(); },
};

#undef GETTER

constexpr int kGroups = 4;

QStringList readGroups(const VrSetting& setting, unsigned groups)
{
    QStringList values;
    for (int i = 0; i < int(std::size(kGetters)); ++i)
        if (groups & (1u << (i % kGroups)))
            values << kGetters[i](setting);
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned groups = data[0] & ((1u << kGroups) - 1);
    const QByteArray files(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype zero = files.indexOf('\0');
    const auto settings = std::make_shared<platform::ProfileBytes>(zero < 0 ? files : files.left(zero));
    const auto common = std::make_shared<platform::ProfileBytes>(zero < 0 ? QByteArray() : files.mid(zero + 1));
    const VrSetting setting(settings, common);

    // Defaults written back read as the defaults they stand for, and values written back read
    // the same: nothing changes between the rounds.
    const QStringList first = readGroups(setting, groups);
    const QStringList second = readGroups(setting, groups);
    for (qsizetype i = 0; i < first.size(); ++i)
        if (second.at(i) != first.at(i)) {
            std::fprintf(stderr, "getter %lld of the groups read \"%s\", then \"%s\"\n", static_cast<long long>(i),
                         qPrintable(first.at(i)), qPrintable(second.at(i)));
            std::abort();
        }
    return 0;
}
