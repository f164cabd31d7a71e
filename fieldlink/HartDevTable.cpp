/*
 * Gives a record its starting bytes: the same three coefficients in both sensor blocks (A at
 * offsets 280 and 396) and 0xFF at offset 2429.
 */
#include "fieldlink/HartDevTable.h"

HartDevTable HartDevTable::Initial()
{
    HartDevTable t;
    for (std::size_t block : {DevTableOffset::SensorConfig1, DevTableOffset::SensorConfig2}) {
        // IEC 60751 platinum coefficients A, B, C.
        t.setF32(block + SensorConfigOffset::CvdA, 3.9083e-3f);
        t.setF32(block + SensorConfigOffset::CvdB, -5.775e-7f);
        t.setF32(block + SensorConfigOffset::CvdC, -4.183e-12f);
    }
    t.setU8(DevTableOffset::ExtA + 1, 0xFF);
    return t;
}
