/*
 * Registers the English texts of the temperature calibration page for this module and hands them
 * out by id. The static table is set up when the module loads; after that a caller gives an id,
 * and the lookup goes through section TTCC of the string resources, so no caller touches the table
 * itself. Texts that hold a value are filled in one of two ways: the second TtccText replaces a
 * printf-style placeholder as plain text, while callers fill %1 and %2 themselves with
 * QString::arg.
 */
#include "CalibrateTTexts.h"

#include "CalibrateTIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace calibratet;

// A placeholder is a contract with the caller. TxtHint is filled by searching for "%d" and
// TxtDeviceLine by searching for "%06llX", so changing either here without changing the call
// leaves the raw placeholder on screen. Texts with %1 or %2 need one arg call per number.
const platform::StringTableRegistrar kTexts(TALVIK_THIS_MODULE, {
    {TxtCaption, u"Sensor Cal"},
    {TxtSettingGroup, u"Setting"},
    {TxtIndex, u"Index"},
    {TxtSetTemperature, u"Set Calibrate Temperature"},
    {TxtDataGroup, u"Data Disp."},
    {TxtRead, u"Read"},
    {TxtClean, u"Clean"},
    {TxtDownload, u"Download"},
    {TxtDeviceGroup, u"Device List"},
    {TxtOpen, u"Open"},
    {TxtSave, u"Save"},
    {TxtPointHeading, u"Num."},
    {TxtValueHeading, u"Temperature Value"},
    {TxtOk, u"OK"},
    {TxtCancel, u"Cancel"},
    {TxtRefreshQuestion, u"Refresh this page will clean all page data. Do you continue?"},
    {TxtLeaveQuestion, u"Switch to another page will clean all data in current page. Do you continue?"},
    {TxtAutoSaveQuestion, u"Do you enable data autosave? Please choose a file to save data first."},
    {TxtDownloadFinished, u"Download finished."},
    {TxtHint, u"It will read the data from Num. %d."},
    {TxtDeviceLine, u"Addr: %06llX"},
    {TxtUnitNotCelsius, u"Please change the Unit to '\u00b0C' first. It can be changed in Config page."},
    {TxtReadError, u"Read data Error."},
    {TxtDownloadQuestion, u"Do you read all data?"},
    {TxtDownloadFailed, u"Fail to download data."},
    {TxtPointCountQuestion, u"Changing the number of setting points will clean all data. Do you continue?"},
    {TxtFileFilter, u"Temperature data(*.tcd)|*.tcd||"},
    {TxtCleanQuestion, u"Do you read again?"},
    {TxtPointPrefix, u"Pt.Num."},
    {TxtColumnIndex, u"Index"},
    {TxtColumnTemperature, u"Temperature(\u00b0C)"},
    {TxtColumnData, u"Data(\u00b0C)"},
    {TxtPointCount, u"Pt.Count"},
    {TxtNotInOrder, u" Avoidable Setting. Pressure value must be in order."},
    {TxtNoZeroPoint, u" Avoidable Setting. Please add zero point."},
    {TxtReadDevice, u"Read Device"},
    {TxtFailedDevices, u"These devices did not take every point and were not told to save their tables "
                       u"(polling address): %1"},
    {TxtFileDamaged, u"The file is not a temperature calibration file or is damaged. Nothing was read."},
    {TxtFilePointCount, u"The number of points in the file is not between 2 and 10. Nothing was read."},
    {TxtFileCannotOpen, u"The file cannot be opened: it is gone, or it may not be read. Nothing was read."},
    {TxtFileNotAFile, u"This is not a file but a folder, a pipe or a device. Nothing was read."},
    {TxtFileDeviceLine, u"Line %1 of the file should hold a polling address and a device id. Nothing was read."},
    {TxtFileSameDevice, u"The file holds two blocks of the device %1. Nothing was read."},
    {TxtFilePointLine, u"Line %1 of the file should hold four numbers. Nothing was read."},
    {TxtNotListed, u"The current device is not in the device list. Nothing was read."},
    {TxtAutoSaveFailed, u"The data could not be saved to %1. Choose a file with Save."},
    {TxtSaveFailed, u"The data could not be saved to %1."},
    {TxtFileDownloadQuestion, u"The data of the file opened will be downloaded into these devices:\n%1\n"
                              u"Do you continue?"},
    {TxtFileDownloadLine, u"Polling address %1, device id %2"},
});

} // namespace

QString TtccText(int id)
{
    return GetResString(QStringLiteral("TTCC"), id, QString());
}

QString TtccText(int id, const QString& placeholder, const QString& value)
{
    // Each occurrence is replaced, and a text without the placeholder comes back unchanged.
    // TxtHint with "%d" and "3" gives "It will read the data from Num. 3."; a translation that
    // lost its "%d" just shows no number.
    return TtccText(id).replace(placeholder, value);
}
