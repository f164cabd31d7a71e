// The linearisation table pages against simulated transmitters: a two-sensor device of type E635
// (commands 234 and 235, access bytes through 190) and a one-sensor device of type E3D0 (138 and
// 139). Tables written from the page are read back from the simulator's own table and from the
// device through the page, in both modes; the default table, a device that stops answering half
// way, a locked device and a range without span.

#include "LoopPageFixture.h"
#include "WaitQueued.h"

#include "PromptRecorder.h"
#include "sim/profiles/LinearisationCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableWidget>

#include <array>
#include <cstring>

namespace {

using looppage::PumpUntil;

// Works the linearisation pages through their own controls and checks each result from up to three
// sides: the rows in the list, the request bytes in the loop's log, and the table the simulated
// device holds. A test shows the page by polling address, waits until its activation jobs are
// over, fills or chooses, and then clicks through Run, which needs an idle page and waits for it
// to be idle again. The log keeps growing, so it is cleared just before the action whose requests
// are counted. Tables, rows and sensors count from 0 in the code, while point numbers in requests
// and in the first column count from 1.
const QString kCaption = QStringLiteral("Liner Revise");
constexpr int kList = 1037;
constexpr int kTarget = 1003;
constexpr int kMeasured = 1019;
constexpr int kAdd = 1038;
constexpr int kModify = 1039;
constexpr int kMode = 1001;
constexpr int kSensor = 1002;
constexpr int kCount = 1004;
constexpr int kWrite = 1035;
constexpr int kRestore = 1036;
constexpr int kRead = 1042;
// These indexes follow the order of the vector that Devices() returns, so a change of that order
// must change them too. Show() takes the polling address instead: 9 for index 0 and 10 for index
// 1.
constexpr int kDual = 0;   // loop index of the two-sensor device
constexpr int kSingle = 1; // loop index of the one-sensor device
// Each value serves as both target and measured of its point, and entry i belongs to point number
// i + 1: entry 8, 200, is point 9.
constexpr float kDefaults[] = {-200, -150, -100, -50, 0, 50, 100, 150, 200, 300, 400, 500, 600, 700, 800, 850};

// The first number is the points the device took and the second the points of the table, so 8 and
// 16 when point 9 stays unanswered. The tests compare the box text whole, so the wording must
// match the page's exactly.
const QString kIncomplete = QStringLiteral("The linearisation table was not written completely: the device took %1 of %2 "
                                           "points. Write the table again.");
const QString kLocked = QStringLiteral("The device is locked against changes; nothing was written.");
const QString kNoSpan = QStringLiteral("The range of the primary variable has no span, so values in mA cannot be "
                                       "converted. Nothing was sent.");

hartsim::Device TwoSensorDevice()
{
    hartsim::Device d;
    d.profile = hartsim::kLinearisationDualProfile;
    d.hartRevision = 7;
    d.pollingAddress = 9;
    d.manufacturerId = 0x601E;
    d.deviceType = 0xE635;
    d.deviceId = 0x09E635;
    d.deviceRevision = 2;
    d.tag = "TT-901";
    // The tests in mA count on this range: 16 mA of span over 100 units makes 1 mA worth 6.25, so
    // 12 mA is 50 and 12.5 mA is 53.125.
    d.upperRange = 100.0f;
    d.lowerRange = 0.0f;
    return d;
}

hartsim::Device OneSensorDevice()
{
    hartsim::Device d;
    d.profile = hartsim::kLinearisationSingleProfile;
    d.hartRevision = 5;
    d.pollingAddress = 10;
    // Under HART 5 the manufacturer and the type are one byte each; E3 and D0 together give the
    // type E3D0.
    d.manufacturerId = 0xE3;
    d.deviceType = 0xD0;
    d.deviceId = 0x0AE3D0;
    d.tag = "TT-1001";
    d.upperRange = 100.0f;
    d.lowerRange = 0.0f;
    return d;
}

// Gives a float the byte order of the requests, highest byte first. Shifting the value instead of
// copying its memory makes the result the same on any host: 50.0 is 0x42480000 and gives 42 48 00
// 00.
QByteArray BigEndian(float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((v >> shift) & 0xFF));
    return out;
}

// Takes int so that callers can list byte values above 127 without a narrowing error; the cast
// keeps the low eight bits.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

using Rows = std::vector<std::array<QString, 3>>;

// Fixture for both page kinds. A derived fixture changes the loop by overriding Devices() alone;
// the set-up and the helpers stay the same.
class LinerPageTest : public looppage::LoopPageTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Devices() is called here and not in a constructor, because a virtual call reaches the
        // derived fixture's override only once the whole object is built.
        StartProgram({"Common", "VrPTLiner2017RXu", "VrPTLiner2017RXuMultiChannel"}, Devices());
    }
    // The loop's devices as the search finds them.
    virtual std::vector<hartsim::Device> Devices() const { return {TwoSensorDevice(), OneSensorDevice()}; }

    // Shows the page of the device and waits until the jobs its activation started are over.
    CTablePage* Show(int address)
    {
        CTablePage* page = ShowPage(address, kCaption);
        if (page) {
            // A function that returns a value cannot use ASSERT, so a timeout is recorded and the
            // page is still returned. A null page skips the wait and is left to the caller's own
            // ASSERT_NE.
            EXPECT_TRUE(PumpUntil([&] { return NoJob(page) && Idle(page); }));
        }
        return page;
    }
    // No job is under way: the page gives its lists back when its last job has ended.
    static bool NoJob(const CTablePage* page) { return page->GetDlgItem(kMode)->isEnabled(); }
    // Clicks the button and waits until the job it started is over.
    void Run(CTablePage* page, int button)
    {
        // A failed ASSERT leaves Run but not the test that called it, so the checks after a failed
        // Run still execute and may fail as a consequence.
        ASSERT_TRUE(page->GetDlgItem(button)->isEnabled());
        Click(page, button);
        // The click must have taken the lists away before it returns. Without this check the wait
        // below could be satisfied by the idle state from before the job, and the test would look
        // at old results.
        ASSERT_FALSE(NoJob(page)) << "the job is under way";
        ASSERT_TRUE(PumpUntil([&] { return NoJob(page) && Idle(page); }));
    }
    static QTableWidget& List(CTablePage* page) { return *page->GetDlgItemAs<QTableWidget>(kList); }
    // Copies the cell texts as shown, so the comparisons cover the number format too. A cell
    // without an item becomes "?", which fails a comparison instead of dereferencing null.
    static Rows Shown(CTablePage* page)
    {
        Rows rows;
        const QTableWidget& list = List(page);
        for (int r = 0; r < list.rowCount(); ++r) {
            std::array<QString, 3> row;
            for (int c = 0; c < 3; ++c)
                row[c] = list.item(r, c) ? list.item(r, c)->text() : QStringLiteral("?");
            rows.push_back(row);
        }
        return rows;
    }
    // Types a point and clicks the add button without judging the outcome: the page may insert the
    // row in the middle, append it or refuse it, so callers check the rows or the prompts
    // themselves.
    static void Add(CTablePage* page, const QString& target, const QString& measured)
    {
        SetText(page, kTarget, target);
        SetText(page, kMeasured, measured);
        Click(page, kAdd);
    }
    static void Choose(CTablePage* page, int id, int item)
    {
        auto* box = page->GetDlgItemAs<QComboBox>(id);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is emitted by hand afterwards, when the box already holds the new
        // item.
        box->setCurrentIndex(item);
        emit box->activated(item); // as the user's choice reports it
    }
    // Reads the simulator's own table, past the page. The first argument is the loop index, not
    // the polling address, and the sensor counts from 0.
    hartsim::LinearisationTable Table(int device, int sensor) const
    {
        return hartsim::linearisationTable(loop.device(device), sensor);
    }
    // Requests of the command that write (operation byte 1) or read (0).
    std::vector<QByteArray> Ops(int command, int operation) const
    {
        std::vector<QByteArray> out;
        // Byte 0 of the data is the operation, so requests without data are passed over before it
        // is read. The log's order is kept and repeated sends count one by one.
        for (const looppage::Request& r : Requests())
            if (r.command == command && !r.data.isEmpty() && r.data[0] == operation)
                out.push_back(r.data);
        return out;
    }
};

TEST_F(LinerPageTest, SixteenPointsRoundTripThroughTheDeviceInBothModes)
{
    CTablePage* page = Show(9);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetDlgItemAs<QComboBox>(kSensor)->count(), 2);

    // Mode "D": the values as typed.
    Choose(page, kSensor, 1);
    // Targets run from -100 to 275 and measured values lie 0.5 above them. Steps of 25 and the
    // half are exact in binary, so the table can be compared for equality without a tolerance.
    for (int i = 0; i < 16; ++i)
        Add(page, QString::number(-100 + 25 * i), QString::number(-99.5 + 25 * i));
    ASSERT_EQ(List(page).rowCount(), 16);
    loop.log().clear();
    Run(page, kWrite);
    const hartsim::LinearisationTable written = Table(kDual, 1);
    EXPECT_EQ(written.count, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(written.points[i].target, -100.0f + 25 * i) << i;
        EXPECT_EQ(written.points[i].measured, -99.5f + 25 * i) << i;
    }
    // The bytes are the operation (1 writes), the sensor index and the count. Sensor index 1 is
    // the second entry of the sensor list.
    EXPECT_EQ(Ops(234, 1), std::vector<QByteArray>{Bytes({1, 1, 16})});
    ASSERT_EQ(Ops(235, 1).size(), 16u);
    // Index 2 is point 3: -100 + 2 * 25 = -50 as target and -49.5 as measured.
    EXPECT_EQ(Ops(235, 1)[2], Bytes({1, 1, 3}) + BigEndian(-50.0f) + BigEndian(-49.5f));
    EXPECT_EQ(Table(kDual, 0).points[0].target, -200.0f) << "the other sensor's table is untouched";

    Run(page, kRead);
    EXPECT_EQ(Text(page, kCount), "16");
    Rows rows = Shown(page);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], (std::array<QString, 3>{"1", "-100.000", "-99.500"}));
    EXPECT_EQ(rows[15], (std::array<QString, 3>{"16", "275.000", "275.500"}));

    // Mode "A": loop currents over the range 0 to 100; choosing the mode reads the table again.
    loop.log().clear();
    // The choice starts a read without a button, so Run does not fit and the wait is written out
    // below.
    Choose(page, kMode, 1);
    ASSERT_TRUE(PumpUntil([&] { return NoJob(page) && Idle(page); }));
    rows = Shown(page);
    ASSERT_EQ(rows.size(), 16u);
    // Row 4 holds target -100 + 4 * 25 = 0, which is 4 mA, and measured 0.5, which is 4 + 16 * 0.5
    // / 100 = 4.08 mA.
    EXPECT_EQ(rows[4], (std::array<QString, 3>{"5", "4.000", "4.080"})) << "0 and 0.5 as mA";
    // The list is full after the read, so it must be emptied or the 16 new points would be
    // refused.
    List(page).setRowCount(0);
    for (int i = 0; i < 16; ++i)
        Add(page, QString::number(4 + i), QString::number(4.5 + i));
    loop.log().clear();
    Run(page, kWrite);
    const hartsim::LinearisationTable currents = Table(kDual, 1);
    EXPECT_EQ(currents.count, 16);
    // Point index 8 was typed as 12 and 12.5 mA: (12 - 4) / 16 * 100 = 50 and 8.5 / 16 * 100 =
    // 53.125. The last one, 19 mA, gives 93.75.
    EXPECT_EQ(currents.points[8].target, 50.0f) << "12 mA is the middle of 0 to 100";
    EXPECT_EQ(currents.points[8].measured, 53.125f);
    EXPECT_EQ(currents.points[15].target, 93.75f);
    Run(page, kRead);
    rows = Shown(page);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[8], (std::array<QString, 3>{"9", "12.000", "12.500"}));
    Choose(page, kMode, 0);
    // The row count belongs to the wait, so that it ends with the complete table read again in
    // mode "D".
    ASSERT_TRUE(PumpUntil([&] { return NoJob(page) && Idle(page) && List(page).rowCount() == 16; }));
    EXPECT_EQ(Shown(page)[8], (std::array<QString, 3>{"9", "50.000", "53.125"}));
}

TEST_F(LinerPageTest, RestoreDefaultWritesTheDefaultTableAndReadsItBack)
{
    CTablePage* page = Show(9);
    ASSERT_NE(page, nullptr);
    // Differs from the default table in its count and in all its points, so anything the restore
    // left unwritten would show.
    hartsim::LinearisationTable other{3, std::vector<hartsim::LinearisationPoint>(16, {1.0f, 2.0f})};
    loop.updateDevice(kDual, [&](hartsim::Device& d) { hartsim::setLinearisationTable(d, 1, other); });
    Choose(page, kSensor, 1);
    loop.log().clear();
    // Click and not Run, because two jobs follow each other here. Run could return in the gap
    // between them, while the wait for 16 rows holds until the read-back has filled the list.
    Click(page, kRestore);
    // The restore ends, then its read-back.
    ASSERT_TRUE(PumpUntil([&] { return NoJob(page) && Idle(page) && List(page).rowCount() == 16; }));
    std::vector<int> commands;
    for (int c : Commands())
        if (c == 234 || c == 235)
            commands.push_back(c);
    ASSERT_EQ(commands.size(), 34u) << "count and 16 points written, then count and 16 points read";
    EXPECT_EQ(Ops(234, 1), std::vector<QByteArray>{Bytes({1, 1, 16})});
    const std::vector<QByteArray> points = Ops(235, 1);
    ASSERT_EQ(points.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(points[i], Bytes({1, 1, i + 1}) + BigEndian(kDefaults[i]) + BigEndian(kDefaults[i])) << i;
    ASSERT_EQ(Ops(234, 0).size(), 1u);
    EXPECT_EQ(Ops(235, 0).size(), 16u);
    EXPECT_EQ(Text(page, kCount), "16");
    EXPECT_EQ(Shown(page)[9], (std::array<QString, 3>{"10", "300.000", "300.000"}));
    EXPECT_EQ(Table(kDual, 1).count, 16);
    EXPECT_EQ(Table(kDual, 1).points[15], (hartsim::LinearisationPoint{850.0f, 850.0f}));
}

TEST_F(LinerPageTest, DeviceThatStopsAnsweringHalfWayLeavesTheIncompleteWriteNamed)
{
    CTablePage* page = Show(9);
    ASSERT_NE(page, nullptr);
    // The device takes points 1 to 8, then falls silent.
    const auto original = loop.registry().find(hartsim::kLinearisationDualProfile, 235);
    ASSERT_TRUE(original);
    // The new handler takes the place of the old one for this command and keeps a copy of it, so
    // points up to 8 are still stored as usual.
    loop.registry().add(hartsim::kLinearisationDualProfile, 235,
                        [handler = original->handler](hartsim::Device& d, const hartsim::Request& q) {
                            // The size is checked before the bytes are read. Only writes of points
                            // above 8 go unanswered; reads and the count command, which has its
                            // own handler, are untouched.
                            if (q.data.size() >= 3 && q.data[0] == 1 && q.data[2] > 8)
                                return hartsim::Reply::none();
                            return handler(d, q);
                        });
    // Each send without an answer waits this long, so the three sends of point 9 cost the test
    // about one and a half seconds.
    fieldlink::SetAnswerWait(std::chrono::milliseconds(500));
    for (int i = 0; i < 16; ++i)
        Add(page, QString::number(i), QString::number(i));
    testsupport::PromptRecorder prompts;
    loop.log().clear();
    const std::uint64_t before = loop.processedFrames();
    Run(page, kWrite);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, kIncomplete.arg(8).arg(16));
    EXPECT_TRUE(Handled(before, 2 + 1 + 8 + 3)) << "the access read, the count, eight points, three sends";
    // Nothing after the ninth point's three sends.
    int ninth = 0;
    for (const QByteArray& r : Ops(235, 1)) {
        EXPECT_LE(static_cast<int>(r[2]), 9);
        ninth += r[2] == 9 ? 1 : 0;
    }
    EXPECT_EQ(ninth, 3);
    // Points count from 1 and the typed values from 0, so point 9 carries 8.0. The last send is
    // the same request as the first try.
    EXPECT_EQ(Ops(235, 1).back(), Bytes({1, 0, 9}) + BigEndian(8.0f) + BigEndian(8.0f));
    // An aborted write leaves a mixed table: the new count, points 1 to 8 new, and points 9 to 16
    // as they were before. That is why the prompt asks for the table to be written again.
    const hartsim::LinearisationTable table = Table(kDual, 0);
    EXPECT_EQ(table.count, 16) << "the count the page wrote";
    EXPECT_EQ(table.points[7], (hartsim::LinearisationPoint{7.0f, 7.0f}));
    EXPECT_EQ(table.points[8], (hartsim::LinearisationPoint{200.0f, 200.0f})) << "the old ninth point";
    EXPECT_TRUE(page->GetDlgItem(kWrite)->isEnabled()) << "the buttons come back";
}

TEST_F(LinerPageTest, LockedDeviceKeepsTheButtonsOff)
{
    // The bytes are set before the page is shown because its activation reads them. A first byte
    // of 1 locks the device unless the second is 3.
    loop.updateDevice(kDual, [](hartsim::Device& d) {
        d.extra["access1"] = {1};
        d.extra["access2"] = {2};
    });
    CTablePage* page = Show(9);
    ASSERT_NE(page, nullptr);
    // A lower bound, since the log was not cleared before the page was shown and may hold earlier
    // requests.
    EXPECT_GE(Count(190), 2);
    for (int id : {kWrite, kRestore, kRead, kAdd, kModify})
        EXPECT_FALSE(page->GetDlgItem(id)->isEnabled()) << id;
    // NoJob() relies on this: the mode list comes back even on a locked device, so waiting for it
    // ends where waiting for a button would not.
    EXPECT_TRUE(page->GetDlgItem(kMode)->isEnabled());
}

// A device of type E635 whose product type is 'x' has one sensor.
class LinerPageSingleSensorE635Test : public LinerPageTest {
protected:
    std::vector<hartsim::Device> Devices() const override
    {
        hartsim::Device d = TwoSensorDevice();
        d.extra["productType"] = {0x00, 'x'};
        return {d, OneSensorDevice()};
    }
};

TEST_F(LinerPageSingleSensorE635Test, SensorListOffersOnlyTheFirstSensor)
{
    CTablePage* page = Show(9);
    ASSERT_NE(page, nullptr);
    auto* sensors = page->GetDlgItemAs<QComboBox>(kSensor);
    ASSERT_EQ(sensors->count(), 1);
    EXPECT_EQ(sensors->itemText(0), "Sensor 1");
}

TEST_F(LinerPageTest, DeviceLockedBehindThePageBackGetsNoWrite)
{
    loop.updateDevice(kDual, [](hartsim::Device& d) {
        d.extra["access1"] = {1};
        d.extra["access2"] = {3};
    });
    CTablePage* page = Show(9);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->GetDlgItem(kWrite)->isEnabled()) << "access level 3 may write";
    // Two rows give the write something to send, so the missing requests below are due to the lock
    // and not to an empty list.
    Add(page, "1", "1");
    Add(page, "2", "2");
    // Locked after the page asked: the write job asks the device itself and sends nothing.
    loop.updateDevice(kDual, [](hartsim::Device& d) { d.extra["access2"] = {0}; });
    testsupport::PromptRecorder prompts;
    loop.log().clear();
    Run(page, kWrite);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, kLocked);
    // The log was cleared just before Run, so these are the write job's own two requests, made
    // before any count or point could go out.
    EXPECT_EQ(Count(190), 2);
    EXPECT_FALSE(Sent(234) || Sent(235));
    EXPECT_FALSE(page->GetDlgItem(kWrite)->isEnabled()) << "the buttons follow the access state read";
    EXPECT_EQ(Table(kDual, 0).count, 16) << "the device's table is as it was";
}

TEST_F(LinerPageTest, CurrentsOverARangeWithoutSpanAreRefused)
{
    // With both ends at 50 the span is 0: a value cannot be turned into mA without dividing by
    // zero, and any current would map to 50.
    loop.updateDevice(kDual, [](hartsim::Device& d) { d.upperRange = d.lowerRange = 50.0f; });
    CTablePage* page = Show(9);
    ASSERT_NE(page, nullptr);
    testsupport::PromptRecorder prompts;
    // The recorder is already in place because this choice brings the first of the two boxes; the
    // write below brings the second.
    Choose(page, kMode, 1); // reads the table as mA: refused too
    ASSERT_TRUE(PumpUntil([&] { return NoJob(page) && Idle(page); }));
    Add(page, "4", "4");
    Add(page, "20", "20");
    loop.log().clear();
    Run(page, kWrite);
    ASSERT_EQ(prompts.Boxes().size(), 2u);
    EXPECT_EQ(prompts.Boxes()[0].text, kNoSpan);
    EXPECT_EQ(prompts.Boxes()[1].text, kNoSpan);
    EXPECT_FALSE(Sent(234) || Sent(235)) << "nothing sent";
    EXPECT_EQ(Table(kDual, 0).count, 16);
}

TEST_F(LinerPageTest, PointListKeepsItsOrderAndTakesPastedRows)
{
    CTablePage* page = Show(9);
    ASSERT_NE(page, nullptr);
    testsupport::PromptRecorder prompts;
    Add(page, "10", "10");
    Add(page, "30", "30");
    Add(page, "20", "20");  // middle
    Add(page, "5", "5");    // first
    Add(page, "40", "39");  // appended
    // The target 50 is above the last row's 40, but the measured 38 is below its 39. Both columns
    // must rise together, so the point is refused and five rows remain.
    Add(page, "50", "38");  // target up, measured down: out of order
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(prompts.Boxes()[0].text, "Input Error");
    Rows rows = Shown(page);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::array<QString, 3>{"1", "5", "5"}));
    EXPECT_EQ(rows[2], (std::array<QString, 3>{"3", "20", "20"}));
    EXPECT_EQ(rows[4], (std::array<QString, 3>{"5", "40", "39"}));

    // Modify keeps the order with the neighbours.
    List(page).setCurrentCell(2, 0);
    // Row 2 holds 20 and 20 between 10 and 30, so 25 fits in both columns.
    SetText(page, kTarget, "25");
    SetText(page, kMeasured, "25");
    Click(page, kModify);
    EXPECT_EQ(Shown(page)[2][1], "25");
    // The target alone moves to 35, beyond the next row's 30, so the change is refused and the row
    // keeps 25.
    SetText(page, kTarget, "35");
    Click(page, kModify);
    EXPECT_EQ(prompts.Boxes().size(), 2u);
    EXPECT_EQ(Shown(page)[2][1], "25");

    // Ctrl+V: rows ended by CR LF or LF alone, up to 16 points.
    QApplication::clipboard()->setText(QStringLiteral("41\t41\r\n42\t42\r\n43\t43\n44\t44\n"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    // Sent straight to the list, so the test does not depend on keyboard focus. sendEvent handles
    // the event before it returns, which is why the event may live on the stack.
    QApplication::sendEvent(&List(page), &press);
    ASSERT_TRUE(PumpUntil([&] { return List(page).rowCount() == 9; }));
    EXPECT_EQ(Shown(page)[8], (std::array<QString, 3>{"9", "44", "44"}));
    // Nine rows and seven more make 16, the most the list takes: the sixteenth point is still
    // accepted and the next one brings the prompt.
    for (int i = 0; i < 7; ++i)
        Add(page, QString::number(50 + i), QString::number(50 + i));
    EXPECT_EQ(List(page).rowCount(), 16);
    Add(page, "99", "99");
    EXPECT_EQ(List(page).rowCount(), 16);
    EXPECT_EQ(prompts.Boxes().back().text, "Points must less than 16");
}

TEST_F(LinerPageTest, OneSensorPageWritesCurrentsAndReadsValuesAsTheDeviceHoldsThem)
{
    CTablePage* page = Show(10);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDlgItem(kSensor), nullptr) << "no sensor to choose";
    Add(page, "4", "4");
    Add(page, "12", "12.5");
    Add(page, "20", "20");

    // Pasting adds nothing on this page.
    QApplication::clipboard()->setText(QStringLiteral("30\t30\r\n"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&List(page), &press);
    // Nothing is expected to change, so there is no condition to wait for: PumpUntil would be
    // satisfied at once. A fixed number of rounds gives a late paste the chance to show.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(List(page).rowCount(), 3);

    // No wait follows, unlike on the two-sensor page: here the choice of mode starts no read, and
    // the three typed rows stay to be written as mA.
    Choose(page, kMode, 1);
    loop.log().clear();
    Run(page, kWrite);
    // Requests of this family carry no sensor byte: the operation is followed directly by the
    // count, or by the point number in command 139.
    EXPECT_EQ(Ops(138, 1), std::vector<QByteArray>{Bytes({1, 3})});
    const std::vector<QByteArray> points = Ops(139, 1);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2], Bytes({1, 3}) + BigEndian(100.0f) + BigEndian(100.0f)) << "20 mA over 0 to 100";
    const hartsim::LinearisationTable table = Table(kSingle, 0);
    EXPECT_EQ(table.count, 3);
    EXPECT_EQ(table.points[1], (hartsim::LinearisationPoint{50.0f, 53.125f}));

    loop.log().clear();
    Run(page, kRead);
    EXPECT_EQ(Ops(138, 0), std::vector<QByteArray>{Bytes({0, 0})});
    EXPECT_EQ(Ops(139, 0).size(), 3u);
    EXPECT_EQ(Text(page, kCount), "3");
    const Rows rows = Shown(page);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (std::array<QString, 3>{"3", "100.000", "100.000"})) << "no conversion to mA when reading";

    // Restore Default: count 16 and the default points, no read-back.
    loop.log().clear();
    // Run is enough here because the restore is a single job on this page.
    Run(page, kRestore);
    EXPECT_EQ(Ops(138, 1), std::vector<QByteArray>{Bytes({1, 16})});
    const std::vector<QByteArray> defaults = Ops(139, 1);
    ASSERT_EQ(defaults.size(), 16u);
    EXPECT_EQ(defaults[0], Bytes({1, 1}) + BigEndian(-200.0f) + BigEndian(-200.0f));
    EXPECT_TRUE(Ops(138, 0).empty() && Ops(139, 0).empty()) << "no read-back";
    EXPECT_EQ(Table(kSingle, 0).points[15], (hartsim::LinearisationPoint{850.0f, 850.0f}));
}

// Two two-sensor devices of one type: choosing the other in the tree keeps the page.
class TwoLinerDevicesTest : public LinerPageTest {
protected:
    static constexpr int kOther = 12;
    std::vector<hartsim::Device> Devices() const override
    {
        hartsim::Device other = TwoSensorDevice();
        other.pollingAddress = kOther;
        // The two devices share their type and so the page; the polling address, the device id and
        // the tag tell them apart.
        other.deviceId = 0x0CE635;
        other.tag = "TT-902";
        return {TwoSensorDevice(), other};
    }
};

TEST_F(TwoLinerDevicesTest, ATableReadThatEndsAfterTheUserChoseAnotherDeviceShowsNothingOfIt)
{
    CTablePage* page = Show(9);
    ASSERT_NE(page, nullptr);
    // The read of the first device's table ends while the page's thread is busy: its count, its
    // rows and its end notice wait in the queue.
    loop.log().clear();
    Click(page, kRead);
    // Run or PumpUntil would deliver the page's events while waiting. This wait must leave them
    // queued, or the first device's rows would arrive before the other device is chosen and the
    // test would prove nothing.
    ASSERT_TRUE(testsupport::WaitQueued([&] { return Ops(235, 0).size() >= 16 && Idle(page); }));
    // The user chooses the other device; the loop is busy elsewhere, so its jobs wait.
    ASSERT_EQ(VrLock::TryLock(0), 1);
    Select(kOther);
    // Delivers the queued count, rows and end notice of the first device now, after the change of
    // device, which is the moment the page has to discard them.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(List(page).rowCount(), 0) << "no row of the first device's late read";
    EXPECT_EQ(Text(page, kCount), "");
    EXPECT_FALSE(NoJob(page)) << "the other device's access read is under way";
    // Must come before the next wait: the other device's access read needs the loop, so with the
    // lock still held the page would not become idle.
    VrLock::UnLock();
    ASSERT_TRUE(PumpUntil([&] { return NoJob(page) && Idle(page); }));
    // The page reads its new device as usual.
    Run(page, kRead);
    EXPECT_EQ(Text(page, kCount), "16");
    EXPECT_EQ(List(page).rowCount(), 16);
}

} // namespace
