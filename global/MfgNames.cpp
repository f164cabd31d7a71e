/*
 * Looks up both names by code first, then lets the 16-bit identification overrule the manufacturer
 * name alone.
 */
#include "global/MfgNames.h"

#include "global/MfgNameTable.h"

namespace {

constexpr WORD kNamedMfgId = 0x601E;

QString Text(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

void GetMfgIDandDevType(BYTE mfgCode, BYTE devType, WORD /*expandedDevType*/, WORD mfgId,
                        QString& mfgName, QString& devTypeName)
{
    const QString undefined = QStringLiteral("Undefined");
    mfgName = undefined;
    devTypeName = undefined;

    for (std::size_t i = 0; i < kMfgNameCount; ++i) {
        if (kMfgNames[i].code != mfgCode)
            continue;
        mfgName = Text(kMfgNames[i].name);
        // Reached only when the manufacturer code is listed, so a device-type row without a
        // matching manufacturer row is never used.
        for (std::size_t j = 0; j < kDevTypeNameCount; ++j) {
            const DevTypeName& row = kDevTypeNames[j];
            if (row.mfgCode == mfgCode && row.devType == devType) {
                devTypeName = Text(row.name);
                break;
            }
        }
        break;
    }

    if (mfgId != kNamedMfgId)
        mfgName = undefined;
    // Must follow the test above, which our own identification also fails; in the other order
    // "Undefined" would replace our name.
    if (mfgId == kOwnMfgId)
        mfgName = Text(kOwnMfgName);
}
