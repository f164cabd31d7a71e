#pragma once

// The burst mode page's logic apart from its widgets: what the record shows, the checks of Apply
// and the request bytes of the write job.

#include "fieldlink/HartDevTable.h"
#include "global/CodeTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace pushcycle {

// Classification codes 64 to 95 in list order.
CodeTable ClassificationTable();
inline constexpr int kFirstClassification = 64;

// The burst commands list 15014 offers, and the trigger modes of list 15019 (index = mode code).
QStringList CommandChoices();
QStringList TriggerModes();
// The row of list 15019 that shows a trigger mode code; -1 (no row) for a code the list lacks.
int TriggerModeRow(int code);

// Whole seconds of the record's update period (1/32 ms units), kept to 16 bits.
QString PeriodText(const HartDevTable& record);
// The trigger level: "NaN" for the bytes 7F A0 00 00, else the float with six decimals.
QString TriggerLevelText(const HartDevTable& record);

// Digits only, no leading "0", and a value in 1-3, 9, 33, 48, 128-253 or 64768-65021.
bool IsBurstCommandSupported(const QString& text);

// What the command chosen makes of the trigger: units code and unit text of the primary
// variable's range units ("1", "3", "9", "33"): the last row of the unit table with that code.
struct TriggerUnits {
    int classification = 0; // 0: none
    QString text;
};
TriggerUnits UnitsOfRangeCode(int unitsCode);

// The commands whose trigger follows the primary variable's units.
bool IsVariableCommand(const QString& command);

// What the controls hold when Apply is clicked, and what was shown last.
struct BurstForm {
    int message = -1;         // list 15012 index
    QString period;           // 15002
    QString command;          // hidden edit 15050
    QString chosenCommand;    // selected text of list 15014
    int mode = -1;            // list 15017 index: 0 "On", 1 "Off"
    int triggerMode = -1;     // list 15019 index
    int classification = -1;  // list 15020 index
    QString level;            // 15022
    std::array<QString, 8> slotTexts;
};
struct BurstSnapshot {
    int message = 0;
    int command = 0;
    int mode = -1;
    int triggerMode = -1;
    int triggerModeCode = 0; // the device's code, written back while list 15019 shows no row
    int classification = 0; // code, 0 when none
    QString period;
    QString level;
    std::array<QString, 8> slotTexts;
};

// The write job's requests, each empty when it is not sent, in sending order.
struct BurstPlan {
    QByteArray period;   // 103
    QByteArray variables;    // 107
    QByteArray command;  // 108 (always)
    QByteArray trigger;  // 104 (not for command 48)
    QByteArray control;  // 109 (when the mode changed)
};

struct ApplyOutcome {
    int errorText = 0; // a text of section "PushCycle" when Apply is refused
    bool askYesNo = false; // the box of a period or command error asks Yes/No (its answer unused)
    BurstPlan plan;
};

// The checks and flags of Apply. lowerRange and upperRange are the primary variable's range,
// unitsCode the units kept when the command was chosen.
ApplyOutcome PlanApply(const BurstForm& form, const BurstSnapshot& shown, float lowerRange, float upperRange,
                       int unitsCode);

} // namespace pushcycle
