#pragma once

// A device page as the user reaches it: the program's page host and device tree over the
// simulated loop on a pty, the plug-ins copied into a scratch program folder, a search of the
// given addresses, a device selected and the page's tab shown. The simulator's frame log tells
// which requests reached the devices.

#include "../app/AppFixture.h"
#include "PumpUntil.h"

#include "app/LeftView.h"
#include "app/TabFormView.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "fieldlink/HartLinkTuning.h"
#include "global/VrSetting.h"
#include "sim/Loop.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <initializer_list>

namespace looppage {

using testsupport::PumpUntil;

// A master's request as the simulator logged it.
struct Request {
    int address = -1; // polling address of a short frame, else the device id of the long address
    int command = -1;
    QByteArray data;
};

inline Request ParseRequest(const hartsim::Bytes& frame)
{
    std::size_t i = 0;
    while (i < frame.size() && frame[i] == 0xFF)
        ++i;
    Request r;
    if (i >= frame.size())
        return r;
    const bool longFrame = (frame[i] & 0x80) != 0;
    const std::size_t addressBytes = longFrame ? 5 : 1;
    if (i + 1 + addressBytes >= frame.size())
        return r;
    r.address = longFrame ? (frame[i + 3] << 16 | frame[i + 4] << 8 | frame[i + 5]) : (frame[i + 1] & 0x3F);
    const std::size_t at = i + 1 + addressBytes;
    if (at + 1 >= frame.size())
        return r;
    r.command = frame[at];
    const std::size_t count = frame[at + 1];
    if (at + 2 + count <= frame.size())
        r.data = QByteArray(reinterpret_cast<const char*>(frame.data() + at + 2), static_cast<int>(count));
    return r;
}

class LoopPageTest : public ProgramFolderTest {
protected:
    // The plug-in modules (file stems) the program folder holds, and the loop's devices.
    void StartProgram(std::initializer_list<const char*> modules, const std::vector<hartsim::Device>& devices)
    {
        for (const char* stem : modules) {
            const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(QStringLiteral(TALVIK_PLUGIN_MODULE_DIR "/") + name, dir.file(name)));
        }
        VrLock::SetUpLock();
        // Long enough that a busy machine never turns an answer into a retry.
        fieldlink::SetAnswerWait(std::chrono::milliseconds(2000));
        for (const hartsim::Device& d : devices)
            loop.addDevice(d);
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("sim"));

        host = std::make_unique<VrTabFormView>();
        tree = std::make_unique<VrLeftView>();
        tree->AttachPageHost(host.get());
        host->SetTreePane(tree.get());
        tree->SetSettleWait(0);
        tree->OnInitialUpdate();
        host->OnInitialUpdate();
        // Never shown: nothing is painted, so Qt starts no image threads of its own beside the
        // link's and the pages' (which the ThreadSanitizer run watches). The layout test looks at
        // the shown pages.
        host->resize(1100, 760);

        if (tree->IsOnlineOnly())
            tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            bool present = false;
            for (const hartsim::Device& d : devices)
                present = present || d.pollingAddress == cell->m_nAddress;
            t.SetCheck(n, present);
        }
        tree->SearchDevices();
        ASSERT_TRUE(PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }));
        ASSERT_EQ(VrDevice::GetOnlineDevCount(), static_cast<int>(devices.size()));
    }
    void TearDown() override
    {
        tree.reset();
        host.reset();
        loop.stop();
        VrDevice::SetCurrentDevice(nullptr);
        fieldlink::SetAnswerWait(std::chrono::milliseconds(3000));
        ProgramFolderTest::TearDown();
    }

    void Select(int address)
    {
        tree->SetSelectEnabled(true);
        const HTREEITEM node = tree->FindNode(tree->DeviceMgr().GetDeviceAt(address));
        ASSERT_NE(node, nullptr) << address;
        tree->Tree().SelectItem(node);
    }
    CTablePage* Page(int tab) const { return host->TableControl().GetPage(tab); }
    int TabOf(const QString& caption) const
    {
        for (int i = 0; i < host->TableControl().GetPageCount(); ++i)
            if (Page(i) && Page(i)->windowTitle() == caption)
                return i;
        return -1;
    }
    bool Idle(const CTablePage* page) const { return !VrLock::IsLocked() && page->IsLock() == 0; }
    // Selects the device, waits until its identity page has read it (its last read is command
    // 20), then shows the tab with the caption and returns its page.
    CTablePage* ShowPage(int address, const QString& caption)
    {
        loop.log().clear();
        Select(address);
        EXPECT_TRUE(PumpUntil([&] { return TabOf(caption) > 0 && Sent(20) && Idle(Page(0)); }));
        const int tab = TabOf(caption);
        if (tab < 0)
            return nullptr;
        host->TableControl().SelectTabByUser(tab);
        EXPECT_EQ(host->GetActivePage(), Page(tab));
        return Page(tab);
    }

    std::vector<Request> Requests() const
    {
        std::vector<Request> out;
        for (const hartsim::LogEntry& e : loop.log().entries())
            if (e.direction == hartsim::LogDirection::Received)
                out.push_back(ParseRequest(e.bytes));
        return out;
    }
    int Count(int command) const
    {
        int n = 0;
        for (const Request& r : Requests())
            n += r.command == command ? 1 : 0;
        return n;
    }
    bool Sent(int command) const { return Count(command) > 0; }
    // A frame the program wrote is logged once the simulator's thread has read it, which on a
    // busy machine can be after the page's job is over: wait until that many frames since
    // `before` were dealt with.
    bool Handled(std::uint64_t before, int frames) const
    {
        return loop.waitProcessedFrames(before + static_cast<std::uint64_t>(frames), std::chrono::seconds(60));
    }
    QByteArray DataOf(int command) const
    {
        QByteArray last;
        for (const Request& r : Requests())
            if (r.command == command)
                last = r.data;
        return last;
    }
    std::vector<int> Commands() const
    {
        std::vector<int> out;
        for (const Request& r : Requests())
            out.push_back(r.command);
        return out;
    }

    static QString Text(const CTablePage* page, int id)
    {
        const auto* edit = page->GetDlgItemAs<QLineEdit>(id);
        return edit ? edit->text() : QString();
    }
    static void SetText(CTablePage* page, int id, const QString& text)
    {
        page->GetDlgItemAs<QLineEdit>(id)->setText(text);
    }
    static void Click(CTablePage* page, int id) { page->GetDlgItemAs<QPushButton>(id)->click(); }

    mutable hartsim::Loop loop;
    std::unique_ptr<VrTabFormView> host;
    std::unique_ptr<VrLeftView> tree;
};

} // namespace looppage
