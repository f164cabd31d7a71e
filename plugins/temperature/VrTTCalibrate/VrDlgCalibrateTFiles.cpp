// The temperature calibration page's point files (".tcd"): Save, Open and the auto-save after
// every read pass.

#include "VrDlgCalibrateT.h"

#include "CalibrateTIds.h"
#include "CalibrateTTexts.h"

#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "global/VrSetting.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

using namespace calibratepress;
using CalibrateT::VrTemData;

namespace {

constexpr int kLastCellAddress = 63;
// The fuller pressure build's check-state line is no part of these files.
constexpr bool kNoTrailer = false;

} // namespace

void VrDlgCalibrateT::AskAutoSave()
{
    if (VrSetting().GetPressAutoSave() == 0)
        return;
    const int answer = platform::MessageBox(GetSafeHwnd(), TtccText(calibratet::TxtAutoSaveQuestion), QString(),
                                            MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    // Auto-save goes on only with a file to save to.
    if (const std::optional<QString> path = ChooseSaveFile()) {
        m_autoSaveFile = *path;
        m_autoSaveOn = SaveDataFile(*path);
        if (!m_autoSaveOn)
            platform::MessageBox(GetSafeHwnd(), TtccText(calibratet::TxtAutoSaveFailed).arg(*path), QString(),
                                 MB_OK | MB_ICONERROR);
    }
}

QString VrDlgCalibrateT::PointFileFolder() const
{
    // The folder of the file saved last, else the program folder.
    if (!m_autoSaveFile.isEmpty())
        return QFileInfo(m_autoSaveFile).absolutePath() + QLatin1Char('/');
    return VrSetting().GetModuleFullPath();
}

std::optional<QString> VrDlgCalibrateT::ChooseSaveFile()
{
    platform::FileDialogRequest request;
    request.open = false;
    request.fileName = PointFileFolder();
    request.defaultExt = QStringLiteral("tcd");
    request.filter = TtccText(calibratet::TxtFileFilter);
    QString path;
    if (!platform::FileDialog(GetSafeHwnd(), request, path))
        return std::nullopt;
    return path;
}

void VrDlgCalibrateT::OnBnClickedSave()
{
    const std::optional<QString> path = ChooseSaveFile();
    if (!path)
        return;
    m_autoSaveFile = *path;
    if (!SaveDataFile(*path))
        platform::MessageBox(GetSafeHwnd(), TtccText(calibratet::TxtSaveFailed).arg(*path), QString(),
                             MB_OK | MB_ICONERROR);
}

PointFile VrDlgCalibrateT::CollectPointFile() const
{
    PointFile file;
    file.pointSelection = PointSelection();
    for (const auto& record : m_records) {
        PointFileBlock block;
        block.address = record->address;
        block.sensorSerial = record->deviceId;
        std::copy(std::begin(m_standard), std::end(m_standard), block.standard);
        // The measured values go in the reading column, the carried column after them.
        std::copy(std::begin(record->measured), std::end(record->measured), block.upTravel);
        std::copy(std::begin(record->extra), std::end(record->extra), block.downTravel);
        file.blocks.push_back(block);
    }
    return file;
}

bool VrDlgCalibrateT::SaveDataFile(const QString& path)
{
    return SavePointFile(path, WritePointFile(CollectPointFile(), kNoTrailer));
}

void VrDlgCalibrateT::OnBnClickedOpen()
{
    platform::FileDialogRequest request;
    request.open = true;
    request.fileName = PointFileFolder();
    request.filter = TtccText(calibratet::TxtFileFilter);
    QString path;
    if (!platform::FileDialog(GetSafeHwnd(), request, path))
        return;
    const PointFileLoad load = LoadPointFile(path);
    if (load.status != PointFileOpen::Opened) {
        const int text =
            load.status == PointFileOpen::NotAFile ? calibratet::TxtFileNotAFile : calibratet::TxtFileCannotOpen;
        platform::MessageBox(GetSafeHwnd(), TtccText(text), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    // The whole file is checked before the page lets go of its records.
    const PointFileRead read = ReadPointFile(load.bytes, kNoTrailer);
    if (read.error != PointFileError::None) {
        platform::MessageBox(GetSafeHwnd(), PointFileErrorText(read), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    TakePointFile(read.file);
}

QString VrDlgCalibrateT::PointFileErrorText(const PointFileRead& read)
{
    switch (read.error) {
    case PointFileError::PointSelection:
        return TtccText(calibratet::TxtFilePointCount);
    case PointFileError::DeviceLine:
        return TtccText(calibratet::TxtFileDeviceLine).arg(read.line);
    case PointFileError::PointLine:
        return TtccText(calibratet::TxtFilePointLine).arg(read.line);
    case PointFileError::SameSensor:
        return TtccText(calibratet::TxtFileSameDevice).arg(calibratet::DeviceIdText(read.sensorSerial));
    default:
        return TtccText(calibratet::TxtFileDamaged);
    }
}

void VrDlgCalibrateT::TakePointFile(const PointFile& file)
{
    m_records.clear();
    m_nSelDevice = -1;
    m_fromFile = false;
    if (auto* counts = GetDlgItemAs<QComboBox>(calibratet::IdPointCount))
        counts->setCurrentIndex(file.pointSelection);
    // Every block's point lines set the standard temperatures, whether or not its device is on the
    // loop: the last block's stay.
    if (!file.blocks.empty())
        std::copy(std::begin(file.blocks.back().standard), std::end(file.blocks.back().standard),
                  std::begin(m_standard));
    // The device id decides whose values these are: polling addresses may have changed.
    std::vector<int> addresses;
    std::vector<LoopSensor> loop;
    for (int address = 0; address <= kLastCellAddress; ++address) {
        VrCellDevice device;
        if (VrDevice::CopyDevice(address, device)) {
            loop.push_back({address, device.m_nDeviceID, device.m_bOnLine == 1});
            addresses.push_back(address);
        }
    }
    for (const MatchedRecord& match : MatchPointFile(file, loop)) {
        VrTemData& record = AddRecord(addresses[match.sensor], loop[match.sensor].sensorSerial);
        if (!match.block)
            continue; // a device on the loop that the file lacks joins with empty points
        const PointFileBlock& block = file.blocks[*match.block];
        std::copy(std::begin(block.upTravel), std::end(block.upTravel), std::begin(record.measured));
        std::copy(std::begin(block.downTravel), std::end(block.downTravel), std::begin(record.extra));
        m_fromFile = true;
    }
    FillDeviceListBox();
    if (file.blocks.empty())
        return;
    if (!m_records.empty())
        FillDataList();
    BackToFirstPoint();
}
