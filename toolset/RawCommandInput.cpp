#include "toolset/RawCommandInput.h"

#include "global/HexText.h"
#include "global/NumberCheck.h"
#include "global/NumberText.h"
#include "toolset/ToolsetTexts.h"

namespace {

// A decimal text of at most maxDigits digits, after blanks around it are dropped. -1 when it is
// not all digits, -2 when it is longer; else its value.
int decimalValue(const QString& trimmed, int maxDigits)
{
    if (IsNumberChar(trimmed))
        return -1;
    if (trimmed.size() > maxDigits)
        return -2;
    return trimmed.toInt();
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

int ParseRawCommandData(const QString& text, QByteArray& out)
{
    out.clear();
    QString pairs; // the pairs without their blanks, as String2Hex reads them
    for (qsizetype i = 0; i < text.size();) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        if (i + 1 >= text.size() || isBlank(text[i + 1]))
            return ToolsetText::DataNotHex; // a digit without its pair
        for (qsizetype k = i; k < i + 2; ++k) {
            const QChar c = text[k];
            if (c.unicode() > 0x7F || ConvertHexChar(static_cast<char>(c.unicode())) == -1)
                return ToolsetText::DataNotHex;
        }
        if (pairs.size() / 2 >= kRawCommandMaxData)
            return ToolsetText::DataTooLong;
        pairs += text.mid(i, 2);
        i += 2;
    }
    // Every pair is now known to be whole, so the global parser reads all of them.
    String2Hex(pairs, out);
    return out.size() * 2 == pairs.size() ? 0 : ToolsetText::DataNotHex;
}

int CheckRawCommandInput(const QString& polling, const QString& command, const QString& data,
                         RawCommandRequest& out)
{
    const QString pollingText = polling.trimmed();
    const QString commandText = command.trimmed();
    if (pollingText.isEmpty())
        return ToolsetText::PollingEmpty;
    if (commandText.isEmpty())
        return ToolsetText::CommandEmpty;

    const int commandValue = decimalValue(commandText, 3);
    if (commandValue == -1)
        return ToolsetText::CommandNotNumber;
    if (commandValue < 0 || commandValue > 255)
        return ToolsetText::CommandTooLarge;

    const int address = decimalValue(pollingText, 3);
    if (address < 0 || address > kRawCommandMaxAddress)
        return ToolsetText::PollingOutOfRange;

    QByteArray bytes;
    if (const int fault = ParseRawCommandData(data, bytes))
        return fault;

    out.command = static_cast<BYTE>(commandValue);
    out.address = static_cast<BYTE>(address);
    out.data = bytes;
    return 0;
}

QString FormatRawCommandBytes(const BYTE* bytes, int count)
{
    QString text;
    for (int i = 0; bytes && i < count; ++i) {
        QString pair;
        Hex2String(pair, bytes[i]);
        text += pair + QLatin1Char(' ');
    }
    return text;
}
