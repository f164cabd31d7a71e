/*
 * Pairs codes with values purely by position; the compile-time check guards only equal lengths,
 * not matching row order.
 */
#include "global/VrMea.h"

#include "global/SensorOptionLists.h"

#include <iterator>

QString VrMea::GetMeaValueByCode(const QString& code)
{
    static_assert(std::size(MeaCodeStr) == std::size(MeaValueStr));
    for (std::size_t i = 0; i < std::size(MeaCodeStr); ++i) {
        if (code == QString::fromUtf8(MeaCodeStr[i]))
            return QString::fromUtf8(MeaValueStr[i]);
    }
    return {};
}
