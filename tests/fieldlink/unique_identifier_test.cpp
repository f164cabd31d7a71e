#include "ResponseFixture.h"

#include "fieldlink/CommonPracticeResponses.h"
#include "fieldlink/UniversalResponses.h"

#include <map>

using namespace rsptest;

namespace {

// The public HART 7 command-0 reply: 254, expanded device type E0E1, 5 request preambles,
// revision 7, device revision 1, software revision 2, hardware revision 3 with signalling 1,
// flags 0x02, device id A0 B0 C1, 7 response preambles, 4 device variables, change counter 0102,
// extended status 01, manufacturer 6048, private label 6048, profile 1.
const Bytes kHart7{254, 0xE0, 0xE1, 5, 7, 1, 2, 0x19, 0x02, 0xA0, 0xB0, 0xC1,
                   7, 4, 0x01, 0x02, 0x01, 0x60, 0x48, 0x60, 0x48, 1};
const std::vector<Field> kHart7Stored{{1, {0xE0, 0xE1, 0xA0, 0xB0, 0xC1}}, {6, {0xE0, 0xE0}},
                                      {9, {7, 1, 2, 3}},  {61, {5}},
                                      {63, {0x02}},       {1588, {0x48, 0x60, 0xE1, 0xE0}}};

// A HART 5 reply of 12 bytes: manufacturer 0x15, type 0x02, device id 0D 91 43.
const Bytes kHart5{254, 0x15, 0x02, 5, 5, 3, 15, 0x10, 0x00, 0x0D, 0x91, 0x43};
const std::vector<Field> kHart5Stored{{1, {0x95, 0x02, 0x0D, 0x91, 0x43}}, {6, {0x15, 0x15}}, {9, {5, 3, 15, 2}},
                                      {61, {5}}, {63, {0x00}}, {1588, {0x15, 0x00, 0x02, 0x00}}};

Bytes prefix(const Bytes& b, std::size_t n)
{
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
}

class UniqueIdentifierTest : public ResponseTest {
protected:
    // Command 0 goes out in the short form to a polling address and comes back the same way.
    void AnswerZero(BYTE pollingAddress, BYTE rsp, const Bytes& data)
    {
        Request(0, pollingAddress);
        Feed(HartSlaveFrame::ShortAck(pollingAddress, 0).Status(rsp, 0).Data(data).bytes());
        lastReply = core.EndRequest();
    }

    void ExpectOnly(BYTE index, const std::vector<Bytes>& before, const std::vector<Field>& fields)
    {
        const std::vector<Bytes> after = AllRecords();
        for (BYTE i = 0; i < kHartDevTableCount; ++i) {
            if (i == index)
                EXPECT_TRUE(OnlyFieldsChanged(before[i], after[i], fields)) << "record " << int(i);
            else
                EXPECT_EQ(after[i], before[i]) << "record " << int(i);
        }
    }
};

TEST_F(UniqueIdentifierTest, Hart7ReplyFillsTheExpandedFormAtItsPollingAddress)
{
    const std::vector<Bytes> before = AllRecords();
    const Bytes converterBefore = ConverterInfo();
    AnswerZero(21, 0, kHart7);
    ExpectOnly(21, before, kHart7Stored);
    EXPECT_TRUE(OnlyFieldsChanged(converterBefore, ConverterInfo(), {{27, {4}}}));
    EXPECT_EQ(lastReply.recordIndex, 21);
    EXPECT_EQ(Utf8(Text()), "No Command Specific Errors");
}

TEST_F(UniqueIdentifierTest, Hart5ReplyOfTwelveBytesFillsTheShortForm)
{
    const std::vector<Bytes> before = AllRecords();
    const Bytes converterBefore = ConverterInfo();
    AnswerZero(0, 0, kHart5);
    ExpectOnly(0, before, kHart5Stored);
    // Twelve bytes carry no device-variable count: the converter block keeps its byte 27.
    EXPECT_EQ(ConverterInfo(), converterBefore);
}

TEST_F(UniqueIdentifierTest, NextLongFrameCarriesTheAddressFromTheReply)
{
    AnswerZero(21, 0, kHart7);
    Request(1, 21);
    const Bytes address(lastRequest.bytes.begin() + 7, lastRequest.bytes.begin() + 12);
    EXPECT_EQ(lastRequest.bytes[6], 0x82);
    // The record keeps E0 (the type's high byte with the master bit); the frame carries the
    // master bit and the low six bits only: a master never sets the burst bit.
    EXPECT_EQ(address, (Bytes{0xA0, 0xE1, 0xA0, 0xB0, 0xC1}));

    // The device answers from that address, and its answer lands in the record of the request,
    // whichever record is current.
    Feed(HartSlaveFrame::LongAck({0x20, 0xE1, 0xA0, 0xB0, 0xC1}, 1).Data(Join({{32}, WireFloat(7.0f)})).bytes());
    EXPECT_EQ(Record(21)[DevTableOffset::PvBlock + DevTableOffset::VarUnit], 32);
}

TEST_F(UniqueIdentifierTest, RevisionBelowSixKeepsToPollingAddressesUpToFifteen)
{
    Bytes revision5 = kHart7;
    revision5[4] = 5;
    const Bytes shortForm = prefix(revision5, 12);
    const std::vector<Bytes> before = AllRecords();
    AnswerZero(21, 0, shortForm);
    EXPECT_EQ(lastReply.recordIndex, 5);
    EXPECT_NE(Record(5), before[5]);
    EXPECT_EQ(Record(21), before[21]);
}

TEST_F(UniqueIdentifierTest, CountDecidesTheForm)
{
    struct Row {
        std::size_t count;
        bool stores;
        bool expanded;
    };
    // 17: the HART 6 reply, short form; 18: the expanded form without its manufacturer id;
    // 19 and more: expanded.
    for (const Row& row : {Row{11, false, false}, Row{17, true, false}, Row{18, false, false}, Row{19, true, true},
                           Row{22, true, true}}) {
        SCOPED_TRACE(row.count);
        core.WithRecords([](HartDevTables& r) {
            r[3].fill(0);
            return 0;
        });
        AnswerZero(3, 0, prefix(kHart7, row.count));
        const Bytes r = Record(3);
        EXPECT_EQ(r[DevTableOffset::UniversalRevision] == 7, row.stores);
        if (!row.stores)
            continue;
        const WORD type = static_cast<WORD>(r[1590] | r[1591] << 8);
        const WORD manufacturer = static_cast<WORD>(r[1588] | r[1589] << 8);
        EXPECT_EQ(type, row.expanded ? 0xE0E1 : 0x00E1);
        EXPECT_EQ(manufacturer, row.expanded ? 0x6048 : 0x00E0);
        EXPECT_EQ(ConverterInfo()[27], 4);
    }
}

TEST_F(UniqueIdentifierTest, RefusalsAndWrongMarkerStoreNothing)
{
    struct Row {
        BYTE rsp;
        BYTE marker;
        const char* text;
    };
    for (const Row& row : {Row{6, 254, "Error: Device Specific Command Error"}, Row{16, 254, "Error: Access Restricted"},
                           Row{2, 254, "Error: Invalid Selection"}, Row{32, 254, "Error: Device in Busy"},
                           Row{0, 253, "No Command Specific Errors"}}) {
        SCOPED_TRACE(row.rsp);
        const std::vector<Bytes> before = AllRecords();
        Bytes data = kHart7;
        data[0] = row.marker;
        AnswerZero(21, row.rsp, data);
        EXPECT_EQ(AllRecords(), before);
        EXPECT_EQ(Utf8(Text()), row.text);
    }
}

TEST_F(UniqueIdentifierTest, LongFrameReplyGoesToTheMatchingCurrentRecordOnly)
{
    // A burst of command 0 has no one-byte address: only the current record, when its address
    // matches, takes it.
    Feed(HartSlaveFrame::Burst(kAddress, 0).Data(kHart7).bytes());
    EXPECT_EQ(Record(kIndex)[DevTableOffset::UniversalRevision], 7);

    const std::vector<Bytes> before = AllRecords();
    std::array<BYTE, 5> other = {0x20, 0xE1, 0x01, 0x02, 0x03};
    Feed(HartSlaveFrame::Burst(other, 0).Data(kHart7).bytes());
    EXPECT_EQ(AllRecords(), before);
}

// --- the base set's rows of the registry table ---

TEST(BaseParserSet, EntersTheUniversalAndCommonPracticeParsers)
{
    const std::map<WORD, HartRspParser> expected{
        {0, &RspReadUniqueIdentifier},         {1, &RspReadPrimaryVariable},
        {2, &RspReadLoopCurrentAndPercent},    {3, &RspReadDynamicVariables},
        {6, &RspWritePollingAddress},          {7, &RspReadLoopConfiguration},
        {8, &RspReadVariableClassifications},  {11, &RspReadUniqueIdentifierByTag},
        {12, &RspReadMessage},                 {13, &RspReadTagDescriptorDate},
        {14, &RspReadTransducerInformation},   {15, &RspReadDeviceInformation},
        {16, &RspReadFinalAssemblyNumber},     {17, &RspWriteMessage},
        {18, &RspWriteTagDescriptorDate},      {19, &RspWriteFinalAssemblyNumber},
        {20, &RspLongTag},                     {22, &RspLongTag},
        {33, &RspReadDeviceVariables},         {34, &RspWriteDamping},
        {35, &RspWriteRangeValues},            {36, &RspSetUpperRangeValue},
        {37, &RspSetLowerRangeValue},          {38, &RspResetConfigurationChanged},
        {39, &RspEepromControl},               {40, &RspFixedCurrentMode},
        {41, &RspSelfTestOrReset},             {42, &RspSelfTestOrReset},
        {43, &RspSetPvZero},                   {44, &RspWritePvUnits},
        {45, &RspTrimLoopCurrent},             {46, &RspTrimLoopCurrent},
        {47, &RspWriteTransferFunction},       {48, &RspReadAdditionalStatus},
        {49, &RspWriteTransducerSerial},       {50, &RspReadVariableAssignments},
        {51, &RspWriteVariableAssignments},    {108, &RspWriteBurstCommand},
        {109, &RspBurstModeControl},           {188, &RspReadProductType},
    };
    HartParserSetBuilder set;
    ASSERT_NE(FieldlinkParserCatalog().baseSet, nullptr);
    FieldlinkParserCatalog().baseSet({}, set);
    EXPECT_EQ(set.Take(), expected);
}

TEST(BaseParserSet, StaysInEffectUnderTheDefaultAndUnknownTypes)
{
    HartRspRegistry registry(FieldlinkParserCatalog());
    for (WORD type : {WORD{0}, WORD{0x1234}}) {
        registry.EnterSets({type, 1, 1});
        for (WORD command : {0, 1, 2, 3, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 33, 34, 35, 36, 37,
                             38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 108, 109})
            EXPECT_NE(registry.Find(command), nullptr) << command;
        EXPECT_EQ(registry.Find(21), nullptr);
        EXPECT_EQ(registry.Find(15), &RspReadDeviceInformation);
    }
}

} // namespace
