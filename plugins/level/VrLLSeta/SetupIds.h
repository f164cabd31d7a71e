/*
 * Holds the numbers that tie the page's code to its dialog template and its texts. Controls are
 * found by the Id values and captions by the Txt values; Localize joins the two in pairs. A number
 * changed here has to change in the template or the text table as well, or the look-up misses its
 * control or text.
 */
#pragma once

// Control ids of template 43248 and the texts of section "LLSensor" of the level setup page.

#include "platform/WinConst.h"

namespace llsetup {

// The torque rate edit has the same number. One names the dialog and the other a control in it, so
// they do not clash.
inline constexpr UINT IDD = 43248;

// Edits.
inline constexpr int IdTorqueRate = 43248;
inline constexpr int IdLength = 43251;
inline constexpr int IdVolume = 43253;
inline constexpr int IdRodLength = 43255;
inline constexpr int IdWeight = 43256;
inline constexpr int IdInputFilter = 43264;
inline constexpr int IdProcessOffset = 43266;
inline constexpr int IdTrendInterval = 43269;
// The edit ids do not form one run: this one lies among the button and label ids. Code therefore
// goes through id tables and not through id ranges.
inline constexpr int IdElectronicsOffset = 1001;
inline constexpr int IdLevelOffset = 2014;

// Lists.
inline constexpr int IdMaterial = 43249;
inline constexpr int IdTorqueRateUnit = 43250;
inline constexpr int IdMounting = 43257;
inline constexpr int IdLengthUnit = 43258;
inline constexpr int IdWeightUnit = 43259;
inline constexpr int IdVolumeUnit = 43260;
inline constexpr int IdPvIs = 43261;
inline constexpr int IdLevelUnit = 43262;
inline constexpr int IdTemperatureUnit = 43263;
inline constexpr int IdTrendVariable = 43268;

inline constexpr int IdApply = 1000;

// Group boxes and labels.
inline constexpr int IdLengthUnitLabel = 1002;
// The ids ending in UnitText are the small texts beside the values. ShowData fills them from the
// record, while the UnitLabel ids name the lists and are filled by Localize.
inline constexpr int IdLengthUnitText = 1003;
inline constexpr int IdWeightUnitText = 1004;
inline constexpr int IdVolumeUnitText = 1005;
// Shows the same unit as the displacer length.
inline constexpr int IdRodLengthUnitText = 1006;
inline constexpr int IdProcessUnitText = 1007;
// Shows the same unit as the process temperature offset.
inline constexpr int IdElectronicsUnitText = 1008;
inline constexpr int IdLevelOffsetUnitText = 1009;
inline constexpr int IdTorqueTubeGroup = 1010;
inline constexpr int IdMaterialLabel = 1011;
inline constexpr int IdRateLabel = 1012;
inline constexpr int IdRateUnitLabel = 1013;
inline constexpr int IdMeasurementGroup = 1014;
inline constexpr int IdPvIsLabel = 1015;
inline constexpr int IdLevelUnitLabel = 1016;
inline constexpr int IdTemperatureUnitLabel = 1017;
inline constexpr int IdInputFilterLabel = 1018;
inline constexpr int IdProcessOffsetLabel = 1020;
inline constexpr int IdElectronicsOffsetLabel = 1021;
inline constexpr int IdOffsetHeading = 1022;
inline constexpr int IdDisplacerGroup = 1023;
inline constexpr int IdLengthLabel = 1024;
inline constexpr int IdWeightLabel = 1025;
inline constexpr int IdVolumeLabel = 1026;
inline constexpr int IdRodLengthLabel = 1027;
inline constexpr int IdMountingLabel = 1028;
inline constexpr int IdWeightUnitLabel = 1029;
inline constexpr int IdVolumeUnitLabel = 1030;
inline constexpr int IdTrendingGroup = 1031;
inline constexpr int IdTrendVariableLabel = 1032;
inline constexpr int IdTrendIntervalLabel = 1033;
// Neither Localize nor ShowData sets this text; it is just shown or hidden with its group.
inline constexpr int IdTrendIntervalUnit = 1034;
inline constexpr int IdLevelOffsetLabel = 12037;

// The Trending group and its controls, hidden in the edition with both Russian switches on.
inline constexpr int kTrendingControls[] = {IdTrendingGroup, IdTrendVariable, IdTrendInterval,
                                            IdTrendVariableLabel, IdTrendIntervalLabel, IdTrendIntervalUnit};

// Texts of section "LLSensor".
inline constexpr int TxtCaption = 11600;
inline constexpr int TxtTorqueTube = 11601;
inline constexpr int TxtMaterial = 11602;
inline constexpr int TxtRate = 11603;
inline constexpr int TxtUnits = 11604;
inline constexpr int TxtMeasurement = 11605;
inline constexpr int TxtPvIs = 11606;
inline constexpr int TxtLevelUnit = 11607;
inline constexpr int TxtTempUnit = 11608;
inline constexpr int TxtInputFilter = 11609;
inline constexpr int TxtOffset = 11610;
inline constexpr int TxtLevel = 11611;
inline constexpr int TxtProcTemp = 11612;
inline constexpr int TxtElectTemp = 11613;
inline constexpr int TxtDisplacer = 11614;
inline constexpr int TxtLength = 11615;
inline constexpr int TxtWeight = 11616;
inline constexpr int TxtVolume = 11617;
inline constexpr int TxtRodLength = 11618;
inline constexpr int TxtMounting = 11619;
inline constexpr int TxtLengthUnit = 11620;
inline constexpr int TxtWeightUnit = 11621;
inline constexpr int TxtVolumeUnit = 11622;
inline constexpr int TxtTrending = 11623;
inline constexpr int TxtTrendVar = 11624;
inline constexpr int TxtInterval = 11625;
inline constexpr int TxtApply = 11626;
// Takes the lowest and then the highest limit, either as two "%0.3f" or as "%1" and "%2";
// RangeMessage accepts both forms.
inline constexpr int TxtOutOfLimit = 11627;
// Needs a "%1", which Apply fills with the label of the faulty field.
inline constexpr int TxtNotANumber = 11628;
inline constexpr int TxtNoChange = 13000;

// First ids of the list texts of section "global".
inline constexpr int kMountingTexts = 130000;
// A first id must not be zero, as InitCombos reads zero as "no global texts".
inline constexpr int kPvIsTexts = 140000;
inline constexpr int kTrendVariableTexts = 150000;

} // namespace llsetup
