// An arbitrary language file in the program's lang folder, loaded by a language switch: file
// reading, the packed container (".lang"), the hardened XML parser and the walk that builds the
// text store. The first byte picks the form, the rest is the file.

#include "base/Language.h"
#include "fuzz/support/ScratchFolder.h"
#include "platform/ProgramFolder.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

std::filesystem::path g_langFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The parser reports every malformed document on standard output; libFuzzer talks on stderr.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    const std::filesystem::path program = fuzzsupport::ScratchFolder();
    g_langFolder = program / "lang";
    std::filesystem::create_directories(g_langFolder);
    platform::SetProgramFolder(QString::fromStdString(program.string() + "/"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // An ".xml" file is read before a ".lang" one, so only one of the two may be there.
    fuzzsupport::ClearFolder(g_langFolder);
    const bool packed = data[0] & 1;
    fuzzsupport::WriteFile(g_langFolder / (packed ? "en_US.lang" : "en_US.xml"), data + 1, size - 1);

    CLanguage language;
    if (language.SetLanguage(1033) == 0) {
        volatile qsizetype sink = language.GetResString(QStringLiteral("main"), 102).size();
        (void)sink;
    } else if (!language.GetResString(QStringLiteral("main"), 102).isEmpty()) {
        std::abort(); // a failed switch must not leave texts behind
    }
    return 0;
}
