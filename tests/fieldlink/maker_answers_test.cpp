/*
 * Feeds device answers to the maker commands and checks which bytes they leave in the device
 * record, the converter blocks and the converter information. Each table entry gives a product
 * type, a command, the answer's data and the expected bytes, then, where they matter, the response
 * code with its error text, a revision, a product flag and whether another device sent it. One
 * parameterised test passes each entry to Check in the fixture, and the tables differ only in the
 * command set they cover. Values arrive high byte first and are mostly stored low byte first,
 * hence be in the data and le in the expectations.
 */
#include "MakerAnswerFixture.h"

using namespace makertest;
namespace id = ErrCodeId;

namespace {

// Type 0 gets the default handling, the yardstick for the other types: where an entry with another
// type repeats a command from the default tables, the difference or the match is the point.
constexpr WORD kDefault = 0;
// Gives commands such as 128, 130 and 134 a meaning of their own: 134 carries a block address and
// four floats here, not a selector and a word.
constexpr WORD kDisplacer = 0x1304;
// Receives the values at 2400 and 2404 in two answers, 216 and 217, each after one leading byte.
constexpr WORD kE309 = 0xE309;
// Receives the same two values as 0xE309, but together in one eight-byte answer to 213.
constexpr WORD kE40B = 0xE40B;
// Shows that 201 with sub-code 19 stores the same byte as for the default type, and that 205 has
// its own text for code 5.
constexpr WORD kE0B3 = 0xE0B3;
// Its answer to 146 has two forms, chosen by the product flag and not by the byte count: a count
// that fits the other form is dropped.
constexpr WORD kD5B6 = 0xD5B6;
// Uses 149, 153 and 155 for fields that neighbouring types set with 148, 152 and 154, so the
// command number alone doesn't tell where a value goes.
constexpr WORD kE72C = 0xE72C;
// Here 148 and 149 carry four plain bytes, stored in reverse at 52: 1, 2, 3, 4 becomes 4, 3, 2, 1.
// For 0xD5B6 and 0xE72C the same numbers carry a byte and a 32-bit value.
constexpr WORD kE6EE = 0xE6EE;
// Its 147 takes the three-byte form that 0xD5B6 uses for 146 with the product flag set: 9 goes to
// 61 and 0x1234 to 68 as 0x34, 0x12.
constexpr WORD kE6A1 = 0xE6A1;
// Has its own selector map: selector 50 of command 136 goes to information byte 84 here, but to 76
// for the default type.
constexpr WORD kE6A3 = 0xE6A3;

// An entry with an empty list of expected bytes stands for an answer that stores nothing: it was
// refused, has the wrong length, names an unknown selector or comes from another device. A new
// length or selector check needs such an entry on the far side of its limit.
TEST_P(MakerAnswerTest, StoresWhatTheAnswerCarries)
{
    // The instantiations below give no name generator, so the test names end in the entry's
    // position. Inserting an entry in the middle renumbers those after it, which matters to anyone
    // who filters by number.
    Check(GetParam());
}

// The default set's converter, sensor and setting answers.
const AnswerCase kDefaultSetCases[] = {
    {"130 selector 13: float 2 of block 1", kDefault, 130, cat({{13, 0x99}, be(1.5f)}), {blk(1, 12, le(1.5f)), rec(168, {13})}},
    {"130 selector 30: selector only", kDefault, 130, cat({{30, 0}, be(1.5f)}), {rec(168, {30})}},
    {"130 short: selector only", kDefault, 130, {2, 0, 0x3F}, {rec(168, {2})}},
    {"130 refused: invalid selection", kDefault, 130, cat({{1, 0}, be(1.0f)}), {}, 2, id::InvalidSelection},
    {"132 five bytes: block 3", kDefault, 132, cat({{3}, be(2.5f)}), {blk(3, 36, le(2.5f))}},
    {"132 five bytes: block 6", kDefault, 132, cat({{6}, be(2.5f)}), {blk(6, 36, le(2.5f))}},
    {"132 five bytes: block 7 dropped", kDefault, 132, cat({{7}, be(2.5f)}), {}},
    {"132 eighteen bytes", kDefault, 132, cat({{0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, be(1), be(2), be(3)}),
     {rec(188, {0x11}), rec(204, {0x22}), rec(190, {0x33, 0x44, 0x55, 0x66}), rec(196, le(1)), rec(208, le(2)),
      rec(212, le(3))}},
    {"132 twenty bytes", kDefault, 132, cat({run(1, 6), be(1), run(7, 6), be(2)}),
     {rec(188, run(1, 6)), rec(196, le(1)), rec(304, run(7, 6)), rec(312, le(2))}},
    {"132 other count", kDefault, 132, run(1, 19), {}},
    {"134 selector 18: plus one", kDefault, 134, {18, 0, 5}, {inf(8, le32(6))}},
    {"134 selector 19", kDefault, 134, {19, 0, 5}, {inf(12, le32(5))}},
    {"134 selector 2", kDefault, 134, {2, 0, 9}, {blk(2, 28, le32(10))}},
    {"134 selector 7", kDefault, 134, {7, 1, 0}, {blk(1, 40, le32(257))}},
    {"134 selector 14", kDefault, 134, {14, 0, 9}, {blk(2, 44, le32(10))}},
    {"134 selector 23: no increment", kDefault, 134, {23, 1, 2}, {inf(72, le32(258))}},
    {"134 selector 21 ignored", kDefault, 134, {21, 1, 2}, {}},
    {"134 four bytes", kDefault, 134, be(1.25f), {rec(200, le(1.25f))}},
    {"134 eight bytes", kDefault, 134, cat({be(1.25f), be(-2.0f)}), {rec(200, le(1.25f)), rec(316, le(-2.0f))}},
    {"134 four bytes from another device", kDefault, 134, be(1.25f), {}, 0, id::NoCommandSpecificErrors, 0, 0, true},
    {"135 selector 23", kDefault, 135, {23, 1, 2}, {inf(72, le32(258))}},
    {"135 selector 21 ignored", kDefault, 135, {21, 1, 2}, {}},
    {"135 write protected", kDefault, 135, {20, 1, 2}, {}, 7, id::WriteProtected},
    {"137 selector 0x31", kDefault, 137, {0x31, 9}, {inf(60, {9})}},
    {"137 selector 0x32", kDefault, 137, {0x32, 8}, {inf(76, {8})}},
    {"141", kDefault, 141, cat({{7}, be(2.0f)}), {rec(1864, {7}), rec(1868, le(2.0f)), inf(52, {0, 0, 0x40, 7})}},
    {"141 one byte", kDefault, 141, {7}, {rec(1864, {7})}},
    {"148 of 0xE6EE", kE6EE, 148, {1, 2, 3, 4}, {inf(52, {4, 3, 2, 1})}},
    {"148 of 0xE6EE, short", kE6EE, 148, {1, 2, 3}, {}},
    {"184", kDefault, 184, {5, 0x12, 0x34}, {rec(1485, {5}), rec(1486, {0x12, 0x34})}},
    {"184 too few bytes", kDefault, 184, {5, 0x12, 0x34}, {}, 5, id::TooFewDataBytes},
    {"184 refused with a code it does not list", kDefault, 184, {5, 0x12, 0x34}, {}, 6, id::DeviceSpecificError},
    {"185", kDefault, 185, {9}, {rec(2356, {9})}},
    {"186", kDefault, 186, {9}, {rec(2356, {9})}},
    {"185 two bytes", kDefault, 185, {9, 9}, {}},
    {"188 thirteen bytes", kDefault, 188, run(0x40, 13), {rec(1524, run(0x41, 12))}},
    {"188 one byte", kDefault, 188, {0x42}, {rec(2357, {0x42})}},
    {"188 product type", kDefault, 188, {0xF9, 0x12, 0x34}, {rec(2425, {0x34, 0x12})}},
    {"188 three bytes without marker", kDefault, 188, {0xF8, 0x12, 0x34}, {}},
    {"128 access restricted", kDefault, 128, {}, {}, 16, id::AccessRestricted},
    {"179 write protected", kDefault, 179, {}, {}, 7, id::WriteProtected},
    {"180 lists no code", kDefault, 180, {}, {}, 7, id::NoCommandSpecificErrors},
    {"194 device specific", kDefault, 194, {}, {}, 6, id::DeviceSpecificError},
    {"205 of 0xE0B3", kE0B3, 205, {}, {}, 5, id::TooFewDataBytes},
};
// Command 134 reads a big-endian word after the selector. Selectors 2, 7, 14 and 18 store it plus
// one, so 7 with 1, 0 gives 257, while 19 and 23 keep it as sent. Command 132 is told apart by
// length alone: 5, 18 and 20 bytes each have a layout, and 19 fits none. Command 141 also copies
// its first four bytes in reverse: 7 and 2.0 arrive as 07 40 00 00 00, so 52 receives 00 00 40 07.
// Command 188 takes three bytes as a product type only after the marker 0xF9.
INSTANTIATE_TEST_SUITE_P(DefaultSet, MakerAnswerTest, ::testing::ValuesIn(kDefaultSetCases));

// The displacer family's tables.
const AnswerCase kDisplacerCases[] = {
    {"128 entry 8", kDisplacer, 128, cat({{8, 0x5A}, be(1)}), {rec(860, {0x5A}), rec(896, le(1))}},
    {"128 entry 9", kDisplacer, 128, cat({{9, 0x5A}, be(1)}), {}},
    {"130 entry 20 of 0xE0E1 would overlap table 0", 0xE0E1, 130, cat({{20}, be(2)}), {}},
    {"130 entry 19", kDisplacer, 130, cat({{19}, be(2)}), {rec(976, le(2))}},
    {"130 entry 21", kDisplacer, 130, cat({{21}, be(2)}), {}},
    {"132 entry 14", kDisplacer, 132, {14, 7}, {rec(1254, {7})}},
    {"132 entry 15", kDisplacer, 132, {15, 7}, {}},
    {"134 block 0x03100040", kDisplacer, 134, cat({be32(0x03100040), be(1), be(2), be(3), be(4)}),
     {rec(1272, cat({le(1), le(2), le(3), le(4)}))}},
    {"134 block 0x03080060", kDisplacer, 134, cat({be32(0x03080060), be(1), be(2), be(3), be(4)}),
     {rec(1304, cat({le(1), le(2), le(3), le(4)}))}},
    {"134 unknown block", kDisplacer, 134, cat({be32(0x03100060), be(1), be(2), be(3), be(4)}), {}},
    {"139 selector 1", kDisplacer, 139, cat({{1}, run(0x80, 16)}), {rec(820, run(0x80, 16))}},
    {"139 selector 0", kDisplacer, 139, cat({{0}, run(0x80, 16)}), {rec(836, run(0x80, 16))}},
    {"139 short", kDisplacer, 139, cat({{0}, run(0x80, 9)}), {}},
    {"142 row 2 column 9", kDisplacer, 142, cat({{2, 9}, be(1), be(2)}), {rec(1212, le(1)), rec(1216, le(2))}},
    {"142 column 10", kDisplacer, 142, cat({{2, 10}, be(1), be(2)}), {}},
    {"144 keeps the fifth value", kDisplacer, 144, cat({{0x0B}, be(1), be(2), be(3), be(4), be(5)}), {rec(1220, le(5))}},
    {"144 other selector", kDisplacer, 144, cat({{0x0C}, be(1), be(2), be(3), be(4), be(5)}), {}},
    {"145 entry 4", kDisplacer, 145, cat({{4, 0x33}, be(1), be(2), be(3), be(4)}),
     {rec(1404, {0x33}), rec(1384, cat({le(1), le(2), le(3), le(4)}))}},
    {"145 entry 5", kDisplacer, 145, cat({{5, 0x33}, be(1), be(2), be(3), be(4)}), {}},
    {"150 as received", kDisplacer, 150, {1, 2, 3, 4, 5, 6}, {rec(1406, {1, 2, 3, 4, 5, 6})}},
    {"170 entry 3", kDisplacer, 170, cat({{3}, be(7)}), {rec(1424, le(7))}},
    {"172 new device id", kDisplacer, 172, {0, 0x12, 0x34, 0x56, 9}, {rec(3, {0x12, 0x34, 0x56})}},
    {"172 selector 1", kDisplacer, 172, {1, 0x12, 0x34, 0x56, 9}, {}},
    {"128 device specific", kDisplacer, 128, cat({{8, 0x5A}, be(1)}), {}, 6, id::DeviceSpecificError},
    {"130 refused", kDisplacer, 130, cat({{2}, be(2)}), {}, 5, id::TooFewDataBytes},
};
// Most pairs here test the last entry of a table and the first one past it, because the tables lie
// next to each other in the record. Entry 19 of command 130 fills 976 to 979, so entry 20 would
// start at 980. That is where the pairs of command 142 begin: with ten columns a row, row 2 column
// 9 is pair 29, and 29 times 8 bytes before 1212 is 980. Command 139 puts selector 1 first, at
// 820, and selector 0 after it, at 836. Command 172 changes the device id only with selector 0.
INSTANTIATE_TEST_SUITE_P(Displacer, MakerAnswerTest, ::testing::ValuesIn(kDisplacerCases));

// The maker set's settings, table, wireless fields, values and identity.
const AnswerCase kMakerSetCases[] = {
    {"191", kDefault, 191, {0x21}, {rec(1488, {0x21})}},
    {"200", kDefault, 200, cat({{3}, be(1.5f)}), {rec(420, {3}), rec(424, le(1.5f))}},
    {"200 four bytes", kDefault, 200, {3, 1, 2, 3}, {}},
    {"200 refused with a code it does not list", kDefault, 200, cat({{3}, be(1.5f)}), {}, 5, id::TooFewDataBytes},
    {"201 sub-code 5", kDefault, 201, cat({{5}, run(1, 24)}), {rec(524, run(1, 24))}},
    {"201 sub-code 13", kDefault, 201, cat({{13}, run(1, 16)}), {rec(708, run(1, 16))}},
    {"201 sub-code 16", kDefault, 201, cat({{16}, run(1, 24)}), {rec(756, run(1, 24))}},
    {"201 sub-code 5 short", kDefault, 201, cat({{5}, run(1, 9)}), {}},
    {"201 sub-code 17", kDefault, 201, cat({{17, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}, be(2.5f)}),
     {rec(788, {0xA1}), rec(789, {0xA2}), rec(420, {0xA3}), rec(791, {0xA4}), rec(64, {0xA5}), rec(424, le(2.5f))}},
    {"201 sub-code 18", kDefault, 201, cat({{18}, run(1, 24)}), {}},
    {"201 sub-code 19", kDefault, 201, {19, 4}, {rec(421, {4})}},
    {"201 of 0xE0B3", kE0B3, 201, {19, 4}, {rec(421, {4})}},
    {"211 sub-code 0", kDefault, 211, {0, 0xAB, 0xCD}, {rec(1428, {0xAB, 0xCD})}},
    {"211 sub-code 2", kDefault, 211, {2, 11}, {rec(1430, {11})}},
    {"211 sub-code 4", kDefault, 211, cat({{4}, run(0x10, 8)}), {rec(1431, run(0x10, 8))}},
    {"211 sub-code 6: the join key is not kept", kDefault, 211, cat({{6}, run(0x30, 16)}), {}},
    {"211 sub-code 6 with three bytes", kDefault, 211, {6, 0x30, 0x31}, {}},
    {"211 sub-code 0 with nine bytes", kDefault, 211, cat({{0}, run(0x10, 8)}), {}},
    {"211 sub-code 8", kDefault, 211, {8, 0, 60}, {rec(1455, {0, 60})}},
    {"211 sub-code 7", kDefault, 211, cat({{7}, run(0x30, 16)}), {}},
    {"213 of 0xE40B", kE40B, 213, cat({be32(0x01020304), be32(0x05060708)}),
     {rec(2400, le32(0x01020304)), rec(2404, le32(0x05060708))}},
    {"215", kDefault, 215, {0x12, 0x34, 0x56, 0x78}, {rec(1588, {0x34, 0x12}), rec(1590, {0x78, 0x56})}},
    {"215 two bytes", kDefault, 215, {0x12, 0x34}, {rec(1588, {0x34, 0x12})}},
    {"215 one byte", kDefault, 215, {0x12}, {}},
    {"216 of 0xE309", kE309, 216, cat({{0}, be32(0x11223344)}), {rec(2400, le32(0x11223344))}},
    {"217 of 0xE309", kE309, 217, cat({{0}, be32(0x11223344)}), {rec(2404, le32(0x11223344))}},
    {"189 too few bytes", kDefault, 189, {}, {}, 5, id::TooFewDataBytes},
    {"192 does not list code 5", kDefault, 192, {}, {}, 5, id::NoCommandSpecificErrors},
};
// The sub-code of 201 and 211 fixes the length as well as the place, so sub-code 0 of 211 stores
// two bytes but drops eight. Sub-code 17 of 201 scatters its fields: its third byte and its float
// go to 420 and 424, the places command 200 also writes, so the later answer wins. Byte order
// differs between neighbours: 215 swaps each word, 0x12 0x34 becoming 0x34 0x12, while sub-code 8
// of 211 keeps 0, 60 as received.
INSTANTIATE_TEST_SUITE_P(MakerSet, MakerAnswerTest, ::testing::ValuesIn(kMakerSetCases));

// The converter blocks' selector map and values.
const AnswerCase kConverterCases[] = {
    {"136 selector 3", kDefault, 136, {3, 9}, {blk(3, 1, {9})}},
    {"136 selector 8", kDefault, 136, {8, 9}, {blk(2, 2, {9})}},
    {"136 selector 13", kDefault, 136, {13, 9}, {blk(1, 24, {9})}},
    {"136 selector 23", kDefault, 136, {23, 9}, {blk(5, 32, {9})}},
    {"136 selector 25", kDefault, 136, {25, 9}, {inf(17, {9})}},
    {"136 selector 26", kDefault, 136, {26, 9}, {inf(0, {9})}},
    {"136 selector 35", kDefault, 136, {35, 9}, {inf(26, {9})}},
    {"136 selector 41 modulo 3", kDefault, 136, {41, 7}, {blk(1, 25, {1})}},
    {"136 selector 46", kDefault, 136, {46, 9}, {inf(18, {9})}},
    {"136 selector 49", kDefault, 136, {49, 9}, {inf(60, {9})}},
    {"136 selector 50", kDefault, 136, {50, 9}, {inf(76, {9})}},
    {"136 selector 27", kDefault, 136, {27, 9}, {}},
    {"136 selector 47", kDefault, 136, {47, 9}, {}},
    {"136 from another device", kDefault, 136, {3, 9}, {blk(3, 1, {9})}, 0, id::NoCommandSpecificErrors, 0, 0, true},
    {"136 invalid selection", kDefault, 136, {3, 9}, {}, 2, id::InvalidSelection},
    {"138 two bytes", kDefault, 138, {0, 0x44}, {rec(1538, {0x44})}},
    {"138 four bytes", kDefault, 138, {0, 0, 1, 2}, {inf(32, le32(258))}},
    {"138 five bytes", kDefault, 138, {0, 0, 1, 2, 3}, {inf(32, le32(66051))}},
    {"138 six bytes", kDefault, 138, {0, 0, 1, 2, 3, 4}, {}},
    {"138 from another device", kDefault, 138, {0, 0, 1, 2}, {}, 0, id::NoCommandSpecificErrors, 0, 0, true},
    {"225 three bytes", kDefault, 225, {0, 0, 7}, {inf(32, le32(7))}},
    {"139 ten bytes", kDefault, 139, cat({{0, 0x55}, be32(0x01020304), be32(0x0A0B0C0D)}),
     {rec(1539, {0x55}), rec(1540, le32(0x01020304)), rec(1544, le32(0x0A0B0C0D))}},
    {"139 six bytes", kDefault, 139, {0, 0, 1, 2, 3, 4}, {}},
    {"226 four bytes", kE309, 226, {0, 0, 1, 2}, {inf(32, le32(258))}},
    {"143", kDefault, 143, {1, 0xF4}, {inf(40, le32(500))}},
    {"143 one byte", kDefault, 143, {1}, {}},
};
// Command 136 looks its selector up in a map with gaps, so 27 and 47 store nothing. Selector 41
// keeps only the remainder by 3: 7 becomes 1. Command 138 goes by length: two bytes set a record
// byte, while three to five hold one big-endian number after the first byte, widened to 32 bits.
// Thus 0, 0, 1, 2, 3 gives 65536 + 512 + 3 = 66051, and six bytes are dropped. Command 143 reads
// 1, 0xF4 as 500.
INSTANTIATE_TEST_SUITE_P(ConverterBlocks, MakerAnswerTest, ::testing::ValuesIn(kConverterCases));

// The KW5530 family's forms and variants.
const AnswerCase kKw5530Cases[] = {
    {"134 revision 2: value as sent", kD5B6, 134, {7, 1, 0}, {blk(1, 40, le32(256))}, 0, id::NoCommandSpecificErrors, 2},
    {"134 revision 2: selector 20", 0xE72B, 134, {20, 0, 5}, {inf(72, le32(5))}, 0, id::NoCommandSpecificErrors, 2},
    {"134 revision 1: default set's", kD5B6, 134, {7, 1, 0}, {blk(1, 40, le32(257))}, 0, id::NoCommandSpecificErrors, 1},
    {"134 eight bytes", kE72C, 134, cat({be(1), be(2)}), {rec(200, le(1)), rec(316, le(2))}},
    {"134 eight bytes from another device", kE72C, 134, cat({be(1), be(2)}), {}, 0, id::NoCommandSpecificErrors, 0, 0, true},
    {"132 information block", kE6A3, 132, cat({{6}, be32(0x01020304)}), {inf(80, le32(0x01020304))}},
    {"132 block 2", kE6A3, 132, cat({{2}, be32(0x01020304)}), {blk(2, 36, le32(0x01020304))}},
    {"132 block 7 dropped", kE6A3, 132, cat({{7}, be32(0x01020304)}), {}},
    {"132 busy", kE6A3, 132, cat({{6}, be32(0x01020304)}), {}, 32, id::DeviceBusy},
    {"133 information block", kE6A3, 133, cat({{6}, be32(0x01020304)}), {inf(80, le32(0x01020304))}},
    {"133 block 2", kE6A3, 133, cat({{2}, be32(0x01020304)}), {}},
    {"135 selector 20", kE6A3, 135, {20, 1, 2}, {inf(72, le32(258))}},
    {"135 selector 23", kE6A3, 135, {23, 1, 2}, {}},
    {"136 selector 52", kE6A3, 136, {52, 3}, {inf(86, {3})}},
    {"136 selector 50", kE6A3, 136, {50, 3}, {inf(84, {3})}},
    {"136 selector 54", kE6A3, 136, {54, 3}, {inf(77, {3})}},
    {"136 selector 41", kE6A3, 136, {41, 7}, {blk(1, 25, {1})}},
    {"136 refused with a code it does not list", kE6A3, 136, {52, 3}, {}, 6, id::DeviceSpecificError},
    {"137 selector 53", kE6A3, 137, {53, 4}, {inf(87, {4})}},
    {"137 selector 48", kE6A3, 137, {48, 4}, {inf(76, {4})}},
    {"137 selector 20", kE6A3, 137, {20, 4}, {}},
    {"138 four bytes", kD5B6, 138, {0, 0, 1, 2}, {inf(32, le32(258))}},
    {"139 six bytes clear the value", kD5B6, 139, {0, 0, 1, 2, 3, 4}, {inf(32, le32(0))}, 0,
     id::NoCommandSpecificErrors, 0, 0, false, {0, 0, 1, 2}},
    {"139 from another device", 0xE6A2, 139, {0, 0, 9}, {inf(32, le32(9))}, 0, id::NoCommandSpecificErrors, 0, 0, true},
    {"138 from another device", kD5B6, 138, {0, 0, 9}, {}, 0, id::NoCommandSpecificErrors, 0, 0, true},
    {"141 as received", kD5B6, 141, {1, 2, 3, 4}, {inf(56, {1, 2, 3, 4})}},
    {"143", kD5B6, 143, {1, 0xF4}, {inf(40, le32(500)), inf(56, {1, 0xF4})}},
    {"146 five bytes", kD5B6, 146, cat({{9}, be32(0x01020304)}), {inf(61, {9}), inf(64, le32(0x01020304))}},
    {"146 five-byte form, three bytes", kD5B6, 146, {9, 0x12, 0x34}, {}},
    {"146 Russian product: three bytes", kD5B6, 146, {9, 0x12, 0x34}, {inf(61, {9}), inf(68, {0x34, 0x12})}, 0,
     id::NoCommandSpecificErrors, 0, 1},
    {"146 Russian product: five bytes", kD5B6, 146, cat({{9}, be32(0x01020304)}), {}, 0, id::NoCommandSpecificErrors, 0, 1},
    {"147 of 0xE6A1: three bytes", kE6A1, 147, {9, 0x12, 0x34}, {inf(61, {9}), inf(68, {0x34, 0x12})}},
    {"147 busy", kE6A1, 147, {9, 0x12, 0x34}, {}, 32, id::DeviceBusy},
    {"146 refused though it lists no code", kE72C, 146, cat({{9}, be32(0x01020304)}), {}, 7, id::WriteProtected},
    {"148", kD5B6, 148, cat({{5}, be32(0x0A0B0C0D)}), {inf(77, {5}), inf(80, le32(0x0A0B0C0D))}},
    {"149", kE72C, 149, cat({{5}, be32(0x0A0B0C0D)}), {inf(77, {5}), inf(80, le32(0x0A0B0C0D))}},
    {"149 of 0xE6EE", kE6EE, 149, {1, 2, 3, 4}, {inf(52, {4, 3, 2, 1})}},
    {"152 data 0 of 0", kE72C, 152, cat({{0}, be32(0x01020304)}), {rec(2404, le32(0x01020304))}},
    {"153 data 0 of 1", kE72C, 153, cat({{1}, be32(0x01020304)}), {rec(2400, le32(0x01020304))}},
    {"152 refused with a code it does not list", kE72C, 152, cat({{1}, be32(0x01020304)}), {}, 3, id::ParameterTooLarge},
    {"153 too large", kE72C, 153, cat({{1}, be32(0x01020304)}), {}, 3, id::ParameterTooLarge},
    {"154 sub-code 2", kD5B6, 154, cat({{2}, be32(0x01020304)}), {rec(2504, le32(0x01020304))}},
    {"155 sub-code 0", kE72C, 155, cat({{0}, be32(0x01020304)}), {rec(2496, le32(0x01020304))}},
    {"154 sub-code 3", kD5B6, 154, cat({{3}, be32(0x01020304)}), {}},
    {"140 too few bytes", kD5B6, 140, {}, {}, 5, id::TooFewDataBytes},
};
// Revision 2 stores the word of command 134 as sent, so 1, 0 gives 256, where revision 1 adds one
// as the default set does. Command 139 differs from its neighbour 138: it accepts an answer from
// another device, and six bytes clear the value instead of being dropped. Commands 152 and 153
// store index 0 at 2404 and index 1 at 2400, the higher place first. Sub-code 2 of 154 fills the
// record's last four bytes, 2504 to 2507, so sub-code 3 would fall outside the 2508-byte record.
INSTANTIATE_TEST_SUITE_P(Kw5530Family, MakerAnswerTest, ::testing::ValuesIn(kKw5530Cases));

} // namespace
