/*
 * Supplies the chart's texts by two routes: section texts are looked up by id in the language
 * section with an English fallback, while toolbar texts are loaded from the string table by
 * command id.
 */
#include "trendview/TrendviewStrings.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace trendview {
namespace {

// The library's string table: each toolbar text is the caption, a newline and the tool tip.
const platform::StringTableRegistrar kStrings("Trendview", {
    {33103, u"enlarge time axis\nenlarge time axis"},
    {33104, u"shrink time axis\nshrink time axis"},
    {33105, u"enlarge value axis\nenlarge value axis"},
    {33106, u"shrink value axis\nshrink value axis"},
    {33107, u"view history data\nview history data"},
    {33108, u"reset coordinate to default\nreset coordinate to default"},
    {33109, u"next page\nnext page"},
    {33110, u"pervious page\npervious page"},
    {33111, u"next time span\nnext time span"},
    {33112, u"pervious time span\npervious time span"},
    {33113, u"up value span\nup value span"},
    {33114, u"down value span\ndown value span"},
    {33115, u"property\nproperty"},
    {33116, u"curve config\ncurve config"},
    {33117, u"print\nprint"},
});

} // namespace

QString SectionText(int id, const QString& english)
{
    return GetResString(QStringLiteral("trendview"), id, english);
}

// The command id serves directly as the string id, so a new button needs an entry in kStrings
// under its own id. Caption and tool tip come back joined, for the caller to split at the newline.
QString ToolbarText(int commandId)
{
    return platform::LoadResString(std::uint32_t(commandId));
}

} // namespace trendview
