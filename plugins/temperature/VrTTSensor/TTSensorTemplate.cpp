/*
 * Builds the widgets of the sensor page and lays them out, giving the controls the numeric ids by
 * which the page's code later finds them. The two sensor groups come from one function called with
 * index 0 and 1, and the limits group lies below them. Titles, labels and buttons are created
 * without text, which the page sets when it localizes, and the combo boxes are created empty. The
 * set-up function is reached through the template object, which carries its address.
 */
#include "TTSensorTemplate.h"

#include "TTSensorIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace ttsensor;

// The widget belongs to its Qt parent, which deletes it, so callers keep no pointer for clean-up.
template <class T>
T* SensorControl(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

// For values that come from the device: the page can set the text, the user cannot type in it.
QLineEdit* ShownValue(QWidget* parent, int id)
{
    auto* e = SensorControl<QLineEdit>(parent, id);
    e->setReadOnly(true);
    return e;
}

// s must be 0 or 1; it indexes the id arrays without a check.
QGroupBox* SensorGroup(QWidget* page, int s)
{
    auto* group = SensorControl<QGroupBox>(page, IdGroup[s]);
    auto* g = new QGridLayout(group);
    g->addWidget(SensorControl<QLabel>(group, IdRawLabel[s]), 0, 0);
    g->addWidget(ShownValue(group, IdRaw[s]), 0, 1);
    g->addWidget(SensorControl<QLabel>(group, IdRawUnit[s]), 0, 2);
    g->addWidget(SensorControl<QLabel>(group, IdChannelLabel[s]), 1, 0);
    g->addWidget(ShownValue(group, IdChannel[s]), 1, 1);
    g->addWidget(SensorControl<QLabel>(group, IdTypeLabel[s]), 2, 0);
    g->addWidget(SensorControl<QComboBox>(group, IdType[s]), 2, 1);
    g->addWidget(SensorControl<QLabel>(group, IdWiringLabel[s]), 3, 0);
    g->addWidget(SensorControl<QComboBox>(group, IdWiring[s]), 3, 1);
    g->addWidget(SensorControl<QLabel>(group, IdColdLabel[s]), 4, 0);
    g->addWidget(SensorControl<QComboBox>(group, IdCold[s]), 4, 1);
    auto* calibrate = new QHBoxLayout;
    calibrate->addWidget(SensorControl<QPushButton>(group, IdZeroCalibrate[s]));
    calibrate->addWidget(SensorControl<QPushButton>(group, IdFirstCalibrate[s]));
    calibrate->addStretch(1);
    // Spans all four columns, so the wide calibration buttons do not stretch the label column.
    g->addLayout(calibrate, 5, 0, 1, 4);
    g->addWidget(SensorControl<QLabel>(group, IdR0Label[s]), 6, 0);
    // The one line edit of the group the user can type in; its text is what Correct reads.
    g->addWidget(SensorControl<QLineEdit>(group, IdR0[s]), 6, 1);
    auto* r0 = new QHBoxLayout;
    r0->addWidget(SensorControl<QPushButton>(group, IdCorrect[s]));
    r0->addWidget(SensorControl<QPushButton>(group, IdCalc[s]));
    g->addLayout(r0, 6, 2, 1, 2);
    // The last column takes the spare width, which keeps labels, values and units close together.
    g->setColumnStretch(3, 1);
    return group;
}

QGroupBox* LimitGroup(QWidget* page)
{
    auto* group = SensorControl<QGroupBox>(page, IdLimitGroup);
    auto* g = new QGridLayout(group);
    const int rows[][3] = {{IdUpperLabel, IdUpper, IdUpperUnit},
                           {IdLowerLabel, IdLower, IdLowerUnit},
                           {IdSpanLabel, IdSpan, IdSpanUnit}};
    int row = 0;
    for (const auto& [label, value, unit] : rows) {
        g->addWidget(SensorControl<QLabel>(group, label), row, 0);
        g->addWidget(ShownValue(group, value), row, 1);
        g->addWidget(SensorControl<QLabel>(group, unit), row, 2);
        ++row;
    }
    // Starts at column 3 of row 0, to the right of the upper limit, its value and its unit.
    g->addWidget(SensorControl<QLabel>(group, IdColdTemperatureLabel), 0, 3);
    g->addWidget(ShownValue(group, IdColdTemperature), 0, 4);
    // A fixed unit without an id, as the page never writes to it, unlike the three range units.
    g->addWidget(new QLabel(QStringLiteral("°C"), group), 0, 5);
    g->addWidget(SensorControl<QPushButton>(group, IdApply), 2, 6, Qt::AlignRight);
    g->setColumnStretch(6, 1);
    return group;
}

void SetUpSensorPage(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* sensors = new QHBoxLayout;
    sensors->addWidget(SensorGroup(page, 0));
    sensors->addWidget(SensorGroup(page, 1));
    outer->addLayout(sensors);
    outer->addWidget(LimitGroup(page));
    // The serial number takes no part in any exchange: it is there, hidden.
    auto* serialLabel = SensorControl<QLabel>(page, IdSerialLabel);
    auto* serial = SensorControl<QLineEdit>(page, IdSerial);
    serial->setMaxLength(6);
    // Neither widget is in a layout, so without these calls both would appear at the page's top
    // left corner together with the page.
    serialLabel->hide();
    serial->hide();
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& TTSensorTemplate()
{
    // Built on the first call; later calls return the same object, so the reference stays good
    // after the function returns.
    static const platform::DialogTemplate tpl{IDD, "IDD_TT_SENSOR", &SetUpSensorPage};
    return tpl;
}
