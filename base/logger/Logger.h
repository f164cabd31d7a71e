#pragma once

// A small text logger: timestamped lines to a daily file in the Log folder beside the program and,
// when asked, to the console. Every module that keeps a log compiles this source in and holds its
// own instance (ModuleLog); the symbols are hidden so that modules never share one by interposition.

#include "platform/WinTypes.h"

#include <QString>

#include <cstdarg>
#include <mutex>
#include <string>

#define TALVIK_LOGGER_LOCAL __attribute__((visibility("hidden")))

// A format that is known when the program is compiled: outside text can only ever be an argument
// ("%s"), never the format.
struct LogFormat {
    consteval LogFormat(const char* format) : text(format) {}
    const char* text;
};

class TALVIK_LOGGER_LOCAL CLog {
public:
    enum Flag : DWORD {
        TimePrefix = 0x01,
        LevelPrefix = 0x02,
        SourcePrefix = 0x04,
        ToFile = 0x08,
        ToConsole = 0x10,
    };
    static constexpr std::size_t kLineSize = 4096;
    static constexpr int kPathSize = 256;

    CLog() = default;
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    // Appends one line; it reaches the file only when level is greater than the configured level.
    // printf conventions for the format; a message longer than the line is cut.
    void Write(unsigned level, LogFormat format, ...);

    // The module's set-up: the daily file "<program folder>/Log/<prefix>YYYYMMDD.log", level 5,
    // time prefix and file, and three banner lines.
    void SetUp(const char* prefix);
    // The same for a given program folder and local time.
    void SetUp(const char* prefix, const QString& programFolder, int year, int month, int day, int hour,
               int minute, int second);

    unsigned Level() const;
    DWORD Flags() const;
    std::string Path() const;
    void Configure(unsigned level, DWORD flags);

private:
    void writeTimePrefix();
    void append(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void appendV(const char* format, va_list args);
    void flush(bool toFile);

    mutable std::mutex mutex_;
    unsigned level_ = 0;
    std::string path_;
    DWORD flags_ = TimePrefix | ToConsole;
    char line_[kLineSize] = {};
    std::size_t length_ = 0;
};

// This module's logger, made on first use.
TALVIK_LOGGER_LOCAL CLog& ModuleLog();
