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
    const std::optional<QByteArray> bytes = LoadPointFile(path);
    if (!bytes)
        return;
    // The whole file is checked before the page lets go of its records.
    const PointFileRead read = ReadPointFile(*bytes, !kEarlierBuild);
    if (read.error != PointFileError::None) {
        const int text = read.error == PointFileError::PointSelection ? TxtFilePointCount : TxtFileDamaged;
        platform::MessageBox(GetSafeHwnd(), CalText(text), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    TakePointFile(read.file);
}

void VrDlgCalibratePress::TakePointFile(const PointFile& file)
{
    ClearDataArray();
    if (auto* counts = GetDlgItemAs<QComboBox>(IdPointCount))
        counts->setCurrentIndex(file.pointSelection); // the accepted selection stays
    for (const PointFileBlock& block : file.blocks) {
        std::copy(std::begin(block.standard), std::end(block.standard), std::begin(m_standard));
        // The sensor decides whose readings these are: polling addresses may have changed.
        VrCellDevice* owner = nullptr;
        for (int address = 0; address <= kLastCellAddress && !owner; ++address) {
            VrCellDevice* cell = VrDevice::GetDevice(address);
            if (cell && block.sensorSerial <= 0xFFFFFFFFu && cell->m_nSensorSN == block.sensorSerial)
                owner = cell;
        }
        if (!owner)
            continue;
        VrPressData& record = AddRecord(owner);
        std::copy(std::begin(block.upTravel), std::end(block.upTravel), std::begin(record.upTravel));
        std::copy(std::begin(block.downTravel), std::end(block.downTravel), std::begin(record.downTravel));
    }
    if (file.noReturn) {
        if (auto* box = GetDlgItemAs<QCheckBox>(IdNoReturn)) {
            box->setChecked(*file.noReturn != 0);
            EnableButton(IdDownTravel, *file.noReturn == 0 ? TRUE : FALSE);
        }
    }
    // Devices on the loop that the file lacks join with empty readings.
    if (VrDevice::GetOnlineDevCount() > ListedDevices()) {
        for (int address = 0; address <= kLastCellAddress; ++address) {
            VrCellDevice* cell = VrDevice::GetDevice(address);
            if (!cell || cell->m_bOnLine != 1)
                continue;
            const bool held = std::any_of(m_records.begin(), m_records.end(), [&](const auto& r) {
                return r->sensorSerial == cell->m_nSensorSN;
            });
            if (held)
                continue;
            AddRecord(cell);
        }
    }
    FillDeviceListBox();
    if (file.blocks.empty())
        return;
    if (!m_records.empty())
        FillDataList();
    BackToFirstPoint();
}
