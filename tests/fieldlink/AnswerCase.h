#pragma once

// One row of an answer table: the answer that comes in, and what the record, the converter block,
// the response text and the additional-status notice must show afterwards.

#include "ResponseFixture.h"

namespace rsptest {

struct AnswerCase {
    const char* name;
    WORD command;
    BYTE rsp;
    Bytes data;
    std::vector<Field> stored; // the record's fields written; empty: the record is untouched
    const char* text;
    std::vector<Field> preset = {};    // record fields set before the answer
    std::vector<Field> converter = {}; // ModbusHartInfo fields written
    int notices = 0;
};

inline constexpr const char* kNoError = "No Command Specific Errors";

class AnswerTableTest : public ResponseTest, public ::testing::WithParamInterface<AnswerCase> {
protected:
    void Check()
    {
        const AnswerCase& c = GetParam();
        Preset(c.preset);
        const std::vector<Bytes> before = AllRecords();
        const Bytes converterBefore = ConverterInfo();

        Answer(c.command, c.rsp, c.data);

        const std::vector<Bytes> after = AllRecords();
        for (BYTE i = 0; i < kHartDevTableCount; ++i) {
            if (i != kIndex)
                EXPECT_EQ(after[i], before[i]) << "record " << int(i) << " changed";
        }
        EXPECT_TRUE(OnlyFieldsChanged(before[kIndex], after[kIndex], c.stored));
        EXPECT_TRUE(OnlyFieldsChanged(converterBefore, ConverterInfo(), c.converter));
        EXPECT_EQ(Utf8(Text()), c.text);
        EXPECT_EQ(Notices(), c.notices);
    }
};

inline std::string CaseName(const ::testing::TestParamInfo<AnswerCase>& info)
{
    return info.param.name;
}

} // namespace rsptest
