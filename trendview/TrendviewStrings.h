#pragma once

#include <QString>

namespace trendview {

// A text of the chart's language section "trendview"; english when the language has none.
QString SectionText(int id, const QString& english);

// A toolbar button's string-table text: "caption\ntool tip".
QString ToolbarText(int commandId);

} // namespace trendview
