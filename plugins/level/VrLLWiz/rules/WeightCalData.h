#pragma once

// What the weight-based calibration hands from step to step, and its numbers: the weights it
// suggests at both ends of the measurement, what the typed weights stand for, and the rate from
// the two weights and the angles the device reported with them. One record per run of the wizard.

#include "fieldlink/HartDevTable.h"
#include "platform/WinTypes.h"

#include <QString>

namespace levelwiz {

struct WeightCalData {
    int AppIndex = 0;       // row of the PV's device variable in the application list; -1 none
    QString UnitName;       // the displacer weight's unit
    BYTE UnitCode = 0;
    float WeightKg = 0.0f;  // displacer weight, kg
    float Length = 0.0f;    // m
    float Volume = 0.0f;    // m³
    float Arm = 0.0f;       // m
    float Suggested1 = 0.0f; // in the weight unit
    float Actual1 = 0.0f;
    float Suggested2 = 0.0f;
    float Actual2 = 0.0f;
    float Angle1 = 0.0f;    // degrees
    float Angle2 = 0.0f;
    float Rate = 0.0f;      // N·m per degree
    float DeltaSg = 0.0f;   // lower fluid's SG, less the upper fluid's for Interface
    float Equivalent1 = 0.0f; // a level in m (Level, Interface) or a density in kg/m³ (Density)
    float Equivalent2 = 0.0f;
    float SgMin = 0.0f;     // the Density range's lowest SG, as typed
    float SgMax = 0.0f;
    int RateOk = 0;

    // The displacer as record bytes 852-855 and floats 864-876 hold it, and the first suggested
    // weight: the dry displacer, or the displacer in the lowest SG for Density.
    void TakeDisplacer(const HartDevTable& record);
    // The second suggested weight: the submerged displacer, or in the highest SG for Density,
    // with 0.001 kg added.
    void SuggestSecond();
    // Equivalents and rate from the typed weights and the angles; RateOk tells whether the rate
    // may be written. An application outside the list leaves the rate as it was.
    void ComputeRate();
};

} // namespace levelwiz
