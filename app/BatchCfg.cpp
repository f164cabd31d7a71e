/*
 * Imports a batch file, checks the device at address 0 against it and writes the file's values to
 * that device. ImportFile fills m_header, m_items and the input fields; OnStartConfig scans cell
 * 0, and the result message reaches OnCellResult. If the device matches the header, OnCellResult
 * starts the worker, where WriteItems takes the device lock and goes through the items, posting
 * progress and end to OnProgress and OnDone. The Start and Import buttons stay disabled from the
 * scan until a failure or the end, which keeps the user from changing m_items and m_strTag while
 * the worker reads them.
 */
#include "app/BatchCfg.h"

#include "app/BatchColours.h"
#include "app/BatchRecord.h"
#include "app/GenerateLists.h"
#include "app/TagCheck.h"
#include "base/VrLock.h"
#include "base/logger/Logger.h"
#include "device/DeviceMessages.h"
#include "device/HartLinkApi.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "global/MfgNames.h"
#include "global/PackedAscii.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace {

enum Control : int {
    IdStart = 1,
    IdImport = 1044,
    IdTag = 1045,
    IdMessage = 1046,
    IdUpper = 1050,
    IdLower = 1051,
    IdProgress = 1058,
    IdResultTag = 1059,
    IdResultUnit = 1060,
    IdResultSensor = 1061,
    IdResultWiring = 1062,
    IdResultUpper = 1064,
    IdResultLower = 1065,
    IdUnit = 1066,
    IdSensor = 1067,
    IdWiring = 1068,
    IdColdJunction = 1069,
    IdStatus = 1070,
    IdResultColdJunction = 1071,
    IdDescription = 1072,
    IdCancel = 1073,
    IdResultMessage = 1074,
};

const QString kSuccess = QStringLiteral("成功");
const QString kFailure = QStringLiteral("失败");

template <class W>
W* Add(QWidget* parent, int id)
{
    auto* w = new W(parent);
    platform::SetControlId(w, id);
    return w;
}

void SetUpBatchCfg(QWidget* dialog)
{
    dialog->setWindowTitle(QStringLiteral("批量配置"));
    auto* grid = new QGridLayout(dialog);
    auto* import = Add<QPushButton>(dialog, IdImport);
    import->setText(QStringLiteral("导入批量配置信息"));
    grid->addWidget(import, 0, 0);
    grid->addWidget(Add<QLabel>(dialog, IdDescription), 0, 1, 1, 2);
    struct Row {
        const char* caption;
        int input;
        bool combo;
        int result;
    };
    const Row rows[] = {{"工位号", IdTag, false, IdResultTag},
                        {"单位", IdUnit, true, IdResultUnit},
                        {"消息", IdMessage, false, IdResultMessage},
                        {"传感器类型", IdSensor, true, IdResultSensor},
                        {"线制", IdWiring, true, IdResultWiring},
                        {"冷端补偿", IdColdJunction, true, IdResultColdJunction},
                        {"量程上限", IdUpper, false, IdResultUpper},
                        {"量程下限", IdLower, false, IdResultLower}};
    int line = 1;
    for (const Row& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), dialog), line, 0);
        if (row.combo) {
            auto* combo = Add<QComboBox>(dialog, row.input);
            combo->setEditable(true); // shows the file's text only
            grid->addWidget(combo, line, 1);
        } else {
            grid->addWidget(Add<QLineEdit>(dialog, row.input), line, 1);
        }
        grid->addWidget(Add<QLabel>(dialog, row.result), line, 2);
        ++line;
    }
    // findChild returns the first line edit created, which is the tag's because its row leads the
    // table. The tag therefore comes from the imported file, not from typing. With another text
    // row in front, that row's field would be disabled instead.
    dialog->findChild<QLineEdit*>()->setEnabled(false);
    grid->addWidget(Add<QProgressBar>(dialog, IdProgress), line++, 0, 1, 3);
    auto* status = Add<QLabel>(dialog, IdStatus);
    status->setText(QStringLiteral("请先导入批量配置信息"));
    grid->addWidget(status, line++, 0, 1, 3);
    auto* start = Add<QPushButton>(dialog, IdStart);
    start->setText(QStringLiteral("开始配置"));
    auto* cancel = Add<QPushButton>(dialog, IdCancel);
    cancel->setText(QStringLiteral("取消"));
    grid->addWidget(start, line, 1);
    grid->addWidget(cancel, line, 2);
}

const platform::DialogTemplateRegistrar kBatchTemplate({CBatchCfg::IDD, "IDD_BATCH_CFG", &SetUpBatchCfg});

// One exchange with address 0: the send with the retry rule, then the response check.
bool Exchange(BYTE cmd, const BYTE* data, BYTE length)
{
    // The && keeps ProcessRspCode from running on a reply that was not answered; true means
    // answered and accepted.
    const HartReply reply = VrDevice::WaitHartTransact(cmd, 0, data, length);
    return reply.Answered() && VrInfo::ProcessRspCode(0, reply, nullptr) == VrInfo::kAccepted;
}

void ShowResult(CLabel& label, bool ok)
{
    label.SetTextColor(ok ? batchcolour::Green : batchcolour::Red).SetText(ok ? kSuccess : kFailure);
}

int WholeNumber(const QString& text)
{
    // toInt gives 0 for text that is no whole number: " 12 " yields 12, "1.5" yields 0.
    return text.trimmed().toInt();
}

} // namespace

CBatchCfg::CBatchCfg(QWidget* parent) : platform::Dialog(IDD, parent) {}

CBatchCfg::~CBatchCfg()
{
    // A worker still running here would write into a dialog that is going away.
    m_worker.Stop();
}

BOOL CBatchCfg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    // The manager gets this dialog as its window, so that the scan's result message arrives here
    // and OnMessage can route it to OnCellResult.
    m_DeviceMgr.m_hTree = GetSafeHwnd();
    const std::pair<CLabel*, int> labels[] = {
        {&m_resultTag, IdResultTag},       {&m_resultUnit, IdResultUnit},
        {&m_resultMessage, IdResultMessage}, {&m_resultSensor, IdResultSensor},
        {&m_resultWiring, IdResultWiring}, {&m_resultColdJunction, IdResultColdJunction},
        {&m_resultUpper, IdResultUpper},   {&m_resultLower, IdResultLower},
        {&m_status, IdStatus},             {&m_description, IdDescription}};
    for (const auto& [label, id] : labels)
        label->SubclassDlgItem(id, this);
    EnableButtons(true);
    m_status.SetTextColor(batchcolour::Orange);
    if (auto* progress = GetDlgItemAs<QProgressBar>(IdProgress)) {
        progress->setRange(0, 100);
        progress->setValue(0);
    }
    return TRUE;
}

bool CBatchCfg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<CBatchCfg> table[] = {
        {MsgCellResult, &CBatchCfg::OnCellResult},
        {MsgBatchProgress, &CBatchCfg::OnProgress},
        {MsgBatchDone, &CBatchCfg::OnDone},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || platform::Dialog::OnMessage(message, wParam, lParam, result);
}

bool CBatchCfg::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<CBatchCfg> table[] = {
        {IdImport, BN_CLICKED, &CBatchCfg::OnImport},
        {IdStart, BN_CLICKED, &CBatchCfg::OnStartConfig},
        {IdCancel, BN_CLICKED, &CBatchCfg::OnCancelButton},
    };
    return platform::RunCommandTable(this, table, id, code) || platform::Dialog::OnCommandTable(id, code);
}

void CBatchCfg::OnOK()
{
    // Enter is the start button, as in the template.
    if (QWidget* start = GetDlgItem(IdStart); start && start->isEnabled())
        OnStartConfig();
}

void CBatchCfg::OnCancel()
{
    // The worker uses the dialog's members, so it has to be over before the base class handles the
    // cancel.
    StopForClose();
    platform::Dialog::OnCancel();
}

void CBatchCfg::OnCancelButton()
{
    // Unlike OnCancel, this does not go on to the base class: the button ends the work and leaves
    // the dialog open.
    StopForClose();
}

void CBatchCfg::StopForClose()
{
    // processEvents below can deliver another Cancel click while this call still waits; the flag
    // makes the nested call return at once.
    if (m_bClosing)
        return;
    m_bClosing = true;
    if (VrCellDevice* cell = VrDevice::GetDevice(0))
        cell->m_bOnLine = 0;
    // A Join straight away would block the UI thread. The loop handles events for up to 10 ms and
    // rests 2 ms per turn, and Join follows once the worker has ended.
    while (m_worker.IsRunning()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    if (m_worker.Joinable())
        m_worker.Join();
    m_bClosing = false;
}

void CBatchCfg::EnableButtons(bool enable)
{
    for (int id : {int(IdStart), int(IdImport)}) {
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(enable);
    }
}

void CBatchCfg::SetStatus(COLORREF colour, const QString& text)
{
    m_status.SetTextColor(colour).SetText(text);
}

void CBatchCfg::OnImport()
{
    platform::FileDialogRequest request;
    request.open = true;
    request.filter = QStringLiteral("data(*.msd)|*.msd||");
    QString path;
    if (!platform::FileDialog(GetSafeHwnd(), request, path))
        return;
    ImportFile(path);
}

bool CBatchCfg::IsRx4491File() const
{
    // The type is recognised through the device table, not by a fixed number: the file's type code
    // must be found there and its configuration name must equal kRx4491. A code that is not found
    // counts as another type.
    QString config;
    return VrDeviceMgr::GetDevInfoByDevCode(static_cast<WORD>(m_header.typeCode), config)
        && config == QLatin1String(generatelists::kRx4491);
}

void CBatchCfg::ImportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A batch file is two short lines; anything far larger is no batch file.
    constexpr qint64 kMaxFileBytes = 64 * 1024;
    msd::ReadResult read = msd::Read(file.read(kMaxFileBytes));
    file.close();

    // Fields of line 1 that do not parse keep their earlier values.
    if (read.headerFields > 0)
        m_header.typeCode = read.header.typeCode;
    if (read.headerFields > 1)
        m_header.deviceRevision = read.header.deviceRevision;
    if (read.headerFields > 2)
        m_header.softwareRevision = read.header.softwareRevision;

    const bool rx4491 = IsRx4491File();
    // The check works on read itself, so it has to come before the items are copied and the errors
    // counted below.
    if (rx4491)
        msd::CheckRx4491Lists(read);
    m_items = read.items;
    for (const msd::Item& item : m_items) {
        switch (item.key) {
        case msd::KeyTag:
            SetDlgItemText(IdTag, item.value);
            break;
        case msd::KeyUpperRange:
            SetDlgItemText(IdUpper, item.value);
            break;
        case msd::KeyLowerRange:
            SetDlgItemText(IdLower, item.value);
            break;
        case msd::KeyMessage:
            SetDlgItemText(IdMessage, item.value);
            break;
        default:
            break;
        }
        if (!rx4491)
            continue;
        const int code = WholeNumber(item.value);
        QString text;
        int combo = 0;
        switch (item.key) {
        case msd::KeyUnit:
            text = generatelists::Rx4491UnitName(code);
            combo = IdUnit;
            break;
        case msd::KeySensorType:
            text = generatelists::Rx4491SensorName(code);
            combo = IdSensor;
            break;
        case msd::KeyWiring:
            text = generatelists::WiringName(code);
            combo = IdWiring;
            break;
        case msd::KeyColdJunction:
            text = generatelists::Rx4491ColdJunctionName(code);
            combo = IdColdJunction;
            break;
        default:
            break;
        }
        if (combo && !text.isEmpty())
            SetDlgItemText(combo, text);
    }
    EnableButtons(true);

    QString mfgName;
    QString typeName;
    // The type code holds two bytes: 0x1A2B is passed on as 0x1A and 0x2B. The software revision
    // in the description gets two decimals, so 2 shows as V2.00.
    GetMfgIDandDevType(static_cast<BYTE>(m_header.typeCode >> 8), static_cast<BYTE>(m_header.typeCode & 0xFF), 0, 0,
                       mfgName, typeName);
    m_description.SetTextColor(batchcolour::Green)
        .SetText(typeName + QStringLiteral("  硬件版本号:V") + QString::number(m_header.deviceRevision)
                 + QStringLiteral("  软件版本号:V")
                 + QString::asprintf("%.02f", static_cast<double>(m_header.softwareRevision)));
    if (read.errors.empty()) {
        SetStatus(batchcolour::Green, QStringLiteral("导入配置信息成功"));
    } else {
        SetStatus(batchcolour::Red, QStringLiteral("导入配置信息成功，有%1项无法使用，不会写入").arg(read.errors.size()));
        ShowImportProblems(read.errors);
    }
}

void CBatchCfg::ShowImportProblems(const std::vector<msd::ItemError>& errors)
{
    QStringList lines;
    // Position 3 is shown as "第3项". Position 0 means no item number: text with an "=" is then
    // called just "项", other text is placed in the first line, "第一行".
    for (const msd::ItemError& e : errors) {
        const QString where = e.position > 0 ? QStringLiteral("第%1项").arg(e.position) : QStringLiteral("第一行");
        lines << (e.position == 0 && e.item.contains(QLatin1Char('=')) ? QStringLiteral("项") : where)
                     + QStringLiteral(" \"") + e.item + QStringLiteral("\": ") + e.reason;
    }
    platform::MessageBox(GetSafeHwnd(), QStringLiteral("以下配置项无法使用，不会写入：\n") + lines.join(QLatin1Char('\n')),
                         windowTitle(), MB_OK | MB_ICONWARNING);
}

void CBatchCfg::OnStartConfig()
{
    m_strTag = GetDlgItemText(IdTag);
    if (!CheckTag(m_strTag, m_status))
        return;
    // Only cell 0 takes part in the scan. The other cells are also marked offline, so no earlier
    // state of theirs remains.
    for (int i = 0; i < VrDeviceMgr::MaxDeviceCount; ++i) {
        VrCellDevice* cell = m_DeviceMgr.GetDeviceAt(i);
        cell->m_bScan = i == 0 ? 1 : 0;
        if (i > 0)
            cell->m_bOnLine = 0;
    }
    m_DeviceMgr.ScanOnLine();
    EnableButtons(false);
}

LRESULT CBatchCfg::OnCellResult(WPARAM wParam, LPARAM)
{
    // Each refusal below enables the buttons again; without that the user could not make another
    // try. The order counts too: the record is copied only when the device is online, and the type
    // code is compared before the revision, so a device of another type is reported as that and
    // not as a wrong revision.
    auto* cell = reinterpret_cast<VrCellDevice*>(wParam);
    if (!cell) {
        SetStatus(batchcolour::Red, QStringLiteral("内部错误"));
        EnableButtons(true);
        return 0;
    }
    if (cell->m_bOnLine != 1) {
        SetStatus(batchcolour::Red, QStringLiteral("设备连接失败"));
        EnableButtons(true);
        return 0;
    }
    batchrecord::Record record{};
    if (!batchrecord::Copy(0, record)) {
        SetStatus(batchcolour::Red, QStringLiteral("内部错误"));
        EnableButtons(true);
        return 0;
    }
    if (batchrecord::TypeCode(record) != m_header.typeCode) {
        SetStatus(batchcolour::Red, QStringLiteral("设备类型码不匹配"));
        EnableButtons(true);
        return 0;
    }
    if (record[batchrecord::kDeviceRevision] != m_header.deviceRevision) {
        SetStatus(batchcolour::Red, QStringLiteral("硬件版本号不匹配"));
        EnableButtons(true);
        return 0;
    }
    cell->SpecialHartRcv();
    SetStatus(batchcolour::Green, QStringLiteral("连接成功准备写入……"));
    // The worker of an earlier run may have ended without being joined, and the same thread object
    // is about to be started again.
    if (m_worker.Joinable())
        m_worker.Join();
    if (!m_worker.Start([this] { BatchConfigThread(this); })) {
        // Without a worker no MsgBatchDone will come, so the buttons have to be enabled here.
        ModuleLog().Write(5, "CBatchCfg::OnBnClickedOk BatchConfigThread failed! error_number:%d, error:%s", 0,
                          "thread not started");
        EnableButtons(true);
    }
    return 0;
}

LRESULT CBatchCfg::OnProgress(WPARAM wParam, LPARAM)
{
    if (auto* progress = GetDlgItemAs<QProgressBar>(IdProgress))
        progress->setValue(static_cast<int>(wParam));
    return 0;
}

LRESULT CBatchCfg::OnDone(WPARAM wParam, LPARAM)
{
    EnableButtons(true);
    // wParam is 0 when the worker did not get the device lock and 1 when it went through the list.
    // A 1 says nothing about single items: a refused write shows in that item's own result label.
    if (wParam)
        SetStatus(batchcolour::Green, QStringLiteral("写入完成"));
    else
        SetStatus(batchcolour::Red, QStringLiteral("设备正忙，未写入，请重试"));
    return 0;
}

unsigned CBatchCfg::BatchConfigThread(void* arg)
{
    auto* self = static_cast<CBatchCfg*>(arg);
    const auto id = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(QThread::currentThreadId()));
    if (!self) {
        ModuleLog().Write(5, "CBatchCfg::BatchConfigThread Failed! ThreadID:%lu", id);
        return 0;
    }
    self->WriteItems();
    ModuleLog().Write(5, "CBatchCfg::BatchConfigThread Success! ThreadID:%lu", id);
    return 0;
}

void CBatchCfg::WriteItems()
{
    const HWND dialog = GetSafeHwnd();
    // Another party's exchange must not interleave with the writes.
    if (!VrLock::TryLock(kLockWaitMs)) {
        platform::PostMessage(dialog, MsgBatchDone, 0, 0);
        return;
    }
    QStringList list;
    for (const msd::Item& item : m_items)
        list << item.Text();
    // The dialog's tag joins the list as one more item. If the file's items include a tag too,
    // both entries end in the KeyTag case, which writes m_strTag and not the entry's own value.
    if (!m_strTag.isEmpty())
        list << QStringLiteral("1=") + m_strTag;
    // A plain code-unit sort: keys 10 to 16 first in key order, the tag items ("1=") last.
    std::sort(list.begin(), list.end());

    // Units, sensor type, wiring, cold junction and range are written only for this type; tag and
    // message go to any device that matched the header.
    const bool rx4491 = IsRx4491File();
    // The last wiring item gives the wiring that a sensor-type write sends with it.
    std::optional<int> wiring;
    // A pass of its own, so that the wiring is known wherever its item stands in the sorted list.
    for (const QString& text : list) {
        const QStringList kv = text.split(QLatin1Char('='));
        if (kv.size() == 2 && kv[0].toInt() == msd::KeyWiring)
            wiring = WholeNumber(kv[1]);
    }

    int done = 0;
    for (const QString& text : list) {
        // Stop requests are looked at between items, so this check does not split the exchanges
        // that belong to one item.
        if (platform::StopRequested())
            break;
        const QStringList kv = text.split(QLatin1Char('='));
        if (kv.size() != 2)
            continue;
        const int key = kv[0].toInt();
        const QString& value = kv[1];
        switch (key) {
        case msd::KeyTag: {
            // Command 18 writes tag, descriptor and date together. Command 13 therefore comes
            // first, and the record copied after it supplies the descriptor and date that are sent
            // along with the new tag.
            const HartReply reply = VrDevice::WaitHartTransact(13, 0, nullptr, 0);
            if (VrInfo::ProcessRspCode(0, reply, nullptr) != VrInfo::kAccepted) {
                m_resultTag.SetTextColor(batchcolour::Red).SetText(QStringLiteral("查询失败"));
                break;
            }
            batchrecord::Record record{};
            batchrecord::Copy(0, record);
            // The request is 6 packed tag bytes (8 characters of 6 bits are 48 bits), 12 bytes of
            // descriptor and 3 of date: 21 in all.
            BYTE request[21] = {};
            const QByteArray tag = m_strTag.left(8).toLatin1();
            WriteBuffer(request, tag.constData(), 6);
            std::memcpy(request + 6, record.data() + batchrecord::kDescriptor, 12);
            std::memcpy(request + 18, record.data() + batchrecord::kDate, 3);
            ShowResult(m_resultTag, Exchange(18, request, sizeof request));
            break;
        }
        case msd::KeyMessage: {
            // The message field holds 32 packed characters; a longer text is cut, never overrun.
            const QByteArray message = value.left(msd::kMaxMessageChars).toLatin1();
            // 32 characters of 6 bits are 192 bits, that is 24 bytes.
            BYTE request[24] = {};
            WriteBuffer(request, message.constData(), sizeof request);
            ShowResult(m_resultMessage, Exchange(17, request, sizeof request));
            break;
        }
        case msd::KeyUnit: {
            if (!rx4491)
                break;
            const BYTE unit = static_cast<BYTE>(WholeNumber(value));
            ShowResult(m_resultUnit, Exchange(44, &unit, 1));
            break;
        }
        case msd::KeySensorType: {
            // Command 133 carries sensor type and wiring together. With no wiring item in the list
            // there is no value for the third byte, so the sensor type is not written.
            if (!rx4491 || !wiring)
                break;
            const BYTE request[3] = {0, static_cast<BYTE>(WholeNumber(value)), static_cast<BYTE>(*wiring)};
            ShowResult(m_resultSensor, Exchange(133, request, sizeof request));
            break;
        }
        case msd::KeyWiring: {
            if (!rx4491)
                break;
            const BYTE sensor = 0;
            // The reverse of the sensor case: the wiring comes from the file and the sensor type
            // from the record, copied once command 132 is accepted. If it is refused, command 133
            // is not sent and the result label keeps its text.
            if (!Exchange(132, &sensor, 1))
                break;
            batchrecord::Record record{};
            batchrecord::Copy(0, record);
            const BYTE request[3] = {0, record[batchrecord::kSensorType], static_cast<BYTE>(WholeNumber(value))};
            ShowResult(m_resultWiring, Exchange(133, request, sizeof request));
            break;
        }
        case msd::KeyColdJunction: {
            if (!rx4491)
                break;
            const BYTE request[2] = {0, static_cast<BYTE>(WholeNumber(value))};
            ShowResult(m_resultColdJunction, Exchange(134, request, sizeof request));
            break;
        }
        case msd::KeyUpperRange:
        case msd::KeyLowerRange: {
            // Command 35 takes both limits at once, but an item holds only one. Command 15 goes
            // first, and the other limit and the unit come from the record copied after it: with 0
            // to 50 in the record and an upper item of 100, the request carries 100 and 0. A value
            // that does not parse or a refused command 15 leaves the label alone; an empty result
            // from RangeRequest shows as failure with nothing sent.
            const std::optional<float> newValue = msd::ReadRangeValue(value);
            if (!rx4491 || !newValue || !Exchange(15, nullptr, 0))
                break;
            batchrecord::Record record{};
            batchrecord::Copy(0, record);
            const bool upper = key == msd::KeyUpperRange;
            const float upperValue = upper ? *newValue : batchrecord::Float(record, batchrecord::kUpperRange);
            const float lowerValue = upper ? batchrecord::Float(record, batchrecord::kLowerRange) : *newValue;
            const auto request = batchrecord::RangeRequest(record[batchrecord::kRangeUnit], upperValue, lowerValue);
            ShowResult(upper ? m_resultUpper : m_resultLower,
                       request && Exchange(35, request->data(), static_cast<BYTE>(request->size())));
            break;
        }
        default:
            break;
        }
        // Items that left the switch without a write count as well, so the bar shows the place in
        // the list, not the successes. The cast cuts off the fraction: 3 of 8 gives 37.5 and posts
        // 37.
        ++done;
        const int position = static_cast<int>(static_cast<float>(done) / static_cast<float>(list.size()) * 100.0f);
        platform::PostMessage(dialog, MsgBatchProgress, static_cast<WPARAM>(position), 0);
    }
    // The lock is released before the end is posted, because OnDone enables the buttons and the
    // next run needs the lock.
    VrLock::UnLock();
    platform::PostMessage(dialog, MsgBatchDone, 1, 0);
}
