/*
 * Tests typed text and returns the first problem found as display text, so the order of the tests
 * decides which message the user sees. An empty result is a pass, which CheckTag turns into true.
 */
#include "app/TagCheck.h"

#include "app/BatchColours.h"
#include "base/Label.h"

namespace {

constexpr int kMaxTagChars = 8;
const QChar kGrave(0x60);

bool HasWideCharacter(const QString& text)
{
    for (QChar c : text) {
        // Works on UTF-16 units: 0x9F still passes, 0xA0 does not, nor does either half of a
        // surrogate pair.
        if (c.unicode() >= 0xA0)
            return true;
    }
    return false;
}

} // namespace

QString TagProblem(const QString& tag)
{
    if (tag.contains(kGrave) || tag.contains(QLatin1Char('~')))
        return QStringLiteral("工位号格式错误");
    if (HasWideCharacter(tag))
        return QStringLiteral("不能是中文");
    if (tag.size() > kMaxTagChars)
        return QStringLiteral("工位号不能大于8个字符");
    // An empty tag gets here and passes, unlike an empty message.
    return {};
}

bool CheckTag(const QString& tag, CLabel& status)
{
    const QString problem = TagProblem(tag);
    // A pass leaves status untouched.
    if (problem.isEmpty())
        return true;
    status.SetTextColor(batchcolour::Red).SetText(problem);
    return false;
}

QString MessageProblem(const QString& message)
{
    if (message.isEmpty())
        return QStringLiteral("消息中不能为空");
    if (message.contains(kGrave))
        return QStringLiteral("消息中不能含有") + kGrave;
    if (message.contains(QLatin1Char('~')))
        return QStringLiteral("消息中不能含有~");
    if (HasWideCharacter(message))
        return QStringLiteral("消息中不能含有中文");
    return {};
}
