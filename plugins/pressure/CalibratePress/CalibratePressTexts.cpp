/*
 * Registers the module's English texts by id during static initialization and looks them up at run
 * time. One table serves both builds; the second is empty in the earlier build, so its four ids
 * have no English text from here in that build. A new text needs both an id in the TextId enum and
 * an entry in one of these tables.
 */
#include "CalibratePressTexts.h"

#include "CalibratePressBuild.h"
#include "CalibratePressIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace calibratepress;

// Several entries are printf formats, so their placeholders are a contract with the code that
// fills them: changing a type or the order means changing the arguments too. %06llX needs an
// unsigned long long and pads to six hex digits, so 0x1A2B shows as 001A2B. In the range line the
// E after %d is plain text: 5 and 7 give "5E" and "007". The leading blanks of the two "Avoidable
// Setting" texts are part of them, and the bars in the file filter separate description from
// pattern, with a double bar ending the list.
const platform::StringTableRegistrar kTexts(TALVIK_THIS_MODULE, {
    {TxtCaption, u"Pressure Cal"},
    {TxtAirGroup, u"Air Source Monitor"},
    {TxtSettingGroup, u"Setting"},
    {TxtIndex, u"Index"},
    {TxtSetPressure, u"Set Calibrate Pressure"},
    {TxtUpTravel, u"Up-Travel"},
    {TxtDownTravel, u"Down-Travel"},
    {TxtDataGroup, u"Data Disp."},
    {TxtRead, u"Read"},
    {TxtClean, u"Clean"},
    {TxtDownload, u"Download"},
    {TxtDeviceGroup, u"Device List"},
    {TxtOpen, u"Open"},
    {TxtSave, u"Save"},
    {TxtPointHeading, u"Pt.Num."},
    {TxtValueHeading, u"Pressure Value"},
    {TxtOk, u"OK"},
    {TxtCancel, u"Cancel"},
    {TxtRefreshQuestion, u"Refresh this page will clean all page data. Do you continue?"},
    {TxtLeaveQuestion, u"Switch to another page will clean all data in current page. Do you continue?"},
    {TxtAutoSaveQuestion, u"Do you enable data autosave? Please choose a file to save data first."},
    {TxtDownloadFinished, u"Download finished."},
    {TxtHintDown, u"It will read the data from Pt.Num. %d of Down-Travel."},
    {TxtHintUp, u"It will read the data from Pt.Num. %d of Up-Travel."},
    {TxtDeviceLine, u"Addr: %06llX"},
    {TxtUnitNotKPa, u"Please change the Unit to 'KPa' first. It can be changed in Config page."},
    {TxtAirWaiting, u"Waiting the Air Source to Stable."},
    {TxtAirStable, u"Air Source is Stable."},
    {TxtRangeLine, u"The Range of the Sensor is %dE, the address of the device is %03d."},
    {TxtReadError, u"Read data Error."},
    {TxtDiscrepancy, u"The discrepancy of Pressure is too big. Do you continue?"},
    {TxtDownloadQuestion, u"Do you read all data?"},
    {TxtDownloadFailed, u"Fail to download data."},
    {TxtPointCountQuestion, u"Changing the number of setting points will clean all data. Do you continue?"},
    {TxtFileFilter, u"Pressure data(*.pcd)|*.pcd||"},
    {TxtCleanQuestion, u"Do you read again?"},
    {TxtPointPrefix, u"Pt.Num."},
    {TxtColumnIndex, u"Index"},
    {TxtColumnPressure, u"Pressure(kPa)"},
    {TxtColumnUp, u"Up-Travel Data"},
    {TxtColumnDown, u"Down-Travel Data"},
    {TxtPointCount, u"Pt.Count"},
    {TxtNotInOrder, u" Avoidable Setting. Pressure value must be in order."},
    {TxtNoZeroPoint, u" Avoidable Setting. Please add zero point."},
    {TxtFailedDevices, u"These devices did not take their tables and were not told to save them "
                       u"(polling address): %s"},
    {TxtFileDamaged, u"The file is not a calibration point file or is damaged. Nothing was read."},
    {TxtFilePointCount, u"The number of points in the file is not between 2 and 10. Nothing was read."},
    {TxtFileCannotOpen, u"The file cannot be opened: it is gone, or it may not be read. Nothing was read."},
    {TxtFileNotAFile, u"This is not a file but a folder, a pipe or a device. Nothing was read."},
    {TxtFileDeviceLine, u"Line %d of the file should hold a polling address and a sensor serial. Nothing was read."},
    {TxtFilePointLine, u"Line %d of the file should hold four numbers. Nothing was read."},
    {TxtFileSameSensor, u"The file holds two blocks of the sensor %06llX (the second on line %d). Nothing was read."},
});

// Texts of the fuller build alone.
const platform::StringTableRegistrar kFullerTexts(TALVIK_THIS_MODULE, kEarlierBuild
    ? std::initializer_list<platform::ResourceString>{}
    : std::initializer_list<platform::ResourceString>{
    {TxtEqualDivision, u"Equal Division"},
    {TxtNoReturnQuestion, u"Whether to change return data?Note: after the change may affect the calculation accuracy. "
                          u"Select \"no\" : do not change the original state; Select \"yes\" : change the original state."},
    {TxtNoReturn, u"Don't Collect Return Datas"},
    {TxtTableInvalid, u"Standard pressure value error!Please amend the pressure value."},
});

} // namespace

// Callers pass a TextId and get the text as it stands, with any placeholders still in it; filling
// them in is up to the caller.
QString CalText(int id)
{
    // The section name must match the one in the language files, or translated texts are not
    // found. The last argument is an empty string, so the English wording is kept only in the
    // tables above and not repeated at each call.
    return GetResString(QStringLiteral("PTCC"), id, QString());
}
