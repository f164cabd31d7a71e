#include "MeshNetInput.h"

#include "MeshNetIds.h"

#include "global/HexText.h"

#include <QStringList>

#include <algorithm>
#include <cctype>

namespace meshnet {

namespace {

// Leading decimal digits with an optional sign, as _wtoi reads them (kept to 32 bits).
int LeadingInteger(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    std::uint32_t value = 0;
    for (; i < t.size() && t[i].isDigit(); ++i)
        value = value * 10 + static_cast<std::uint32_t>(t[i].digitValue());
    return static_cast<int>(negative ? 0u - value : value);
}

QString WithoutBlanks(QString text) { return text.remove(u' '); }

// The text's bytes when it is exactly `size` hex pairs (blanks anywhere). A partial parse would
// write less than was typed: 65536 seconds as "10000" would become 0x1000.
bool ParseWholeHex(const QString& text, std::size_t size, QByteArray& out)
{
    const QString digits = WithoutBlanks(text);
    if (digits.size() != static_cast<qsizetype>(2 * size))
        return false;
    for (QChar c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F)
            return false;
    return String2Hex(digits, out) == static_cast<int>(size);
}

struct HexSetting {
    const Setting& setting;
    BYTE writeSub;
    int invalidText;
    int failureText;
};

} // namespace

bool StoreAnswer(WirelessBlock& block, const BYTE* data, std::size_t count)
{
    if (!data || count < 1)
        return false;
    for (const Setting& s : kSettings) {
        if (s.readSub == data[0] && count == 1 + s.size) {
            std::copy(data + 1, data + count, block.begin() + static_cast<long>(s.at));
            return true;
        }
    }
    return false;
}

bool IsJoinKeyExchange(const QByteArray& request)
{
    return !request.isEmpty() && (request[0] == kJoinKey.readSub || request[0] == kJoinKey.readSub + 1);
}

QString HexText(const BYTE* bytes, std::size_t count, bool reversed)
{
    QStringList pairs;
    for (std::size_t i = 0; i < count; ++i)
        pairs << QString::asprintf("%02X", bytes[reversed ? count - 1 - i : i]);
    return pairs.join(u' ');
}

WirelessTexts MakeTexts(const WirelessBlock& block)
{
    auto hex = [&](const Setting& s) { return HexText(block.data() + s.at, s.size, true); };
    WirelessTexts t;
    t.networkId = hex(kNetworkId);
    t.channel = QString::number(block[kChannel.at]);
    t.longAddress = hex(kLongAddress);
    t.joinKey = hex(kJoinKey);
    t.updateTime = WithoutBlanks(hex(kUpdateTime));
    return t;
}

WirelessPlan PlanApply(const WirelessTexts& old, const WirelessInput& input)
{
    WirelessPlan plan;
    const QString updateHex = QString::asprintf("%04x", static_cast<unsigned>(LeadingInteger(input.updateTime)));
    const HexSetting hexSettings[] = {
        {kNetworkId, 1, TxtNetworkIdInvalid, TxtNetworkIdFailed},
        {kLongAddress, 5, TxtLongAddressInvalid, TxtLongAddressFailed},
        {kJoinKey, 7, TxtJoinKeyInvalid, TxtJoinKeyFailed},
        {kUpdateTime, 9, TxtUpdateTimeInvalid, TxtUpdateTimeFailed},
    };
    const QString* newTexts[] = {&input.networkId, &input.longAddress, &input.joinKey, &updateHex};
    const QString oldTexts[] = {old.networkId, old.longAddress, old.joinKey, old.updateTime};
    for (std::size_t i = 0; i < std::size(hexSettings); ++i) {
        const HexSetting& h = hexSettings[i];
        // A blank join key is one the page does not hold (it forgets a key once written): it is
        // left as the device has it, with Force too, never written as zeros.
        if (h.setting.readSub == kJoinKey.readSub && newTexts[i]->trimmed().isEmpty())
            continue;
        QByteArray shown;
        // Even with Force a setting is never sent short: a wrong byte count is refused.
        if (!ParseWholeHex(*newTexts[i], h.setting.size, shown)) {
            plan.errorText = h.invalidText;
            plan.writes.clear();
            return plan;
        }
        const QString parsed = QString::fromLatin1(shown.toHex().toUpper());
        const bool changed = input.force || WithoutBlanks(oldTexts[i]).compare(parsed, Qt::CaseInsensitive) != 0;
        if (!changed)
            continue;
        QByteArray request(1, static_cast<char>(h.writeSub));
        std::reverse(shown.begin(), shown.end()); // shown last byte first
        request.append(shown);
        plan.writes.push_back({h.setting.readSub, h.failureText, request});
    }
    const BYTE channel = static_cast<BYTE>(LeadingInteger(input.channel) & 0xFF);
    plan.channelShown = QString::number(channel);
    if (input.force || plan.channelShown.compare(old.channel, Qt::CaseInsensitive) != 0)
        plan.writes.push_back({kChannel.readSub, TxtChannelFailed, QByteArray(1, 3) + QByteArray(1, static_cast<char>(channel))});
    return plan;
}

} // namespace meshnet
