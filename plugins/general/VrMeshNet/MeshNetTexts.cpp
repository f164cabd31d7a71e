/*
 * Registers the page's English texts for this module and looks them up by id in section
 * "TTconfig". The table is a namespace-scope constant, so its constructor does the registering
 * during static initialisation, not on the first look-up. Captions and messages share one id
 * range, so a new text needs an unused id in MeshNetIds.h and a row here.
 */
#include "MeshNetTexts.h"

#include "MeshNetIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace meshnet;

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kTexts(
    TALVIK_THIS_MODULE,
    {
        {IdSettingsGroup, u"Settings"},
        {IdNetworkIdLabel, u"Network ID:"},
        {IdChannelLabel, u"Broadcast Channel:"},
        {IdLongAddressLabel, u"Long Address:"},
        {IdJoinKeyLabel, u"Join Key:"},
        {IdUpdateTimeLabel, u"Update Time:"},
        {IdForce, u"Force"},
        {IdApply, u"Apply"},
        {IdOperationsGroup, u"Operations"},
        {IdRestart, u"Restart Device"},
        {IdSecondsLabel, u"s"},
        {TxtNetworkIdInvalid, u"The network ID must be 2 bytes in hex."},
        {TxtLongAddressInvalid, u"The long address must be 8 bytes in hex."},
        {TxtJoinKeyInvalid, u"The join key must be 16 bytes in hex."},
        {TxtUpdateTimeInvalid, u"The update time must lie between 0 and 65535 seconds."},
        {TxtNoChange, u"No data is changed."},
        {TxtRestartFailed, u"Fail to restart the device."},
        {TxtRestarted, u"Success to restart the device."},
        {TxtNetworkIdFailed, u"Fail to write the network ID."},
        {TxtLongAddressFailed, u"Fail to write the long address."},
        {TxtJoinKeyFailed, u"Fail to write the join key."},
        {TxtUpdateTimeFailed, u"Fail to write the update time."},
        {TxtChannelFailed, u"Fail to write the broadcast channel."},
    });

} // namespace

// Takes control ids and Text values alike: 4065 asks for the caption of Apply, 4071 for the
// message about a malformed join key.
QString MeshNetText(int id)
{
    return GetResString(QStringLiteral("TTconfig"), id, QString());
}
