/*
 * Offers the listed serial ports in a combo box and stores the one chosen. Opening fills m_ports
 * from the supplied lister or the machine's own list, and each combo item carries its index into
 * that list. OK follows that index back to the port, so m_ports must stay unchanged while the
 * dialog is open.
 */
#include "toolset/VrDlgSCom.h"

#include "toolset/ToolsetTexts.h"

#include "global/VrSetting.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

#include <exception>

namespace {

void SetUpPortDialog(QWidget* dialog)
{
    auto* layout = new QGridLayout(dialog);
    auto* combo = new QComboBox(dialog);
    // A drop-down whose text can be typed; a typed text is no choice and is never added.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(260);
    platform::SetControlId(combo, VrDlgSCom::kIdCombo);
    auto* ok = new QPushButton(dialog);
    ok->setDefault(true);
    platform::SetControlId(ok, VrDlgSCom::kIdOk);
    auto* cancel = new QPushButton(dialog);
    platform::SetControlId(cancel, VrDlgSCom::kIdCancel);
    layout->addWidget(combo, 0, 0, 1, 2);
    layout->addWidget(ok, 1, 0);
    layout->addWidget(cancel, 1, 1);
}

const platform::DialogTemplateRegistrar kPortTemplate({VrDlgSCom::IDD, "IDD_SERIAL_PORT", &SetUpPortDialog});

} // namespace

VrDlgSCom::VrDlgSCom(QWidget* parent, PortLister lister) : Dialog(IDD, parent), m_lister(std::move(lister))
{
}

BOOL VrDlgSCom::OnInitDialog()
{
    Dialog::OnInitDialog();
    m_ports.clear();
    // A standard exception from either lister is absorbed here, so the dialog still opens, with an
    // empty list.
    try {
        if (m_lister)
            m_lister(m_ports);
        else
            EnumSerialPorts(m_ports, 0);
    } catch (const std::exception&) {
        m_ports.clear(); // a port list that failed offers no port
    }
    auto* combo = GetDlgItemAs<QComboBox>(kIdCombo);
    combo->clear();
    for (int j = 0; j < m_ports.size(); ++j)
        combo->addItem(m_ports[j].friendlyName, j);
    // The first port is preselected; -1 means no choice, which OnOK then refuses to store.
    combo->setCurrentIndex(m_ports.isEmpty() ? -1 : 0);
    Localize();
    return TRUE;
}

void VrDlgSCom::Localize()
{
    if (!GetSafeHwnd())
        return;
    setWindowTitle(ToolsetString(ToolsetText::SerialPortTitle));
    SetDlgItemText(kIdOk, ToolsetString(ToolsetText::Ok));
    SetDlgItemText(kIdCancel, ToolsetString(ToolsetText::Cancel));
}

bool VrDlgSCom::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgSCom> table[] = {
        {kIdOk, BN_CLICKED, &VrDlgSCom::OnBnClickedOk},
        {kIdCancel, BN_CLICKED, &VrDlgSCom::OnBnClickedCancel},
    };
    return platform::RunCommandTable(this, table, id, code) || Dialog::OnCommandTable(id, code);
}

void VrDlgSCom::OnOK()
{
    // The current index can still name the earlier choice after the text is edited, so both are
    // compared. With two ports and the second chosen, the item data is 1 and m_ports[1] is stored.
    // Without a match the setting keeps its old value, and the dialog closes with IDOK all the
    // same.
    auto* combo = GetDlgItemAs<QComboBox>(kIdCombo);
    const int selected = combo ? combo->currentIndex() : -1;
    // A text typed over the choice names no listed port.
    if (selected >= 0 && combo->currentText() == combo->itemText(selected)) {
        const int j = combo->itemData(selected).toInt();
        if (j >= 0 && j < m_ports.size())
            VrSetting().SetSerialPort(m_ports[j].devicePath, m_ports[j].friendlyName);
    }
    EndDialog(IDOK);
}
