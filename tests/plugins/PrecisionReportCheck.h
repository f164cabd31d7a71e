#pragma once

// Runs the independent reader (openpyxl, precision_report_check.py) over a report: every expected
// cell with its value and type, every other cell as the template holds it.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <variant>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Debian's interpreter, where python3-openpyxl installs (a python3 earlier on PATH may lack it).
#define TALVIK_DEBIAN_PYTHON "/usr/bin/python3"

namespace precisioncheck {

// Runs a program and collects what it writes to either stream; false when it cannot start or
// ends in any way other than exit status 0. A plain fork and exec rather than QProcess: QProcess
// starts its child sharing the parent's memory until exec, which clang's ThreadSanitizer runtime
// cannot follow (its check in the child fails).
inline bool RunProgram(const std::vector<std::string>& args, std::string& output)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, std::size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
    std::string out;
    if (!RunProgram({TALVIK_DEBIAN_PYTHON, TALVIK_REPORT_CHECK, templatePath.toStdString(), reportPath.toStdString(),
                     json.toStdString()},
                    out))
        return ::testing::AssertionFailure() << "the reader failed: " << out;
    return ::testing::AssertionSuccess() << out;
}

} // namespace precisioncheck
