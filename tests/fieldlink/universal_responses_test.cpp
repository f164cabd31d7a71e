/*
 * Runs device answers through the response parser and compares the bytes that reach the device
 * record, and the text reported, with expected values. Most of it is a table of AnswerCase rows
 * driven by one parameterised test: a row gives a command, a response code, the data bytes, the
 * expected fields as offset and bytes, the expected text and, where the command depends on them,
 * fields to set beforehand. The constants and helpers before the table pair the bytes sent with
 * the bytes stored. The polling address change has its own two tests, because it can touch more
 * than one record.
 */
#include "AnswerCase.h"

using namespace rsptest;

namespace {

namespace off = DevTableOffset;

// The text goes with the response code: 2 invalid, 3 too large, 5 too few, 6 device specific, 7
// protected, 8 update warning, 16 access, 32 busy. Of these, only the warning comes with stored
// fields.
const char* const kDeviceSpecific = "Error: Device Specific Command Error";
const char* const kAccess = "Error: Access Restricted";
const char* const kUpdateFailure = "Warning: Update Faliure";
const char* const kInvalid = "Error: Invalid Selection";
const char* const kTooFew = "Error: Too Few Data Bytes Received";
const char* const kProtected = "Error: In Write Protect Mode";
const char* const kTooLarge = "Error: Passed Parameter Too Large";
const char* const kBusy = "Error: Device in Busy";

// Five bytes, a unit code and a four-byte float. Command 1 takes exactly this length: the rows
// with four and six bytes expect nothing stored.
const Bytes kPv = Join({{32}, WireFloat(25.5f)});
// The unit is expected twice, at 69 and at 150, and the value at 72 in host form rather than wire
// form.
const std::vector<Field> kPvStored{{69, {32}}, {72, HostFloat(25.5f)}, {150, {32}}};

// One leading float and four blocks of unit plus float: 4 + 4 * 5 = 24 bytes. Units and values all
// differ, so a block stored in the wrong place is noticed.
const Bytes kVars = Join({WireFloat(4.5f), {32}, WireFloat(1.5f), {33}, WireFloat(2.5f), {34}, WireFloat(3.5f),
                          {35}, WireFloat(-4.0f)});
// n must not exceed 24, because the end iterator is formed without a check. vars(13) keeps the
// leading float, one whole block and four bytes of the second.
Bytes vars(std::size_t n)
{
    return Bytes(kVars.begin(), kVars.begin() + static_cast<std::ptrdiff_t>(n));
}
// blocks is the number of complete blocks in the answer, (n - 4) / 5 rounded down: 8 bytes give 0,
// 13 give 1, 23 give 3 and 24 give 4. The conditions add up, so a higher count includes the fields
// of the lower ones.
std::vector<Field> varsStored(int blocks)
{
    // Expected even without a complete block, since four bytes are enough for the leading float.
    std::vector<Field> f{{76, HostFloat(4.5f)}};
    if (blocks >= 1) {
        // Only the first block has its unit copied to 150. The later blocks follow at a distance
        // of 20, with units at 89, 109 and 129.
        f.insert(f.end(), {{69, {32}}, {150, {32}}, {72, HostFloat(1.5f)}});
    }
    if (blocks >= 2)
        f.insert(f.end(), {{89, {33}}, {92, HostFloat(2.5f)}});
    if (blocks >= 3)
        f.insert(f.end(), {{109, {34}}, {112, HostFloat(3.5f)}});
    if (blocks >= 4)
        f.insert(f.end(), {{129, {35}}, {132, HostFloat(-4.0f)}});
    // The block count itself is stored, but only once there is a block; vars(4) expects offset 76
    // alone.
    if (blocks >= 1)
        f.push_back({1548, {static_cast<std::uint8_t>(blocks)}});
    return f;
}

// Command 11: manufacturer 0x66, type 0x06, 5 preambles, revision 5, device 3, software 15,
// hardware 2 with signalling 1, flags 0x01, device id AB CD EF.
const Bytes kTagIdentity{254, 0x66, 0x06, 5, 5, 3, 15, 0x11, 0x01, 0xAB, 0xCD, 0xEF};
// The manufacturer appears in three forms: 0xE6 is 0x66 with the top bit set, 0x26 is its low six
// bits, and at 1588 it is a 16-bit value, low byte first, followed by the type in the same form.
// Hardware byte 0x11 splits into 0x11 >> 3 = 2, stored after the software revision, and signalling
// 0x11 & 7 = 1.
const std::vector<Field> kTagIdentityStored{
    {1, {0xE6, 0x06, 0xAB, 0xCD, 0xEF}}, {6, {0x26, 0x66}}, {9, {5, 3, 15, 2}}, {61, {5}}, {63, {0x01}},
    {1588, {0x66, 0x00, 0x06, 0x00}}};

// 3 + 3 * 4 + 2 = 17 bytes; the row with 16 expects nothing stored.
const Bytes kDeviceInfo = Join({{2, 1, 32}, WireFloat(100.0f), WireFloat(-10.0f), WireFloat(2.0f), {0, 0x42}});
// Both range values are expected twice, at 152 and 156 and again at 1956 and 1960. The final byte
// 0x42 is absent because its treatment depends on the revision held at offset 9, so each row adds
// that part itself.
const std::vector<Field> kDeviceInfoStored{
    {1844, {2}}, {148, {2, 1, 32}}, {69, {32}}, {152, HostFloat(100.0f)}, {156, HostFloat(-10.0f)},
    {160, HostFloat(2.0f)}, {164, {0}}, {1956, HostFloat(100.0f)}, {1960, HostFloat(-10.0f)}};
// Takes base by value, so the shared constant is left unchanged for the other rows.
std::vector<Field> with(std::vector<Field> base, std::initializer_list<Field> more)
{
    base.insert(base.end(), more);
    return base;
}

// These lengths are the ones the commands accept: 24 bytes for 12 and 17, 21 for 13 and 18, 32 for
// 20 and 22. Rows one byte off expect nothing stored.
const Bytes kMessage = Run(24, 0x10);
const Bytes kTagDescriptorDate = Run(21, 0x40);
const Bytes kLongTag = Run(32, 0x61);
const Bytes kTransducer = Join({{1, 2, 3, 32}, WireFloat(850.0f), WireFloat(-200.0f), WireFloat(10.0f)});

TEST_P(AnswerTableTest, UniversalAnswer)
{
    Check();
}

// Rows sit on the edges of each rule. Command 6 with its own address or with 64 changes only the
// mode, without moving the record. Command 11 accepts 12 or 17 bytes but stores nothing from 22.
// Command 15 stores the last byte at 165 for revision 5, while revision 7 copies the manufacturer
// from 1588 to 166. Commands 20 and 22 store despite an error code and append a zero, giving 33
// bytes. Names must be unique, as the test framework rejects duplicates.
INSTANTIATE_TEST_SUITE_P(
    Universal, AnswerTableTest,
    ::testing::Values(
        AnswerCase{"cmd1_stores_pv", 1, 0, kPv, kPvStored, kNoError},
        AnswerCase{"cmd1_warning8_stores", 1, 8, kPv, kPvStored, kUpdateFailure},
        AnswerCase{"cmd1_error6", 1, 6, kPv, {}, kDeviceSpecific},
        AnswerCase{"cmd1_error16", 1, 16, kPv, {}, kAccess},
        AnswerCase{"cmd1_refused7_stores_nothing", 1, 7, kPv, {}, kProtected},
        AnswerCase{"cmd1_busy32_stores_nothing", 1, 32, kPv, {}, kBusy},
        AnswerCase{"cmd1_count4", 1, 0, vars(4), {}, kNoError},
        AnswerCase{"cmd1_count6", 1, 0, Join({kPv, {0}}), {}, kNoError},
        AnswerCase{"cmd1_not_implemented_keeps_text", 1, 64, {}, {}, kNoError},
        AnswerCase{"cmd2_stores", 2, 0, Join({WireFloat(12.0f), WireFloat(50.0f)}),
                   {{76, HostFloat(12.0f)}, {80, HostFloat(50.0f)}}, kNoError},
        AnswerCase{"cmd2_count7", 2, 0, Run(7, 1), {}, kNoError},
        AnswerCase{"cmd2_refused3", 2, 3, Join({WireFloat(12.0f), WireFloat(50.0f)}), {}, kTooLarge},
        AnswerCase{"cmd3_count3", 3, 0, vars(3), {}, kNoError},
        AnswerCase{"cmd3_count4_loop_current_only", 3, 0, vars(4), varsStored(0), kNoError},
        AnswerCase{"cmd3_count8_loop_current_only", 3, 0, vars(8), varsStored(0), kNoError},
        AnswerCase{"cmd3_count9", 3, 0, vars(9), varsStored(1), kNoError},
        AnswerCase{"cmd3_count13_partial_sv", 3, 0, vars(13), varsStored(1), kNoError},
        AnswerCase{"cmd3_count14", 3, 0, vars(14), varsStored(2), kNoError},
        AnswerCase{"cmd3_count19", 3, 0, vars(19), varsStored(3), kNoError},
        AnswerCase{"cmd3_count23_partial_qv", 3, 0, vars(23), varsStored(3), kNoError},
        AnswerCase{"cmd3_count24", 3, 0, vars(24), varsStored(4), kNoError},
        AnswerCase{"cmd3_warning8_stores", 3, 8, vars(24), varsStored(4), kUpdateFailure},
        AnswerCase{"cmd3_refused5", 3, 5, vars(24), {}, kTooFew},
        AnswerCase{"cmd6_same_address_mode_only", 6, 0, {kIndex, 1}, {{1980, {1}}}, kNoError},
        AnswerCase{"cmd6_one_byte_same_address", 6, 0, {kIndex}, {}, kNoError},
        AnswerCase{"cmd6_address64_mode_only", 6, 0, {64, 0}, {{1980, {0}}}, kNoError},
        AnswerCase{"cmd6_count3", 6, 0, {9, 1, 0}, {}, kNoError},
        AnswerCase{"cmd6_error2", 6, 2, {9, 1}, {}, kInvalid},
        AnswerCase{"cmd6_error5", 6, 5, {9, 1}, {}, kTooFew},
        AnswerCase{"cmd6_error6", 6, 6, {9, 1}, {}, kDeviceSpecific},
        AnswerCase{"cmd6_error7", 6, 7, {9, 1}, {}, kProtected},
        AnswerCase{"cmd6_error16", 6, 16, {9, 1}, {}, kAccess},
        AnswerCase{"cmd6_refused3", 6, 3, {9, 1}, {}, kTooLarge},
        AnswerCase{"cmd7_stores_mode", 7, 0, {kIndex, 1}, {{1980, {1}}}, kNoError},
        AnswerCase{"cmd7_count3", 7, 0, {kIndex, 1, 0}, {}, kNoError},
        AnswerCase{"cmd7_error2", 7, 2, {kIndex, 1}, {}, kInvalid},
        AnswerCase{"cmd7_refused32", 7, 32, {kIndex, 1}, {}, kBusy},
        AnswerCase{"cmd8_four", 8, 0, {1, 2, 3, 4}, {{68, {1}}, {88, {2}}, {108, {3}}, {128, {4}}}, kNoError},
        AnswerCase{"cmd8_two_present_only", 8, 0, {64, 65}, {{68, {64}}, {88, {65}}}, kNoError},
        AnswerCase{"cmd8_warning8_stores", 8, 8, {1, 2, 3, 4}, {{68, {1}}, {88, {2}}, {108, {3}}, {128, {4}}},
                   kUpdateFailure},
        AnswerCase{"cmd8_error6", 8, 6, {1, 2, 3, 4}, {}, kDeviceSpecific},
        AnswerCase{"cmd11_short_form", 11, 0, kTagIdentity, kTagIdentityStored, kNoError},
        AnswerCase{"cmd11_count17", 11, 0, Join({kTagIdentity, {5, 4, 0, 1, 0}}), kTagIdentityStored, kNoError},
        AnswerCase{"cmd11_expanded22_nothing", 11, 0, Join({kTagIdentity, Run(10, 0)}), {}, kNoError},
        AnswerCase{"cmd11_not254", 11, 0, Join({{253}, Bytes(kTagIdentity.begin() + 1, kTagIdentity.end())}), {},
                   kNoError},
        AnswerCase{"cmd11_error5", 11, 5, kTagIdentity, {}, kTooFew},
        AnswerCase{"cmd11_refused2", 11, 2, kTagIdentity, {}, kInvalid},
        AnswerCase{"cmd12_message", 12, 0, kMessage, {{34, kMessage}}, kNoError},
        AnswerCase{"cmd12_count23", 12, 0, Run(23, 0x10), {}, kNoError},
        AnswerCase{"cmd12_error6", 12, 6, kMessage, {}, kDeviceSpecific},
        AnswerCase{"cmd13_tag_descriptor_date", 13, 0, kTagDescriptorDate, {{13, kTagDescriptorDate}}, kNoError},
        AnswerCase{"cmd13_count22", 13, 0, Run(22, 0x40), {}, kNoError},
        AnswerCase{"cmd13_error16", 13, 16, kTagDescriptorDate, {}, kAccess},
        AnswerCase{"cmd14_transducer", 14, 0, kTransducer,
                   {{172, {1, 2, 3, 32}}, {176, HostFloat(850.0f)}, {180, HostFloat(-200.0f)},
                    {184, HostFloat(10.0f)}},
                   kNoError},
        AnswerCase{"cmd14_count15", 14, 0, Run(15, 1), {}, kNoError},
        AnswerCase{"cmd15_revision5_distributor", 15, 0, kDeviceInfo, with(kDeviceInfoStored, {{165, {0x42}}}),
                   kNoError, {{9, {5}}}},
        AnswerCase{"cmd15_revision7_manufacturer_copy", 15, 0, Join({kDeviceInfo, {0x07}}),
                   with(kDeviceInfoStored, {{166, {0x34, 0x12}}}), kNoError, {{9, {7}}, {1588, {0x34, 0x12}}}},
        AnswerCase{"cmd15_count16", 15, 0, Run(16, 1), {}, kNoError, {{9, {5}}}},
        AnswerCase{"cmd15_error6", 15, 6, kDeviceInfo, {}, kDeviceSpecific, {{9, {5}}}},
        AnswerCase{"cmd16_final_assembly", 16, 0, {1, 2, 3}, {{58, {1, 2, 3}}}, kNoError},
        AnswerCase{"cmd16_count4", 16, 0, {1, 2, 3, 4}, {}, kNoError},
        AnswerCase{"cmd17_message", 17, 0, kMessage, {{34, kMessage}}, kNoError},
        AnswerCase{"cmd17_error7", 17, 7, kMessage, {}, kProtected},
        AnswerCase{"cmd18_tag_descriptor_date", 18, 0, kTagDescriptorDate, {{13, kTagDescriptorDate}}, kNoError},
        AnswerCase{"cmd18_error5", 18, 5, kTagDescriptorDate, {}, kTooFew},
        AnswerCase{"cmd18_refused2", 18, 2, kTagDescriptorDate, {}, kInvalid},
        AnswerCase{"cmd19_final_assembly", 19, 0, {7, 8, 9}, {{58, {7, 8, 9}}}, kNoError},
        AnswerCase{"cmd19_error16", 19, 16, {7, 8, 9}, {}, kAccess},
        AnswerCase{"cmd20_long_tag", 20, 0, kLongTag, {{2367, Join({kLongTag, {0}})}}, kNoError},
        AnswerCase{"cmd20_stores_whatever_the_code", 20, 6, kLongTag, {{2367, Join({kLongTag, {0}})}}, kNoError},
        AnswerCase{"cmd20_count31", 20, 0, Run(31, 0x61), {}, kNoError},
        AnswerCase{"cmd22_long_tag", 22, 0, kLongTag, {{2367, Join({kLongTag, {0}})}}, kNoError},
        AnswerCase{"cmd22_stores_whatever_the_code", 22, 7, kLongTag, {{2367, Join({kLongTag, {0}})}}, kNoError},
        AnswerCase{"cmd33_stores_nothing", 33, 0, Run(12, 1), {}, kNoError},
        AnswerCase{"cmd33_sets_no_text", 33, 6, {}, {}, kNoError}),
    CaseName);

// --- command 6: the record follows the device to its new polling address ---

TEST_F(ResponseTest, PollingAddressChangeMovesTheWholeRecord)
{
    Preset({{DevTableOffset::InUse, {1}}});
    // Leftovers in the target record: the move has to replace it entirely, not merge into it.
    Preset({{0, {0x77}}, {100, {0x55}}}, 9);
    const Bytes before = Record(kIndex);

    Answer(6, 0, {9, 1});

    // The expected record is the old one with just the address and mode replaced, so any other
    // byte lost in the move fails.
    Bytes moved = before;
    moved[DevTableOffset::PollingAddress] = 9;
    moved[DevTableOffset::LoopCurrentMode] = 1;
    EXPECT_EQ(Record(9), moved);
    // The old slot must be zeroed, or the device would be held under two addresses.
    EXPECT_EQ(Record(kIndex), Bytes(kHartDevTableSize, 0));
}

TEST_F(ResponseTest, PollingAddressAnswerForAnotherDeviceStoresNothing)
{
    const std::vector<Bytes> before = AllRecords();
    Request(6);
    std::array<BYTE, 5> other = kAddress;
    // Flipping every bit guarantees that the last address byte differs, whatever kAddress holds.
    other[4] ^= 0xFF;
    core.SetCurrentIndex(kIndex);
    // The answer matches the outstanding request only when its address does; fed as a burst
    // frame it reaches the parser without matching the current record.
    Feed(HartSlaveFrame::Burst(other, 6).Data({9, 1}).bytes());
    // Comparing all records catches both a move to slot 9 and a mode written to the current
    // record.
    EXPECT_EQ(AllRecords(), before);
}

} // namespace
