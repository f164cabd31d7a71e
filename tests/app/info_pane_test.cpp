/*
 * Drives an information pane by sending it the program's messages, with a fake device layer below
 * it and a recording host above it, and checks the lamps, the status text and the tree of status
 * bits. For the tree, an XML description is packed, written to a file and loaded;
 * MsgInitStatusTree then builds the tree for a type code, and MsgUpdateMoreStatus sets its bits
 * from the record of the current device. The steps must come in that order, because the tree takes
 * its bytes from the loaded description and an update needs a tree to fill. The fake record starts
 * out all zero, so a test lights a bit by writing to the record before the update.
 */
#include "AppFixture.h"

#include "app/AppMessages.h"
#include "app/DeviceServices.h"
#include "app/InfoView.h"
#include "app/LampImages.h"
#include "base/MyLzmaPack.h"

#include <QFile>

#include <array>
#include <memory>

namespace {

class RecordingHost : public VrInfoPaneHost {
public:
    void SetStatusText(const QString& text) override { status = text; }
    void OpenInfoPane() override { ++opened; }
    // Starts as a word that is neither empty nor sent by a test, so a status that was never set
    // can be told from one set to empty.
    QString status = QStringLiteral("untouched");
    int opened = 0;
};

class FakeDevice : public VrDeviceServices {
public:
    void SetInfoHwnd(HWND hwnd) override { infoHwnd = hwnd; }
    void ClearCurrentDevice() override { current = -1; }
    int GetCurrentDeviceIndex() override { return current; }
    bool GetDevTable(int index, BYTE* out, int length) override
    {
        // Serves the current index and the exact table size only. A request for another device or
        // length gets false, and out is left unwritten.
        if (index != current || length != kDevTableSize)
            return false;
        std::copy(record.begin(), record.end(), out);
        return true;
    }
    HWND infoHwnd = 0;
    int current = -1;
    std::array<BYTE, kDevTableSize> record{};
};

// Returns the text in the packed form that LoadDescription reads. A failed compression yields an
// empty array, which the pane refuses, so the fixture's LoadDescription reports it at once.
QByteArray Pack(const QByteArray& xml)
{
    BYTE* out = nullptr;
    UINT len = 0;
    CMyLzmaPack pack;
    if (pack.Compress(&out, &len, reinterpret_cast<const BYTE*>(xml.constData()), static_cast<UINT>(xml.size())) != 0)
        return {};
    // The array makes its own copy of the bytes, so the buffer from Compress can be deleted right
    // after.
    QByteArray packed(reinterpret_cast<const char*>(out), static_cast<qsizetype>(len));
    delete[] out;
    return packed;
}

// Tag names and type codes are in mixed case on purpose, and one byte has no bits. For type E0B3
// the tree gets four bytes, but only three of them take an answer byte: "Sensor" 792, "Board" 793
// and the common byte 794.
const QByteArray kDescription = R"(<?xml version="1.0"?>
<Cfg>
  <Specific Desc="devices">
    <Typecode Desc="E0B3">
      <byte Desc="Sensor"><bit Desc="S0"/><bit Desc="S1"/><bit Desc="S2"/></byte>
      <byte Desc="No bits"></byte>
      <BYTE Desc="Board"><Bit Desc="B0"/></BYTE>
    </Typecode>
    <Typecode Desc="ff"><byte Desc="Short type"><bit Desc="F0"/></byte></Typecode>
  </Specific>
  <Common Desc="Extended Device Status"><Bit Desc="Maintenance Required"/><Bit Desc="Device Variable Alert"/></Common>
</Cfg>
)";

class InfoPaneTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The services are set before the pane is built and taken away after it is gone, because
        // the pane reports its window to them, also when it is destroyed.
        SetDeviceServices(&device);
        pane = std::make_unique<VrInfoView>(nullptr, &host);
    }
    void TearDown() override
    {
        pane.reset();
        SetDeviceServices(nullptr);
        ProgramFolderTest::TearDown();
    }
    QString WriteFile(const QByteArray& bytes)
    {
        const QString path = dir.file(QStringLiteral("DevStatusCfg.cfg"));
        // Successive files share one name, so the old content is truncated; otherwise a shorter
        // file would keep the tail of a longer one. The file is closed when f goes out of scope,
        // so the bytes are on disk before the caller reads them.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // Handled before it returns, so the tests read the pane straight afterwards without pumping
    // events.
    LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return pane->SendMessage(msg, w, l); }
    // A failed ASSERT leaves this helper only; the calling test is marked as failed but runs on.
    void LoadDescription(const QByteArray& xml) { ASSERT_TRUE(pane->LoadDescription(WriteFile(Pack(xml)))); }
    QStringList ByteTexts() const
    {
        QStringList texts;
        for (int i = 0; i < pane->StatusTree().GetByteCount(); ++i)
            texts << pane->StatusTree().GetByteText(i);
        return texts;
    }

    RecordingHost host;
    FakeDevice device;
    std::unique_ptr<VrInfoView> pane;
};

TEST_F(InfoPaneTest, FirstUpdateRegistersTheWindowAndDarkensEveryLamp)
{
    pane->OnInitialUpdate();
    EXPECT_EQ(device.infoHwnd, pane->GetSafeHwnd());
    for (int lamp = 0; lamp < VrInfoView::kLampCount; ++lamp)
        EXPECT_EQ(pane->GetLampImage(lamp), LampImages::Dark);
    EXPECT_FALSE(pane->IsGroupBoxVisible());
    // Destroyed here rather than in TearDown, to look at the services while they are still set.
    // The later reset then finds an empty pointer and does nothing.
    pane.reset();
    EXPECT_EQ(device.infoHwnd, 0u); // a pane that is gone is no longer reported to
}

TEST_F(InfoPaneTest, LampsLightByKindAndCommunicationLampsOpenThePane)
{
    for (int lamp = 0; lamp < VrInfoView::kLampCount; ++lamp) {
        // The count is compared for each lamp separately: lamp 7 must add nothing, lamp 8 must add
        // exactly one.
        const int openedBefore = host.opened;
        Send(AppMsg::MsgInfoLight, static_cast<WPARAM>(lamp), 0);
        EXPECT_EQ(pane->GetLampImage(lamp), lamp < 8 ? LampImages::DeviceLit : LampImages::CommLit) << lamp;
        EXPECT_EQ(host.opened - openedBefore, lamp >= 8 ? 1 : 0) << lamp;
    }
    Send(AppMsg::MsgInfoLight, 99, 0); // no such lamp: nothing happens
    // A last argument of 1 darkens the whole pane, not just lamp 0: the loop above lit all the
    // lamps, and all are expected dark below.
    Send(AppMsg::MsgInfoLight, 0, 1);
    for (int lamp = 0; lamp < VrInfoView::kLampCount; ++lamp)
        EXPECT_EQ(pane->GetLampImage(lamp), LampImages::Dark) << lamp;
}

TEST_F(InfoPaneTest, StatusTextGoesToTheStatusBarIndented)
{
    const QString text = QStringLiteral("No response");
    // The message carries a pointer to the string, which must live until Send returns.
    Send(AppMsg::MsgInfoPane, reinterpret_cast<WPARAM>(&text), 0);
    EXPECT_EQ(host.status, QStringLiteral("  No response"));
    const QString empty;
    // Empty text is passed on without the two-space indent, so the status bar is really cleared.
    Send(AppMsg::MsgInfoPane, reinterpret_cast<WPARAM>(&empty), 0);
    EXPECT_EQ(host.status, QString());
}

TEST_F(InfoPaneTest, TypeCodesMatchWithoutRegardToCase)
{
    LoadDescription(kDescription);
    struct Case {
        WORD type;
        QStringList bytes;
    } const cases[] = {
        {0xE0B3, {"Sensor", "No bits", "Board", "Extended Device Status"}},
        {0x00FF, {"Short type", "Extended Device Status"}},
        {0x1234, {"Undefined", "Undefined", "Undefined", "Undefined", "Undefined", "Undefined",
                  "Extended Device Status"}},
    };
    // Each round builds a new tree over the last one without clearing it first. The exact lists
    // show that no bytes of the previous type stay behind.
    for (const Case& c : cases) {
        Send(AppMsg::MsgInitStatusTree, 1, c.type);
        EXPECT_EQ(ByteTexts(), c.bytes) << std::hex << c.type;
        EXPECT_TRUE(pane->IsGroupBoxVisible());
    }
    // The code is written in hex without leading zeros, so 0x00FF finds the entry "ff" and not one
    // spelled "00FF".
    EXPECT_EQ(DevStatusDescription::TypeText(0x00FF), QStringLiteral("ff"));
    // These two lines look at the tree of the last case, 0x1234: byte 6 is the common byte with
    // its two bits, and byte 0 is an undefined one, which still has a bit 7.
    EXPECT_EQ(pane->StatusTree().GetBitCount(6), 2);
    EXPECT_EQ(pane->StatusTree().GetBitText(0, 7), QStringLiteral("Undefined"));
}

// Command-48 answers, each a set of record bytes from 792 on, against the bits the tree shows.
TEST_F(InfoPaneTest, AdditionalStatusBitsFollowTheRecord)
{
    LoadDescription(kDescription);
    device.current = 3;
    // Bit 0 is the lowest bit of the record byte: 0x05 is 1 + 4 and sets bits 0 and 2, while 0x80
    // sets bit 7. For an unknown type, tree byte 6 reads 792 + 6 = 798.
    struct Case {
        WORD type;
        std::vector<std::pair<int, BYTE>> record; // offset, value
        int treeByte;
        std::vector<int> setBits;
    } const cases[] = {
        {0xE0B3, {{792, 0x05}}, 0, {0, 2}},
        // The byte without bits takes no answer byte: "Board" shows byte 793.
        {0xE0B3, {{793, 0x01}}, 2, {0}},
        // The common byte after the specific ones with bits shows byte 794.
        {0xE0B3, {{794, 0x02}}, 3, {1}},
        // No matching type: six undefined bytes, so the common byte shows record byte 798.
        {0x4321, {{798, 0x03}, {792, 0xFF}}, 6, {0, 1}},
        {0x4321, {{792, 0x80}}, 0, {7}},
    };
    for (const Case& c : cases) {
        // Values of the previous case must go, or its bits would light in this one.
        device.record.fill(0);
        for (const auto& [offset, value] : c.record)
            device.record[static_cast<std::size_t>(offset)] = value;
        Send(AppMsg::MsgInitStatusTree, 1, c.type);
        EXPECT_EQ(Send(AppMsg::MsgUpdateMoreStatus, 1, 0), 0);
        const StatusTreeControl& tree = pane->StatusTree();
        // Goes through all bits of the tree byte, so a bit lit by mistake fails as well as one
        // left dark.
        for (int bit = 0; bit < tree.GetBitCount(c.treeByte); ++bit) {
            const bool expected = std::find(c.setBits.begin(), c.setBits.end(), bit) != c.setBits.end();
            EXPECT_EQ(tree.GetBitImage(c.treeByte, bit), expected ? StatusTreeControl::BitSet : StatusTreeControl::BitClear)
                << "type " << std::hex << c.type << " byte " << c.treeByte << " bit " << bit;
        }
    }
}

TEST_F(InfoPaneTest, TreeMessagesWaitForATree)
{
    LoadDescription(kDescription);
    EXPECT_EQ(Send(AppMsg::MsgHideMoreStatusInfo, 1, 0), -1);
    EXPECT_EQ(Send(AppMsg::MsgClearStatusTree, 1, 0), -1);
    EXPECT_EQ(Send(AppMsg::MsgUpdateMoreStatus, 1, 0), -1); // no current device

    Send(AppMsg::MsgInitStatusTree, 0, 0xE0B3); // the type only
    EXPECT_FALSE(pane->IsTreeReady());
    EXPECT_EQ(pane->GetStatusType(), 0xE0B3);
    Send(AppMsg::MsgInitStatusTree, 1, 0xE0B3);
    EXPECT_TRUE(pane->IsTreeReady());
    // Clearing does not take the tree away as far as hiding is concerned: hiding gives -1 when
    // there is no tree, as above, and 0 here.
    EXPECT_EQ(Send(AppMsg::MsgClearStatusTree, 1, 0), 0);
    EXPECT_EQ(Send(AppMsg::MsgHideMoreStatusInfo, 1, 0), 0);
    EXPECT_FALSE(pane->IsTreeReady());
    EXPECT_FALSE(pane->IsGroupBoxVisible());
    EXPECT_EQ(pane->StatusTree().GetByteCount(), 0);
}

TEST_F(InfoPaneTest, OverlongDescriptionsStayWithinTheAdditionalStatus)
{
    QByteArray xml = "<Cfg><Specific><Typecode Desc=\"1\">";
    // Thirty bytes of ten bits are more than the answer holds in both directions. The tree keeps
    // all thirty bytes, but each is cut to kBitsPerByte bits.
    for (int i = 0; i < 30; ++i) {
        xml += "<byte Desc=\"b" + QByteArray::number(i) + "\">";
        for (int bit = 0; bit < 10; ++bit)
            xml += "<bit Desc=\"x\"/>";
        xml += "</byte>";
    }
    xml += "</Typecode></Specific></Cfg>";
    LoadDescription(xml);
    device.current = 0;
    // With the whole record at 0xFF, a clear bit can only mean that no record byte was applied to
    // it. Tree byte 24 takes 792 + 24 = 816, the last one, and tree byte 25 gets none.
    device.record.fill(0xFF);
    Send(AppMsg::MsgInitStatusTree, 1, 1);
    ASSERT_EQ(pane->StatusTree().GetByteCount(), 30);
    EXPECT_EQ(pane->StatusTree().GetBitCount(0), DevStatusDescription::kBitsPerByte);
    Send(AppMsg::MsgUpdateMoreStatus, 1, 0);
    EXPECT_EQ(pane->StatusTree().GetBitImage(24, 0), StatusTreeControl::BitSet);  // record byte 816
    EXPECT_EQ(pane->StatusTree().GetBitImage(25, 0), StatusTreeControl::BitClear); // past the status bytes
}

TEST_F(InfoPaneTest, DamagedOrOversizedDescriptionsAreRefused)
{
    QByteArray hugeHeader = Pack(kDescription);
    hugeHeader[3] = static_cast<char>(0x7F); // announces about 2 GiB
    QByteArray truncated = Pack(kDescription);
    truncated.truncate(truncated.size() / 2);
    QByteArray flipped = Pack(kDescription);
    // Starts behind the header, so the announced length stays intact and the damage lies in the
    // compressed stream alone. XOR with a nonzero value changes each byte it touches.
    for (qsizetype i = CMyLzmaPack::kStreamOffset; i < flipped.size(); i += 3)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    // The cases fail at different stages: too short to unpack, damaged packing, a text that
    // unpacks well but is no XML, and a file one byte over the size limit.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\x01\x02\x03", 3),
        hugeHeader,
        truncated,
        flipped,
        Pack("this is not <xml"),
        QByteArray(static_cast<int>(DevStatusDescription::kMaxFileSize + 1), 'A'),
    };
    int n = 0;
    for (const QByteArray& bytes : cases) {
        EXPECT_FALSE(pane->LoadDescription(WriteFile(bytes))) << "case " << n;
        EXPECT_FALSE(pane->Description().IsLoaded()) << "case " << n;
        ++n;
    }
    EXPECT_FALSE(pane->LoadDescription(dir.file(QStringLiteral("missing.cfg"))));

    // Without a description the pane still works: the group box, no tree, lamps as usual.
    Send(AppMsg::MsgInitStatusTree, 1, 0xE0B3);
    EXPECT_TRUE(pane->IsGroupBoxVisible());
    EXPECT_EQ(pane->StatusTree().GetByteCount(), 0);
    Send(AppMsg::MsgInfoLight, 3, 0);
    EXPECT_EQ(pane->GetLampImage(3), LampImages::DeviceLit);
}

TEST_F(InfoPaneTest, ExternalEntitiesAreNeverFetched)
{
    const QString outside = dir.file(QStringLiteral("outside.xml"));
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A well-formed element, so if the entity were expanded, "leaked" would show up as a byte of
    // the tree.
    f.write("<Common Desc=\"leaked\"><Bit Desc=\"leaked\"/></Common>");
    f.close();
    const QByteArray xml = "<!DOCTYPE Cfg [<!ENTITY x SYSTEM \"file://" + outside.toUtf8()
        + "\">]><Cfg>&x;<Common Desc=\"own\"><Bit Desc=\"b\"/></Common></Cfg>";
    // The result is left unchecked on purpose: refusing the description and loading it without the
    // entity are both accepted.
    pane->LoadDescription(WriteFile(Pack(xml)));
    Send(AppMsg::MsgInitStatusTree, 1, 0);
    EXPECT_FALSE(ByteTexts().contains(QStringLiteral("leaked")));
}

TEST_F(InfoPaneTest, ShippedDescriptionDescribesTheWholeAnswer)
{
    ASSERT_TRUE(pane->LoadDescription(QStringLiteral(TALVIK_SHIPPED_STATUS_CFG)));
    Send(AppMsg::MsgInitStatusTree, 1, 0xE0B3);
    // One tree byte per byte of the 25-byte answer (record bytes 792 to 816).
    const QStringList bytes = ByteTexts();
    ASSERT_EQ(bytes.size(), 25);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bytes[i], QStringLiteral("Undefined"));
    EXPECT_EQ(bytes.mid(6, 8), (QStringList{"Extended Device Status", "Device Operating Mode", "Standardized Status 0",
                                            "Standardized Status 1", "Analog Channel Saturated",
                                            "Standardized Status 2", "Standardized Status 3", "Analog Channel Fixed"}));
    // The number in the text is the tree index, not the record offset: byte 14 shows record byte
    // 806.
    for (int i = 14; i < 25; ++i)
        EXPECT_EQ(bytes[i], QStringLiteral("Device-Specific Status Byte %1").arg(i));
    EXPECT_EQ(pane->StatusTree().GetBitText(6, 0), QStringLiteral("Maintenance Required"));
    EXPECT_EQ(pane->StatusTree().GetBitText(8, 7), QStringLiteral("Device Configuration Locked"));
    EXPECT_EQ(pane->StatusTree().GetBitText(13, 0), QStringLiteral("Analog Channel 1"));
    EXPECT_EQ(pane->StatusTree().GetBitText(13, 3), QStringLiteral("Analog Channel 4"));

    // Each answer byte lights the bits of its own tree byte: record byte 792 + i.
    struct Case {
        int treeByte;
        int bit;
    };
    const Case cases[] = {{8, 0}, {13, 0}, {13, 3}, {14, 5}, {24, 7}};
    device.current = 1;
    // The bits are combined with OR because two cases share byte 13: bits 0 and 3 make 0x01 | 0x08
    // = 0x09. The last case reaches the end of the answer, bit 7 of record byte 816.
    for (const Case& c : cases)
        device.record[static_cast<std::size_t>(792 + c.treeByte)] |= BYTE(1u << c.bit);
    Send(AppMsg::MsgUpdateMoreStatus, 1, 0);
    for (const Case& c : cases)
        EXPECT_EQ(pane->StatusTree().GetBitImage(c.treeByte, c.bit), StatusTreeControl::BitSet)
            << c.treeByte << "." << c.bit;
    EXPECT_EQ(pane->StatusTree().GetBitImage(6, 0), StatusTreeControl::BitClear);
    // Bit 1 lies between the two set bits of byte 13, so lighting the whole byte would be noticed.
    EXPECT_EQ(pane->StatusTree().GetBitImage(13, 1), StatusTreeControl::BitClear);
}

} // namespace
