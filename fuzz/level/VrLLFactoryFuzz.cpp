// The level factory tool's logic on arbitrary numbers, records and typed texts (tag 'F'). Input:
//   [0..15]  four big-endian floats: the negative and positive angle and voltage, taken again as
//            the low and high temperature and voltage of the coefficient
//   then the record's windows: device identifier 3-5, parameters 864-899, settings 900-979,
//            factory values 1412-1427
//   then the user's texts, separated by '\n'.

#include "FactoryLogic.h"
#include "FuzzEntries.h"

#include "global/TypedNumber.h"

#include <QList>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using fuzzentries::Check;
using fuzzentries::FloatAt;

// No result is acceptable for any input; a result that is given must be finite and come from a
// nonzero divisor. Voltages c = d = 2, for instance, must yield no angle standard.
void CheckCalculations(float a, float b, float c, float d)
{
    if (const std::optional<float> standard = llfactory::AngleStandard(a, b, c, d))
        Check(std::isfinite(*standard) && d - c != 0.0f);
    // Equal temperatures or a zero d must give no coefficient, and so must a product too small for
    // a float, such as 1e-30 * 1e-30.
    if (const std::optional<float> coefficient = llfactory::TemperatureCoefficient(a, b, c, d))
        Check(std::isfinite(*coefficient) && (b - a) * d != 0.0f);
}

void CheckText(const QString& text)
{
    if (const std::optional<DWORD> address = llfactory::ReadLongAddress(text)) {
        Check(*address <= llfactory::kHighestLongAddress);
        Check(llfactory::ReadLongAddress(QString::number(*address)) == address);
        const std::optional<levelcmd::Request> write = llfactory::LongAddressWriteRequest(*address);
        // The address travels as four bytes, high byte first, with the top one zero: 66051
        // (0x010203) becomes 00 01 02 03. The casts below keep a byte from 0x80 up from being
        // sign-extended into the higher bits.
        Check(write && write->data.size() == 4 && write->data[0] == 0);
        Check((DWORD(std::uint8_t(write->data[1])) << 16 | DWORD(std::uint8_t(write->data[2])) << 8
               | std::uint8_t(write->data[3])) == *address);
    }
    // A typed number always makes whole requests.
    if (const std::optional<float> value = ReadTypedNumber<float>(text)) {
        // One number stands in for all three values, so whatever the reader accepts must be
        // encodable in each position.
        const auto writes = llfactory::AngleWriteRequests(*value, *value, *value);
        Check(writes && writes->size() == 3);
        for (const levelcmd::Request& w : *writes)
            Check(w.command == 171 && w.data.size() == 5);
        Check(llfactory::CoefficientWriteRequest(*value).has_value());
    }
}

void FuzzFactory(const std::uint8_t* data, std::size_t size)
{
    // Zeroed first, so a short input still yields four defined floats: 5 bytes fill the first and
    // one byte of the second.
    std::uint8_t numbers[16] = {};
    std::size_t at = std::min<std::size_t>(16, size);
    std::memcpy(numbers, data, at);
    CheckCalculations(FloatAt(numbers), FloatAt(numbers + 4), FloatAt(numbers + 8), FloatAt(numbers + 12));

    HartDevTable record = HartDevTable::Initial();
    const struct {
        std::size_t offset, length;
    } windows[] = {{3, 3}, {864, 36}, {900, 80}, {1412, 16}};
    for (const auto& w : windows) {
        // Capping at what is left keeps `at` from passing `size`, so the subtraction cannot wrap.
        // Full windows take 135 bytes and the texts then start at byte 151; record bytes the input
        // does not reach keep their initial values.
        const std::size_t n = std::min(w.length, size - at);
        std::memcpy(record.data() + w.offset, data + at, n);
        at += n;
    }
    using llfactory::ReadJob;
    // The jobs are listed by hand, so a new one is covered only once it is added here.
    for (ReadJob job : {ReadJob::NegativeVoltage, ReadJob::PositiveVoltage, ReadJob::AngleValues,
                        ReadJob::LowTemperature, ReadJob::HighTemperature, ReadJob::Coefficient, ReadJob::LongAddress,
                        ReadJob::CurrentAngle, ReadJob::CurrentVoltage}) {
        Check(!llfactory::ReadRequests(job).empty());
        for (const llfactory::ShownText& shown : llfactory::ReadDisplay(job, record))
            Check(!shown.text.isEmpty());
    }
    const std::vector<llfactory::ShownText> address = llfactory::ReadDisplay(ReadJob::LongAddress, record);
    // The displayed address must read back as the one in the record; front() relies on this job
    // showing at least one text.
    Check(llfactory::ReadLongAddress(address.front().text) == llfactory::LongAddressOf(record));

    // Splitting gives at least one element, so CheckText also runs, on an empty text, when no
    // input is left.
    const QList<QByteArray> texts =
        QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(size - at)).split('\n');
    for (const QByteArray& text : texts)
        CheckText(QString::fromUtf8(text));
}

} // namespace

TALVIK_FUZZ_ENTRY('F', FuzzFactory);
