#pragma once

// What the steps of one run of a wizard hand to later steps. A run starts with the wizard, with
// the values below, and ends with it: nothing is kept from one run or one device to the next.

#include "rules/WeightCalData.h"

#include "platform/WinTypes.h"

struct WizardRun {
    // The polling address the wizard started for (-1: none); its steps talk to no other device.
    int device = -1;

    struct Trim {
        float pv = 0.0f;
        BYTE pvUnit = 0;
        float oldOffset = 0.0f;
        float measured = 0.0f;
    } trim;

    struct Rtd {
        int installChoice = 0; // 1 install, 0 remove
    } rtd;

    struct Digital {
        int rtdInstalled = 0;
        BYTE unit = 0;          // the process temperature's unit as the device reported it
        float entered = 0.0f;
    } digital;

    struct WetDry {
        float lowerSg = 0.0f;
        float upperSg = 1.0f;
        float volume = 1.0f;    // m³
        float length = 0.0f;    // m
        float arm = 0.0f;       // m
        float deflection = 0.0f;
        float rate = 0.0f;      // N·m per degree
        bool rateComputed = false; // from this run's reads
    } wetDry;

    // The two-point and the single-point calibration (the latter uses level1 and angle1).
    struct Levels {
        float level1 = 0.0f;    // typed in the PV unit
        float level2 = 0.0f;
        float angle1 = 0.0f;    // degrees
        float angle2 = 0.0f;
        bool angle1Read = false;
        bool angle2Read = false;
        float rate = 0.0f;
        bool rateAccepted = false; // in range, so the writer sends it
    } levels;

    levelwiz::WeightCalData weight;
    bool weightRtdInstalled = false; // the SG tables are then read whole, at the process temperature
    bool weightAngle1Read = false;
    bool weightAngle2Read = false;
    bool rateWritten = false;      // the device took the weight-based rate

    struct Setup {
        int pvApplication = 1;     // 0 Level, 1 Interface, 2 Density, as last read
        bool useTempComp = false;
    } setup;
};
