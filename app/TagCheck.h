#pragma once

// The input checks that the batch dialogs share: the tag check and the message check of the
// configuration generator.

#include <QString>

class CLabel;

// The problem text of a tag, empty when it passes: a grave accent or "~", then a character of
// code 0xA0 or above, then more than 8 characters.
QString TagProblem(const QString& tag);
// The tag check: on failure writes the problem in red into status and returns false.
bool CheckTag(const QString& tag, CLabel& status);
// The problem text of a (trimmed) message, empty when it passes.
QString MessageProblem(const QString& message);
