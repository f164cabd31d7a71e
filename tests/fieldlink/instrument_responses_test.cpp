// Answers of the temperature transmitter, burst configuration, totaliser and flow meter families,
// fed through the link with the device type's sets entered: bytes in, record bytes out.

#include "InstrumentAnswerFixture.h"

#include <algorithm>

using namespace instrtest;

namespace {

// The type code picks which meaning a command number has, so a row says little without it. Command
// 139 of 0xE185 fills 1539 to 1547 or the number at 32, while command 139 of 0xE635 writes the
// single byte 2416.
constexpr WORD kE185 = 0xE185;
constexpr WORD kE3E0 = 0xE3E0;
constexpr WORD kE575 = 0xE575;
constexpr WORD kEE98 = 0xEE98;
constexpr WORD kE40B = 0xE40B;
constexpr WORD kE4A8 = 0xE4A8;
constexpr WORD kE635 = 0xE635;
constexpr WORD kE71F = 0xE71F;
constexpr WORD kTotaliser = 0xE186;
constexpr WORD kFlowMeter = 0x00FF;

// Both blocks have the same layout, 116 bytes apart, so a field keeps its distance from the start:
// S1 + 68 is 304 + 68 = 372, the plain number one row of command 244 uses. The furthest field in
// these rows starts at +100 and ends at 188 + 103 = 291, before S1.
constexpr std::size_t S0 = 188; // sensor blocks
constexpr std::size_t S1 = 304;

// Data led by a sensor number (or selector), then bytes that show every store.
Bytes led(BYTE first, std::size_t n)
{
    // n must be at least 1, as b[0] is written without a look at the size. led(1, 5) gives the
    // selector and four more bytes, just enough for one value that starts at position 1.
    Bytes b = Seq(n, 0x40);
    b[0] = first;
    return b;
}

using Fixture = InstrumentAnswerTest;

// A row holds type, revision, command and data, followed by the record bytes the answer has to
// leave; an empty list means that it stores nothing. For most commands here data byte 0 picks the
// block. Commands 242 to 245 differ: 242 and 243 write block S0, 244 and 245 write block S1, and a
// selector, where the answer has one, picks fields inside that block.
TEST_F(Fixture, TemperatureSensorBlocks)
{
    const Bytes d130 = Seq(4);
    const Bytes s0x5 = led(0, 5), s1x5 = led(1, 5);
    // Thirty bytes are the whole setting: the sensor number, four single bytes, six values of four
    // bytes from position 5 on, and the byte at 29, which lands in both +1 and +40. The value at 5
    // is an integer on the wire but a float in the record, so four bytes of 0xFF become
    // 0x4F800000, stored low byte first.
    Bytes d132 = led(1, 30);
    d132[5] = d132[6] = d132[7] = d132[8] = 0xFF; // the nearest float to 4294967295 is 2^32
    const Bytes s0x3 = led(0, 3), s1x2 = led(1, 2);
    const Bytes d138{0x12, 0x34};
    // The length tells the forms of 223 and 224 apart: 13, 17, 21 or 25 bytes are the sensor
    // number and three, four, five or six values. The order of storage is not the order of
    // arrival. Four values go to +48, +52, +56 and +44, whereas three go to +44, +48 and +56 and
    // leave +52 alone. For 0xE40B the revision decides: 2 takes four values, 3 takes three.
    const Bytes s1x17 = led(1, 17), s0x17 = led(0, 17), s0x13 = led(0, 13), s1x21 = led(1, 21), s0x25 = led(0, 25);
    // Sixteen bytes without a selector hold four values. The first form keeps those at 4 and 12,
    // in +72 and +68, and drops the other two; the second form, of 0xE71F, stores all four.
    const Bytes pair = Seq(16);
    const Bytes short0 = led(0, 5), short1 = led(1, 5);
    // In the second form, selector 2 brings four values in 17 bytes. Selectors 0 and 1 bring a
    // pair in 10 bytes, whose values start at 2 because byte 1 is not stored: selector 0 fills +72
    // and +80, selector 1 fills +68 and +76.
    const Bytes full2 = led(2, 17), pair0 = led(0, 10), pair1 = led(1, 10);

    Run({
        {"130 value beside the blocks", {kE185, 0, 130, d130}, {{1856, Host(d130, 0)}}, true},
        {"131 sensor 0", {kE185, 0, 131, s0x5}, {{S0 + 24, Host(s0x5, 1)}}, true},
        {"131 sensor 1", {kE3E0, 0, 131, s1x5}, {{S1 + 24, Host(s1x5, 1)}}},
        {"131 sensor 2 has no block", {kE185, 0, 131, led(2, 5)}, {}},
        {"132 whole sensor setting",
         {kE635, 0, 132, d132},
         {{S1 + 0, {d132[1]}},
          {S1 + 2, {d132[2]}},
          {S1 + 4, {d132[3]}},
          {S1 + 5, {d132[4]}},
          {S1 + 8, {0x00, 0x00, 0x80, 0x4F}},
          {S1 + 24, Host(d132, 9)},
          {S1 + 12, Host(d132, 13)},
          {S1 + 28, Host(d132, 17)},
          {S1 + 32, Host(d132, 21)},
          {S1 + 36, Host(d132, 25)},
          {S1 + 1, {d132[29]}},
          {S1 + 40, {d132[29]}}},
         true},
        {"132 sensor 2", {kE635, 0, 132, led(2, 30)}, {}},
        {"133", {kE71F, 0, 133, s0x3}, {{S0 + 0, {s0x3[1]}}, {S0 + 2, {s0x3[2]}}}, true},
        {"134", {kE40B, 0, 134, s1x2}, {{S1 + 4, {s1x2[1]}}}, true},
        {"135", {kE4A8, 0, 135, s0x5}, {{S0 + 12, Host(s0x5, 1)}}, true},
        {"136", {kE185, 0, 136, s1x2}, {{S1 + 3, {s1x2[1]}}}, true},
        {"137 passes the pre-check only", {kE185, 0, 137, s1x2}, {}},
        {"138 host-order 16 bits", {kE185, 0, 138, d138}, {{1860, {0x34, 0x12}}}, true},
        {"155 coefficients",
         {kE185, 0, 155, s1x17},
         {{S1 + 88, Host(s1x17, 1)}, {S1 + 92, Host(s1x17, 5)}, {S1 + 96, Host(s1x17, 9)}, {S1 + 100, Host(s1x17, 13)}},
         true},
        {"156 as 155", {kE71F, 0, 156, s0x17}, {{S0 + 88, Host(s0x17, 1)}, {S0 + 92, Host(s0x17, 5)},
                                                {S0 + 96, Host(s0x17, 9)}, {S0 + 100, Host(s0x17, 13)}}},
        // Commands 223 and 224 in their four forms.
        {"223 of the 0xE185 group: four values",
         {kE185, 0, 223, s0x17},
         {{S0 + 48, Host(s0x17, 1)}, {S0 + 52, Host(s0x17, 5)}, {S0 + 56, Host(s0x17, 9)}, {S0 + 44, Host(s0x17, 13)}},
         true},
        {"224 of the 0xE185 group: three values",
         {kE185, 0, 224, s0x13},
         {{S0 + 44, Host(s0x13, 1)}, {S0 + 48, Host(s0x13, 5)}, {S0 + 56, Host(s0x13, 9)}},
         true},
        {"223 of 0xE40B revision 2: four values",
         {kE40B, 2, 223, s0x17},
         {{S0 + 48, Host(s0x17, 1)}, {S0 + 52, Host(s0x17, 5)}, {S0 + 56, Host(s0x17, 9)}, {S0 + 44, Host(s0x17, 13)}},
         true},
        {"223 of 0xE40B revision 3: three values",
         {kE40B, 3, 223, s0x13},
         {{S0 + 44, Host(s0x13, 1)}, {S0 + 48, Host(s0x13, 5)}, {S0 + 56, Host(s0x13, 9)}},
         true},
        {"224 of 0xE4A8 revision 3 refuses 17 bytes", {kE4A8, 3, 224, s0x17}, {}},
        {"224 of 0xE635: five values",
         {kE635, 0, 224, s1x21},
         {{S1 + 48, Host(s1x21, 1)}, {S1 + 52, Host(s1x21, 5)}, {S1 + 56, Host(s1x21, 9)},
          {S1 + 44, Host(s1x21, 13)}, {S1 + 60, Host(s1x21, 17)}},
         true},
        {"223 of 0xE71F: six values",
         {kE71F, 0, 223, s0x25},
         {{S0 + 48, Host(s0x25, 1)}, {S0 + 52, Host(s0x25, 5)}, {S0 + 56, Host(s0x25, 9)},
          {S0 + 44, Host(s0x25, 13)}, {S0 + 64, Host(s0x25, 17)}, {S0 + 60, Host(s0x25, 21)}},
         true},
        {"223 of 0xE71F with a sensor number 2", {kE71F, 0, 223, led(2, 25)}, {}},
        // Commands 242 to 245, first form.
        {"242 full answer", {kE185, 0, 242, pair}, {{S0 + 72, Host(pair, 4)}, {S0 + 68, Host(pair, 12)}}},
        {"242 short, selector 0", {kE185, 0, 242, short0}, {{S0 + 72, Host(short0, 1)}}},
        {"242 short, selector 1", {kE635, 0, 242, short1}, {{S0 + 68, Host(short1, 1)}}},
        {"244 short, selector 1: sensor 1", {kE185, 0, 244, short1}, {{372, Host(short1, 1)}}},
        {"244 short, selector 3", {kE185, 0, 244, led(3, 5)}, {}},
        {"242 of 15 bytes", {kE185, 0, 242, Seq(15)}, {}},
        {"242 empty", {kE185, 0, 242, {}}, {}},
        {"243", {kE635, 0, 243, pair}, {{S0 + 72, Host(pair, 4)}, {S0 + 68, Host(pair, 12)}}, true},
        {"245", {kE185, 0, 245, pair}, {{S1 + 72, Host(pair, 4)}, {S1 + 68, Host(pair, 12)}}, true},
        // Second form (0xE71F).
        {"242 selector 2: four values",
         {kE71F, 0, 242, full2},
         {{S0 + 80, Host(full2, 1)}, {S0 + 72, Host(full2, 5)}, {S0 + 76, Host(full2, 9)}, {S0 + 68, Host(full2, 13)}},
         true},
        {"244 selector 0: the pair at 72 and 80", {kE71F, 0, 244, pair0}, {{S1 + 72, Host(pair0, 2)}, {S1 + 80, Host(pair0, 6)}}, true},
        {"242 selector 1: the pair at 68 and 76", {kE71F, 0, 242, pair1}, {{S0 + 68, Host(pair1, 2)}, {S0 + 76, Host(pair1, 6)}}, true},
        {"242 selector 3", {kE71F, 0, 242, led(3, 10)}, {}},
        {"242 of the first form's short answer", {kE71F, 0, 242, short0}, {}},
        {"245 four values",
         {kE71F, 0, 245, pair},
         {{S1 + 80, Host(pair, 0)}, {S1 + 72, Host(pair, 4)}, {S1 + 76, Host(pair, 8)}, {S1 + 68, Host(pair, 12)}},
         true},
    });
}

TEST_F(Fixture, TemperatureSettings)
{
    // In the ten, eleven and twelve byte answers the last nine bytes are stored, one byte and two
    // values, so the single byte sits at 1, 2 or 3. Command 139 accepts ten and twelve but refuses
    // eleven, which belongs to 235; the length check therefore cannot be shared between the two.
    const Bytes ten = Seq(10), twelve = Seq(12), eleven = Seq(11), eight = Seq(8);
    const Bytes four = Seq(4);
    // Short answers of 139 carry a number from data byte 2 to the end, one to three bytes wide:
    // 0x01 0x02 is 258 and is kept as 0x02, 0x01, 0, 0. Command 141 stores its values crosswise,
    // the first at 2412 and the second at 2408. Command 229 skips its first byte and widens each
    // following byte to four.
    Run({
        {"139 three bytes: one-byte number", {kE185, 0, 139, {0x00, 0x00, 0x07}}, {}, false, {{32, {0x07, 0, 0, 0}}}},
        {"139 four bytes", {kE185, 0, 139, {0x00, 0x00, 0x01, 0x02}}, {}, false, {{32, {0x02, 0x01, 0, 0}}}},
        {"139 five bytes: 66051", {kE185, 0, 139, {0x00, 0x00, 0x01, 0x02, 0x03}}, {}, false, {{32, {0x03, 0x02, 0x01, 0}}}},
        {"139 ten bytes", {kE575, 0, 139, ten}, {{1539, {ten[1]}}, {1540, Host(ten, 2)}, {1544, Host(ten, 6)}}},
        {"139 twelve bytes", {kE185, 0, 139, twelve}, {{1539, {twelve[3]}}, {1540, Host(twelve, 4)}, {1544, Host(twelve, 8)}}},
        {"139 eleven bytes", {kE185, 0, 139, eleven}, {}},
        {"235 eleven bytes", {kE185, 0, 235, eleven}, {{1539, {eleven[2]}}, {1540, Host(eleven, 3)}, {1544, Host(eleven, 7)}}, true},
        {"141", {kE185, 0, 141, eight}, {{2412, Host(eight, 0)}, {2408, Host(eight, 4)}}},
        {"141 of four bytes holds the first value only", {kE635, 0, 141, four}, {{2412, Host(four, 0)}}},
        {"153 of the 0xE185 group", {kE185, 0, 153, {0x21, 0x22}}, {{2426, {0x21}}, {2427, {0x22}}}, true},
        {"154 of the 0xE185 group", {kEE98, 0, 154, {0x21, 0x22, 0x23}}, {}},
        {"185", {kE185, 0, 185, {0x5A}}, {{1863, {0x5A}}}, true},
        {"186 of 0xE635", {kE635, 0, 186, {0x5B}}, {{1863, {0x5B}}}, true},
        {"227", {kE185, 0, 227, four}, {{2304, Host(four, 0)}}, true},
        {"228 of 0xE71F", {kE71F, 0, 228, four}, {{2304, Host(four, 0)}}, true},
        {"229 first form", {kE635, 0, 229, {0x09, 0x05, 0x06}}, {{2292, {0x05, 0, 0, 0}}, {2296, {0x06, 0, 0, 0}}}, true},
        {"229 first form refuses four bytes", {kE635, 0, 229, {0x09, 0x05, 0x06, 0x07}}, {}},
        {"229 second form",
         {kE71F, 0, 229, {0x09, 0x05, 0x06, 0x07}},
         {{2292, {0x05, 0, 0, 0}}, {2296, {0x06, 0, 0, 0}}, {2300, {0x07, 0, 0, 0}}},
         true},
        {"234", {kE185, 0, 234, {0x01, 0x02, 0x03}}, {{1862, {0x02}}, {1538, {0x03}}}, true},
    });
}

TEST_F(Fixture, TemperatureExtension)
{
    // Data bytes 0 and 1 together are the item number, so a first byte other than 0 makes the item
    // unknown and nothing is stored. Here the float 1.0 follows directly at position 2.
    const Bytes item3Read{0x00, 0x03, 0x3F, 0x80, 0x00, 0x00};
    // The 191 answer has one more byte, 0x12, before the float, so the value starts at 3. Reading
    // it at 2 would give 0x123F8000 instead of 0x3F800000. Item 4 has no such byte in either
    // command.
    const Bytes item3Write{0x00, 0x03, 0x12, 0x3F, 0x80, 0x00, 0x00};
    // Two bytes of item number and 16 of content, stored in the order received at 2440 to 2455. An
    // answer of 17 bytes is refused as a whole, not stored in part.
    const Bytes item5 = Concat({{0x00, 0x05}, Seq(16, 0x80)});
    // Bytes 2 to 6 are split low half first: 0x21 gives 1 and 2, 0xA9 gives 9 and 10. Bytes 10 and
    // 11, 0x12 and 0x34, give 2, 1, 4, 3 in the same order, and the three bytes between them leave
    // no trace. The leading 0x08 and 0x14 must match: the row with 0x08 and 0x15 keeps the length
    // of 12 and still stores nothing.
    const Bytes nibbles{0x08, 0x14, 0x21, 0x43, 0x65, 0x87, 0xA9, 0xCB, 0xED, 0x0F, 0x12, 0x34};
    const std::vector<Write> unpacked{{2460, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 1, 4, 3}}};
    const Bytes four = Seq(4);
    // Neighbouring command numbers often share a field here, as 139 and 140 do at 2416. The
    // fourteen halves unpacked from 523 or 524 fill 2460 to 2473; the upper half of 0xA7, which is
    // 0x0A, goes to 2474 right behind them, and is taken for 0xE71F with the leading pair 0x2C,
    // 0x02.
    Run({
        {"139", {kE635, 0, 139, {0x5A}}, {{2416, {0x5A}}}},
        {"140", {kE71F, 0, 140, {0x5A, 0x01}}, {{2416, {0x5A}}}},
        {"139 empty", {kE635, 0, 139, {}}, {}},
        {"146", {kE635, 0, 146, {0x31}}, {{2417, {0x31}}}},
        {"147", {kE71F, 0, 147, {0x32}}, {{2417, {0x32}}}},
        {"148", {kE635, 0, 148, {0x33}}, {{2418, {0x33}}}},
        {"149", {kE635, 0, 149, {0x34}}, {{2418, {0x34}}}},
        {"150", {kE635, 0, 150, four}, {{2420, Host(four, 0)}}},
        {"151 of three bytes", {kE71F, 0, 151, Seq(3)}, {}},
        {"152", {kE635, 0, 152, {0x35}}, {{2419, {0x35}}}},
        {"231", {kE635, 0, 231, {0x36}}, {{2424, {0x36}}}},
        {"232", {kE71F, 0, 232, {0x37}}, {{2424, {0x37}}}},
        {"153 selector 0", {kE635, 0, 153, {0x00, 0x77}}, {{2492, {0x77}}}},
        {"154 selector 1", {kE71F, 0, 154, {0x01, 0x78}}, {{2493, {0x78}}}},
        {"153 selector 2", {kE635, 0, 153, {0x02, 0x79}}, {}},
        {"190 item 1", {kE635, 0, 190, {0x00, 0x01, 0xAB}}, {{2428, {0xAB}}}},
        {"191 item 2", {kE635, 0, 191, {0x00, 0x02, 0xCD}}, {{2429, {0xCD}}}},
        {"190 item 3", {kE635, 0, 190, item3Read}, {{2432, {0x00, 0x00, 0x80, 0x3F}}}},
        {"191 item 3 one byte further on", {kE71F, 0, 191, item3Write}, {{2432, {0x00, 0x00, 0x80, 0x3F}}}},
        {"190 item 4", {kE635, 0, 190, {0x00, 0x04, 0x11, 0x22, 0x33, 0x44}}, {{2436, {0x44, 0x33, 0x22, 0x11}}}},
        {"191 item 4", {kE635, 0, 191, {0x00, 0x04, 0x11, 0x22, 0x33, 0x44}}, {{2436, {0x44, 0x33, 0x22, 0x11}}}},
        {"190 item 5 as received", {kE635, 0, 190, item5}, {{2440, Wire(item5, 2, 16)}}},
        {"191 item 5 one byte short", {kE635, 0, 191, Wire(item5, 0, 17)}, {}},
        {"190 item 6", {kE635, 0, 190, {0x00, 0x06, 0xEE}}, {{2457, {0xEE}}}},
        {"190 item 7", {kE635, 0, 190, {0x00, 0x07, 0xEF}}, {{2458, {0xEF}}}},
        {"191 item 7", {kE635, 0, 191, {0x00, 0x07, 0xEF}}, {}},
        {"190 item 8", {kE635, 0, 190, {0x00, 0x08, 0xEF}}, {}},
        {"190 with data 0 not 0", {kE635, 0, 190, {0x01, 0x01, 0xAB}}, {}},
        {"250 selector 2", {kE635, 0, 250, {0x02, 0x11, 0x22, 0x33, 0x44}}, {{2480, {0x44, 0x33, 0x22, 0x11}}}, true},
        {"250 selector 1", {kE635, 0, 250, {0x01, 0x11, 0x22, 0x33, 0x44}}, {{2476, {0x44, 0x33, 0x22, 0x11}}}, true},
        {"251 selector 0", {kE71F, 0, 251, {0x00, 0x11, 0x22, 0x33, 0x44}}, {{2476, {0x44, 0x33, 0x22, 0x11}}}},
        {"252 selector 0", {kE635, 0, 252, {0x00, 0x11, 0x22, 0x33, 0x44}}, {{2484, {0x44, 0x33, 0x22, 0x11}}}, true},
        {"252 selector 5", {kE71F, 0, 252, {0x05, 0x11, 0x22, 0x33, 0x44}}, {{2488, {0x44, 0x33, 0x22, 0x11}}}, true},
        // The expanded commands: the parser sees the real data bytes only.
        {"523 of 0xE635", {kE635, 0, 523, nibbles}, unpacked, true},
        {"524 of 0xE635, wrong form", {kE635, 0, 524, Concat({{0x08, 0x15}, Wire(nibbles, 2, 10)})}, {}},
        {"523 of 0xE635, the 0xE71F form", {kE635, 0, 523, {0x2C, 0x02, 0xA7}}, {}},
        {"524 of 0xE71F", {kE71F, 0, 524, nibbles}, unpacked, true},
        {"523 of 0xE71F, upper half", {kE71F, 0, 523, {0x2C, 0x02, 0xA7}}, {{2474, {0x0A}}}, true},
        {"523 of 0xE71F, other pair", {kE71F, 0, 523, {0x2C, 0x03, 0xA7}}, {}},
    });
}

TEST_F(Fixture, BurstConfiguration)
{
    // The answer is laid out by position so that each store can be told apart. Bytes 1, 11 and 18
    // to 21 appear in no expected write.
    Bytes d105 = Seq(29, 0x60);
    d105[0] = 0x04;
    d105[10] = 0x05;
    d105[12] = 0x00, d105[13] = 0x03;
    // 0x00007D00 is 32000. As the rows call this one second, a count is 1/32 ms. The record holds
    // it low byte first, unlike the trigger level at 25 to 28, which stays in wire order.
    d105[14] = 0x00, d105[15] = 0x00, d105[16] = 0x7D, d105[17] = 0x00;
    d105[25] = 0x3F, d105[26] = 0x80, d105[27] = 0x00, d105[28] = 0x00;
    const Bytes codes{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Eight of the nine codes are copied, to positions 2 to 9. A ninth would overwrite byte 10,
    // which holds 0x05 for field 1467. Command 107 sends all nine and also stores just the first
    // eight, so both rows can expect the same bytes at 1475 to 1482.
    std::copy(codes.begin(), codes.begin() + 8, d105.begin() + 2);
    // The answer of 105 may stop early: 14 bytes still fill everything up to the command number at
    // 12 and 13, and the fields behind it keep their old content. Command 774 is stricter, as
    // three of its four bytes store nothing.
    Run({
        {"103 period of one second", {kE635, 0, 103, {0x03, 0x00, 0x00, 0x7D, 0x00, 0x00, 0x00, 0x7D, 0x00}},
         {{1467, {0x03}}, {1460, {0x00, 0x7D, 0x00, 0x00}}}},
        {"104 trigger level as received", {kE71F, 0, 104, {0x00, 0x02, 0x41, 0x20, 0x3F, 0x80, 0x00, 0x00}},
         {{1473, {0x02}}, {1474, {0x41}}, {1472, {0x20}}, {1468, {0x3F, 0x80, 0x00, 0x00}}}},
        {"105 period reordered, trigger level not",
         {kE635, 0, 105, d105},
         {{1466, {0x04}},
          {1464, {0x03, 0x00}},
          {1467, {0x05}},
          {1460, {0x00, 0x7D, 0x00, 0x00}},
          {1475, Wire(d105, 2, 8)},
          {1473, {d105[22]}},
          {1474, {d105[23]}},
          {1472, {d105[24]}},
          {1468, {0x3F, 0x80, 0x00, 0x00}}}},
        {"105 cut after the command number", {kE635, 0, 105, Wire(d105, 0, 14)},
         {{1466, {0x04}}, {1464, {0x03, 0x00}}, {1467, {0x05}}, {1475, Wire(d105, 2, 8)}}},
        {"107 slots as 105 sets them", {kE71F, 0, 107, codes}, {{1475, Wire(d105, 2, 8)}}},
        {"774 as received", {kE635, 0, 774, {0xAA, 0xBB, 0xCC, 0xDD}}, {{1428, {0xCC, 0xDD}}}},
        {"774 of three bytes", {kE71F, 0, 774, {0xAA, 0xBB, 0xCC}}, {}},
        {"105 of a 0xE185 device finds no parser", {kE185, 0, 105, d105}, {}},
    });
}

TEST_F(Fixture, Totaliser)
{
    // Answers of 35 carry one byte before their two values, so nine bytes are read from position
    // 1. The ten bytes of 133 and 134 are five 16-bit numbers, each swapped on its own.
    const Bytes nine = Seq(9), four = Seq(4), eight = Seq(8), ten = Seq(10), twelve = Seq(12);
    // Four distinct values make a crosswise store visible: 3.0 arrives third but goes to 1904, and
    // 4.0 arrives last but goes to 1900.
    const Bytes floats = Concat({BigEndian(1.0f), BigEndian(2.0f), BigEndian(3.0f), BigEndian(4.0f)});
    // Command 188 tells its answers apart by length and marker. Three bytes led by 0xF9 are a
    // product type for 2425, two bytes are the instrument's value for 1946, and anything else in
    // these rows is ignored.
    Run({
        {"35 range values", {kTotaliser, 0, 35, nine}, {{1956, Host(nine, 1)}, {1960, Host(nine, 5)}}, true},
        {"40 level beside the loop current", {kTotaliser, 0, 40, four}, {{1936, Host(four, 0)}}, true},
        {"45", {kTotaliser, 0, 45, four}, {{1940, Host(four, 0)}}, true},
        {"46", {kTotaliser, 0, 46, four}, {{1940, Host(four, 0)}}, true},
        {"128", {kTotaliser, 0, 128, {0x12, 0x34, 0x56, 0x78}}, {{1918, {0x34, 0x12}}, {1920, {0x78, 0x56}}}, true},
        {"133",
         {kTotaliser, 0, 133, ten},
         {{1908, Host(ten, 0, 2)}, {1910, Host(ten, 2, 2)}, {1912, Host(ten, 4, 2)}, {1914, Host(ten, 6, 2)},
          {1916, Host(ten, 8, 2)}},
         true},
        {"134", {kTotaliser, 0, 134, ten}, {{1908, Host(ten, 0, 2)}, {1910, Host(ten, 2, 2)}, {1912, Host(ten, 4, 2)},
                                           {1914, Host(ten, 6, 2)}, {1916, Host(ten, 8, 2)}}},
        {"137", {kTotaliser, 0, 137, eight}, {{1964, Host(eight, 0)}, {1968, Host(eight, 4)}}, true},
        {"138", {kTotaliser, 0, 138, eight}, {{1964, Host(eight, 0)}, {1968, Host(eight, 4)}}},
        {"139", {kTotaliser, 0, 139, eight}, {{1972, Host(eight, 0)}, {1976, Host(eight, 4)}}, true},
        {"140", {kTotaliser, 0, 140, eight}, {{1972, Host(eight, 0)}, {1976, Host(eight, 4)}}},
        {"142", {kTotaliser, 0, 142, {0x01, 0x02}}, {{1944, {0x02, 0x01}}}, true},
        {"146 third and fourth crosswise",
         {kTotaliser, 0, 146, floats},
         {{1892, Host(floats, 0)}, {1896, Host(floats, 4)}, {1900, Host(floats, 12)}, {1904, Host(floats, 8)}},
         true},
        {"149 second and third crosswise",
         {kTotaliser, 0, 149, twelve},
         {{1924, Host(twelve, 0)}, {1932, Host(twelve, 4)}, {1928, Host(twelve, 8)}},
         true},
        {"150", {kTotaliser, 0, 150, twelve}, {{1924, Host(twelve, 0)}, {1932, Host(twelve, 4)}, {1928, Host(twelve, 8)}}},
        {"151", {kTotaliser, 0, 151, eight}, {{1948, Host(eight, 0)}, {1952, Host(eight, 4)}}, true},
        {"188 product type", {kTotaliser, 0, 188, {0xF9, 0x00, 0x05}}, {{2425, {0x05, 0x00}}}},
        {"188 three bytes without the marker", {kTotaliser, 0, 188, {0xF8, 0x00, 0x05}}, {}},
        {"188 the instrument's value", {kTotaliser, 0, 188, {0x00, 0x07}}, {{1946, {0x07, 0x00}}}},
        {"188 of one byte", {kTotaliser, 0, 188, {0x07}}, {}},
        {"36 stores nothing", {kTotaliser, 0, 36, four}, {}},
    });
}

TEST_F(Fixture, FlowMeter)
{
    // The sizes follow from the layouts. 222 has three groups of a byte and two values, 3 * 9 =
    // 27. 224 has two bytes, three values, one more value and six values, 2 + 12 + 4 + 24 = 42.
    // 230 has one value, a byte and sixteen values, 4 + 1 + 64 = 69.
    const Bytes d222 = Seq(27), d224 = Seq(42), d225 = Seq(26), d238 = Seq(16), d226 = Seq(20), d228 = Seq(50);
    const Bytes d230 = Seq(69), d232 = Seq(8), d234 = Seq(24), nine = Seq(9), four = Seq(4);
    Bytes d236 = Seq(36);
    // Fixed bytes let the row spell out 0x01, 0x02 as the expected order; a swapped 16-bit store
    // would show as 0x02, 0x01.
    d236[32] = 0x01, d236[33] = 0x02;
    // Builds the expected writes for n values in a row, both sides moving by four. values(d224,
    // 18, 2040, 6) ends with 2060 taken from positions 38 to 41, the last bytes of the answer.
    auto values = [](const Bytes& d, std::size_t pos, std::size_t to, std::size_t n) {
        std::vector<Write> w;
        for (std::size_t k = 0; k < n; ++k)
            w.push_back({to + 4 * k, Host(d, pos + 4 * k)});
        return w;
    };
    // The first list is taken by value, so the caller's list stays as it was and calls can be
    // nested, as the row of 224 does to put its separate value at 2064 beside two runs.
    auto with = [](std::vector<Write> a, const std::vector<Write>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    Run({
        {"216", {kFlowMeter, 0, 216, {0x51}}, {{1988, {0x51}}}, true},
        {"217", {kFlowMeter, 0, 217, {0x52}}, {{1988, {0x52}}}, true},
        {"218", {kFlowMeter, 0, 218, {0x53}}, {{1989, {0x53}}}, true},
        {"219", {kFlowMeter, 0, 219, {0x54}}, {{1989, {0x54}}}, true},
        {"220", {kFlowMeter, 0, 220, {0x55}}, {{1990, {0x55}}}, true},
        {"221", {kFlowMeter, 0, 221, {0x56}}, {{1990, {0x56}}}, true},
        {"216 of two bytes", {kFlowMeter, 0, 216, {0x51, 0x52}}, {}},
        {"222 three groups",
         {kFlowMeter, 0, 222, d222},
         {{1991, {d222[0]}}, {1992, Host(d222, 1)}, {1996, Host(d222, 5)},
          {2000, {d222[9]}}, {2004, Host(d222, 10)}, {2008, Host(d222, 14)},
          {2012, {d222[18]}}, {2016, Host(d222, 19)}, {2020, Host(d222, 23)}},
         true},
        {"223 of 27 bytes", {kFlowMeter, 0, 223, d222}, {}},
        {"223 group 1", {kFlowMeter, 0, 223, nine}, {{1991, {nine[0]}}, {1992, Host(nine, 1)}, {1996, Host(nine, 5)}}, true},
        {"239 group 2", {kFlowMeter, 0, 239, nine}, {{2000, {nine[0]}}, {2004, Host(nine, 1)}, {2008, Host(nine, 5)}}, true},
        {"240 group 3", {kFlowMeter, 0, 240, nine}, {{2012, {nine[0]}}, {2016, Host(nine, 1)}, {2020, Host(nine, 5)}}, true},
        {"224 fourth value after the three, last six at 2040",
         {kFlowMeter, 0, 224, d224},
         with(with({{2024, {d224[0]}}, {2025, {d224[1]}}, {2064, Host(d224, 14)}}, values(d224, 2, 2028, 3)),
              values(d224, 18, 2040, 6)),
         true},
        {"225", {kFlowMeter, 0, 225, d225}, with({{2024, {d225[0]}}, {2025, {d225[1]}}}, values(d225, 2, 2040, 6)), true},
        {"238", {kFlowMeter, 0, 238, d238}, with(values(d238, 0, 2028, 3), {{2064, Host(d238, 12)}}), true},
        {"226", {kFlowMeter, 0, 226, d226}, with({{2068, Wire(d226, 0, 4)}}, values(d226, 4, 2072, 4)), true},
        {"227", {kFlowMeter, 0, 227, d226}, with({{2068, Wire(d226, 0, 4)}}, values(d226, 4, 2072, 4))},
        {"228", {kFlowMeter, 0, 228, d228}, with({{2088, {d228[0]}}, {2089, {d228[1]}}}, values(d228, 2, 2092, 12)), true},
        {"229", {kFlowMeter, 0, 229, d228}, with({{2088, {d228[0]}}, {2089, {d228[1]}}}, values(d228, 2, 2092, 12))},
        {"230", {kFlowMeter, 0, 230, d230}, with({{2140, Host(d230, 0)}, {2144, {d230[4]}}}, values(d230, 5, 2148, 16)), true},
        {"231", {kFlowMeter, 0, 231, d230}, with({{2140, Host(d230, 0)}, {2144, {d230[4]}}}, values(d230, 5, 2148, 16))},
        {"232", {kFlowMeter, 0, 232, d232}, values(d232, 0, 2220, 2), true},
        {"233", {kFlowMeter, 0, 233, d232}, values(d232, 0, 2220, 2)},
        {"234", {kFlowMeter, 0, 234, d234}, values(d234, 0, 2232, 6), true},
        {"235", {kFlowMeter, 0, 235, d234}, values(d234, 0, 2232, 6)},
        {"236 two bytes not reordered",
         {kFlowMeter, 0, 236, d236},
         with(values(d236, 0, 2256, 8), {{2288, {0x01, 0x02}}, {2290, {d236[34]}}, {2291, {d236[35]}}}),
         true},
        {"45 zero trim beside the loop current", {kFlowMeter, 0, 45, four}, {{2212, Host(four, 0)}}, true},
        {"46 gain trim", {kFlowMeter, 0, 46, four}, {{2216, Host(four, 0)}}, true},
    });
}

TEST_F(Fixture, RefusedAnswersStoreNothingAndSayWhy)
{
    struct Row {
        Answer answer;
        DWORD text;
    };
    // The number after the data is the response code. The data itself is complete in these rows,
    // so it is the code that keeps the answer out of the record. The same code can give another
    // text for another command: 16 is AccessRestricted in several rows, while 6 has the
    // device-specific text for 523.
    const Row rows[] = {
        {{kE185, 0, 131, led(0, 5), 5}, ErrCodeId::TooFewDataBytes},
        {{kE185, 0, 131, led(0, 5), 3}, ErrCodeId::ParameterTooLarge},
        {{kE185, 0, 141, Seq(8), 5}, ErrCodeId::TooFewDataBytes}, // the device's list names only 6 and 16
        {{kE185, 0, 141, Seq(8), 2}, ErrCodeId::InvalidSelection},
        {{kE185, 0, 141, Seq(8), 16}, ErrCodeId::AccessRestricted},
        {{kE635, 0, 190, {0x00, 0x01, 0xAB}, 7}, ErrCodeId::WriteProtected},
        {{kE635, 0, 523, {0x08, 0x14, 0x21, 0x43, 0x65, 0x87, 0xA9, 0xCB, 0xED, 0x0F, 0x12, 0x34}, 6},
         ErrCodeId::DeviceSpecificError},
        {{kE635, 0, 105, Seq(29), 16}, ErrCodeId::AccessRestricted},
        {{kE635, 0, 103, Seq(9), 32}, ErrCodeId::DeviceBusy},
        {{kTotaliser, 0, 35, Seq(9), 2}, ErrCodeId::InvalidSelection},
        {{kTotaliser, 0, 37, Seq(4), 7}, ErrCodeId::WriteProtected},
        {{kFlowMeter, 0, 237, {0x12, 0x34, 0x56}, 16}, ErrCodeId::AccessRestricted},
        {{kFlowMeter, 0, 45, Seq(4), 4}, ErrCodeId::ParameterTooSmall},
    };
    for (const Row& row : rows) {
        // The trace names the command of the failing row. The two rows of 131 and the three of 141
        // share theirs, so the text in the failure has to tell them apart.
        SCOPED_TRACE(row.answer.command);
        // The answer must be fed before Text() is read, because the text is what this answer left
        // behind.
        Expect(row.answer, {});
        EXPECT_EQ(Text(), ErrCodeText(row.text));
    }
}

TEST_F(Fixture, TotaliserRangeCommandsKeepNoErrorForTheirOwnCodes)
{
    // Code 9 of command 36 has a text in the common parser, not in the totaliser's.
    Expect({kTotaliser, 0, 36, {}, 9}, {});
    EXPECT_EQ(Text(), ErrCodeText(ErrCodeId::NoCommandSpecificErrors));
}

TEST_F(Fixture, FlowMeterDeviceIdRewriteReaddressesTheDevice)
{
    // The device's answer carries its new three-byte id, which replaces bytes 3 to 5 of the
    // record. Later requests and later answers are both matched against the changed address, and
    // the rest of the test checks each direction.
    Expect({kFlowMeter, 0, 237, {0x12, 0x34, 0x56}}, {{3, {0x12, 0x34, 0x56}}}, {});

    HartTxFrame frame;
    ASSERT_TRUE(core.PrepareRequest(216, kIndex, nullptr, 0, frame));
    // Only frame.length bytes of the buffer belong to the request. Searching the rest could find
    // an address that was not sent.
    const Bytes sent(frame.bytes.begin(), frame.bytes.begin() + static_cast<long>(frame.length));
    const std::array<BYTE, 5> renamed{0x26, 0x06, 0x12, 0x34, 0x56};
    // On the wire the first address byte carries the primary-master bit.
    const std::array<BYTE, 5> onTheWire{0xA6, 0x06, 0x12, 0x34, 0x56};
    // The address is searched for anywhere in the frame, since preamble bytes and a delimiter come
    // first. 0x26 with the top bit 0x80 set gives the 0xA6 expected here.
    EXPECT_NE(std::search(sent.begin(), sent.end(), onTheWire.begin(), onTheWire.end()), sent.end());

    // The answer from the new address reaches the record; one from the old address no longer.
    Feed({kFlowMeter, 0, 216, {0x61}}, renamed);
    EXPECT_EQ(Record()[1988], 0x61);
    Feed({kFlowMeter, 0, 216, {0x62}}, kAddress);
    // The second answer carries 0x62, not 0x61 again, so that a wrongly accepted one would be
    // noticed.
    EXPECT_EQ(Record()[1988], 0x61);
}

} // namespace
