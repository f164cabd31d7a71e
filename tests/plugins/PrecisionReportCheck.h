#pragma once

// Runs the independent reader (openpyxl, precision_report_check.py) over a report: every expected
// cell with its value and type, every other cell as the template holds it.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

// Debian's interpreter, where python3-openpyxl installs (a python3 earlier on PATH may lack it).
#define TALVIK_DEBIAN_PYTHON "/usr/bin/python3"

namespace precisioncheck {

struct Expected {
    std::string cell;
    std::variant<QString, int, float> value;
};

inline ::testing::AssertionResult ReportMatches(const QString& templatePath, const QString& reportPath,
                                                const std::vector<Expected>& expected)
{
    QJsonObject map;
    for (const Expected& e : expected) {
        QJsonArray pair;
        if (const auto* s = std::get_if<QString>(&e.value))
            pair = {QStringLiteral("str"), *s};
        else if (const auto* i = std::get_if<int>(&e.value))
            pair = {QStringLiteral("int"), *i};
        else
            pair = {QStringLiteral("float"), double(std::get<float>(e.value))};
        map.insert(QString::fromStdString(e.cell), pair);
    }
    QTemporaryDir scratch;
    const QString json = scratch.filePath(QStringLiteral("expected.json"));
    QFile file(json);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(map).toJson()) < 0)
        return ::testing::AssertionFailure() << "cannot write " << json.toStdString();
    file.close();
    QProcess reader;
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(QStringLiteral(TALVIK_DEBIAN_PYTHON), {QStringLiteral(TALVIK_REPORT_CHECK), templatePath, reportPath, json});
    if (!reader.waitForFinished(120000))
        return ::testing::AssertionFailure() << "the reader did not finish";
    const QString out = QString::fromUtf8(reader.readAll());
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return ::testing::AssertionFailure() << out.toStdString();
    return ::testing::AssertionSuccess() << out.toStdString();
}

} // namespace precisioncheck
