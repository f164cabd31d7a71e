/*
 * Drives the air-limit, auto-save and serial-port dialogs through their real modal loops and
 * checks what they show, what they return and what they leave in VrSetting.ini. SetUp points the
 * process at a scratch program folder, so the dialogs and the Read and Write helpers work on the
 * same ini file. A test seeds keys, hands Run an action that edits controls and clicks a button,
 * then checks the file once the loop has ended. The port tests also supply their own port list, so
 * the result doesn't depend on the machine's hardware.
 */
#include "toolset/ToolsetTexts.h"
#include "toolset/VrDlgAirLimit.h"
#include "toolset/VrDlgLog.h"
#include "toolset/VrDlgSCom.h"

#include "CommaDecimalLocale.h"
#include "PromptRecorder.h"
#include "TempDir.h"

#include "global/VrSetting.h"
#include "platform/ProgramFolder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no dialog runs against a program
        // folder other than the scratch one.
        ASSERT_TRUE(folder.ok());
        platform::SetProgramFolder(folder.path() + QLatin1Char('/'));
    }
    // The program folder is set through a free function and would outlive the fixture, so it is
    // cleared before the next test.
    void TearDown() override { platform::SetProgramFolder(QString()); }

    QString IniFile() const { return folder.file(QStringLiteral("VrSetting.ini")); }
    // The "<missing>" default keeps an absent key apart from a stored "0" or "1", so a comparison
    // with a real value also proves that the key was written.
    QString Read(const char* section, const char* key) const
    {
        return platform::GetPrivateProfileString(QString::fromLatin1(section), QString::fromLatin1(key),
                                                 QStringLiteral("<missing>"), IniFile());
    }
    void Write(const char* section, const char* key, const QString& value)
    {
        platform::WritePrivateProfileString(QString::fromLatin1(section), QString::fromLatin1(key), value, IniFile());
    }
    // Gives an empty array for a file that can't be opened as well as for one without content. The
    // tests read both as "nothing was written", so they must not seed any key first.
    QByteArray IniBytes() const
    {
        QFile file(IniFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs the dialog modally with act inside its loop; the dialog's result.
    template <class Dlg>
    INT_PTR Run(Dlg& dlg, const std::function<void(Dlg&)>& act)
    {
        // The zero timer can fire only when an event loop runs, which puts act inside DoModal
        // instead of before it. The captured references stay valid because Run doesn't return
        // until the loop has ended. act has to click a button that closes the dialog, or DoModal
        // keeps waiting.
        QTimer::singleShot(0, &dlg, [&] { act(dlg); });
        return dlg.DoModal();
    }
    // Packs the control id into the low word and BN_CLICKED into the high word, as a native button
    // notification does. Callers rely on the command being handled before this returns: the
    // refusal test reads isVisible() straight after it.
    static void Click(platform::Dialog& dlg, int id)
    {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    }

    testsupport::TempDir folder;
    // Lives as long as the test, so boxes from several dialogs in one test add up.
    testsupport::PromptRecorder prompts;
};

// --- air-stable limit ---

TEST_F(SettingsDialogTest, AirLimitShowsTheSettingInExponentNotationAndWritesItBackTheSame)
{
    // Seeded in plain notation on purpose: the field and the rewritten key must both turn 0.00003
    // into 3.000000e-05, with six digits after the point, although the user typed nothing.
    Write("Device", "AirStable", QStringLiteral("0.00003"));
    VrDlgAirLimit dlg;
    QString shown;
    QString title;
    const INT_PTR result = Run<VrDlgAirLimit>(dlg, [&](VrDlgAirLimit& d) {
        shown = d.GetDlgItemText(VrDlgAirLimit::kIdLimit);
        title = d.windowTitle();
        Click(d, VrDlgAirLimit::kIdOk);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, QStringLiteral("3.000000e-05"));
    EXPECT_EQ(title, QStringLiteral("Air Stable Limit Set"));
    EXPECT_EQ(Read("Device", "AirStable"), QStringLiteral("3.000000e-05"));
    // Reads the limit back through the settings class too, so the stored text is shown to parse to
    // the same number.
    EXPECT_DOUBLE_EQ(VrSetting().GetAirStable(), 0.00003);
    EXPECT_TRUE(prompts.Boxes().empty());
}

TEST_F(SettingsDialogTest, AirLimitTakesTheNumberTheWholeTextHolds)
{
    // Spaces around the number are accepted and a negative limit is not refused. The stored text
    // is always the normalised form, so " 2e-4 " becomes 2.000000e-04.
    struct Case {
        const char* typed;
        const char* stored;
    } const cases[] = {
        {"0.5", "5.000000e-01"},
        {" 2e-4 ", "2.000000e-04"},
        {"-1", "-1.000000e+00"},
    };
    // The ini file is not reset between cases. Every expected text differs from the one before, so
    // a case that failed to write would be caught by the stale value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        VrDlgAirLimit dlg;
        const INT_PTR result = Run<VrDlgAirLimit>(dlg, [&](VrDlgAirLimit& d) {
            d.SetDlgItemText(VrDlgAirLimit::kIdLimit, QString::fromLatin1(c.typed));
            Click(d, VrDlgAirLimit::kIdOk);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Read("Device", "AirStable"), QString::fromLatin1(c.stored));
    }
}

TEST_F(SettingsDialogTest, AirLimitReadsAFullStopUnderACommaDecimalLocale)
{
    testsupport::CommaDecimalLocale comma;
    // Needs such a locale on the machine and skips otherwise. With it active, locale-bound parsing
    // would stop "0.5" at the 0 and locale-bound formatting would write a comma into the ini file.
    SKIP_WITHOUT_COMMA_LOCALE(comma);
    VrDlgAirLimit dlg;
    const INT_PTR result = Run<VrDlgAirLimit>(dlg, [&](VrDlgAirLimit& d) {
        d.SetDlgItemText(VrDlgAirLimit::kIdLimit, QStringLiteral("0.5"));
        Click(d, VrDlgAirLimit::kIdOk);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Read("Device", "AirStable"), QStringLiteral("5.000000e-01"));
    EXPECT_DOUBLE_EQ(VrSetting().GetAirStable(), 0.5);
}

TEST_F(SettingsDialogTest, AirLimitRefusesATextWithoutANumberAndStaysOpen)
{
    // The known value would be lost if a refused text were stored anyway, for example "abc" as 0.
    Write("Device", "AirStable", QStringLiteral("4.000000e-05"));
    // Besides plain non-numbers the list holds 1e999, which overflows a double, nan and inf, which
    // are not finite, and texts such as "2e-4kPa", "7 8" and "0,5", where a valid number is
    // followed by a rest that must not be ignored.
    for (const char* typed : {"", "abc", "kPa 3", ".", "nan", "inf", "1e999", "2e-4kPa", "7 8", "0,5"}) {
        SCOPED_TRACE(typed);
        // The recorder keeps the boxes of earlier cases, so each case checks for exactly one more
        // than before.
        const std::size_t boxesBefore = prompts.Boxes().size();
        VrDlgAirLimit dlg;
        bool stayedOpen = false;
        const INT_PTR result = Run<VrDlgAirLimit>(dlg, [&](VrDlgAirLimit& d) {
            d.SetDlgItemText(VrDlgAirLimit::kIdLimit, QString::fromLatin1(typed));
            Click(d, VrDlgAirLimit::kIdOk);
            // Has to be read between the two clicks, because Cancel closes the dialog whatever OK
            // did.
            stayedOpen = d.isVisible();
            Click(d, VrDlgAirLimit::kIdCancel);
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(result, IDCANCEL);
        const auto boxes = prompts.Boxes();
        ASSERT_EQ(boxes.size(), boxesBefore + 1);
        EXPECT_EQ(boxes.back().text, QStringLiteral("The data format is wrong."));
        EXPECT_EQ(Read("Device", "AirStable"), QStringLiteral("4.000000e-05"));
    }
}

TEST_F(SettingsDialogTest, AirLimitCancelWritesNothing)
{
    VrDlgAirLimit dlg;
    const INT_PTR result = Run<VrDlgAirLimit>(dlg, [](VrDlgAirLimit& d) {
        d.SetDlgItemText(VrDlgAirLimit::kIdLimit, QStringLiteral("0.25"));
        Click(d, VrDlgAirLimit::kIdCancel);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The key is not seeded, so this only rules out the typed 0.25 in its stored form; it makes no
    // claim about whether the key exists.
    EXPECT_NE(Read("Device", "AirStable"), QStringLiteral("2.500000e-01"));
}

// --- auto-save options ---

TEST_F(SettingsDialogTest, LogDialogShowsTheFourMarksAndWritesAllOfThemOnOk)
{
    // Alternating values 0, 1, 0, 1 make a mix-up of neighbouring boxes and keys visible.
    Write("File", "OneScanLog", QStringLiteral("0"));
    Write("File", "AllScanLog", QStringLiteral("1"));
    Write("File", "PressAutoSave", QStringLiteral("0"));
    Write("File", "TemperatureAutoSave", QStringLiteral("1"));
    // The order must match the seeded keys, since shown and texts are compared by position.
    const int ids[] = {VrDlgLog::kIdDeviceScanLog, VrDlgLog::kIdPvScanLog, VrDlgLog::kIdPressAutoSave,
                       VrDlgLog::kIdTemperatureAutoSave};
    VrDlgLog dlg;
    std::vector<bool> shown;
    QStringList texts;
    const INT_PTR result = Run<VrDlgLog>(dlg, [&](VrDlgLog& d) {
        for (int id : ids) {
            auto* box = d.GetDlgItemAs<QCheckBox>(id);
            shown.push_back(box->isChecked());
            texts << box->text();
        }
        // One mark is switched on and one off while the middle two stay as loaded, so the file
        // must end as 1, 1, 0, 0.
        d.GetDlgItemAs<QCheckBox>(VrDlgLog::kIdDeviceScanLog)->setChecked(true);
        d.GetDlgItemAs<QCheckBox>(VrDlgLog::kIdTemperatureAutoSave)->setChecked(false);
        Click(d, VrDlgLog::kIdOk);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Enable Device Scan Log auto-save."),
                                  QStringLiteral("Enable PV Scan Log auto-save."),
                                  QStringLiteral("Enable Pressure Calibrate File auto-save."),
                                  QStringLiteral("Enable Temperature Calibrate File auto-save.")}));
    EXPECT_EQ(Read("File", "OneScanLog"), QStringLiteral("1"));
    EXPECT_EQ(Read("File", "AllScanLog"), QStringLiteral("1"));
    EXPECT_EQ(Read("File", "PressAutoSave"), QStringLiteral("0"));
    EXPECT_EQ(Read("File", "TemperatureAutoSave"), QStringLiteral("0"));
}

TEST_F(SettingsDialogTest, LogDialogWritesTheMarksEvenWhenNoneChanged)
{
    // A fresh installation has no [File] keys; the scan-log getters do not write their defaults.
    VrDlgLog dlg;
    EXPECT_EQ(Run<VrDlgLog>(dlg, [](VrDlgLog& d) { Click(d, VrDlgLog::kIdOk); }), IDOK);
    // Reading "1" and not "<missing>" shows two things at once: the boxes start checked when no
    // key exists, and OK stores every mark, not just changed ones.
    for (const char* key : {"OneScanLog", "AllScanLog", "PressAutoSave", "TemperatureAutoSave"})
        EXPECT_EQ(Read("File", key), QStringLiteral("1")) << key;
}

TEST_F(SettingsDialogTest, LogDialogCancelWritesNothing)
{
    Write("File", "OneScanLog", QStringLiteral("0"));
    VrDlgLog dlg;
    const INT_PTR result = Run<VrDlgLog>(dlg, [](VrDlgLog& d) {
        // The box is changed before Cancel, so a dialog that saved anyway would turn the stored 0
        // into 1.
        d.GetDlgItemAs<QCheckBox>(VrDlgLog::kIdDeviceScanLog)->setChecked(true);
        Click(d, VrDlgLog::kIdCancel);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Read("File", "OneScanLog"), QStringLiteral("0"));
}

// --- serial port ---

SSerInfo Port(const char* path, const char* friendly)
{
    SSerInfo port;
    port.devicePath = QString::fromLatin1(path);
    // Takes the part after the last slash, so "/dev/ttyUSB0" gives "ttyUSB0".
    port.portName = port.devicePath.section(QLatin1Char('/'), -1);
    port.friendlyName = QString::fromLatin1(friendly);
    return port;
}

class PortDialogTest : public SettingsDialogTest {
protected:
    VrDlgSCom::PortLister Lister()
    {
        // Captures the fixture, not the list: ports is copied when the dialog calls the lister, so
        // a test may replace it after the fixture is built.
        return [this](QList<SSerInfo>& list) {
            list = ports;
        };
    }
    QList<SSerInfo> ports{Port("/dev/ttyUSB0", "FT232R USB UART (ttyUSB0)"), Port("/dev/ttyS4", "Modem (ttyS4)")};
};

TEST_F(PortDialogTest, ListsTheFriendlyNamesFirstSelectedAndStoresTheChosenPortsPathAndName)
{
    VrDlgSCom dlg(nullptr, Lister());
    QStringList items;
    // Qt reports -1 for a combo box without a selection, so -2 can only mean that the action never
    // ran.
    int selected = -2;
    QString title;
    const INT_PTR result = Run<VrDlgSCom>(dlg, [&](VrDlgSCom& d) {
        auto* combo = d.GetDlgItemAs<QComboBox>(VrDlgSCom::kIdCombo);
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        selected = combo->currentIndex();
        title = d.windowTitle();
        // Picks the entry that is not preselected, so storing the initial selection would fail.
        combo->setCurrentIndex(1);
        Click(d, VrDlgSCom::kIdOk);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(items, (QStringList{QStringLiteral("FT232R USB UART (ttyUSB0)"), QStringLiteral("Modem (ttyS4)")}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(title, QStringLiteral("Serial Port Setting"));
    EXPECT_EQ(Read("Device", "SerialPort"), QStringLiteral("/dev/ttyS4"));
    // The name key takes the friendly name, not the short port name "ttyS4".
    EXPECT_EQ(Read("Device", "SerialPortName"), QStringLiteral("Modem (ttyS4)"));
}

TEST_F(PortDialogTest, OkWithoutAChosenPortWritesNothingAndStillEndsWithOk)
{
    struct Case {
        const char* what;
        QList<SSerInfo> ports;
        const char* typed; // null: nothing typed
    } const cases[] = {
        {"no ports", {}, nullptr},
        {"typed text", {Port("/dev/ttyUSB0", "FT232R USB UART (ttyUSB0)")}, "/dev/ttyS0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the dialog is built, so it gets this case's list whenever it calls the
        // lister.
        ports = c.ports;
        VrDlgSCom dlg(nullptr, Lister());
        const INT_PTR result = Run<VrDlgSCom>(dlg, [&](VrDlgSCom& d) {
            if (c.typed)
                d.GetDlgItemAs<QComboBox>(VrDlgSCom::kIdCombo)->setEditText(QString::fromLatin1(c.typed));
            Click(d, VrDlgSCom::kIdOk);
        });
        EXPECT_EQ(result, IDOK);
        // Both cases share one ini file, which has to stay empty throughout. Typed text that
        // matches no listed port is not stored, even if it looks like a device path.
        EXPECT_TRUE(IniBytes().isEmpty()) << IniBytes().constData();
    }
}

TEST_F(PortDialogTest, APortListThatFailsOffersNoPort)
{
    VrDlgSCom dlg(nullptr, [](QList<SSerInfo>& list) {
        // Adds an entry before throwing, so a count of 0 proves that a half-filled list is dropped
        // and that the exception doesn't leave the dialog.
        list.append(Port("/dev/ttyUSB0", "half"));
        throw std::runtime_error("enumeration failed");
    });
    int count = -1;
    EXPECT_EQ(Run<VrDlgSCom>(dlg, [&](VrDlgSCom& d) {
                  count = d.GetDlgItemAs<QComboBox>(VrDlgSCom::kIdCombo)->count();
                  Click(d, VrDlgSCom::kIdOk);
              }),
              IDOK);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(IniBytes().isEmpty());
}

TEST_F(PortDialogTest, CancelWritesNothing)
{
    VrDlgSCom dlg(nullptr, Lister());
    // The first port is already selected at this point, so the empty file shows that Cancel
    // ignores the selection.
    EXPECT_EQ(Run<VrDlgSCom>(dlg, [](VrDlgSCom& d) { Click(d, VrDlgSCom::kIdCancel); }), IDCANCEL);
    EXPECT_TRUE(IniBytes().isEmpty());
}

} // namespace
