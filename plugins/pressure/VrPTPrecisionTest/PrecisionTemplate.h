#pragma once

#include "platform/DialogTemplate.h"

// Template 18000 of the precision test page.
const platform::DialogTemplate& PrecisionTemplate();

class QTableWidget;

// Widens the grid's columns from their 90 pixels where a word of a header would be cut, so that
// every header shows whole in the header's two lines, and sizes the grid to its columns again.
void FitGridToHeaders(QTableWidget* grid);
