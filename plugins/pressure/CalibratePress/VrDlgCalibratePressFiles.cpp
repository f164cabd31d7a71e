// The calibration page's point files: Save, Open and the auto-save after every read pass.

#include "VrDlgCalibratePress.h"

#include "CalibratePressBuild.h"
#include "CalibratePressIds.h"
#include "CalibratePressTexts.h"

#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "global/VrSetting.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>

#include <algorithm>

using namespace calibratepress;
using CalibratePress::VrPressData;

namespace {

constexpr int kLastCellAddress = 63;

} // namespace

void VrDlgCalibratePress::AskAutoSave()
{
    if (VrSetting().GetPressAutoSave() == 0)
        return;
    const int answer = platform::MessageBox(GetSafeHwnd(), CalText(TxtAutoSaveQuestion), QString(),
                                            MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    OnBnClickedSave();
    m_autoSaveOn = true; // also when no file was chosen: the save then writes nothing
}

QString VrDlgCalibratePress::PointFileFolder() const
{
    // The folder of the file saved last, else the program folder: a dialog with no folder of its
    // own opens wherever the program was started from.
    if (!m_autoSaveFile.isEmpty())
        return QFileInfo(m_autoSaveFile).absolutePath() + QLatin1Char('/');
    return VrSetting().GetModuleFullPath();
}

void VrDlgCalibratePress::OnBnClickedSave()
{
    platform::FileDialogRequest request;
    request.open = false;
    request.fileName = PointFileFolder();
    request.defaultExt = QStringLiteral("pcd");
    request.filter = CalText(TxtFileFilter);
    QString path;
    if (!platform::FileDialog(GetSafeHwnd(), request, path))
        return;
    m_autoSaveFile = path;
    SaveDataFile(path);
}

PointFile VrDlgCalibratePress::CollectPointFile() const
{
    PointFile file;
    if (const auto* counts = GetDlgItemAs<QComboBox>(IdPointCount))
        file.pointSelection = std::max(counts->currentIndex(), 0);
    for (const auto& record : m_records) {
        PointFileBlock block;
        block.address = record->address;
        block.sensorSerial = record->sensorSerial;
        std::copy(std::begin(m_standard), std::end(m_standard), block.standard);
        std::copy(std::begin(record->upTravel), std::end(record->upTravel), block.upTravel);
        std::copy(std::begin(record->downTravel), std::end(record->downTravel), block.downTravel);
        file.blocks.push_back(block);
    }
    file.noReturn = NoReturn() ? 1 : 0;
    return file;
}

bool VrDlgCalibratePress::SaveDataFile(const QString& path)
{
    return SavePointFile(path, WritePointFile(CollectPointFile(), !kEarlierBuild));
}

void VrDlgCalibratePress::OnBnClickedOpen()
{
    platform::FileDialogRequest request;
    request.open = true;
    request.fileName = PointFileFolder();
    request.filter = CalText(TxtFileFilter);
    QString path;
    if (!platform::FileDialog(GetSafeHwnd(), request, path))
        return;
    const PointFileLoad load = LoadPointFile(path);
    if (load.status != PointFileOpen::Opened) {
        const int text = load.status == PointFileOpen::NotAFile ? TxtFileNotAFile : TxtFileCannotOpen;
        platform::MessageBox(GetSafeHwnd(), CalText(text), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    // The whole file is checked before the page lets go of its records.
    const PointFileRead read = ReadPointFile(load.bytes, !kEarlierBuild);
    if (read.error != PointFileError::None) {
        platform::MessageBox(GetSafeHwnd(), PointFileErrorText(read), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    TakePointFile(read.file);
}

QString VrDlgCalibratePress::PointFileErrorText(const PointFileRead& read)
{
    // A language file's text is filled only where it names the values, so it can never ask for
    // arguments that are not there.
    const QString line = QString::number(read.line);
    const QString serial = QStringLiteral("%1").arg(read.sensorSerial, 6, 16, QLatin1Char('0')).toUpper();
    switch (read.error) {
    case PointFileError::PointSelection:
        return CalText(TxtFilePointCount);
    case PointFileError::DeviceLine:
        return CalText(TxtFileDeviceLine).replace(QLatin1String("%d"), line);
    case PointFileError::PointLine:
        return CalText(TxtFilePointLine).replace(QLatin1String("%d"), line);
    case PointFileError::SameSensor:
        return CalText(TxtFileSameSensor).replace(QLatin1String("%06llX"), serial).replace(QLatin1String("%d"), line);
    default:
        return CalText(TxtFileDamaged);
    }
}

void VrDlgCalibratePress::TakePointFile(const PointFile& file)
{
    ClearDataArray();
    if (auto* counts = GetDlgItemAs<QComboBox>(IdPointCount))
        counts->setCurrentIndex(file.pointSelection); // the accepted selection stays
    // The last block's standard table stays the page's, whether or not its sensor is on the loop.
    if (!file.blocks.empty())
        std::copy(std::begin(file.blocks.back().standard), std::end(file.blocks.back().standard),
                  std::begin(m_standard));
    // The sensor decides whose readings these are: polling addresses may have changed.
    std::vector<std::pair<int, VrCellDevice>> devices; // polling address, a copy of its cell
    std::vector<LoopSensor> loop;
    for (int address = 0; address <= kLastCellAddress; ++address) {
        VrCellDevice device;
        if (VrDevice::CopyDevice(address, device)) {
            loop.push_back({device.m_nAddress, device.m_nSensorSN, device.m_bOnLine == 1});
            devices.emplace_back(address, device);
        }
    }
    for (const MatchedRecord& match : MatchPointFile(file, loop)) {
        const auto& [address, device] = devices[match.sensor];
        VrPressData& record = AddRecord(address, device);
        if (!match.block)
            continue; // a device on the loop that the file lacks joins with empty readings
        const PointFileBlock& block = file.blocks[*match.block];
        std::copy(std::begin(block.upTravel), std::end(block.upTravel), std::begin(record.upTravel));
        std::copy(std::begin(block.downTravel), std::end(block.downTravel), std::begin(record.downTravel));
    }
    if (file.noReturn) {
        if (auto* box = GetDlgItemAs<QCheckBox>(IdNoReturn)) {
            box->setChecked(*file.noReturn != 0);
            EnableButton(IdDownTravel, *file.noReturn == 0 ? TRUE : FALSE);
        }
    }
    FillDeviceListBox();
    if (file.blocks.empty())
        return;
    if (!m_records.empty())
        FillDataList();
    BackToFirstPoint();
}
