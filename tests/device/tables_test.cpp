// The device-type table, the manufacturer list and the cell copy rules.

#include "device/VrCellDevice.h"
#include "device/VrDeviceMgr.h"

#include <gtest/gtest.h>

namespace {

// Pins down two lookup tables and the copy behaviour of a cell. The type table is checked row by
// row through TypeCase, the manufacturer list by trying every 16-bit id. For the copies, Filled
// builds cells whose contents depend on a seed, and ExpectDeviceStateOf compares the fields that
// travel with a copy; each copy test then checks for itself the four fields that stay behind.
struct TypeCase {
    WORD typeCode;
    const char* name;
    bool listed;
};

class TypeTableTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeTableTest, NamesTheConfiguration)
{
    const TypeCase& c = GetParam();
    // Text is put in beforehand so that a lookup which fails without writing the name shows up: an
    // unlisted code must still replace it with the default.
    QString name = QStringLiteral("left over");
    EXPECT_EQ(VrDeviceMgr::GetDevInfoByDevCode(c.typeCode, name), c.listed) << c.typeCode;
    EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.typeCode;
}

// The false rows expect meterDF.ini, the default for unlisted codes. They include both ends of the
// range, 0 and 65535, and 57524, which directly follows the listed 57523. Each code also becomes
// the test's name, so a code may appear only once here.
INSTANTIATE_TEST_SUITE_P(Rows, TypeTableTest,
                         ::testing::Values(TypeCase{1, "meterPT9Q.ini", true}, TypeCase{255, "Brenmar.ini", true},
                                           TypeCase{4868, "meterHN630.ini", true},
                                           TypeCase{57569, "meterHN630.ini", true},
                                           TypeCase{57523, "meterPT.ini", true}, TypeCase{59163, "meterPT.ini", true},
                                           TypeCase{57555, "meterHG.ini", true}, TypeCase{58741, "RX4491.ini", true},
                                           TypeCase{59135, "J904", true}, TypeCase{58296, "meterPT2/TT.ini", true},
                                           TypeCase{58536, "meterZV718-R.ini", true},
                                           TypeCase{54710, "KWX5530", true}, TypeCase{59111, "KWX5530", true},
                                           TypeCase{59179, "KWX5530_QDL_F", true},
                                           TypeCase{61080, "NVA-QX260", true},
                                           TypeCase{0, "meterDF.ini", false}, TypeCase{4660, "meterDF.ini", false},
                                           TypeCase{57524, "meterDF.ini", false},
                                           TypeCase{65535, "meterDF.ini", false}),
                         [](const auto& info) { return std::to_string(info.param.typeCode); });

// InvalidVendorID returns true for the ids on the list and false for others, such as 17.
TEST(VendorListTest, ExactlyTheTwelveMakers)
{
    const WORD listed[] = {212, 213, 24606, 24650, 24913, 24935, 24969, 24984, 25027, 25042, 25052, 25496};
    int count = 0;
    // The counter is an int because a WORD would wrap from 65535 to 0 and the loop would never
    // end.
    for (int id = 0; id <= 0xFFFF; ++id)
        count += VrDeviceMgr::InvalidVendorID(static_cast<WORD>(id)) ? 1 : 0;
    // A total of 12, together with a hit for each of the twelve different ids, leaves no room for
    // an unexpected thirteenth.
    EXPECT_EQ(count, 12);
    for (WORD id : listed)
        EXPECT_TRUE(VrDeviceMgr::InvalidVendorID(id)) << id;
    EXPECT_FALSE(VrDeviceMgr::InvalidVendorID(17));
}

// Each numeric field adds its own offset to the seed, so a copy that mixes up two fields is
// noticed: seed 50 gives type code 4050, device revision 55 and manufacturer id 57. The online and
// scan flags are 1 for every seed, so they can't show a missed copy between two filled cells.
VrCellDevice Filled(int address, int seed)
{
    VrCellDevice c;
    c.m_nAddress = address;
    c.m_bOnLine = 1;
    c.m_bScan = 1;
    c.m_byRspCode = static_cast<BYTE>(seed);
    c.m_byDevStatus = static_cast<BYTE>(seed + 1);
    c.m_nSensorSN = 1000u + seed;
    c.m_nDeviceID = 2000u + seed;
    c.m_hOwner = 3000u + seed;
    c.m_strDate = QStringLiteral("2020-1-%1").arg(seed);
    c.m_strManufacturer = QStringLiteral("maker %1").arg(seed);
    c.m_strTag = QStringLiteral("tag %1").arg(seed);
    c.m_strDevType = QStringLiteral("type %1").arg(seed);
    c.m_wTypeCode = static_cast<WORD>(4000 + seed);
    c.m_wDevRev = static_cast<WORD>(5 + seed);
    c.m_wSwRev = static_cast<WORD>(6 + seed);
    c.m_wManuID = static_cast<WORD>(7 + seed);
    c.m_wProductType = static_cast<WORD>(8 + seed);
    c.m_strNodeTag = QStringLiteral("node %1").arg(seed);
    c.m_strMfgName = QStringLiteral("mfg %1").arg(seed);
    c.m_strTypeName = QStringLiteral("typename %1").arg(seed);
    return c;
}

// Leaves out the address, node tag, m_strMfgName and m_strTypeName, which a copy does not carry
// over.
void ExpectDeviceStateOf(const VrCellDevice& c, const VrCellDevice& from)
{
    EXPECT_EQ(c.m_bOnLine.load(), from.m_bOnLine.load());
    EXPECT_EQ(c.m_bScan.load(), from.m_bScan.load());
    EXPECT_EQ(c.m_byRspCode.load(), from.m_byRspCode.load());
    EXPECT_EQ(c.m_byDevStatus.load(), from.m_byDevStatus.load());
    EXPECT_EQ(c.m_nSensorSN, from.m_nSensorSN);
    EXPECT_EQ(c.m_nDeviceID, from.m_nDeviceID);
    EXPECT_EQ(c.m_hOwner.load(), from.m_hOwner.load());
    EXPECT_EQ(c.m_strDate, from.m_strDate);
    EXPECT_EQ(c.m_strManufacturer, from.m_strManufacturer);
    EXPECT_EQ(c.m_strTag, from.m_strTag);
    EXPECT_EQ(c.m_strDevType, from.m_strDevType);
    EXPECT_EQ(c.m_wTypeCode, from.m_wTypeCode);
    EXPECT_EQ(c.m_wDevRev, from.m_wDevRev);
    EXPECT_EQ(c.m_wSwRev, from.m_wSwRev);
    EXPECT_EQ(c.m_wManuID, from.m_wManuID);
    EXPECT_EQ(c.m_wProductType, from.m_wProductType);
}

TEST(CellCopyTest, AssignmentKeepsTheTargetsAddressNodeTextAndSecondNames)
{
    const VrCellDevice source = Filled(9, 1);
    VrCellDevice target = Filled(4, 50);
    // Seeds 1 and 50 keep the texts apart, so "node 50" afterwards can only be the target's own
    // value.
    target = source;
    ExpectDeviceStateOf(target, source);
    EXPECT_EQ(target.m_nAddress, 4);
    EXPECT_EQ(target.m_strNodeTag, QStringLiteral("node 50"));
    EXPECT_EQ(target.m_strMfgName, QStringLiteral("mfg 50"));
    EXPECT_EQ(target.m_strTypeName, QStringLiteral("typename 50"));
}

TEST(CellCopyTest, CopyConstructionStartsFromAFreshCell)
{
    const VrCellDevice source = Filled(9, 2);
    // There is no earlier target content to keep here, so the fields that are not copied must show
    // their initial values, 0 or empty.
    const VrCellDevice copy(source);
    ExpectDeviceStateOf(copy, source);
    EXPECT_EQ(copy.m_nAddress, 0);
    EXPECT_TRUE(copy.m_strNodeTag.isEmpty());
    EXPECT_TRUE(copy.m_strMfgName.isEmpty());
    EXPECT_TRUE(copy.m_strTypeName.isEmpty());
}

TEST(CellCopyTest, NewCellIsEmpty)
{
    const VrCellDevice c;
    EXPECT_EQ(c.m_bOnLine.load() + c.m_bScan.load() + c.m_nAddress, 0);
    // The WORD operands are added as int, so the sum cannot wrap and is zero only if all three
    // are.
    EXPECT_EQ(c.m_wTypeCode + c.m_wProductType + c.m_wManuID, 0);
    EXPECT_TRUE(c.m_strTag.isEmpty() && c.m_strNodeTag.isEmpty());
}

} // namespace
