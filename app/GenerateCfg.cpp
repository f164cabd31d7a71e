/*
 * Collects settings for one scanned device and writes them to a file. The get-info button starts a
 * scan, whose result arrives as MsgCellResult; OnCellResult then shows the device's revisions,
 * enables the inputs and fills the combo boxes. Later choices of unit or sensor type refill the
 * list that depends on them. OnGenerate checks the input, asks for a path and writes the items.
 * The steps after a scan share batch record 0 and the device tables, from which the configuration
 * name and revision are read afresh each time.
 */
#include "app/GenerateCfg.h"

#include "app/BatchColours.h"
#include "app/BatchRecord.h"
#include "app/TagCheck.h"
#include "device/DeviceMessages.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "global/MfgNames.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>

namespace {

// The four combo boxes, IdUnit to IdColdJunction, must keep consecutive ids: SetUpGenerateCfg
// tells them from the edit fields by that range.
enum Control : int {
    IdGenerate = 3,
    IdClose = 4,
    IdGetInfo = 1044,
    IdTag = 1045,
    IdMessage = 1046,
    IdUpper = 1050,
    IdLower = 1051,
    IdStatus = 1060,
    IdUnit = 1066,
    IdSensor = 1067,
    IdWiring = 1068,
    IdColdJunction = 1069,
};

// The controls that are usable only once a device is known. The get-info and close buttons are
// left out, so the user can still scan or leave while these are disabled.
constexpr int kInputs[] = {IdTag, IdUnit, IdSensor, IdWiring, IdColdJunction, IdUpper, IdLower, IdGenerate};
constexpr int kMessageChars = 32;

template <class W>
W* Add(QWidget* parent, int id)
{
    auto* w = new W(parent);
    platform::SetControlId(w, id);
    return w;
}

void SetUpGenerateCfg(QWidget* dialog)
{
    dialog->setWindowTitle(QStringLiteral("生成配置"));
    auto* grid = new QGridLayout(dialog);
    auto* info = Add<QPushButton>(dialog, IdGetInfo);
    info->setText(QStringLiteral("获取设备信息"));
    grid->addWidget(info, 0, 0);
    const std::pair<const char*, int> rows[] = {{"工位号", IdTag},        {"消息", IdMessage},
                                                {"单位", IdUnit},         {"传感器类型", IdSensor},
                                                {"线制", IdWiring},       {"冷端补偿", IdColdJunction},
                                                {"量程上限", IdUpper},    {"量程下限", IdLower}};
    // Row 0 holds the get-info button. The eight captions take rows 1 to 8, which leaves line at 9
    // for the status label and 10 for the two buttons.
    int line = 1;
    for (const auto& [caption, id] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), dialog), line, 0);
        if (id >= IdUnit && id <= IdColdJunction)
            grid->addWidget(Add<QComboBox>(dialog, id), line, 1);
        else
            grid->addWidget(Add<QLineEdit>(dialog, id), line, 1);
        ++line;
    }
    auto* status = Add<QLabel>(dialog, IdStatus);
    status->setText(QStringLiteral("请先获取设备信息"));
    grid->addWidget(status, line++, 0, 1, 2);
    auto* generate = Add<QPushButton>(dialog, IdGenerate);
    generate->setText(QStringLiteral("生成配置"));
    auto* close = Add<QPushButton>(dialog, IdClose);
    close->setText(QStringLiteral("关闭"));
    grid->addWidget(generate, line, 0);
    grid->addWidget(close, line, 1);
}

const platform::DialogTemplateRegistrar kGenerateTemplate({GenerateCfg::IDD, "IDD_GENERATE_CFG", &SetUpGenerateCfg});

// Below 100 the number counts tenths, from there on hundredths: 12 gives "1.2", 99 gives "9.9" and
// 123 gives "1.23".
QString SoftwareRevisionText(int revision)
{
    return revision < 100 ? QString::asprintf("%0.1f", revision / 10.0) : QString::asprintf("%0.2f", revision / 100.0);
}

} // namespace

GenerateCfg::GenerateCfg(QWidget* parent) : platform::Dialog(IDD, parent) {}

GenerateCfg::~GenerateCfg() = default;

BOOL GenerateCfg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    // The manager gets this dialog's window handle, and MsgCellResult is handled in OnMessage
    // below. The handle has to be set before a scan is started.
    m_DeviceMgr.m_hTree = GetSafeHwnd();
    m_status.SubclassDlgItem(IdStatus, this);
    if (auto* message = GetDlgItemAs<QLineEdit>(IdMessage))
        message->setMaxLength(kMessageChars);
    // Nothing can be entered or generated until OnCellResult has seen a device that is online.
    EnableInputs(false);
    m_status.SetTextColor(batchcolour::Orange);
    return TRUE;
}

bool GenerateCfg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<GenerateCfg> table[] = {{MsgCellResult, &GenerateCfg::OnCellResult}};
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || platform::Dialog::OnMessage(message, wParam, lParam, result);
}

bool GenerateCfg::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<GenerateCfg> table[] = {
        {IdGetInfo, BN_CLICKED, &GenerateCfg::OnGetDeviceInfo},
        {IdUnit, CBN_SELCHANGE, &GenerateCfg::OnUnitChanged},
        {IdSensor, CBN_SELCHANGE, &GenerateCfg::OnSensorTypeChanged},
        {IdGenerate, BN_CLICKED, &GenerateCfg::OnGenerate},
    };
    return platform::RunCommandTable(this, table, id, code) || platform::Dialog::OnCommandTable(id, code);
}

void GenerateCfg::OnCancel()
{
    // Marks device 0 offline and stops the scan before the base class closes the dialog, so the
    // scan is told to stop while the window still exists.
    if (VrCellDevice* cell = VrDevice::GetDevice(0))
        cell->m_bOnLine = 0;
    m_DeviceMgr.StopScan();
    platform::Dialog::OnCancel();
}

void GenerateCfg::EnableInputs(bool enable)
{
    for (int id : kInputs) {
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(enable);
    }
}

void GenerateCfg::SetStatus(COLORREF colour, const QString& text)
{
    m_status.SetTextColor(colour).SetText(text);
}

QComboBox* GenerateCfg::Combo(int id) const
{
    return GetDlgItemAs<QComboBox>(id);
}

// Replaces the entries of a combo box, keeping each code as the item's data for SelectedCode. An
// absent list leaves the box and its selection alone, whereas a present but empty list clears it
// and leaves nothing selected.
void GenerateCfg::Fill(QComboBox* combo, const generatelists::List& list)
{
    if (!combo || !list)
        return;
    combo->clear();
    for (const generatelists::Entry& e : *list)
        combo->addItem(e.text, e.code);
    // The lists sort their entries, so the blank entry comes first.
    combo->model()->sort(0);
    // Qt selects the first item added to an empty box and keeps that item selected through the
    // sort. Choosing row 0 afterwards moves the selection to the entry that now comes first.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

int GenerateCfg::SelectedCode(const QComboBox* combo)
{
    // A box that is missing or has no current row gives kNoSelection (-1), which differs from the
    // blank entry's code 6666.
    if (!combo || combo->currentIndex() < 0)
        return generatelists::kNoSelection;
    return combo->currentData().toInt();
}

bool GenerateCfg::DeviceConfig(QString& config, int& deviceRevision) const
{
    // Works from batch record 0, not from the controls. deviceRevision is set even when the type
    // is unknown and the result is false.
    batchrecord::Record record{};
    batchrecord::Copy(0, record);
    deviceRevision = record[batchrecord::kDeviceRevision];
    return VrDeviceMgr::GetDevInfoByDevCode(static_cast<WORD>(batchrecord::TypeCode(record)), config);
}

void GenerateCfg::OnGetDeviceInfo()
{
    // Stays disabled while the scan runs, so a second one cannot be started from here;
    // OnCellResult enables it again on success and on failure.
    if (QWidget* button = GetDlgItem(IdGetInfo))
        button->setEnabled(false);
    for (int i = 0; i < VrDeviceMgr::MaxDeviceCount; ++i) {
        VrCellDevice* cell = m_DeviceMgr.GetDeviceAt(i);
        // Only cell 0 takes part in the scan. The other cells are also marked offline, so no
        // earlier online state of theirs remains.
        cell->m_bScan = i == 0 ? 1 : 0;
        if (i > 0)
            cell->m_bOnLine = 0;
    }
    m_DeviceMgr.ScanOnLine();
    SetStatus(batchcolour::Blue, QStringLiteral("获取设备信息中……"));
}

// Handles the end of a scan. A null cell or one whose m_bOnLine is not 1 counts as failure and
// only changes the status text; otherwise the revisions come from record 0 and the lists from the
// cell's type code.
LRESULT GenerateCfg::OnCellResult(WPARAM wParam, LPARAM)
{
    const auto* cell = reinterpret_cast<const VrCellDevice*>(wParam);
    if (cell && cell->m_bOnLine == 1) {
        EnableInputs(true);
        batchrecord::Record record{};
        batchrecord::Copy(0, record);
        QString mfgName;
        QString typeName;
        GetMfgIDandDevType(record[batchrecord::kManufacturerCode], record[batchrecord::kDeviceTypeLow],
                           batchrecord::Word(record, batchrecord::kDeviceType16),
                           batchrecord::Word(record, batchrecord::kManufacturerId16), mfgName, typeName);
        SetStatus(batchcolour::Green, typeName + QStringLiteral("  硬件版本号:V")
                                          + QString::number(record[batchrecord::kDeviceRevision])
                                          + QStringLiteral("  软件版本号:V")
                                          + SoftwareRevisionText(record[batchrecord::kSoftwareRevision]));
        QString config;
        const int revision = record[batchrecord::kDeviceRevision];
        if (VrDeviceMgr::GetDevInfoByDevCode(cell->m_wTypeCode, config)) {
            // The order matters: the sensor types depend on the selected unit and the wirings on
            // the selected sensor type, so each box must be filled before the next one reads it.
            // Right after a scan the blank unit is selected, so SensorTypes gets code 6666, which
            // is neither a temperature unit nor 36 or 37.
            Fill(Combo(IdUnit), generatelists::Units(config));
            Fill(Combo(IdSensor), generatelists::SensorTypes(config, revision, SelectedCode(Combo(IdUnit))));
            Fill(Combo(IdWiring), generatelists::Wirings(config, revision, SelectedCode(Combo(IdSensor))));
            Fill(Combo(IdColdJunction), generatelists::ColdJunctions(config, revision));
        } else {
            // Takes back the EnableInputs(true) above, because there are no lists and no checks
            // for a type that is not in the table.
            EnableInputs(false);
            SetStatus(batchcolour::Red, QStringLiteral("未知的设备类型，无法生成配置信息！！！"));
        }
    } else {
        SetStatus(batchcolour::Red, QStringLiteral("获取信息失败"));
    }
    if (QWidget* button = GetDlgItem(IdGetInfo))
        button->setEnabled(true);
    return 0;
}

void GenerateCfg::OnUnitChanged()
{
    QString config;
    int revision = 0;
    // An unknown type leaves the sensor list as it is. The same holds for a revision without a
    // list, because Fill ignores an absent one.
    if (DeviceConfig(config, revision))
        Fill(Combo(IdSensor), generatelists::SensorTypes(config, revision, SelectedCode(Combo(IdUnit))));
}

void GenerateCfg::OnSensorTypeChanged()
{
    QString config;
    int revision = 0;
    if (DeviceConfig(config, revision))
        Fill(Combo(IdWiring), generatelists::Wirings(config, revision, SelectedCode(Combo(IdSensor))));
}

bool GenerateCfg::CheckTagAndRange()
{
    if (!CheckTag(GetDlgItemText(IdTag), m_status))
        return false;
    for (int id : {int(IdUpper), int(IdLower)}) {
        const QString text = GetDlgItemText(id);
        // An empty bound is allowed and later simply left out of the file; only text that is
        // present must read as a range value.
        if (!text.isEmpty() && !msd::ReadRangeValue(text))
            return false;
    }
    return true;
}

bool GenerateCfg::CheckMessage()
{
    // Judges the text without its surrounding spaces, which is why OnGenerate trims the message
    // before writing it. A problem is shown in a message box, not in the status label.
    const QString problem = MessageProblem(GetDlgItemText(IdMessage).trimmed());
    if (problem.isEmpty())
        return true;
    platform::MessageBox(GetSafeHwnd(), problem);
    return false;
}

bool GenerateCfg::CheckCarriable()
{
    // The file separates items with ", " and key from value with "=": a text holding either
    // would not come back as it was written.
    const std::pair<int, const char*> texts[] = {
        {IdTag, "工位号"}, {IdMessage, "消息"}, {IdUpper, "量程上限"}, {IdLower, "量程下限"}};
    // Only free text needs this check; the combo boxes contribute plain numbers, which hold no
    // separator.
    for (const auto& [id, name] : texts) {
        if (!msd::CanCarry(GetDlgItemText(id))) {
            SetStatus(batchcolour::Red, QString::fromUtf8(name) + QStringLiteral("中不能含有\"=\"或\", \""));
            return false;
        }
    }
    return true;
}

// The push order is the order of the items in the file. Input that is not set adds no item at all,
// so an absent key means "not given" and no empty value is written for it.
std::vector<msd::Item> GenerateCfg::CollectItems() const
{
    std::vector<msd::Item> items;
    auto text = [&](int key, int id) {
        const QString value = GetDlgItemText(id);
        if (!value.isEmpty())
            items.push_back({key, value});
    };
    auto code = [&](int key, int id) {
        const int selected = SelectedCode(Combo(id));
        // Both "nothing selected" (-1) and the blank entry (6666) are skipped. Code 0 is a real
        // choice: cold-junction mode 0 is written as "0".
        if (selected != generatelists::kNoSelection && selected != generatelists::kBlankCode)
            items.push_back({key, QString::number(selected)});
    };
    text(msd::KeyTag, IdTag);
    code(msd::KeyUnit, IdUnit);
    code(msd::KeySensorType, IdSensor);
    code(msd::KeyWiring, IdWiring);
    code(msd::KeyColdJunction, IdColdJunction);
    text(msd::KeyUpperRange, IdUpper);
    text(msd::KeyLowerRange, IdLower);
    text(msd::KeyMessage, IdMessage);
    return items;
}

// Runs the checks that belong to the device's configuration, then writes the file. A configuration
// or revision without a branch here leaves passed false, and the method returns before a path is
// asked for.
void GenerateCfg::OnGenerate()
{
    batchrecord::Record record{};
    batchrecord::Copy(0, record);
    const int revision = record[batchrecord::kDeviceRevision];
    QString config;
    if (!VrDeviceMgr::GetDevInfoByDevCode(static_cast<WORD>(batchrecord::TypeCode(record)), config))
        return;
    bool passed = false;
    // Only the message check trims the message, and what it checked is what gets written.
    bool trimMessage = false;
    if (config == QLatin1String(generatelists::kRx4491))
        passed = revision == 1 && CheckTagAndRange();
    else if (config == QLatin1String(generatelists::kZv718))
        passed = revision == 2 && CheckTagAndRange();
    else if (config == QLatin1String("KWX5530"))
        passed = trimMessage = CheckMessage();
    // The separator check runs only after the first checks have passed, so its status text does
    // not replace the outcome of a failed one.
    if (!passed || !CheckCarriable())
        return;

    platform::FileDialogRequest request;
    request.open = false;
    request.defaultExt = QStringLiteral("msd");
    request.filter = QStringLiteral("data(*.msd) | *.msd ||");
    QString path;
    // Cancelling here changes nothing: m_strPath and the status keep their earlier values.
    if (!platform::FileDialog(GetSafeHwnd(), request, path))
        return;

    std::vector<msd::Item> items = CollectItems();
    if (trimMessage) {
        for (msd::Item& item : items) {
            if (item.key == msd::KeyMessage)
                item.value = item.value.trimmed();
        }
    }
    const msd::Header header = msd::MakeHeader(batchrecord::TypeCode(record), revision,
                                               record[batchrecord::kSoftwareRevision]);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing file at that path intact. write() returns -1 on error, hence the
    // test for >= 0.
    if (file.open(QIODevice::WriteOnly) && file.write(msd::Write(header, items)) >= 0 && file.commit()) {
        m_strPath = path;
        SetStatus(batchcolour::Green, QStringLiteral("写入文件成功，路径为：") + path);
    } else {
        // An empty LastPath() tells the caller that the last attempt to write failed.
        m_strPath.clear();
        SetStatus(batchcolour::Red, QStringLiteral("写入文件失败"));
    }
}
