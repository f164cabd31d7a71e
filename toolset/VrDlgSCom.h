#pragma once

// The serial-port choice (template 13000): the machine's serial ports by friendly name; OK stores
// the chosen port's device path (by which the link opens it) and friendly name.

#include "base/SerialPorts.h"
#include "platform/Dialog.h"

#include <QList>

#include <functional>

class VrDlgSCom : public platform::Dialog {
public:
    static constexpr UINT IDD = 13000;
    static constexpr int kIdCombo = 13000;
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    // Fills the list of ports; the default lists the machine's (EnumSerialPorts, none opened).
    using PortLister = std::function<void(QList<SSerInfo>&)>;

    explicit VrDlgSCom(QWidget* parent = nullptr, PortLister lister = {});

    void Localize();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommandTable(UINT id, int code) override;

private:
    void OnBnClickedOk() { OnOK(); }
    void OnBnClickedCancel() { OnCancel(); }

    PortLister m_lister;
    QList<SSerInfo> m_ports;
};
