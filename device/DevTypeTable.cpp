// The device-type to configuration-name table and the list of manufacturers with configurations
// of their own. The names are the keys of the main program's plug-in table.

#include "device/VrDeviceMgr.h"

#include <algorithm>
#include <iterator>

namespace {

// One row per type code; a name that serves several codes is repeated in a row for each.
struct TypeName {
    WORD typeCode;
    const char* name;
};

// Rows are grouped by name, not sorted by code (57569 stands before 9383), so a lookup has to scan
// rather than bisect. Each code appears once; if a code were listed twice, only the upper row
// would be found.
constexpr TypeName kTypeNames[] = {
    {1, "meterPT9Q.ini"},
    {255, "Brenmar.ini"},
    {4868, "meterHN630.ini"}, {57569, "meterHN630.ini"},
    {9383, "meterTT2.ini"}, {58535, "meterTT2.ini"},
    {57523, "meterPT.ini"}, {59163, "meterPT.ini"},
    {57551, "meterPT2.ini"},
    {57552, "meterTT.ini"},
    {57553, "meterE0D1.ini"},
    {57554, "meterE0D2.ini"},
    {57555, "meterHG.ini"},
    {57733, "RX4491.ini"}, {58336, "RX4491.ini"}, {58741, "RX4491.ini"},
    {57734, "Totalizer.ini"},
    {57736, "J904"}, {58682, "J904"}, {58683, "J904"}, {58769, "J904"},
    {58887, "J904"}, {58935, "J904"}, {59116, "J904"}, {59135, "J904"},
    {58081, "RX4471.ini"},
    {58082, "RX4481.ini"},
    {58121, "meterZV718_KSF.ini"},
    {58296, "meterPT2/TT.ini"},
    {58320, "meterZV718.ini"}, {58378, "meterZV718.ini"},
    {58379, "meterZV718-R.ini"}, {58536, "meterZV718-R.ini"},
    {58534, "meterZV718_WBX.ini"},
    {58933, "ZV718V3.ini"},
    {59041, "KW5530ACTVORK"},
    {59042, "KW5530"},
    {59043, "KW5530VRACT"},
    {54710, "KWX5530"}, {54711, "KWX5530"}, {58747, "KWX5530"}, {58776, "KWX5530"},
    {58815, "KWX5530"}, {59093, "KWX5530"}, {59111, "KWX5530"},
    {59118, "KWX5530_PZ"},
    {59167, "RQM_ZV735"},
    {59179, "KWX5530_QDL_F"},
    {59180, "KWX5530_QDL"},
    {60909, "ZV718OEM.ini"},
    {61080, "NVA-QX260"},
};

// Name handed out for a code without a row; the caller tells it from a listed one by the return
// value.
constexpr const char* kDefaultName = "meterDF.ini";

constexpr WORD kListedVendors[] = {212, 213, 24606, 24650, 24913, 24935, 24969, 24984, 25027, 25042, 25052, 25496};

} // namespace

// Fills name in both cases and returns whether the code has a row: 58336 gives "RX4491.ini" and
// true, 2 gives "meterDF.ini" and false.
bool VrDeviceMgr::GetDevInfoByDevCode(WORD typeCode, QString& name)
{
    const auto row = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                  [typeCode](const TypeName& t) { return t.typeCode == typeCode; });
    const bool found = row != std::end(kTypeNames);
    name = QString::fromLatin1(found ? row->name : kDefaultName);
    return found;
}

// True for a manufacturer in kListedVendors, false for the rest: 212 gives true, 214 gives false.
bool VrDeviceMgr::InvalidVendorID(WORD manufacturerId)
{
    return std::find(std::begin(kListedVendors), std::end(kListedVendors), manufacturerId)
        != std::end(kListedVendors);
}
