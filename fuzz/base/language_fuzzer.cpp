// An arbitrary language file, handed over as the file's bytes as a language switch reads them:
// the packed container (".lang"), the hardened XML parser and the walk that builds the text
// store. The first byte picks the form, the rest is the file.

#include "base/Language.h"
#include "base/MyLzmaPack.h"
#include "fuzz/support/PackedInput.h"
#include "fuzz/support/RecyclingXercesMemory.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The parser reports every malformed document on standard output; libFuzzer talks on stderr.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    fuzzsupport::UseRecyclingXercesMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool packed = data[0] & 1;
    if (packed && fuzzsupport::IsCostlyToUnpack(data + 1, size - 1, CMyLzmaPack::kMaxUnpackedSize))
        return 0;
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    CLanguage language;
    if (language.SetLanguageTexts(file, packed) == 0) {
        volatile qsizetype sink = language.GetResString(QStringLiteral("main"), 102).size();
        (void)sink;
    } else if (!language.GetResString(QStringLiteral("main"), 102).isEmpty()) {
        std::abort(); // a failed switch must not leave texts behind
    }
    return 0;
}
