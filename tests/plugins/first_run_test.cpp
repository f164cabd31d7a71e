// The program's pages against the simulated loop, as a new user meets them: search, the identity
// page of a selected device with the simulator's values, changes written and read back, the
// default pages with the device list and a running PV sweep. Screenshots go to /tmp/talvik-*.png.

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
#include "sim/GuardedAccessCommands.h"
#include "sim/Loop.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <chrono>
#include <set>

namespace {

// Drives the real tree and page views over a pseudo-terminal to three simulated devices at polling
// addresses 0, 1 and 2. A test searches first, then selects a node, which makes the host show
// pages whose jobs talk to the loop while the test pumps Qt events. Results are checked from three
// sides: the page's controls, the requests in the loop's log and the simulated device's own state.
// The log accumulates, so it is cleared before a step whose requests are to be judged. The plug-in
// modules come from the build's module directory.
const QString kModuleDir = QStringLiteral(TALVIK_PLUGIN_MODULE_DIR);

// Wraps the shared pump so that a wait gives up after 20 seconds by default instead of hanging the
// run; the result is false then and has to be checked.
template <class Pred>
bool PumpUntil(Pred done, int guardMs = 20000)
{
    return testsupport::PumpUntil(done, guardMs);
}

// The values come back in the tests: the sweep page shows pv code 12 as "kPa" and 101.3f as
// "101.300003".
hartsim::Device Hart5()
{
    hartsim::Device d;
    d.hartRevision = 5;
    d.pollingAddress = 0;
    d.manufacturerId = 0x15;
    d.deviceType = 0x02;
    d.deviceId = 0x0D9143;
    d.softwareRevision = 15;
    d.tag = "PT-101";
    d.descriptor = "FEED PRESSURE";
    d.message = "DEMO LOOP DEVICE 0";
    d.pv = {12, 101.3f};
    d.finalAssemblyNumber = 0x0186A8;
    return d;
}

// The long tag is stored in mixed case on purpose, because the identity page is expected to show
// it in capitals.
hartsim::Device Hart7()
{
    hartsim::Device d;
    d.hartRevision = 7;
    d.pollingAddress = 1;
    d.manufacturerId = 0x0026;
    d.deviceType = 0x2611;
    d.deviceId = 0x00A001;
    d.tag = "TT-201";
    d.descriptor = "REACTOR TEMP";
    d.message = "SECOND";
    d.longTag = "Reactor inlet temperature";
    d.pv = {32, 78.25f};
    return d;
}

// Manufacturer 0xE6 with type 0x35 is the pair that marks a guarded device. No access bytes are
// set here, so the page reads it as unlocked at first.
hartsim::Device Guarded()
{
    hartsim::Device d;
    d.profile = hartsim::kGuardedAccessProfile;
    d.hartRevision = 5;
    d.pollingAddress = 2;
    d.manufacturerId = 0xE6;
    d.deviceType = 0x35;
    d.deviceId = 0x000777;
    d.tag = "GD-1";
    d.descriptor = "GUARDED";
    d.message = "LOCKABLE";
    return d;
}

// Command and data of a master's request frame as the simulator logged it.
struct Request {
    // Stays -1 for a frame too short to hold a command, so such a frame matches no command a test
    // asks for.
    int command = -1;
    QByteArray data;
};

// Walks the frame by position: preamble, delimiter, address, command, byte count, data. For FF FF
// 82, five address bytes, 06 01 05, the delimiter is at 2 and the command at 2 + 1 + 5 = 8, giving
// command 6 with the single data byte 05. The checksum is not examined.
Request ParseRequest(const hartsim::Bytes& frame)
{
    std::size_t i = 0;
    while (i < frame.size() && frame[i] == 0xFF)
        ++i;
    Request r;
    if (i >= frame.size())
        return r;
    // The top bit of the delimiter tells the long address of five bytes from the short one of one
    // byte.
    const std::size_t addressBytes = (frame[i] & 0x80) ? 5 : 1;
    const std::size_t at = i + 1 + addressBytes;
    // Command and byte count are both read below, so both must lie inside the frame.
    if (at + 1 >= frame.size())
        return r;
    r.command = frame[at];
    const std::size_t count = frame[at + 1];
    // A frame cut off inside its data keeps its command but reports empty data.
    if (at + 2 + count <= frame.size())
        r.data = QByteArray(reinterpret_cast<const char*>(frame.data() + at + 2), static_cast<int>(count));
    return r;
}

class FirstRunTest : public ProgramFolderTest {
protected:
    // Order matters here: the modules are in the program folder and the loop's port is in the
    // settings before the views are created. A failed copy ends the set-up, and the test body is
    // then skipped while TearDown still runs.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char* stem : {"Common", "VrNodeTable", "VrLoopSweep"}) {
            const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(kModuleDir + QLatin1Char('/') + name, dir.file(name)));
        }
        VrLock::SetUpLock();
        // Every device here answers: a wait long enough that a busy machine never turns a late
        // answer into a lost one (a search that misses a device, a read that stops early).
        fieldlink::SetAnswerWait(std::chrono::milliseconds(2000));
        loop.addDevice(Hart5());
        loop.addDevice(Hart7());
        loop.addDevice(Guarded());
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("sim"));

        // Tree and host hold plain pointers to each other, so they are connected before either
        // gets its initial update.
        host = std::make_unique<VrTabFormView>();
        tree = std::make_unique<VrLeftView>();
        tree->AttachPageHost(host.get());
        host->SetTreePane(tree.get());
        tree->SetSettleWait(0);
        tree->OnInitialUpdate();
        host->OnInitialUpdate();
        host->resize(1100, 760);
        host->show();
    }
    // Takes the views down before the loop they talk to. The current device and the answer wait
    // are kept outside the fixture, so they are reset here and don't carry over into the next
    // test.
    void TearDown() override
    {
        tree.reset();
        host.reset();
        loop.stop();
        VrDevice::SetCurrentDevice(nullptr);
        fieldlink::SetAnswerWait(std::chrono::milliseconds(3000));
        ProgramFolderTest::TearDown();
    }

    // Limits the scan to addresses 0 to 2 and expects all three devices. A failed assertion
    // returns only from this helper, not from the test that called it.
    void Search()
    {
        // The wait below takes the online-only view as its sign that the search ended. If it were
        // already on, the wait could end before the scan had begun.
        if (tree->IsOnlineOnly())
            tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            // Sets every node's tick, clearing those above 2 too, so ticks that were there before
            // don't widen the scan.
            t.SetCheck(n, cell->m_nAddress <= 2);
        }
        tree->SearchDevices();
        ASSERT_TRUE(PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }));
        ASSERT_EQ(VrDevice::GetOnlineDevCount(), 3);
    }
    // A negative address selects the root node, which brings up the default pages rather than
    // those of one device.
    void Select(int address)
    {
        tree->SetSelectEnabled(true);
        const HTREEITEM node = address < 0 ? tree->RootNode() : tree->FindNode(tree->DeviceMgr().GetDeviceAt(address));
        ASSERT_NE(node, nullptr) << address;
        tree->Tree().SelectItem(node);
    }
    CTablePage* Page(int tab) const { return host->TableControl().GetPage(tab); }
    // A control that isn't there reads as empty text, so a wait can poll for it; the page itself
    // must not be null.
    QString Text(CTablePage* page, int id) const
    {
        auto* edit = page->GetDlgItemAs<QLineEdit>(id);
        return edit ? edit->text() : QString();
    }
    void SetText(CTablePage* page, int id, const QString& text) { page->GetDlgItemAs<QLineEdit>(id)->setText(text); }
    // Both locks must be free: the program-wide one and the page's own.
    bool Idle(CTablePage* page) const { return !VrLock::IsLocked() && page->IsLock() == 0; }
    // Waits until the page's job sent its last command and let the lock go.
    bool WaitForCommand(CTablePage* page, int command)
    {
        return PumpUntil([&] { return Sent(command) && Idle(page); });
    }
    // What the loop and the page were doing, for a failed wait.
    std::string State(CTablePage* page) const
    {
        std::string s = "received:";
        for (const hartsim::LogEntry& e : loop.log().entries())
            if (e.direction == hartsim::LogDirection::Received)
                s += " " + std::to_string(ParseRequest(e.bytes).command) + "@" + std::to_string(e.seconds);
            else if (e.direction == hartsim::LogDirection::Sent)
                s += "(a)";
        s += " lock held " + std::to_string(VrLock::IsLocked()) + " page lock " + std::to_string(page ? page->IsLock() : -1);
        return s;
    }
    bool Sent(int command) const
    {
        for (const Request& r : Requests())
            if (r.command == command)
                return true;
        return false;
    }
    std::vector<Request> Requests() const
    {
        std::vector<Request> out;
        for (const hartsim::LogEntry& e : loop.log().entries())
            if (e.direction == hartsim::LogDirection::Received)
                out.push_back(ParseRequest(e.bytes));
        return out;
    }
    // The last request wins when a command was sent more than once. Empty data can mean that it
    // carried none or was never sent, so use Sent to tell these apart.
    QByteArray DataOf(int command) const
    {
        QByteArray last;
        for (const Request& r : Requests())
            if (r.command == command)
                last = r.data;
        return last;
    }
    // The identity page shown for a device, after its read.
    CTablePage* ShowIdentity(int address)
    {
        loop.log().clear();
        Select(address);
        // The caption starts with a blank, and the comparison is exact.
        EXPECT_TRUE(PumpUntil([&] { return Page(0) && Page(0)->windowTitle() == " Info"; }));
        CTablePage* page = Page(0);
        EXPECT_TRUE(WaitForCommand(page, 20)) << State(page);
        // The request going out doesn't mean that the controls are filled, so the tag's text is
        // awaited separately.
        EXPECT_TRUE(PumpUntil([&] { return !Text(page, 9015).isEmpty(); }));
        return page;
    }
    // Asks the page for a fresh read, so the checks that follow see the device's values and not
    // the text typed earlier. The extra event rounds at the end let queued updates reach the
    // controls after the job is idle.
    void ReadBack(CTablePage* page)
    {
        loop.log().clear();
        platform::SendMessage(page->GetSafeHwnd(), CTablePage::MsgPageRefresh, 0, 0);
        ASSERT_TRUE(WaitForCommand(page, 20));
        QCoreApplication::processEvents();
        ASSERT_TRUE(PumpUntil([&] { return Idle(page); }));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Samples every seventh pixel in both directions, which is cheap and enough to tell a drawn
    // page from a blank one: more than three colours must turn up.
    static void Shot(QWidget* w, const char* name)
    {
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 3u) << name << " is not a blank picture";
        ASSERT_TRUE(image.save(QStringLiteral("/tmp/talvik-%1.png").arg(QLatin1String(name))));
    }

    // Mutable because the const helpers go through loop.log() to read the requests.
    mutable hartsim::Loop loop;
    std::unique_ptr<VrTabFormView> host;
    std::unique_ptr<VrLeftView> tree;
};

TEST_F(FirstRunTest, IdentityPageShowsTheDeviceAndWritesEveryField)
{
    Search();
    CTablePage* page = ShowIdentity(1);
    EXPECT_EQ(Text(page, 9015), "TT-201");
    EXPECT_EQ(Text(page, 9014), "REACTOR TEMP");
    EXPECT_EQ(Text(page, 9013), "SECOND");
    EXPECT_EQ(Text(page, 9061), "REACTOR INLET TEMPERATURE");
    EXPECT_EQ(Text(page, 9025), "00 A0 01");
    EXPECT_EQ(Text(page, 9027), "7");
    Shot(host.get(), "identity");

    loop.log().clear();
    // Exactly 32 characters, 26 letters and 6 digits, the longest the field accepts.
    const QString longTag = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    SetText(page, 9015, "TT-999");
    SetText(page, 9014, "NEW DESCRIPTOR");
    SetText(page, 9013, "A NEW MESSAGE");
    SetText(page, 9016, "2024");
    SetText(page, 9017, "2");
    SetText(page, 9018, "29");
    // Typed in lower case; it goes out as the bytes 00 12 AB and is read back as "0012AB".
    SetText(page, 9019, "0012ab");
    SetText(page, 9061, longTag);
    page->GetDlgItemAs<QComboBox>(9032)->setCurrentIndex(5);
    page->GetDlgItemAs<QPushButton>(9031)->click();
    // Command 22 ends this write job, so once it is sent and the page is idle the other requests
    // are in the log as well.
    ASSERT_TRUE(WaitForCommand(page, 22));

    // The request bytes as the device received them.
    EXPECT_EQ(DataOf(6), QByteArray("\x05", 1));
    EXPECT_EQ(DataOf(19), QByteArray("\x00\x12\xAB", 3));
    EXPECT_EQ(DataOf(22), longTag.toLatin1()) << "all 32 characters, no terminator";
    const QByteArray tdd = DataOf(18);
    // 8 tag characters pack into 6 bytes and 16 descriptor characters into 12; 3 date bytes make
    // 21.
    ASSERT_EQ(tdd.size(), 21);
    // Day 29 is 0x1d, month 2 is 0x02 and the year is sent as 2024 - 1900 = 124, which is 0x7c.
    EXPECT_EQ(tdd.right(3), QByteArray("\x1d\x02\x7c", 3)) << "29 February 2024";
    EXPECT_EQ(DataOf(17).size(), 24);

    // The argument is the device's place in the loop, not its polling address, so it stays 1 after
    // the move to address 5.
    const hartsim::Device d = loop.device(1);
    EXPECT_EQ(d.pollingAddress, 5);
    EXPECT_EQ(d.tag, "TT-999");
    EXPECT_EQ(d.descriptor, "NEW DESCRIPTOR");
    EXPECT_EQ(d.message, "A NEW MESSAGE");
    EXPECT_EQ(d.finalAssemblyNumber, 0x0012ABu);
    EXPECT_EQ(d.longTag, longTag.toStdString());
    EXPECT_EQ(d.date.year, 2024);

    ReadBack(page);
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(9032)->currentIndex(), 5);
    EXPECT_EQ(Text(page, 9015), "TT-999");
    EXPECT_EQ(Text(page, 9013), "A NEW MESSAGE");
    EXPECT_EQ(Text(page, 9019), "0012AB");
    EXPECT_EQ(Text(page, 9061), longTag);
    EXPECT_EQ(Text(page, 9018), "29");
}

TEST_F(FirstRunTest, RefusedAddressChangeKeepsWritingToTheOldAddress)
{
    Search();
    CTablePage* page = ShowIdentity(0);
    // Makes the device refuse command 6 while its other commands still work.
    loop.addFault({hartsim::FaultKind::ResponseCode, 0, 6, 7});
    loop.log().clear();
    page->GetDlgItemAs<QComboBox>(9032)->setCurrentIndex(9);
    SetText(page, 9013, "STILL AT ZERO");
    page->GetDlgItemAs<QPushButton>(9031)->click();
    // The message goes out after the address change. Had the job moved on to address 9 despite the
    // refusal, the device at 0 would not have received it.
    ASSERT_TRUE(WaitForCommand(page, 17));
    EXPECT_EQ(loop.device(0).pollingAddress, 0);
    EXPECT_EQ(loop.device(0).message, "STILL AT ZERO") << "the message went to the device's own address";
}

TEST_F(FirstRunTest, ApplyRefusesAnotherOnlineDevicesAddressAndNoChange)
{
    Search();
    CTablePage* page = ShowIdentity(0);
    testsupport::PromptRecorder prompts;
    loop.log().clear();
    // Address 1 belongs to TT-201, which the search found online.
    page->GetDlgItemAs<QComboBox>(9032)->setCurrentIndex(1);
    page->GetDlgItemAs<QPushButton>(9031)->click();
    // The first refusal put the box back to 0, so this click finds every field as shown and gives
    // the second prompt.
    page->GetDlgItemAs<QPushButton>(9031)->click();
    ASSERT_EQ(prompts.Boxes().size(), 2u);
    EXPECT_EQ(prompts.Boxes()[0].text, "Find the same Polling value. Please try another.");
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(9032)->currentIndex(), 0) << "its own device shown again";
    EXPECT_EQ(prompts.Boxes()[1].text, "No changes are found.");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(FirstRunTest, LockedGuardedDeviceIsRefusedByTheWriteJobItself)
{
    Search();
    CTablePage* page = ShowIdentity(2);
    EXPECT_TRUE(Sent(190));
    EXPECT_TRUE(page->GetDlgItem(9031)->isEnabled()) << "unlocked when read";
    // Someone locks the device after the page read it.
    loop.updateDevice(2, [](hartsim::Device& d) {
        // This pair, 1 and 0, is what the page's access check takes as locked.
        d.extra["access1"] = {1};
        d.extra["access2"] = {0};
    });
    testsupport::PromptRecorder prompts;
    loop.log().clear();
    SetText(page, 9015, "CHANGED");
    page->GetDlgItemAs<QPushButton>(9031)->click();
    ASSERT_TRUE(PumpUntil([&] { return !prompts.Boxes().empty() && Idle(page); }));
    // The log was cleared after the page's read, so this 190 comes from the write job, which asks
    // for the access state again before it writes.
    EXPECT_TRUE(Sent(190));
    EXPECT_FALSE(Sent(18)) << "nothing written to a locked device";
    EXPECT_EQ(loop.device(2).tag, "GD-1");
    EXPECT_EQ(prompts.Boxes().back().text, "The device is locked against changes. Nothing was written.");
}

TEST_F(FirstRunTest, DefaultPagesListTheDevicesAndSweepTheirValues)
{
    Search();
    Select(-1);
    ASSERT_TRUE(PumpUntil([&] { return host->TableControl().GetPageCount() == 2; }));
    CTablePage* list = Page(0);
    CTablePage* sweepPage = Page(1);
    EXPECT_EQ(list->windowTitle(), " List ");
    EXPECT_EQ(sweepPage->windowTitle(), " PV Scan ");
    auto* rows = list->GetDlgItemAs<QTreeWidget>(12000);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "00");
    EXPECT_EQ(rows->topLevelItem(0)->text(1).trimmed(), "PT-101");
    EXPECT_EQ(rows->topLevelItem(2)->text(0), "02");
    Shot(host.get(), "devlist");

    host->TableControl().SelectTabByUser(1);
    // The float nearest to 101.3 prints as 101.300003 with six decimals, while 78.25 is held
    // exactly. Both must be there in the same poll.
    const bool swept = PumpUntil([&] { return Text(sweepPage, 1201) == "101.300003" && Text(sweepPage, 1202) == "78.250000"; });
    ASSERT_TRUE(swept) << Text(sweepPage, 1201).toStdString() << " valid " << VrDevice::GetVaildDevCount()
                       << " sent1 " << Sent(1) << " active " << (host->GetActivePage() == sweepPage);
    EXPECT_EQ(Text(sweepPage, 1202), "78.250000");
    EXPECT_EQ(Text(sweepPage, 11017), "kPa");
    // Lets the sweep finish its round before the picture is taken, since the values appear while
    // the job still runs.
    ASSERT_TRUE(PumpUntil([&] { return Sent(8) && Idle(sweepPage); }));
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Shot(host.get(), "sweep");
    // The scan log of the run holds the sweep's line.
    QStringList logs = QDir(dir.file("Log")).entryList({"G_*.log"});
    ASSERT_FALSE(logs.isEmpty());
}

} // namespace
