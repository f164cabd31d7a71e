/*
 * Turns named settings into typed values and back. A getter hands its section, key and default to
 * a reader that fetches the text from one of two stores and cuts it to 255 characters; numbers are
 * then parsed independently of the application's locale. With writeBack 1 a read also stores a
 * missing default, so calling such a getter may change the file. The object caches no setting: it
 * holds the program folder path and the two store pointers.
 */
#include "global/VrSetting.h"

#include "global/SensorOptionLists.h"

#include "platform/Profile.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>

#include <cmath>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <locale.h>

namespace {

// Values are read into a buffer of 256 wide characters, so longer ones arrive cut.
constexpr qsizetype kValueCapacity = 255;

// A value cut inside blanks loses them, as the file's reader drops a value's trailing blanks: so
// the value written back (the serial port's, for one) reads the same the next time.
QString cut(const QString& value)
{
    return value.size() <= kValueCapacity ? value : value.left(kValueCapacity).trimmed();
}

QString readValue(const QString& section, const QString& key, const QString& def,
                  const platform::ProfileStore& file)
{
    return cut(platform::GetPrivateProfileString(section, key, def, file));
}

// A missing or empty value is replaced by def, which is written back in the same step.
QString readValueWritingDefault(const QString& section, const QString& key, const QString& def,
                                platform::ProfileStore& file)
{
    return cut(platform::GetOrWritePrivateProfileString(section, key, def, file));
}

// "%d" from a value starting at 0: leading blanks, a sign and digits, the rest ignored. A number
// beyond int saturates instead of being undefined.
int scanInt(const QString& text)
{
    // The bytes stay in a named variable because end points into them. "12abc" gives 12, and
    // "0x10" gives 0 since the base is fixed at ten.
    const QByteArray bytes = text.toLatin1();
    char* end = nullptr;
    const long long value = std::strtoll(bytes.constData(), &end, 10);
    if (end == bytes.constData())
        return 0;
    // "3000000000" fits a long long but not an int and becomes 2147483647. strtoll itself
    // saturates at the ends of long long, so even longer numbers are caught here.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The C library's conversion in the C locale: the files always use '.', whatever locale the
// application set. Nothing converted gives 0.0 with *converted false.
double scanDouble(const QString& text, bool* converted)
{
    // Created on first use and kept for the life of the process. Plain strtod follows the
    // application's locale, and where that has a decimal comma "0.5" would stop at the point and
    // read as 0.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QByteArray bytes = text.toLatin1();
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale);
    *converted = end != bytes.constData();
    return *converted ? value : 0.0;
}

// Narrowing a double beyond float's range is undefined; it becomes an infinity of its sign.
float toFloat(double value)
{
    // Infinities and NaN skip this branch because the cast can represent them; 1e39 becomes
    // infinity and -1e39 its negative.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return value > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(value);
}

QString intText(int value)
{
    return QString::asprintf("%d", value);
}

const QString kDevice = QStringLiteral("Device");
const QString kFile = QStringLiteral("File");
const QString kAsio = QStringLiteral("ASIO");
const QString kTemp9Q = QStringLiteral("Temp9Q");
const QString kTemp9QImproved = QStringLiteral("Temp9QImproved");
const QString kVr9qImproved = QStringLiteral("VR9qImproved");

} // namespace

VrSetting::VrSetting()
    : VrSetting(std::make_shared<platform::ProfileFile>(platform::ProgramFolder() + QString::fromLatin1(SettingFileName)),
                std::make_shared<platform::ProfileFile>(platform::ProgramFolder() + QStringLiteral("OEMConf/CommonCfg.ini")))
{
}

// Both pointers must be non-null, since the getters and setters dereference them unchecked.
// Methods can be const and still write, as constness covers the pointers and not the stores behind
// them.
VrSetting::VrSetting(std::shared_ptr<platform::ProfileStore> settings, std::shared_ptr<platform::ProfileStore> common)
    : m_strModulePath(platform::ProgramFolder()), m_settings(std::move(settings)), m_common(std::move(common))
{
}

QString VrSetting::GetModuleFullPath() const
{
    return m_strModulePath;
}

QString VrSetting::CreateLogDir() const
{
    const QString folder = m_strModulePath + QString::fromLatin1(LogFolderName) + QLatin1Char('/');
    // mkdir makes one level only, so the program folder must already exist. Its result isn't read:
    // the path is returned whether or not the folder could be made.
    QDir().mkdir(folder); // an existing folder is fine
    return folder;
}

// def counts only when writeBack is 1. With any other value an absent key reads as empty text,
// which scanInt turns into 0.
int VrSetting::GetIntValue(const QString& section, const QString& key, const QString& def, int writeBack) const
{
    if (writeBack == 1)
        return scanInt(readValueWritingDefault(section, key, def, *m_settings));
    return scanInt(readValue(section, key, QString(), *m_settings));
}

float VrSetting::GetFloatValue(const QString& section, const QString& key, const QString& def, int writeBack) const
{
    const QString text = writeBack == 1 ? readValueWritingDefault(section, key, def, *m_settings)
                                        : readValue(section, key, QString(), *m_settings);
    bool converted = false;
    // The flag goes unread: text without a number is taken as 0.0, and a number too large for
    // float as an infinity.
    return toFloat(scanDouble(text, &converted));
}

int VrSetting::GetCommonIntValue(const QString& section, const QString& key, const QString& def,
                                 int writeBack) const
{
    if (writeBack == 1)
        return scanInt(readValueWritingDefault(section, key, def, *m_common));
    return scanInt(readValue(section, key, QString(), *m_common));
}

void VrSetting::SetIntValue(const QString& section, const QString& key, int value) const
{
    platform::WritePrivateProfileString(section, key, intText(value), *m_settings);
}

// [Device]

QString VrSetting::GetSerialPort() const
{
    // Both keys are read before either is written, and both are written even when present. One
    // call therefore leaves port and name in the store, and a value cut on reading is stored in
    // its cut form.
    const QString port = readValue(kDevice, QStringLiteral("SerialPort"), QStringLiteral("COM1"), *m_settings);
    const QString name =
        readValue(kDevice, QStringLiteral("SerialPortName"), QStringLiteral("COM1"), *m_settings);
    platform::WritePrivateProfileString(kDevice, QStringLiteral("SerialPort"), port, *m_settings);
    platform::WritePrivateProfileString(kDevice, QStringLiteral("SerialPortName"), name, *m_settings);
    return port;
}

QString VrSetting::GetSerialPortName() const
{
    return readValue(kDevice, QStringLiteral("SerialPortName"), QStringLiteral("COM1"), *m_settings);
}

void VrSetting::SetSerialPort(const QString& port, const QString& name) const
{
    platform::WritePrivateProfileString(kDevice, QStringLiteral("SerialPort"), port, *m_settings);
    platform::WritePrivateProfileString(kDevice, QStringLiteral("SerialPortName"), name, *m_settings);
}

double VrSetting::GetAirStable() const
{
    const QString text =
        readValue(kDevice, QStringLiteral("AirStable"), QStringLiteral("0.00003"), *m_settings);
    // Blank text needs its own case because scanDouble would give 0.0 for it; "abc" isn't blank
    // and does give 0.0.
    if (text.trimmed().isEmpty()) // the scan meets the end of the input
        return 0.00003;
    bool converted = false;
    return scanDouble(text, &converted);
}

void VrSetting::SetAirStable(double limit) const
{
    // The exponent form keeps seven significant digits however small the limit: 0.00003 is written
    // as 3.000000e-05.
    platform::WritePrivateProfileString(kDevice, QStringLiteral("AirStable"), QString::asprintf("%e", limit),
                                        *m_settings);
}

// [File]

int VrSetting::GetOneScanLogMark() const
{
    // A missing key counts as 1 but isn't written, unlike the auto-save marks below, which store
    // their default when read.
    return scanInt(readValue(kFile, QStringLiteral("OneScanLog"), QStringLiteral("1"), *m_settings));
}

void VrSetting::SetOneScanLogMart(int mark) const
{
    SetIntValue(kFile, QStringLiteral("OneScanLog"), mark);
}

int VrSetting::GetAllScanLogMark() const
{
    return scanInt(readValue(kFile, QStringLiteral("AllScanLog"), QStringLiteral("1"), *m_settings));
}

void VrSetting::SetAllScanLogMark(int mark) const
{
    SetIntValue(kFile, QStringLiteral("AllScanLog"), mark);
}

int VrSetting::GetPressAutoSave() const
{
    return GetIntValue(kFile, QStringLiteral("PressAutoSave"), QStringLiteral("1"), 1);
}

void VrSetting::SetPressAutoSave(int mark) const
{
    SetIntValue(kFile, QStringLiteral("PressAutoSave"), mark);
}

int VrSetting::GetTemperatureAutoSave() const
{
    return GetIntValue(kFile, QStringLiteral("TemperatureAutoSave"), QStringLiteral("1"), 1);
}

void VrSetting::SetTemperatureAutoSave(int mark) const
{
    SetIntValue(kFile, QStringLiteral("TemperatureAutoSave"), mark);
}

// Flags and intervals

bool VrSetting::IsInitRegbridge() const
{
    // True only when the number is 0. A missing key is stored as 1 and gives false, while text
    // without a leading number scans as 0 and gives true.
    return GetIntValue(QStringLiteral("Regbridge"), QStringLiteral("init"), QStringLiteral("1"), 1) == 0;
}

bool VrSetting::IsBurstPlus() const
{
    // Any nonzero number counts as on, -1 included; a missing key is stored as 0.
    return GetIntValue(QStringLiteral("BurstPlus"), QStringLiteral("status"), QStringLiteral("0"), 1) != 0;
}

int VrSetting::GetTempData() const
{
    return GetIntValue(QStringLiteral("RTC"), QStringLiteral("WaitSleep"), QStringLiteral("2"), 1);
}

int VrSetting::GetPTTempDebug() const
{
    // writeBack is 0, so the default passed here is not used and the key isn't created; a
    // different default would have no effect.
    return GetIntValue(QStringLiteral("PTTemp"), QStringLiteral("Debug"), QStringLiteral("0"), 0);
}

int VrSetting::GetScanDeviceTime() const
{
    return GetIntValue(QStringLiteral("ScanTime"), QStringLiteral("Device"), QStringLiteral("100"), 1);
}

int VrSetting::GetScanAllTime() const
{
    return GetIntValue(QStringLiteral("ScanTime"), QStringLiteral("Group"), QStringLiteral("100"), 1);
}

int VrSetting::GetBatchCfgFlag() const
{
    return GetIntValue(QStringLiteral("Batch"), QStringLiteral("Support"), QStringLiteral("0"), 0);
}

// [ASIO]

int VrSetting::GetWriteSleep() const
{
    return GetIntValue(kAsio, QStringLiteral("WriteSleep"), QStringLiteral("0"), 1);
}

int VrSetting::GetForceUSBMode() const
{
    return GetIntValue(kAsio, QStringLiteral("ForceUSB"), QStringLiteral("0"), 1);
}

int VrSetting::GetBaudRate() const
{
    return GetIntValue(kAsio, QStringLiteral("BaudRate"), QStringLiteral("1200"), 1);
}

int VrSetting::GetParity() const
{
    return GetIntValue(kAsio, QStringLiteral("Parity"), QStringLiteral("1"), 1);
}

float VrSetting::GetStopBits() const
{
    // Read as a float so that 1.5 survives; an integer scan would stop at the point and give 1.
    return GetFloatValue(kAsio, QStringLiteral("StopBits"), QStringLiteral("1"), 1);
}

int VrSetting::GetCharacterSize() const
{
    return GetIntValue(kAsio, QStringLiteral("CharacterSize"), QStringLiteral("8"), 1);
}

// Temperature compensation

int VrSetting::GetTemp9QFileVer() const
{
    return GetIntValue(kTemp9Q, QStringLiteral("OldDataFile"), QStringLiteral("0"), 1);
}

float VrSetting::GetTemp9Q_K1() const
{
    // The first read of a missing K1 stores 38000, while K2 and the factors below start at 0.
    return GetFloatValue(kTemp9Q, QStringLiteral("K1"), QStringLiteral("38000"), 1);
}

float VrSetting::GetTemp9Q_K2() const
{
    return GetFloatValue(kTemp9Q, QStringLiteral("K2"), QStringLiteral("0"), 1);
}

float VrSetting::Get9Q_CH_K() const
{
    return GetFloatValue(kTemp9QImproved, QStringLiteral("CH"), QStringLiteral("0"), 1);
}

float VrSetting::Get9Q_CL_K() const
{
    return GetFloatValue(kTemp9QImproved, QStringLiteral("CL"), QStringLiteral("0"), 1);
}

float VrSetting::Get9Q_CH_L() const
{
    return GetFloatValue(kTemp9QImproved, QStringLiteral("CH_L"), QStringLiteral("0"), 1);
}

float VrSetting::Get9Q_CL_L() const
{
    return GetFloatValue(kTemp9QImproved, QStringLiteral("CL_L"), QStringLiteral("0"), 1);
}

float VrSetting::Get9Q_DC_L() const
{
    return GetFloatValue(kTemp9QImproved, QStringLiteral("DC_L"), QStringLiteral("0"), 1);
}

float VrSetting::Get9Q_CH_H() const
{
    return GetFloatValue(kTemp9QImproved, QStringLiteral("CH_H"), QStringLiteral("0"), 1);
}

float VrSetting::Get9Q_CL_H() const
{
    return GetFloatValue(kTemp9QImproved, QStringLiteral("CL_H"), QStringLiteral("0"), 1);
}

float VrSetting::Get9Q_DC_H() const
{
    return GetFloatValue(kTemp9QImproved, QStringLiteral("DC_H"), QStringLiteral("0"), 1);
}

// CommonCfg.ini

int VrSetting::GetVR9QImprovedNormalPointCount() const
{
    return GetCommonIntValue(kVr9qImproved, QStringLiteral("NorPointCount"), QStringLiteral("0"), 1);
}

void VrSetting::SetVR9QImprovedNormalPointCount(int count) const
{
    // SetIntValue writes to the other store, so the count is formatted and written to the common
    // one directly.
    platform::WritePrivateProfileString(kVr9qImproved, QStringLiteral("NorPointCount"), intText(count),
                                        *m_common);
}

int VrSetting::GetVR9QImprovedHLPointCount() const
{
    return GetCommonIntValue(kVr9qImproved, QStringLiteral("HLPointCount"), QStringLiteral("0"), 1);
}

void VrSetting::SetVR9QImprovedHLPointCount(int count) const
{
    platform::WritePrivateProfileString(kVr9qImproved, QStringLiteral("HLPointCount"), intText(count),
                                        *m_common);
}

int VrSetting::GetRX4491SensorType() const
{
    return GetCommonIntValue(QStringLiteral("Rx4491Sensor"), QStringLiteral("SensorType"), QStringLiteral("0"), 1);
}

bool VrSetting::IsParticularRussiaOne() const
{
    // Only exactly 1 counts: 2 gives false here, where IsBurstPlus would give true.
    return GetCommonIntValue(QStringLiteral("Particular"), QStringLiteral("RussiaOne"), QStringLiteral("0"), 1) == 1;
}
