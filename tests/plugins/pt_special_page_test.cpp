// The pressure special commands page in both builds against simulated pressure transmitters,
// reached as a user reaches it (the device's page list): the read order of each build and what it
// fills, the bytes each Set button sends, success texts only after an accepted answer, the
// failure text after a refusal, the refused inputs, the user value every 4 s between the jobs,
// type E0D1 and a user-unit class no list holds. With TALVIK_SHOT_DIR set, screenshots of both
// read pages go there (pt-special-user-unit.png, pt-special-display.png).

#include "LoopPageFixture.h"
#include "SimPageFixture.h"

#include "PTSpecIds.h"

#include "sim/HartConstants.h"
#include "sim/PressureTransmitterCommands.h"
#include "sim/WireValues.h"
#include "sim/profiles/PressureSpecialCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDir>
#include <QImage>

#include <functional>
#include <set>

namespace {

using looppage::PumpUntil;
using namespace ptspec;

// The leading blank is part of the caption that the tests hand to ShowPage.
const QString kCaption = QStringLiteral(" SpecialCommand");

// The simulated device keeps its settings as wire bytes, so this form serves both for the values a
// device starts with and for those it should hold after a set.
hartsim::Bytes Be(float f)
{
    hartsim::Bytes out;
    hartsim::wire::putFloat(out, f);
    return out;
}

// Taking ints lets a test write values such as 0xF9 directly. In a braced list of char they would
// be refused as narrowing where char is signed.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

QByteArray BeBytes(float f)
{
    const hartsim::Bytes b = Be(f);
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<int>(b.size()));
}

// The address also goes into the device id and the tag, so address 7 gives id 0x070707 and tag
// PT-707. Display type 3, local operation 1 and small signal 0.002 are what the read tests expect
// to find on the page, and software revision 15 is shown as 1.5.
hartsim::Device Transmitter(int address, const char* profile, std::uint8_t maker, std::uint8_t type)
{
    hartsim::Device d;
    d.profile = profile;
    d.hartRevision = 5;
    d.pollingAddress = static_cast<std::uint8_t>(address);
    d.manufacturerId = maker;
    d.deviceType = type;
    d.deviceId = 0x070700u + static_cast<std::uint32_t>(address);
    d.softwareRevision = 15;
    d.tag = "PT-" + std::to_string(700 + address);
    d.extra["ptDisplayType"] = {3};
    d.extra["ptLocalOperation"] = {1};
    d.extra["ptSmallSignal"] = Be(0.002f);
    return d;
}

// Type E0B3: the user-unit build.
hartsim::Device UserUnitDevice()
{
    hartsim::Device d = Transmitter(0, hartsim::kPressureTransmitterProfile, 0xE0, 0xB3);
    d.extra["ptPointCount"] = {3};
    // This is the same 15-byte layout that a user setup request has: class 66, unit 17, the text
    // right-aligned in five bytes, then the values for 0 and 100 percent, 5 and 95.
    hartsim::Bytes setup{66, 17, ' ', ' ', ' ', 'a', 'b'};
    for (float f : {5.0f, 95.0f})
        hartsim::wire::putFloat(setup, f);
    d.extra["ptUserSetup"] = setup;
    d.extra["ptUserMode"] = {1};
    return d;
}

// Type E2E1: the display build with its logo rows.
hartsim::Device DisplayDevice()
{
    hartsim::Device d = Transmitter(7, hartsim::kPressureDisplayProfile, 0xE2, 0xE1);
    // Both values differ from zero, so a page that never filled the digits list or the count edit
    // would not pass the read test by chance.
    d.extra["ptDecimalDigits"] = {3};
    d.extra["ptCount"] = {2};
    return d;
}

class PTSpecialPageTest : public looppage::LoopPageTest {
protected:
    // The test body calls this because each test picks its own module and devices. Changes to a
    // device's starting values belong before the call; a test that replaces an answer registers
    // its handler afterwards, through the loop that is then running.
    void Start(const char* module, const std::vector<hartsim::Device>& devices)
    {
        ProgramFolderTest::SetUp();
        StartProgram({"Common", module}, devices);
    }
    // A job is over when the page has let the lock go and enabled its buttons again.
    bool WaitDone(CTablePage* page)
    {
        // The LCD button serves as the probe because a finished job enables it again in both
        // builds. The local operation button would not do: it stays off for type E0D1.
        return PumpUntil([&] { return Idle(page) && page->GetDlgItem(IdSetLcd)->isEnabled(); });
    }
    // Waiting for command 201 first makes sure that the initial read has got going; an idle page
    // alone could also be one that has not begun. The display build still sends 207 after it,
    // which WaitDone covers. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value, so callers test the pointer themselves.
    CTablePage* Open(int address)
    {
        CTablePage* page = ShowPage(address, kCaption);
        if (page) {
            EXPECT_TRUE(PumpUntil([&] { return Sent(201); }));
            EXPECT_TRUE(WaitDone(page));
        }
        return page;
    }
    // The requests of the given commands in the order sent; 188 only with its sub-codes.
    std::vector<std::pair<int, QByteArray>> SentOf(const std::set<int>& commands) const
    {
        // Naming the commands keeps other traffic, such as the user value read 133 that comes on a
        // timer, out of the comparison. The result then does not depend on how long a test ran.
        std::vector<std::pair<int, QByteArray>> out;
        for (const looppage::Request& r : Requests())
            if (commands.count(r.command) && !(r.command == 188 && r.data == Bytes({0xF9})))
                out.emplace_back(r.command, r.data);
        return out;
    }
    static int ListIndex(CTablePage* page, int id) { return page->GetDlgItemAs<QComboBox>(id)->currentIndex(); }
    static void Choose(CTablePage* page, int id, int item)
    {
        // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to reach a handler tied to it.
        auto* box = page->GetDlgItemAs<QComboBox>(id);
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    // This asks whether the control itself was hidden, so the answer does not depend on its
    // parents being on screen.
    static bool Shown(CTablePage* page, int id) { return !page->GetDlgItem(id)->isHidden(); }
    void Shot(const QString& name)
    {
        // Without the variable the call does nothing, and the tests run the same. A failed ASSERT
        // below leaves this helper only; the calling test goes on and is marked as failed.
        const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR");
        if (shots.isEmpty())
            return;
        host->resize(1100, 640);
        const QImage image = host->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QDir(shots).filePath(name)));
    }
    // Clicks the button and waits until its job has ended and the simulator has dealt with every
    // frame the job wrote.
    void Press(CTablePage* page, int button)
    {
        // Both records are emptied before the click, so that SentOf and Texts afterwards speak of
        // this job alone. What Open or an earlier Press sent can no longer be looked up after this
        // point.
        loop.log().clear();
        prompts.Clear();
        Click(page, button);
        ASSERT_TRUE(WaitDone(page));
        QCoreApplication::processEvents();
    }

    // The hook records the text and type of each box and lets the jobs run on past their questions
    // without a user.
    simpage::HookedPrompts prompts;
};

using Sends = std::vector<std::pair<int, QByteArray>>;

TEST_F(PTSpecialPageTest, DisplayBuildReadsInItsOrderAndFillsThePage)
{
    Start("VrPTSpecialCommand", {DisplayDevice()});
    CTablePage* page = Open(7);
    ASSERT_NE(page, nullptr);
    // Command 139 both reads and sets the decimal digits: the first byte is 1 for this read,
    // whereas the button sends 0 followed by the new number. Sub-code 17 of 201 is the one for
    // this type; E0D1 is asked with 1.
    EXPECT_EQ(SentOf({139, 188, 201, 207}),
              (Sends{{188, Bytes({0})}, {139, Bytes({1, 0})}, {201, Bytes({17})}, {207, {}}}));
    EXPECT_EQ(ListIndex(page, IdLcdList), 3);
    EXPECT_EQ(ListIndex(page, IdLocalList), 1);
    EXPECT_EQ(Text(page, IdSmallSignal), "0.002000");
    EXPECT_EQ(page->GetDlgItemText(IdVersion), "Software Ver:1.5, Sensor Ver:2.31");
    EXPECT_EQ(Text(page, IdLogo), "") << "no command reads the logo: only a set's answer leaves it in the record";
    EXPECT_EQ(ListIndex(page, IdDigitsList), 3);
    EXPECT_EQ(Text(page, IdCount), "2");
    for (int id : kDisplayControls)
        EXPECT_TRUE(Shown(page, id)) << id;
    Shot(QStringLiteral("pt-special-display.png"));
}

// One row describes a click from input to outcome. The commands set is the filter handed to
// SentOf, so a request outside it is not compared. after must be filled in each row, as it is
// called without a test for empty, while input may be left null.
struct ButtonCase {
    const char* name;
    std::function<void(CTablePage*)> input; // before the click; may be empty
    int button;
    std::set<int> commands;
    Sends requests;        // what the device received of them, in order
    QStringList boxes;     // every box of the click, the question first
    std::function<bool(const hartsim::Device&, CTablePage*)> after;
};

class DisplayButtonTest : public PTSpecialPageTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DisplayButtonTest, SendsItsRequestAndReportsTheAcceptedAnswer)
{
    const ButtonCase& c = GetParam();
    Start("VrPTSpecialCommand", {DisplayDevice()});
    CTablePage* page = Open(7);
    ASSERT_NE(page, nullptr);
    if (c.input)
        c.input(page);
    Press(page, c.button);
    EXPECT_EQ(SentOf(c.commands), c.requests);
    EXPECT_EQ(prompts.Texts(), c.boxes);
    // The index 0 is the device's place in the list given to Start, not its polling address, which
    // is 7. Looking at the device as well as the requests shows that the value was really taken
    // over.
    EXPECT_TRUE(c.after(loop.device(0), page));
}

std::function<void(CTablePage*)> Type(int id, const char* text)
{
    // The closure keeps the pointer, not a copy of the text. The text must therefore live as long
    // as the test case, which string literals do.
    return [id, text](CTablePage* page) { page->GetDlgItemAs<QLineEdit>(id)->setText(QString::fromUtf8(text)); };
}

std::function<void(CTablePage*)> Pick(int id, int item)
{
    // No activated signal is sent, unlike in Choose. That is enough for these buttons, whose jobs
    // take the list's index when they are clicked: item 4 of the LCD list goes out as the byte 04.
    return [id, item](CTablePage* page) { page->GetDlgItemAs<QComboBox>(id)->setCurrentIndex(item); };
}

bool Kept(const hartsim::Device& d, const char* key, const hartsim::Bytes& value)
{
    // find leaves the device untouched and works on a const one. A key the device does not hold
    // counts as a mismatch and is not taken for an empty value.
    const auto it = d.extra.find(key);
    return it != d.extra.end() && it->second == value;
}

// ptRestores counts the accepted 188 jobs: sub-code 22 raises the first number, 23 the second and
// 40 the fourth. Saving as default goes out three times even though the first is accepted, so the
// count ends at 3, and the question is its one box.
INSTANTIATE_TEST_SUITE_P(
    Plugins, DisplayButtonTest,
    ::testing::Values(
        ButtonCase{"lcd", Pick(IdLcdList, 4), IdSetLcd, {191}, {{191, Bytes({4})}},
                   {"Would you set LCD Disp. Type?", "Success to Set LCD Display Type."},
                   [](const hartsim::Device& d, CTablePage*) { return Kept(d, "ptDisplayType", {4}); }},
        ButtonCase{"local_operation", Pick(IdLocalList, 0), IdSetLocal, {202}, {{202, Bytes({0})}},
                   {"Would you set Local Operation Type?", "Success to Set Local Operation Type."},
                   [](const hartsim::Device& d, CTablePage*) { return Kept(d, "ptLocalOperation", {0}); }},
        ButtonCase{"small_signal", Type(IdSmallSignal, "0.004"), IdSetSmallSignal, {199}, {{199, BeBytes(0.004f)}},
                   {"Would you set Small Signal Cut?", "Success to Set Small Signal Cut."},
                   [](const hartsim::Device& d, CTablePage*) { return Kept(d, "ptSmallSignal", Be(0.004f)); }},
        ButtonCase{"logo_blank_padded", Type(IdLogo, "ABC"), IdSetLogo, {138}, {{138, QByteArray("ABC       ")}},
                   {"Would you set logo ?", "Success to set logo."},
                   [](const hartsim::Device& d, CTablePage*) {
                       // Three letters and seven blanks fill the ten bytes; the device stores the
                       // padding along with the text.
                       return Kept(d, "ptLogo", {'A', 'B', 'C', ' ', ' ', ' ', ' ', ' ', ' ', ' '});
                   }},
        ButtonCase{"decimal_digits", Pick(IdDigitsList, 1), IdSetDigits, {139}, {{139, Bytes({0, 1})}},
                   {"Would you set decimal digits?", "Success to set decimal digits."},
                   [](const hartsim::Device& d, CTablePage*) { return Kept(d, "ptDecimalDigits", {1}); }},
        ButtonCase{"manufacturer_zero_padded", Type(IdManufacturer, "Acme"), IdSetManufacturer, {205},
                   {{205, QByteArray("Acme\0\0\0\0\0\0", 10)}},
                   {"Would you set Manufacturer?", "Success to set Manufacturer."},
                   [](const hartsim::Device& d, CTablePage*) {
                       // Here the padding is zero bytes, four letters and six zeros, where the
                       // logo uses blanks.
                       return Kept(d, "ptManufacturer", {'A', 'c', 'm', 'e', 0, 0, 0, 0, 0, 0});
                   }},
        ButtonCase{"count_one_hides_the_manufacturer", Type(IdCount, "1"), IdSetCount, {206}, {{206, Bytes({1})}},
                   {"Would you set Count?", "Success to set Count."},
                   [](const hartsim::Device& d, CTablePage* page) {
                       // A count of 1 takes the manufacturer edit away. The count edit has to
                       // remain, or the user could not go back to 2.
                       return Kept(d, "ptCount", {1}) && page->GetDlgItem(IdManufacturer)->isHidden()
                           && !page->GetDlgItem(IdCount)->isHidden();
                   }},
        ButtonCase{"restore_range", nullptr, IdRestoreRange, {188}, {{188, Bytes({22})}},
                   {"Would you restore the Range?", "Success to Restore the Range."},
                   [](const hartsim::Device& d, CTablePage*) { return Kept(d, "ptRestores", {1, 0, 0, 0}); }},
        ButtonCase{"restore_pv_zero", nullptr, IdRestorePvZero, {188}, {{188, Bytes({23})}},
                   {"Would you restore the PV Zero Point?", "Success to Restore the PV Zero Point."},
                   [](const hartsim::Device& d, CTablePage*) { return Kept(d, "ptRestores", {0, 1, 0, 0}); }},
        ButtonCase{"save_default_three_times_without_text", nullptr, IdSaveDefault, {188},
                   {{188, Bytes({40})}, {188, Bytes({40})}, {188, Bytes({40})}},
                   {"Would you save the current setting as default?"},
                   [](const hartsim::Device& d, CTablePage*) { return Kept(d, "ptRestores", {0, 0, 0, 3}); }}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(PTSpecialPageTest, RefusedAnswerShowsTheFailureTextAfterThreeAttempts)
{
    Start("VrPTSpecialCommand", {DisplayDevice()});
    // The new handler takes the place of the profile's answer to 191 alone, so the initial read
    // still succeeds and the page opens with its values.
    loop.registry().add(hartsim::kPressureDisplayProfile, 191, [](hartsim::Device&, const hartsim::Request&) {
        return hartsim::Reply::error(hartsim::rc::kInvalidSelection);
    });
    CTablePage* page = Open(7);
    ASSERT_NE(page, nullptr);
    Press(page, IdSetLcd);
    // The list was not touched, so each attempt carries the 3 read from the device. The failure
    // box comes once, after the last attempt, not once per attempt.
    EXPECT_EQ(SentOf({191}), (Sends{{191, Bytes({3})}, {191, Bytes({3})}, {191, Bytes({3})}}));
    EXPECT_EQ(prompts.Texts(), (QStringList{"Would you set LCD Disp. Type?", "Fail to Set LCD Display Type."}));
}

TEST_F(PTSpecialPageTest, RefusedInputsSendNothing)
{
    Start("VrPTSpecialCommand", {DisplayDevice()});
    CTablePage* page = Open(7);
    ASSERT_NE(page, nullptr);
    struct Case {
        int edit;
        const char* text;
        int button;
        QStringList boxes;
        QString left; // the edit afterwards
    };
    // The order of question and check differs. The small signal is checked first, so the range
    // text is the sole box and the typed text stays. Manufacturer and count ask first, then refuse
    // and empty their edit.
    const Case cases[] = {
        {IdSmallSignal, "abc", IdSetSmallSignal, {"Value is out of range. It will be in [0.0, 0.005]."}, "abc"},
        {IdSmallSignal, "0.0051", IdSetSmallSignal, {"Value is out of range. It will be in [0.0, 0.005]."}, "0.0051"},
        {IdManufacturer, "Acme1", IdSetManufacturer,
         {"Would you set Manufacturer?",
          "Fail to set Manufacturer, you can set Manufacturer to upper and lower case letters , and the length "
          "cannot be greater than 10."},
         ""},
        {IdManufacturer, "Abcdefghijk", IdSetManufacturer,
         {"Would you set Manufacturer?",
          "Fail to set Manufacturer, you can set Manufacturer to upper and lower case letters , and the length "
          "cannot be greater than 10."},
         ""},
        {IdCount, "3", IdSetCount, {"Would you set Count?", "Fail to set Count, you can set Count to 1 or 2."}, ""},
        {IdCount, "x", IdSetCount, {"Would you set Count?", "Fail to set Count, you can set Count to 1 or 2."}, ""},
    };
    for (const Case& c : cases) {
        SetText(page, c.edit, QString::fromLatin1(c.text));
        // The frame count takes in every command, so it is a stricter check than SentOf, which
        // sees just the commands it is given.
        const std::uint64_t before = loop.processedFrames();
        Press(page, c.button);
        EXPECT_EQ(prompts.Texts(), c.boxes) << c.text;
        EXPECT_EQ(Text(page, c.edit), c.left) << c.text;
        EXPECT_EQ(loop.processedFrames(), before) << c.text << ": nothing was sent";
    }
}

// The device shows each byte of the logo as a character: the edit takes printable ASCII alone,
// typed or pasted, so "Ā€x" is "x" and never goes out as 00 AC 78.
TEST_F(PTSpecialPageTest, TheLogoTakesPrintableAsciiOnly)
{
    Start("VrPTSpecialCommand", {DisplayDevice()});
    CTablePage* page = Open(7);
    ASSERT_NE(page, nullptr);
    auto* logo = page->GetDlgItemAs<QLineEdit>(IdLogo);
    logo->clear();
    // The events carry a text and no key code, since the edit inserts from the text. U+0100 and
    // the euro sign lie outside Latin-1, U+00E9 lies inside Latin-1 but outside ASCII, and the
    // tilde, 7E, is the last printable ASCII character.
    for (const char16_t typed : {u'\u0100', u'\u20AC', u'x', u'\u00E9', u'~'}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(typed)));
        QApplication::sendEvent(logo, &press);
    }
    EXPECT_EQ(logo->text(), "x~");
    QApplication::clipboard()->setText(QString::fromUtf16(u"A\u0100B"));
    // Shift+Insert is the paste key here. The character that is not allowed drops out and its
    // neighbours stay, so "AĀB" adds "AB" after "x~" instead of the whole paste being refused.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
    QApplication::sendEvent(logo, &paste);
    EXPECT_EQ(logo->text(), "x~AB");
    Shot(QStringLiteral("ptspecial-logo-typed.png"));
    Press(page, IdSetLogo);
    EXPECT_EQ(SentOf({138}), (Sends{{138, QByteArray("x~AB      ")}}));
}

TEST_F(PTSpecialPageTest, TypeE0D1ReadsSubCodeOneAndTakesNoLocalOperation)
{
    // This device gets no extra settings beyond those of Transmitter, and it runs under the
    // display module although its type lacks the logo rows.
    Start("VrPTSpecialCommand", {Transmitter(4, hartsim::kPressureTransmitterProfile, 0xE0, 0xD1)});
    CTablePage* page = Open(4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(SentOf({201}), (Sends{{201, Bytes({1})}}));
    EXPECT_EQ(ListIndex(page, IdLcdList), 3);
    EXPECT_EQ(Text(page, IdSmallSignal), "0.002000");
    EXPECT_FALSE(page->GetDlgItem(IdLocalList)->isEnabled());
    EXPECT_FALSE(page->GetDlgItem(IdSetLocal)->isEnabled());
    for (int id : kDisplayControls)
        EXPECT_FALSE(Shown(page, id)) << id << ": only types E2E1 and E2E2 have the logo rows";
    // The end of a job switches the buttons on again, which is what WaitDone waits for. This click
    // shows that the local operation button is left out of that step.
    Press(page, IdSetLcd);
    EXPECT_FALSE(page->GetDlgItem(IdSetLocal)->isEnabled()) << "still off after a job";
}

TEST_F(PTSpecialPageTest, UserUnitBuildReadsInItsOrderAndFillsThePage)
{
    Start("VrPTSpecialCommandModified", {UserUnitDevice()});
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    // The 135 reads name a column and a row: X rows 0 to 2 first, then Y rows 0 to 2. With 3
    // points in the device that makes six reads, and the rows beyond are not asked for.
    EXPECT_EQ(SentOf({132, 135, 137, 188, 201}),
              (Sends{{132, {}},
                        {137, {}},
                        {135, Bytes({0, 0})},
                        {135, Bytes({0, 1})},
                        {135, Bytes({0, 2})},
                        {135, Bytes({1, 0})},
                        {135, Bytes({1, 1})},
                        {135, Bytes({1, 2})},
                        {188, Bytes({0})},
                        {201, Bytes({17})}}));
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdLcdList)->count(), 6) << "User Value is offered";
    EXPECT_EQ(ListIndex(page, IdLcdList), 3);
    EXPECT_EQ(ListIndex(page, IdModeList), 1);
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdClassList)->currentText(), "Volumetric Flow");
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdUnitList)->currentText(), "liters/min");
    // The five bytes hold three leading blanks, which the page drops before it shows the text.
    EXPECT_EQ(Text(page, IdUnitText), "ab");
    EXPECT_EQ(Text(page, IdEu0), "5.000");
    EXPECT_EQ(Text(page, IdEu100), "95.000");
    EXPECT_EQ(page->GetDlgItemAs<QComboBox>(IdPointsList)->currentText(), "3");
    EXPECT_EQ(Text(page, XEdit(2)), "20.000");
    // Three points use rows 0 to 2, so row 2 is the last that can be edited and row 3 is the first
    // that cannot.
    EXPECT_TRUE(page->GetDlgItem(XEdit(2))->isEnabled());
    EXPECT_FALSE(page->GetDlgItem(XEdit(3))->isEnabled());
    EXPECT_EQ(page->GetDlgItemText(IdVersion), "Software Ver:1.5, Sensor Ver:2.31");
    Shot(QStringLiteral("pt-special-user-unit.png"));
}

TEST_F(PTSpecialPageTest, UserUnitJobsSendTheirBytesAndShowOnlyRefusals)
{
    Start("VrPTSpecialCommandModified", {UserUnitDevice()});
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);

    SetText(page, IdUnitText, "ab");
    SetText(page, IdEu0, "-10");
    SetText(page, IdEu100, "110.5");
    Press(page, IdSetUserUnit);
    // One click sends two requests, the 15 bytes of the setup and then the mode, which is still
    // the 1 read from the device.
    EXPECT_EQ(SentOf({130, 131}),
              (Sends{{131, Bytes({66, 17}) + QByteArray("   ab") + BeBytes(-10.0f) + BeBytes(110.5f)},
                        {130, Bytes({1})}}));
    EXPECT_EQ(prompts.Texts(), QStringList{"Would you set User Unit Parameters?"}) << "no success text";
    EXPECT_EQ(Text(page, IdEu100), "110.500") << "shown as the answer left the record";

    // The request carries the number shown in the list, 4, and not its index 2. Once it is
    // accepted, row 3, disabled until now, can be edited.
    Choose(page, IdPointsList, 2); // "4"
    Press(page, IdSetPoints);
    EXPECT_EQ(SentOf({136}), (Sends{{136, Bytes({4})}}));
    EXPECT_TRUE(page->GetDlgItem(XEdit(3))->isEnabled());

    // The X values use both bounds and a pair of equal neighbours, all of which the table check
    // lets through.
    const char* xs[] = {"-150", "0", "0", "150"};
    const char* ys[] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i) {
        SetText(page, XEdit(i), QString::fromLatin1(xs[i]));
        SetText(page, YEdit(i), QString::fromLatin1(ys[i]));
    }
    Press(page, IdSetTable);
    // The expected order is the whole X column and then the whole Y column, eight requests for
    // four points, each with its column, row and float.
    Sends table;
    for (int i = 0; i < 4; ++i)
        table.emplace_back(134, Bytes({0, i}) + BeBytes(QByteArray(xs[i]).toFloat()));
    for (int i = 0; i < 4; ++i)
        table.emplace_back(134, Bytes({1, i}) + BeBytes(QByteArray(ys[i]).toFloat()));
    EXPECT_EQ(SentOf({134}), table);
    EXPECT_EQ(prompts.Texts(), QStringList{"Would you set User Table Parameters?"});

    // A falling X is refused before anything is sent, and its edit emptied.
    SetText(page, XEdit(2), "-1");
    Press(page, IdSetTable);
    EXPECT_EQ(prompts.Texts(), QStringList{"Not monotonous Increasing"});
    EXPECT_EQ(Text(page, XEdit(2)), "");
    EXPECT_TRUE(SentOf({134}).empty());

    loop.registry().add(hartsim::kPressureTransmitterProfile, 130, [](hartsim::Device&, const hartsim::Request&) {
        return hartsim::Reply::error(hartsim::rc::kInvalidSelection);
    });
    Press(page, IdSetMode);
    // The mode is sent once and not tried again after the refusal, unlike the LCD type in the
    // display build, which goes out three times.
    EXPECT_EQ(SentOf({130}), (Sends{{130, Bytes({1})}}));
    // This has to stop the test when a box is missing, because the next lines index the second
    // one.
    ASSERT_EQ(prompts.Boxes().size(), 2u);
    EXPECT_EQ(prompts.Boxes()[1].text, "Fail to set User Unit Mode.");
    // The type also holds the flags for the box's buttons, so the icon bits are masked out before
    // the comparison.
    EXPECT_EQ(prompts.Boxes()[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));

    // Save as default has its success text in this build.
    Press(page, IdSaveDefault);
    EXPECT_EQ(prompts.Texts(), (QStringList{"Would you save the current setting as default?",
                                            "Success to Save the current setting as default setting."}));
}

// The expected 27.500 follows from the device's setup: PV 25 is a quarter of 0 to 100, a quarter
// of the span from 5 to 95 is 22.5, and adding the lower end 5 gives 27.5.
TEST_F(PTSpecialPageTest, UserValueIsReadEveryFourSecondsBetweenTheJobs)
{
    Start("VrPTSpecialCommandModified", {UserUnitDevice()});
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    loop.log().clear();
    ASSERT_TRUE(PumpUntil([&] { return Count(133) >= 1 && Idle(page); }));
    // PV 25 of 0-100 over EU 5 to 95.
    ASSERT_TRUE(PumpUntil([&] { return Text(page, IdUserValue) == "27.500"; }));

    // A job stops the reads while it runs and starts them again after it.
    Press(page, IdRestoreRange);
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<int> c = Commands();
        // The search for 133 starts at the first 188 found, so a read that came before the job
        // does not count as the one that follows it.
        const auto at = std::find(c.begin(), c.end(), 188);
        return at != c.end() && std::find(at, c.end(), 133) != c.end();
    })) << "a user-value read follows the job";
    EXPECT_EQ(SentOf({188}), (Sends{{188, Bytes({22})}}));
}

TEST_F(PTSpecialPageTest, ClassNoListHoldsIsSentBackUnchanged)
{
    hartsim::Device d = UserUnitDevice();
    // Class 70 has no row in the class list. The combo box can therefore select nothing, and the
    // code must come from the record when the setup is sent.
    hartsim::Bytes setup{70, 12, ' ', ' ', ' ', ' ', 'x'};
    for (float f : {0.0f, 100.0f})
        hartsim::wire::putFloat(setup, f);
    d.extra["ptUserSetup"] = setup;
    Start("VrPTSpecialCommandModified", {d});
    CTablePage* page = Open(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ListIndex(page, IdClassList), -1);
    Press(page, IdSetUserUnit);
    const Sends sent = SentOf({131});
    ASSERT_EQ(sent.size(), 1u);
    // The first seven bytes are class, unit and the five text bytes; the two floats after them are
    // not compared here.
    EXPECT_EQ(sent[0].second.left(7), Bytes({70, 12}) + QByteArray("    x"));
}

} // namespace
