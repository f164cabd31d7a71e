#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A scratch folder that disappears with the test; path() ends without a separator.
class TempDir {
public:
    TempDir() { dir_.setAutoRemove(true); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    bool ok() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

} // namespace testsupport
