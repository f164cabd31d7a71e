#include "global/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// Reads the leading number of the text as "%f" does, always with the C locale: Qt applications
// run under the user's locale, where the decimal separator may be a comma.
float ScanFloat(const QString& text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const QByteArray utf8 = text.toUtf8();
    char* end = nullptr;
    const float value = strtof_l(utf8.constData(), &end, cLocale);
    return end == utf8.constData() ? 0.0f : value;
}

} // namespace

void Num2String(QString& out, WORD value)
{
    out = QString::number(value);
}

void Hex2String(QString& out, BYTE value)
{
    out = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

int DiffFloatString(const QString& a, const QString& b)
{
    const float difference = std::fabs(ScanFloat(a) - ScanFloat(b));
    if (static_cast<double>(difference) < 1e-6)
        return QString::compare(a, b, Qt::CaseInsensitive) == 0 ? 0 : 1;
    return 1;
}
