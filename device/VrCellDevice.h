#pragma once

// One HART polling address: what the device there answered to the identity commands, and the
// scan of that address. The manager owns the cells; pages read the members directly. The flags
// and status bytes are written by the scan thread and by page workers while the UI reads them,
// so they are atomic; the texts are written by the scan (read after MsgCellResult) and otherwise
// only on the UI thread, where the tree reads them: a page worker hands its change to that thread.

#include "platform/WinTypes.h"

#include <QString>

#include <atomic>
#include <cstdint>

class VrCellDevice {
public:
    VrCellDevice() = default;
    ~VrCellDevice() = default;
    // Copies the device's state; the target keeps its address, node text and second name copies.
    VrCellDevice(const VrCellDevice& other);
    VrCellDevice& operator=(const VrCellDevice& other);

    // Scans the cell's address with commands 0, 13, 14 and 188. Always 0: the outcome is
    // m_bOnLine and the messages to m_hOwner.
    int ScanOnLine();
    // Refreshes tag, names, date, type code, manufacturer id, revisions and product type from the
    // device record of the address.
    void GetInfo();
    // Node text from the tag, then MsgUpdateNode (wParam, lParam as given) to the owner.
    void UpdateNode(int wParam, int lParam);
    WORD GetDevTypeCode() const { return m_wTypeCode; }
    WORD GetManuIDCode() const { return m_wManuID; }
    // Makes Fieldlink's device-specific response parsers those of this device's type.
    void SpecialHartRcv();

    std::atomic<int> m_bOnLine{0};
    int m_nAddress = 0;
    std::atomic<int> m_bScan{0};
    std::uint32_t m_nSensorSN = 0;
    std::uint32_t m_nDeviceID = 0;
    WORD m_wTypeCode = 0;
    WORD m_wManuID = 0;
    QString m_strNodeTag;
    std::atomic<HWND> m_hOwner{0};
    QString m_strTag;
    QString m_strManufacturer;
    QString m_strDevType;
    QString m_strDate;
    QString m_strMfgName;
    QString m_strTypeName;
    std::atomic<BYTE> m_byRspCode{0};
    std::atomic<BYTE> m_byDevStatus{0};
    // The response text id of the answer those status bytes came with (ErrCodeText.h).
    std::atomic<DWORD> m_dwRspTextId{0};
    WORD m_wDevRev = 0;
    WORD m_wSwRev = 0;
    WORD m_wProductType = 0;

private:
    void GetSensorSN();
    void GetTagDes();
    void MakeNodeTag();
    QString UnpackedTag() const;
    // The identity command cmd with the retry rule; false when it went unanswered (the cell is
    // then offline and reported) or the scan is being stopped.
    bool ScanIdentityCommand(WORD cmd, bool& stopped);
    void ScanProductType();
};
