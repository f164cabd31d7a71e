/*
 * Holds the wizard's English wording and looks up a text by its number. The table is registered
 * when the library loads; WizText then asks for a text of one section and evens out its line ends.
 * Steps refer to texts by number, as the wet/dry step that asks for the fluid's gravity does with
 * 12075, so an entry can be reworded here but not renumbered without its users. Equal wording is
 * no reason to merge entries: 12037 and 12043 read the same, as do 12051 and 12054, yet each
 * number can be asked for on its own.
 */
#include "WizTexts.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kTexts(
    TALVIK_THIS_MODULE,
    {
        {12000, u"SetupWiz"},
        {12001, u"Setup Wiz"},
        {12002, u"Process Temp RTD"},
        {12003, u"Digital Proc Temp"},
        {12004, u"Mark Dry Coupling point"},
        {12005, u"Two Point"},
        {12006, u"Trim PV Zero"},
        {12007, u"Single Point"},
        {12008, u"Wet/Dry Cal"},
        {12009, u"Weight-based Cal"},
        {12010, u"Previous"},
        {12011, u"Next"},
        {12012, u"Cancel"},
        {12013, u"Finish"},
        {12014, u"Displacer Lenght Units"},
        {12015, u"Displacer Weight Units"},
        {12016, u"Displacer Volume Units"},
        {12017, u"Displacer Lenght"},
        {12018, u"Displacer Weight"},
        {12019, u"Displacer Volume"},
        {12020, u"Moment Arm Length"},
        {12021, u"Instrument Mounting"},
        {12022, u"Note: If Displacer is not installed on vessel, or  cage canbe isolated, it will generally be easier "
                u"to calibrate the instrument with weights, water, or other standard test fluid, in level mode. If "
                u"using water or weights, enter SG=1. For other test fluids, enter SG of fluid used."},
        {12023, u"After calibrating in level mode, the instrument can be switched to interface or density mode then "
                u"enter acutal process fluid specific gravity(s) and range values as required. If calibrating in the "
                u"actual process fluid(s) at operating conditions, the final mode and/or fluid SG must be selected now."},
        {12024, u"Select Measurement Application"},
        {12025, u"The Level Offset is being set to 0.0. The lower and upper range values are being set based on "
                u"displacer size."},
        {12026, u"The lower and upper range values (LRV/URV) are the PV values at 4 & 20 mA loop current. These range "
                u"values may be edited after choosing the units for PV."},
        {12027, u"Choosing a smaller PV value for the URV than the LRV makes the instrument reverse acting. In a "
                u"reverse acting instrumetn, the loop current will decrease as fluid level increases."},
        {12028, u"Do you wish to make the instrument  direct or reverse acting?"},
        {12029, u"Engineering Units for PV"},
        {12030, u"Upper Range Value (PV Value at 20 mA)"},
        {12031, u"Lower Range Value (PV Value at 4 mA)"},
        {12032, u"Alarm values are being set to the following values: \r Span=ABS(URV - LRV) \r HiHi alarm = 100% span "
                u"\r Hi alarm = 95% span \r Lo alarm = 5% span \r LoLo alarm = 0% span"},
        {12033, u"Alarm Deadband is being reset to zero."},
        {12034, u"Alarms must be enabled to operate. Only HiHi and LoLo affect analog output. Use the Configure Alarms "
                u"menu to enable and edit the alarms."},
        {12035, u"Do you wish to use process tempperature compensation?"},
        {12036, u"The temperature compensation tables for Specific Gravity will hold up to 10 temperature/SG entries. "
                u"If less than 10 entries are needed, enter \"0.0\" for the SG value of the final entry."},
        {12037, u"Finished with Setup Wizard."},
        {12038, u"Reading Specific Gravity Temperature Compensation Table."},
        {12039, u"Temperature Compensation Table for the SG of  Lower Process Fluid"},
        {12040, u"Temperature Compensation Table for the SG of Upper Process Fluid"},
        {12041, u"Torque Tube Material"},
        {12042, u"Temperature compensation table for torque tube material: "},
        {12043, u"Finished with Setup Wizard."},
        {12044, u"Left"},
        {12045, u"Right"},
        {12046, u"Level"},
        {12047, u"Interface"},
        {12048, u"Density"},
        {12049, u"Direct"},
        {12050, u"Reverse"},
        {12051, u"Yes"},
        {12052, u"No"},
        {12053, u"Process RTD Installed, 'Yes' to Install, 'No' to Remove."},
        {12054, u"Yes"},
        {12055, u"No"},
        {12056, u"Edit Special Gravity"},
        {12057, u"Edit Meta"},
        {12058, u"NOTE - Loop may be returned to automatic control"},
        {12059, u"Method Complete."},
        {12060, u"Enter Process Temp. in degC"},
        {12061, u"Torque tube should be coupled to LQT4610 and the lock released. Displacer should be in the \"DRY\" "
                u"position."},
        {12062, u"New coupling point marked. (zero reference for buoyancy calculation) \r To improve accuracy of the PV "
                u"measurement, perform one of the sensor calibrations listed in menu."},
        {12063, u"WARNING \r Pressing \"NEXT\" will change device output. \r Put loop in manual."},
        {12064, u"This trim procedure provides a technique to precisely calibrate the sensor. To perform this, the level "
                u"of the fluid must be able to be measured independently. If the fluid level cannot be measured, "
                u"please abort now, or press NEXT to continue."},
        {12065, u"Adjust the fluid level to a position near the top or bottom of the displacer."},
        {12066, u"Enter externally measured Level in current PV units."},
        {12067, u"Adjust the fluid level to a position near the bottom or top of the displacer, opposite prior "
                u"position."},
        {12068, u"Torque Tube Rate Calibrated. Loop may be returned to AUTO."},
        {12069, u"Mark Coupling Point at dry condition or Trim PV Zero to sight glass reading to complete sensor "
                u"calibration. To set relationship of 4 to 20 mA output to internal PV, Set LRV and URV in PV Range "
                u"menu."},
        {12070, u"Failed to perform calibration. \r\nSensorDegreeFull is smaller than SensorDegreeZero."},
        {12071, u"Result Calibrated is wrong."},
        {12072, u"Range values should be checked as the new offset will affect the PV value. Finished with Offset Trim "
                u"Procedure. Loop may be returned to AUTO."},
        // The text as it was stored broke off after "If the "; its end follows the two-point text's.
        {12073, u"This trim procedure provides a technique to precisely calibrate the sensor. The dry coupling point "
                u"must already be marked, as it provideds the initial data point. The level of the fluid must be "
                u"non-zero and able to be measured independently. If the fluid level cannot be measured, please "
                u"abort now, or press NEXT to continue."},
        {12074, u"Allow the fluid level to stabilize, with the displacer at least partially submerged."},
        {12075, u"Input Specific Gravity of Fluid"},
        {12076, u"Adjust liquid level until displacer is dry."},
        {12077, u"Is Displacer completely out of the fluid?"},
        {12078, u"Adjust liquid level until displacer is completely submerged."},
        {12079, u"Is Displacer completely submerged?"},
        {12080, u"WARNING! \r Displacer didn't move, Calibratoin failed - Default value used. Check system and redo "
                u"calibration."},
        {12081, u"Min Special Gravity"},
        {12082, u"Max Special Gravity"},
        {12083, u"DONOT need input, please press next."},
        {12084, u"All references to weight are in"},
        {12085, u"Place a weight on the displacer rod of approximately:"},
        {12086, u"Actual value of the weight"},
        {12087, u"Couple LQT4610 to Torque Tube, (if not already coupled), and release the lock."},
        {12089, u"SG of  Lower Process Fluid"},
        {12090, u"SG of Upper Process Fluid"},
        {12091, u"Min value of SG"},
        {12092, u"Max value of SG"},
        {14000, u"Please exit the wizard first"},
        {12101, u"The device is busy with another exchange. Try again later, or Cancel."},
        {12102, u"The device did not answer or refused a read, so the wizard cannot go on. Cancel it and try again."},
        {12103, u"The device did not take a value. The wizard stops here."},
        {12104, u"No device is selected: nothing was sent."},
        {12105, u"Another device was selected while the wizard ran. Cancel the wizard and start it for that device."},
        {12106, u"The entry is not a number."},
        {12107, u"The device did not take the level offset 0.0, so the calibration cannot go on."},
    });

// Names the section of the language file in which the numbers are looked up; under another name
// the same number could mean another text or none. It is built during static initialisation, as
// the table above is, so WizText must not be called from the constructor of a static object in
// another source file: the order between files is not fixed, and the section name could still be
// unbuilt.
const QString kSection = QStringLiteral("LLSetWiz");

} // namespace

// Works on its own string and returns it by value, so the registered table keeps its carriage
// returns and each call converts anew. Only line ends change. Spaces around a carriage return
// stay: 12063 holds two carriage returns and becomes three lines, the second and third of which
// begin with a space. A caller that compares or measures a text must reckon with this converted
// form, not with the wording as the table has it.
QString WizText(int id)
{
    // The wording may come from the language file or from the table above, and both go through the
    // same two replacements. A translation may therefore end its lines with a carriage return, a
    // line feed or the pair, and still give the same breaks.
    QString text = GetResString(kSection, id, QString());
    // The pair has to go first. Text 12070 has a carriage return and a line feed before
    // "SensorDegreeFull", and here they become one line feed. If single carriage returns were
    // replaced first, the pair would turn into two line feeds, this search would find nothing, and
    // the label would show an empty line in the middle.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // What is left are carriage returns standing alone, the more common form in the table: 12032
    // has five, which give six lines. A text without any passes both steps unchanged, and so do
    // line feeds already present, so converting a text twice gives the same result as converting
    // it once.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
