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

void VrDlgCalibratePress::OnBnClickedSave()
{
    platform::FileDialogRequest request;
    request.open = false;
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
        int owner = -1;
        VrCellDevice device;
        for (int address = 0; address <= kLastCellAddress && owner < 0; ++address) {
            if (VrDevice::CopyDevice(address, device) && block.sensorSerial <= 0xFFFFFFFFu
                && device.m_nSensorSN == block.sensorSerial)
                owner = address;
        }
        if (owner < 0)
            continue;
        VrPressData& record = AddRecord(owner, device);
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
            VrCellDevice device;
            if (!VrDevice::CopyDevice(address, device) || device.m_bOnLine != 1)
                continue;
            const bool held = std::any_of(m_records.begin(), m_records.end(), [&](const auto& r) {
                return r->sensorSerial == device.m_nSensorSN;
            });
            if (held)
                continue;
            AddRecord(address, device);
        }
    }
    FillDeviceListBox();
    if (file.blocks.empty())
        return;
    if (!m_records.empty())
        FillDataList();
    BackToFirstPoint();
}
