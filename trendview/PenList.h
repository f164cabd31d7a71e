#pragma once

#include <QTableWidget>

class CChartCtrlOb;
class CSeries;

// The legend under the toolbar: one row per polling address "00" to "63" with its colour, the
// time and value of its last sample, and a Display cell that hides or shows the curve.
class CPenList : public QTableWidget {
public:
    enum Column { kCurve, kNode, kTime, kValue, kDisplay, kRange, kColumnCount };
    static constexpr int kRowHeight = 18;

    CPenList(CChartCtrlOb* chart, QWidget* parent);

    // Column titles and the 64 rows again; the time and value texts start empty.
    void Localize();
    void SetRowValues(int row, const QString& time, const QString& value);
    CSeries* SeriesAt(int row) const;
    // The cell of a row and column, in viewport coordinates.
    QRect CellRect(int row, int column) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CChartCtrlOb* chart_;
};
