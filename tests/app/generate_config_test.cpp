// Configuration generation against the simulated field device at polling address 0: the scan and
// the lists it fills, the input checks with their status, the save dialog and the written file
// (read back), and refusals that write nothing and never touch the device.

#include "AppFixture.h"
#include "PumpUntil.h"

#include "app/BatchColours.h"
#include "app/GenerateCfg.h"
#include "app/MsdFile.h"
#include "base/VrLock.h"
#include "device/VrDevice.h"
#include "device/VrDeviceMgr.h"
#include "fieldlink/HartLinkTuning.h"
#include "global/VrSetting.h"
#include "sim/DualSensorTemperatureCommands.h"
#include "sim/Loop.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <algorithm>
#include <chrono>

namespace {

// Drives the configuration dialog by its control numbers, from scanning the device to reading back
// the written file. Start puts one simulated device on a loop, opens the port through a device
// manager and creates the dialog; Scan must come next, because the inputs stay disabled until a
// known device has answered. Choose and Type then fill the form, and Generate presses the button,
// with a PromptRecorder supplying the answer to the save dialog. Results are read from the status
// label, its painted colour, the recorded prompts and the file.
enum Id : int {
    IdGenerate = 3,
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

template <class Pred>
bool PumpUntil(Pred done, int guardMs = 20000)
{
    return testsupport::PumpUntil(done, guardMs);
}

// The two bytes are handed to the simulator separately: 0xE185 becomes maker 0xE1 and type 0x85,
// and the program joins them again as 225 * 256 + 133 = 57733.
constexpr std::uint16_t kRx4491Type = 0xE185;   // 57733, RX4491.ini
constexpr std::uint16_t kZv718Type = 0xE3D0;    // 58320, meterZV718.ini
constexpr std::uint16_t kZv718RType = 0xE40B;   // 58379, meterZV718-R.ini
constexpr std::uint16_t kKwx5530Type = 0xD5B6;  // 54710, KWX5530
constexpr std::uint16_t kUnknownType = 0x1234;

hartsim::Device SimDevice(std::uint16_t type, std::uint8_t revision)
{
    hartsim::Device d;
    d.hartRevision = 5;
    d.pollingAddress = 0;
    // A revision 5 device identifies itself with one byte for the maker and one for the type, so
    // the 16-bit code is split here.
    d.manufacturerId = type >> 8;
    d.deviceType = type & 0xFF;
    d.deviceId = 0x123456;
    d.deviceRevision = revision;
    // Read in tenths by the program: 19 is shown as V1.9 and written to the file as 1.9.
    d.softwareRevision = 19;
    // A tag that no test types in, so finding it unchanged afterwards shows that the device was
    // not written to.
    d.tag = "OLDTAG";
    if (type == kRx4491Type)
        d.profile = hartsim::kDualSensorTemperatureProfile;
    return d;
}

// Whether the label paints its text in the colour (CLabel keeps its own text colour). The text is
// swapped for Latin letters while grabbing: the test platform may have no font for the status texts.
bool ShowsColour(QLabel* label, COLORREF colour)
{
    const QString text = label->text();
    label->setText(QStringLiteral("MMMMMMMM"));
    // The size is fixed so that the swapped text has room to be painted whatever the layout gave
    // the label; it is not put back.
    label->resize(QSize(400, 30));
    const QImage image = label->grab().toImage();
    label->setText(text);
    // COLORREF keeps red in the lowest byte and blue in the third, the reverse of the usual RGB
    // order.
    const QColor want(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // One pixel within 23 of the wanted value in each channel is enough, since smoothed
            // glyph edges blend with the background and are not exact.
            if (std::abs(c.red() - want.red()) < 24 && std::abs(c.green() - want.green()) < 24
                && std::abs(c.blue() - want.blue()) < 24)
                return true;
        }
    }
    return false;
}

class GenerateConfigTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        VrLock::SetUpLock();
        fieldlink::SetAnswerWait(fieldlink::kDefaultAnswerWait);
    }
    // Not part of SetUp, because each test chooses its own device. The loop has to run before its
    // pty path is stored, and the path has to be stored before the port is opened.
    void Start(const hartsim::Device& device)
    {
        loop.addDevice(device);
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("sim"));
        tree = std::make_unique<VrDeviceMgr>();
        ASSERT_NE(tree->OpenCommPort(), 0);
        dlg = std::make_unique<GenerateCfg>();
        ASSERT_TRUE(dlg->Create(GenerateCfg::IDD, nullptr));
    }
    void TearDown() override
    {
        // The dialog goes first, then the device manager with the port, then the loop behind it. A
        // test that stopped early may leave the pointers null, which reset accepts.
        dlg.reset();
        tree.reset();
        loop.stop();
        fieldlink::SetAnswerWait(std::chrono::milliseconds(3000));
        ProgramFolderTest::TearDown();
    }

    void Scan()
    {
        dlg->GetDlgItemAs<QAbstractButton>(IdGetInfo)->click();
        // The end of scanning is not enough: the button comes back when the dialog has handled the
        // result, and only then are the lists and the status ready. Events still queued are run
        // after that.
        ASSERT_TRUE(PumpUntil([&] { return !dlg->DeviceMgr().IsScanning() && dlg->GetDlgItem(IdGetInfo)->isEnabled(); }));
        QCoreApplication::processEvents();
    }
    QString Status() { return dlg->GetDlgItemText(IdStatus); }
    bool StatusIs(COLORREF colour) { return ShowsColour(dlg->GetDlgItemAs<QLabel>(IdStatus), colour); }
    QComboBox* Combo(int id) { return dlg->GetDlgItemAs<QComboBox>(id); }
    // The entries' codes: the first as it stands (the blank entry sorts first), the rest in
    // ascending order, as the sort by text puts them in no order a test should fix.
    std::vector<int> Codes(int id)
    {
        std::vector<int> codes;
        // The numbers come from the item data, so the tests do not depend on the texts shown.
        for (int i = 0; i < Combo(id)->count(); ++i)
            codes.push_back(Combo(id)->itemData(i).toInt());
        if (codes.size() > 1)
            std::sort(codes.begin() + 1, codes.end());
        return codes;
    }
    // Chooses an entry as the user does, so the dialog hears of the change.
    void Choose(int id, int code)
    {
        QComboBox* combo = Combo(id);
        const int index = combo->findData(code);
        ASSERT_GE(index, 0) << id << " has no " << code;
        combo->setCurrentIndex(index);
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand; without it the dependent lists would not be refilled.
        emit combo->activated(index);
        QCoreApplication::processEvents();
    }
    void Type(int id, const QString& text) { dlg->GetDlgItemAs<QLineEdit>(id)->setText(text); }
    void Generate()
    {
        dlg->GetDlgItemAs<QAbstractButton>(IdGenerate)->click();
        QCoreApplication::processEvents();
    }
    msd::ReadResult ReadBack(const QString& path)
    {
        QFile f(path);
        // EXPECT, since ASSERT cannot be used in a function that returns a value. If the open
        // fails, the reader is given empty bytes and the caller's checks fail as well.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return msd::Read(f.readAll());
    }

    hartsim::Loop loop;
    std::unique_ptr<VrDeviceMgr> tree;
    std::unique_ptr<GenerateCfg> dlg;
};

TEST_F(GenerateConfigTest, ScanFillsTheListsThatFitTheDevice)
{
    Start(SimDevice(kRx4491Type, 1));
    // Before a scan, the message box is the one input already enabled; the tag and the generate
    // button wait for a known device.
    EXPECT_EQ(Status(), QStringLiteral("请先获取设备信息"));
    EXPECT_FALSE(dlg->GetDlgItem(IdTag)->isEnabled());
    EXPECT_FALSE(dlg->GetDlgItem(IdGenerate)->isEnabled());
    EXPECT_TRUE(dlg->GetDlgItem(IdMessage)->isEnabled());
    Scan();
    EXPECT_TRUE(Status().endsWith(QStringLiteral("  硬件版本号:V1  软件版本号:V1.9"))) << Status().toStdString();
    EXPECT_TRUE(StatusIs(batchcolour::Green));
    for (int id : {IdTag, IdUnit, IdSensor, IdWiring, IdColdJunction, IdUpper, IdLower, IdGenerate})
        EXPECT_TRUE(dlg->GetDlgItem(id)->isEnabled()) << id;

    // The blank entry sorts first and is chosen; with it every sensor type and wiring is offered.
    EXPECT_EQ(Codes(IdUnit), (std::vector<int>{6666, 32, 33, 34, 35, 36, 37}));
    // The blank entry and 17 sensors. The unit then narrows this: 36 leaves sensor 9 alone, while
    // 33 leaves fourteen others without 9.
    EXPECT_EQ(Combo(IdSensor)->count(), 18);
    EXPECT_EQ(Combo(IdSensor)->currentData().toInt(), 6666);
    EXPECT_EQ(Codes(IdWiring), (std::vector<int>{6666, 2, 3, 4}));
    EXPECT_EQ(Combo(IdColdJunction)->count(), 5);

    Choose(IdUnit, 36);
    EXPECT_EQ(Codes(IdSensor), (std::vector<int>{6666, 9}));
    Choose(IdUnit, 33);
    EXPECT_EQ(Combo(IdSensor)->count(), 15) << "codes 3 to 8 and 10 to 17, blank";
    EXPECT_EQ(Combo(IdSensor)->findData(9), -1);
    // The wiring list depends on the sensor: 13 allows wiring 2 alone, and going back to 8 must
    // bring 3 and 4 back.
    Choose(IdSensor, 13);
    EXPECT_EQ(Codes(IdWiring), (std::vector<int>{6666, 2}));
    Choose(IdSensor, 8);
    EXPECT_EQ(Codes(IdWiring), (std::vector<int>{6666, 2, 3, 4}));
}

TEST_F(GenerateConfigTest, WritesTheChosenItemsAndLeavesTheDeviceAlone)
{
    Start(SimDevice(kRx4491Type, 1));
    testsupport::PromptRecorder prompts;
    Scan();
    Type(IdTag, QStringLiteral("TT10AB12")); // 8 characters: the longest tag
    // Unit, sensor and wiring are chosen in this order because a unit decides which sensors are
    // listed and a sensor which wirings; choosing backwards could lose an earlier choice.
    Choose(IdUnit, 33);
    Choose(IdSensor, 8);
    Choose(IdWiring, 3);
    Choose(IdColdJunction, 1);
    Type(IdUpper, QStringLiteral("300.5abc")); // a number that goes on with letters is read
    Type(IdLower, QStringLiteral("-20"));
    Type(IdMessage, QStringLiteral(" MSG ")); // trimmed only by the message check, which this type has not
    const QString path = dir.file(QStringLiteral("tt.msd"));
    // The answer must be queued before Generate, since the save dialog is answered while the click
    // is being handled.
    prompts.AnswerFile(path);
    Generate();

    ASSERT_EQ(prompts.Files().size(), 1u);
    const platform::FileDialogRequest request = prompts.Files()[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.defaultExt, QStringLiteral("msd"));
    EXPECT_EQ(request.filter, QStringLiteral("data(*.msd) | *.msd ||"));
    EXPECT_EQ(Status(), QStringLiteral("写入文件成功，路径为：") + path);
    EXPECT_TRUE(StatusIs(batchcolour::Green));
    EXPECT_EQ(dlg->LastPath(), path);

    const msd::ReadResult read = ReadBack(path);
    // Three header fields are type code, hardware revision and software revision, in that order.
    EXPECT_EQ(read.headerFields, 3);
    EXPECT_EQ(read.header.typeCode, 57733);
    EXPECT_EQ(read.header.deviceRevision, 1);
    EXPECT_FLOAT_EQ(read.header.softwareRevision, 1.9f);
    EXPECT_TRUE(read.errors.empty());
    // Items are number and text pairs in ascending order: list choices are written as their codes,
    // such as 33 for the unit, and typed values exactly as entered.
    const std::vector<msd::Item> expected = {
        {1, QStringLiteral("TT10AB12")}, {10, QStringLiteral("33")},      {11, QStringLiteral("8")},
        {12, QStringLiteral("3")},       {13, QStringLiteral("1")},       {14, QStringLiteral("300.5abc")},
        {15, QStringLiteral("-20")},     {16, QStringLiteral(" MSG ")},
    };
    EXPECT_EQ(read.items, expected);
    EXPECT_EQ(dlg->CollectItems(), expected);
    // Generating works from the form alone: the device keeps its old tag and its change counter
    // stays at 0.
    EXPECT_EQ(loop.device(0).tag, "OLDTAG");
    EXPECT_EQ(loop.device(0).configChangeCounter, 0);

    // Blank entries everywhere and empty boxes: a header and an empty item line.
    Choose(IdUnit, 6666);
    Choose(IdSensor, 6666);
    Choose(IdWiring, 6666);
    Choose(IdColdJunction, 6666);
    for (int id : {IdTag, IdUpper, IdLower, IdMessage})
        Type(id, QString());
    const QString empty = dir.file(QStringLiteral("empty.msd"));
    prompts.AnswerFile(empty);
    Generate();
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each header field is followed by a comma and a space, including the last, and the item line
    // after the break is empty.
    EXPECT_EQ(f.readAll(), QByteArray("57733, 1, 1.9, \n"));

    // A file that cannot be created: red, and the remembered path is forgotten.
    prompts.AnswerFile(dir.file(QStringLiteral("no-such-folder/x.msd")));
    Generate();
    EXPECT_EQ(Status(), QStringLiteral("写入文件失败"));
    EXPECT_TRUE(StatusIs(batchcolour::Red));
    EXPECT_TRUE(dlg->LastPath().isEmpty());
}

struct Refusal {
    const char* name;
    const char* tag;
    const char* upper;
    const char* lower;
    const char* message;
    // When set, the text must also be painted red.
    const char* status; // nullptr: refused without a word, the device line stays
};

TEST_F(GenerateConfigTest, RefusedInputWritesNothing)
{
    // Each case breaks one rule. The value 1=2 begins with a number, so it passes the number check
    // and is stopped by the check for the equals sign, whereas abc fails the number check and
    // leaves the status as it was. The nine-character tag is one over the limit that the writing
    // test reaches with TT10AB12.
    const Refusal cases[] = {
        {"tag with =", "A=B", "", "", "", "工位号中不能含有\"=\"或\", \""},
        {"message with comma space", "T1", "", "", "a, b", "消息中不能含有\"=\"或\", \""},
        {"message with =", "T1", "", "", "k=v", "消息中不能含有\"=\"或\", \""},
        {"upper read but holds =", "T1", "1=2", "", "", "量程上限中不能含有\"=\"或\", \""},
        {"lower with comma space", "T1", "", "-1, 5", "", "量程下限中不能含有\"=\"或\", \""},
        {"nine-character tag", "ABCDEFGHI", "", "", "", "工位号不能大于8个字符"},
        {"tag with tilde", "A~B", "", "", "", "工位号格式错误"},
        {"chinese tag", "位号", "", "", "", "不能是中文"},
        {"upper not a number", "T1", "abc", "", "", nullptr},
        {"lower not a number", "T1", "", "x1", "", nullptr},
    };
    Start(SimDevice(kRx4491Type, 1));
    testsupport::PromptRecorder prompts;
    Scan();
    const QString deviceLine = Status();
    const QString path = dir.file(QStringLiteral("refused.msd"));
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // The device line is put back before each case, so a message left by the case before
        // cannot pass for this one's.
        dlg->GetDlgItemAs<QLabel>(IdStatus)->setText(deviceLine);
        Type(IdTag, QString::fromUtf8(c.tag));
        Type(IdUpper, QString::fromUtf8(c.upper));
        Type(IdLower, QString::fromUtf8(c.lower));
        Type(IdMessage, QString::fromUtf8(c.message));
        // An answer is ready even though no dialog is expected: if a check let the input through,
        // the file would be written and both expectations below would fail.
        prompts.AnswerFile(path);
        Generate();
        EXPECT_TRUE(prompts.Files().empty()) << "no save dialog";
        EXPECT_FALSE(QFile::exists(path));
        if (c.status) {
            EXPECT_EQ(Status(), QString::fromUtf8(c.status));
            EXPECT_TRUE(StatusIs(batchcolour::Red));
        } else {
            EXPECT_EQ(Status(), deviceLine);
        }
    }
    EXPECT_TRUE(prompts.Boxes().empty());

    // Cancelling the save dialog writes nothing either.
    testsupport::PromptRecorder cancelling;
    Type(IdTag, QStringLiteral("T1"));
    Type(IdUpper, QString());
    Type(IdLower, QString());
    Type(IdMessage, QString());
    dlg->GetDlgItemAs<QLabel>(IdStatus)->setText(deviceLine);
    Generate();
    EXPECT_EQ(cancelling.Files().size(), 1u);
    EXPECT_EQ(Status(), deviceLine);
    EXPECT_TRUE(dlg->LastPath().isEmpty());
}

TEST_F(GenerateConfigTest, KwxDeviceRunsOnlyTheMessageCheck)
{
    Start(SimDevice(kKwx5530Type, 1));
    testsupport::PromptRecorder prompts;
    Scan();
    // This type offers no units and no sensors, just the blank unit, so the tag and the message
    // are what can be filled in.
    EXPECT_EQ(Codes(IdUnit), (std::vector<int>{6666}));
    EXPECT_EQ(Combo(IdSensor)->count(), 0);

    // For this type the refusals appear in message boxes, not in the status label. The first
    // message is spaces only and counts as empty, because the check trims before it looks.
    const std::pair<const char*, const char*> messages[] = {
        {"   ", "消息中不能为空"},
        {"a`b", "消息中不能含有`"},
        {"a~b", "消息中不能含有~"},
        {"温度", "消息中不能含有中文"},
    };
    const QString path = dir.file(QStringLiteral("kwx.msd"));
    for (const auto& [message, box] : messages) {
        Type(IdMessage, QString::fromUtf8(message));
        prompts.AnswerFile(path);
        Generate();
        ASSERT_FALSE(prompts.Boxes().empty()) << message;
        // The recorder gathers the boxes of all four cases, so the last one belongs to the message
        // just tried.
        EXPECT_EQ(prompts.Boxes().back().text, QString::fromUtf8(box));
    }
    EXPECT_TRUE(prompts.Files().empty());
    EXPECT_FALSE(QFile::exists(path));

    // A new recorder starts with no boxes, so the check below is not confused by the four refusals
    // above.
    testsupport::PromptRecorder writing;
    writing.AnswerFile(path);
    // Ten characters, which the RX4491 would refuse because its limit is 8.
    Type(IdTag, QStringLiteral("LONGERTAG1")); // the tag is not checked for this type
    Type(IdMessage, QStringLiteral("  HELLO  "));
    Generate();
    EXPECT_TRUE(writing.Boxes().empty());
    const msd::ReadResult read = ReadBack(path);
    EXPECT_EQ(read.header.typeCode, 54710);
    // The spaces around HELLO are gone, while the RX4491 test keeps those around MSG; lists
    // without a choice add no items.
    const std::vector<msd::Item> expected = {{1, QStringLiteral("LONGERTAG1")}, {16, QStringLiteral("HELLO")}};
    EXPECT_EQ(read.items, expected) << "the message check trims what is written";
}

// One device that is recognised but for which no configuration is written, with the list sizes
// expected after its scan.
struct Refused {
    const char* name;
    std::uint16_t type;
    std::uint8_t revision;
    int sensorEntries; // with the blank unit
    int coldJunctionEntries;
};

void PrintTo(const Refused& r, std::ostream* os)
{
    *os << r.name;
}

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class GenerateRefusedTypeTest : public GenerateConfigTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(GenerateRefusedTypeTest, ListsFillButNothingIsGenerated)
{
    const Refused& c = GetParam();
    Start(SimDevice(c.type, c.revision));
    testsupport::PromptRecorder prompts;
    Scan();
    EXPECT_TRUE(StatusIs(batchcolour::Green));
    EXPECT_EQ(Combo(IdSensor)->count(), c.sensorEntries);
    EXPECT_EQ(Combo(IdColdJunction)->count(), c.coldJunctionEntries);
    const QString deviceLine = Status();
    Type(IdTag, QStringLiteral("T1"));
    // An answer is queued so that a save dialog opened by mistake would be recorded instead of
    // going unnoticed.
    prompts.AnswerFile(dir.file(QStringLiteral("x.msd")));
    Generate();
    EXPECT_TRUE(prompts.Files().empty());
    EXPECT_TRUE(prompts.Boxes().empty());
    // The refusal is silent: no box, no dialog, and the status still shows the device.
    EXPECT_EQ(Status(), deviceLine);
}

// The revision counts as well as the type: an RX4491 of revision 1 fills 18 sensor entries and can
// be written, while revision 2 leaves both lists empty and is refused.
INSTANTIATE_TEST_SUITE_P(Types, GenerateRefusedTypeTest,
                         ::testing::Values(Refused{"Zv718Revision1", kZv718Type, 1, 16, 0},
                                           Refused{"Zv718R", kZv718RType, 2, 1, 0},
                                           Refused{"Rx4491Revision2", kRx4491Type, 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenerateConfigTest, UnknownTypeIsReportedAndKeepsInputsDisabled)
{
    // The device answers the scan, so this is a refusal by type code and not a failed search; the
    // inputs stay as disabled as before the scan.
    Start(SimDevice(kUnknownType, 1));
    Scan();
    EXPECT_EQ(Status(), QStringLiteral("未知的设备类型，无法生成配置信息！！！"));
    EXPECT_TRUE(StatusIs(batchcolour::Red));
    EXPECT_FALSE(dlg->GetDlgItem(IdTag)->isEnabled());
    EXPECT_FALSE(dlg->GetDlgItem(IdGenerate)->isEnabled());
}

TEST_F(GenerateConfigTest, NobodyAtAddressZeroIsReported)
{
    hartsim::Device elsewhere = SimDevice(kRx4491Type, 1);
    // The loop does have a device, but at address 5, and the dialog asks address 0 alone. The scan
    // therefore ends without an answer and must still give the button back, or Scan would run into
    // its time limit.
    elsewhere.pollingAddress = 5;
    Start(elsewhere);
    Scan();
    EXPECT_EQ(Status(), QStringLiteral("获取信息失败"));
    EXPECT_TRUE(StatusIs(batchcolour::Red));
    EXPECT_FALSE(dlg->GetDlgItem(IdTag)->isEnabled());
}

} // namespace
