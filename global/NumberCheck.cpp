#include "global/NumberCheck.h"

#include <QRegularExpression>

namespace {

bool IsDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

} // namespace

int IsNumberChar(const QString& text)
{
    for (const QChar ch : text) {
        if (!IsDigit(ch))
            return 1;
    }
    return 0;
}

int IsNumberFloat(const QString& text)
{
    qsizetype i = 0;
    if (i < text.size() && text[i] == QLatin1Char('-'))
        ++i;
    int digits = 0;
    int stops = 0;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            ++digits;
        else if (text[i] == QLatin1Char('.') && stops == 0)
            ++stops;
        else
            return 0;
    }
    return digits > 0 ? 1 : 0;
}

int IsZeroString(const QString& text)
{
    if (text == QLatin1String("0"))
        return 1;
    if (text.size() < 3 || text.size() > 15 || !text.startsWith(QLatin1String("0.")))
        return 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('0'))
            return 0;
    }
    return 1;
}

bool isFloat(const QString& text)
{
    // The dot of the expression is left unescaped, so it takes any one character but an
    // ECMAScript line terminator; spelled out here because PCRE's dot would also take '\r'.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("-[0-9]+([^\\n\\r\\x{2028}\\x{2029}][0-9]+)?"
                       "|[0-9]+([^\\n\\r\\x{2028}\\x{2029}][0-9]+)?")));
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return pattern.match(zero < 0 ? text : text.left(zero)).hasMatch();
}
