/*
 * Compares the identity texts on display with those entered and decides what Apply may write.
 * CheckApply first refuses unusable texts, then works out which groups changed, checking the date
 * and the assembly only when their group did, and last looks at the polling address. It stops at
 * the first failure. A failed decision can already carry change flags, so a caller has to look at
 * errorText before using them.
 */
#include "ApplyCheck.h"

#include "BasicInfoIds.h"

#include <QDate>

namespace {

bool HasTildeOrBacktick(const QString& text)
{
    return text.contains(QLatin1Char('`')) || text.contains(QLatin1Char('~'));
}

// A whole decimal number, or nullopt-like -1 for anything else (signs and blanks included).
int DecimalOrMinus(const QString& text)
{
    // Nine digits fit an int whatever they are (999999999 is below 2147483647), so the conversion
    // at the end cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return -1;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return text.toInt();
}

bool IsDate(const IdentityFields& f)
{
    const int year = DecimalOrMinus(f.year);
    const int month = DecimalOrMinus(f.month);
    const int day = DecimalOrMinus(f.day);
    return year > 0 && month > 0 && day > 0 && QDate(year, month, day).isValid();
}

} // namespace

bool HasHighChar(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0xA0)
            return true;
    return false;
}

ApplyDecision CheckApply(const IdentityFields& shown, const IdentityFields& entered, int previousPolling,
                         const std::function<bool(int address)>& addressTaken)
{
    using namespace basicinfo;
    ApplyDecision d;
    auto fail = [&d](int text) {
        d.errorText = text;
        return d;
    };
    if (entered.message.trimmed().isEmpty())
        return fail(TxtMessageEmpty);
    if (entered.descriptor.trimmed().isEmpty())
        return fail(TxtDescriptorEmpty);
    if (HasTildeOrBacktick(entered.tag))
        return fail(TxtTagIllegal);
    if (HasTildeOrBacktick(entered.message))
        return fail(TxtMessageIllegal);
    if (HasTildeOrBacktick(entered.descriptor))
        return fail(TxtTagIllegal);
    if (entered.longTag.size() > 32)
        return fail(TxtLongTagInvalid);
    if (HasHighChar(entered.tag) || HasHighChar(entered.assembly) || HasHighChar(entered.message)
        || HasHighChar(entered.descriptor))
        return fail(TxtHighChar);

    // Tag, descriptor and date travel together in command 18, so a change in one of them rewrites
    // all and makes the date checks below apply even when only the tag was edited.
    d.tagDescriptorDate = entered.day != shown.day || entered.year != shown.year || entered.month != shown.month
        || entered.tag != shown.tag || entered.descriptor != shown.descriptor;
    if (d.tagDescriptorDate) {
        if (!IsDate(entered))
            return fail(TxtDateWrong);
        const int year = DecimalOrMinus(entered.year);
        // The year is sent as one byte counted from 1900, so 2155 gives 255, the largest that
        // fits. The length test refuses padded forms such as "02024", which would parse as 2024.
        if (entered.year.size() > 4 || year < 1900 || year > 2155)
            return fail(TxtYearRange);
    }
    d.message = entered.message != shown.message;
    if (entered.assembly != shown.assembly) {
        const QString upper = entered.assembly.toUpper();
        bool ok = false;
        // Printing the value back and comparing enforces the width: "00A1B2" reprints as itself,
        // while "A1B2" reprints as "00A1B2" and is refused.
        const uint value = upper.toUInt(&ok, 16);
        // Seven or more digits would reprint the same yet not fit the three bytes sent.
        if (!ok || value > 0xFFFFFFu || QString::asprintf("%06X", value) != upper)
            return fail(TxtAssemblyFormat);
        d.assembly = true;
    }
    // The device's own address is not asked about, since the device itself answers there. A
    // negative polling means no list item is chosen and keeps the previous address.
    if (entered.polling != previousPolling && entered.polling >= 0 && addressTaken(entered.polling))
        return fail(TxtPollingTaken);
    d.deviceIndex = entered.polling >= 0 ? entered.polling : previousPolling;
    d.polling = entered.polling >= 0 && entered.polling != previousPolling;
    d.longTag = entered.longTag != shown.longTag;
    if (!d.AnyChange())
        return fail(TxtNoChange);
    return d;
}
