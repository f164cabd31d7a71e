/*
 * Runs a table of command answers, 34 to 51 plus 108, 109 and 188, through the shared
 * AnswerTableTest check. Each row gives a command, a response code and the answer's data bytes,
 * then the record fields that must be stored and the message text that must result. Good answers
 * stand beside warnings, refusals and wrong byte counts, so a row with an empty field list matters
 * as much as one that stores. The last test ties the notice of command 48 to the function that
 * receives it.
 */
#include "AnswerCase.h"

using namespace rsptest;

namespace {

// The rows expect these eight texts for response codes 6, 16, 2, 5, 7, 3, 4 and 32, in that order.
// Command 38 is the exception: it does not list code 2, so its text stays at kNoError. Texts that
// depend on the command are written out in the rows.
const char* const kDeviceSpecific = "Error: Device Specific Command Error";
const char* const kAccess = "Error: Access Restricted";
const char* const kInvalid = "Error: Invalid Selection";
const char* const kTooFew = "Error: Too Few Data Bytes Received";
const char* const kProtected = "Error: In Write Protect Mode";
const char* const kTooLarge = "Error: Passed Parameter Too Large";
const char* const kTooSmall = "Error: Passed Parameter Too Small";
const char* const kBusy = "Error: Device in Busy";

const Bytes kFloat = WireFloat(1.25f);
// One units byte, the upper value, then the lower: 1 + 4 + 4 = 9 bytes, so the eight-byte row of
// command 35 is one short and stores nothing.
const Bytes kRange = Join({{12}, WireFloat(250.0f), WireFloat(-50.0f)});
// The units byte is kept twice, at 69 and 150; command 44, which sends only units, must update
// both as well.
const std::vector<Field> kRangeStored{{69, {12}}, {150, {12}}, {152, HostFloat(250.0f)}, {156, HostFloat(-50.0f)}};
// Commands 40, 45 and 46 all store their float at this one offset.
const std::vector<Field> kCurrentStored{{76, HostFloat(1.25f)}};
// 25 bytes is the length that command 48 stores and gives notice of; the rows with 24 and 6 bytes
// expect neither.
const Bytes kStatus = Run(25, 0x30);
// The four data bytes go to offsets 20 apart, in the order sent. Their values differ, so a swapped
// pair would show. Commands 50 and 51 share this list, but only 50 also expects the converter to
// get the bytes.
const std::vector<Field> kAssignmentsStored{{84, {4}}, {104, {3}}, {124, {2}}, {144, {1}}};

TEST_P(AnswerTableTest, CommonPracticeAnswer)
{
    Check();
}

// Warnings 8 and 14 still store for commands 34, 35 and 48, while error codes store nothing. One
// code can mean different things: 14 is a small span for 35 and 36 but a new lower range value for
// 37. A wrong byte count with code 0 stores nothing and leaves the text alone. Command 108 needs
// two bytes and keeps them swapped, 01 02 becoming 02 01, with a third byte going to 1467; command
// 109 already stores from one byte. Command 188 needs exactly three bytes, the first 0xF9.
INSTANTIATE_TEST_SUITE_P(
    CommonPractice, AnswerTableTest,
    ::testing::Values(
        AnswerCase{"cmd34_damping", 34, 0, kFloat, {{160, HostFloat(1.25f)}}, kNoError},
        AnswerCase{"cmd34_warning8_stores", 34, 8, kFloat, {{160, HostFloat(1.25f)}},
                   "Warning: Set to Nearest Possible Value"},
        AnswerCase{"cmd34_error3", 34, 3, kFloat, {}, kTooLarge},
        AnswerCase{"cmd34_error4", 34, 4, kFloat, {}, kTooSmall},
        AnswerCase{"cmd34_refused2", 34, 2, kFloat, {}, kInvalid},
        AnswerCase{"cmd34_count5", 34, 0, Join({kFloat, {0}}), {}, kNoError},
        AnswerCase{"cmd35_range", 35, 0, kRange, kRangeStored, kNoError},
        AnswerCase{"cmd35_warning14_stores", 35, 14, kRange, kRangeStored, "Warning: Span too Small"},
        AnswerCase{"cmd35_error9", 35, 9, kRange, {}, "Error: Lower Range Value Too High"},
        AnswerCase{"cmd35_error10", 35, 10, kRange, {}, "Error: Lower Range Value Too Low"},
        AnswerCase{"cmd35_error11", 35, 11, kRange, {}, "Error: Upper Range Value Too High"},
        AnswerCase{"cmd35_error12", 35, 12, kRange, {}, "Error: Upper Range Value Too Low"},
        AnswerCase{"cmd35_error13", 35, 13, kRange, {}, "Error: Upper and Lower Range Value Out of Limits"},
        AnswerCase{"cmd35_refused4", 35, 4, kRange, {}, kTooSmall},
        AnswerCase{"cmd35_count8", 35, 0, Run(8, 1), {}, kNoError},
        AnswerCase{"cmd36_warning14", 36, 14, kRange, {}, "Warning: Span too Small"},
        AnswerCase{"cmd36_error9", 36, 9, {}, {}, "Error: Applied Process too Hign"},
        AnswerCase{"cmd36_error10", 36, 10, {}, {}, "Error: Applied Process too Low"},
        AnswerCase{"cmd37_warning14", 37, 14, kRange, {}, "Warning: New Lower Range Value"},
        AnswerCase{"cmd37_error7", 37, 7, {}, {}, kProtected},
        AnswerCase{"cmd38_error7", 38, 7, {}, {}, kProtected},
        AnswerCase{"cmd38_unlisted2_keeps_text", 38, 2, {}, {}, kNoError},
        AnswerCase{"cmd39_error2", 39, 2, {0}, {}, kInvalid},
        AnswerCase{"cmd39_error5", 39, 5, {}, {}, kTooFew},
        AnswerCase{"cmd40_fixed_current", 40, 0, kFloat, kCurrentStored, kNoError},
        AnswerCase{"cmd40_error11", 40, 11, kFloat, {}, "Error: In Multidrop Mode"},
        AnswerCase{"cmd40_refused32", 40, 32, kFloat, {}, kBusy},
        AnswerCase{"cmd41_error16", 41, 16, {}, {}, kAccess},
        AnswerCase{"cmd42_error6", 42, 6, {}, {}, kDeviceSpecific},
        AnswerCase{"cmd43_error9", 43, 9, {}, {}, "Error: Applied Process too Hign"},
        AnswerCase{"cmd43_error10", 43, 10, {}, {}, "Error: Applied Process too Low"},
        AnswerCase{"cmd44_units", 44, 0, {7}, {{69, {7}}, {150, {7}}}, kNoError},
        AnswerCase{"cmd44_error2", 44, 2, {7}, {}, kInvalid},
        AnswerCase{"cmd44_refused3", 44, 3, {7}, {}, kTooLarge},
        AnswerCase{"cmd44_not_implemented", 44, 64, {}, {}, kNoError},
        AnswerCase{"cmd45_trim_zero", 45, 0, kFloat, kCurrentStored, kNoError},
        AnswerCase{"cmd45_error9", 45, 9, kFloat, {}, "Error: Not in Proper Current Mode"},
        AnswerCase{"cmd46_trim_gain", 46, 0, kFloat, kCurrentStored, kNoError},
        AnswerCase{"cmd46_error11", 46, 11, kFloat, {}, "Error: In Multidrop Mode"},
        AnswerCase{"cmd46_count3", 46, 0, Run(3, 1), {}, kNoError},
        AnswerCase{"cmd47_transfer_function", 47, 0, {1}, {{149, {1}}}, kNoError},
        AnswerCase{"cmd47_error7", 47, 7, {1}, {}, kProtected},
        AnswerCase{"cmd48_status_and_notice", 48, 0, kStatus, {{792, kStatus}}, kNoError, {}, {}, 1},
        AnswerCase{"cmd48_warning8_stores_and_notifies", 48, 8, kStatus, {{792, kStatus}},
                   "Warning: Update in Progress", {}, {}, 1},
        AnswerCase{"cmd48_count24_no_notice", 48, 0, Run(24, 0x30), {}, kNoError},
        AnswerCase{"cmd48_count6_no_notice", 48, 0, Run(6, 0x30), {}, kNoError},
        AnswerCase{"cmd48_error6", 48, 6, kStatus, {}, kDeviceSpecific},
        AnswerCase{"cmd48_refused5", 48, 5, kStatus, {}, kTooFew},
        AnswerCase{"cmd49_serial", 49, 0, {9, 8, 7}, {{172, {9, 8, 7}}}, kNoError},
        AnswerCase{"cmd49_error5", 49, 5, {9, 8, 7}, {}, kTooFew},
        AnswerCase{"cmd50_assignments_and_converter", 50, 0, {4, 3, 2, 1}, kAssignmentsStored, kNoError, {},
                   {{1, {4, 3, 2, 1}}}},
        AnswerCase{"cmd50_error16", 50, 16, {4, 3, 2, 1}, {}, kAccess},
        AnswerCase{"cmd51_assignments_record_only", 51, 0, {4, 3, 2, 1}, kAssignmentsStored, kNoError},
        AnswerCase{"cmd51_refused7", 51, 7, {4, 3, 2, 1}, {}, kProtected},
        AnswerCase{"cmd108_burst_command", 108, 0, {0x01, 0x02, 3}, {{1464, {0x02, 0x01}}, {1467, {3}}}, kNoError},
        AnswerCase{"cmd108_two_bytes", 108, 0, {0x00, 0x09}, {{1464, {0x09, 0x00}}}, kNoError},
        AnswerCase{"cmd108_one_byte_nothing", 108, 0, {9}, {}, kNoError},
        AnswerCase{"cmd108_error2", 108, 2, {0x01, 0x02, 3}, {}, kInvalid},
        AnswerCase{"cmd109_burst_control", 109, 0, {1, 2}, {{1466, {1}}, {1467, {2}}}, kNoError},
        AnswerCase{"cmd109_one_byte", 109, 0, {1}, {{1466, {1}}}, kNoError},
        AnswerCase{"cmd109_error6", 109, 6, {1, 2}, {}, kDeviceSpecific},
        AnswerCase{"cmd188_product_type", 188, 0, {0xF9, 0x01, 0x02}, {{2425, {0x02, 0x01}}}, kNoError},
        AnswerCase{"cmd188_wrong_marker", 188, 0, {0xF8, 0x01, 0x02}, {}, kNoError},
        AnswerCase{"cmd188_count4", 188, 0, {0xF9, 0x01, 0x02, 0x03}, {}, kNoError},
        AnswerCase{"cmd188_error5", 188, 5, {0xF9, 0x01, 0x02}, {}, kTooFew},
        AnswerCase{"cmd188_refused32", 188, 32, {0xF9, 0x01, 0x02}, {}, kBusy}),
    CaseName);

} // namespace

#include "fieldlink/VrUpdateInfo.h"

namespace {

// Compares only the function's address, so nothing is posted here; the command 48 rows above check
// when a notice is given.
TEST_F(ResponseTest, AdditionalStatusNoticeIsWiredToTheInformationPaneNotifier)
{
    // The notice the command-48 parser gives is VrUpdateInfo's post of MsgUpdateMoreStatus.
    EXPECT_EQ(wiredNotifier, &VrUpdateInfo::UpdateMoreStatus);
}

} // namespace
