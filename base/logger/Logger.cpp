/*
 * Builds a log line piece by piece in the fixed buffer line_ and sends it to the console, the file
 * or both. Write takes the mutex and then runs writeTimePrefix, append, appendV and flush, which
 * use the shared state without locking and so must be called with the mutex held. SetUp fills in
 * level, path and flags; Configure can change level and flags later.
 */
#include "base/logger/Logger.h"

#include "platform/ProgramFolder.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

CLog& ModuleLog()
{
    static CLog log;
    return log;
}

unsigned CLog::Level() const
{
    std::lock_guard lock(mutex_);
    return level_;
}

DWORD CLog::Flags() const
{
    std::lock_guard lock(mutex_);
    return flags_;
}

std::string CLog::Path() const
{
    std::lock_guard lock(mutex_);
    return path_;
}

void CLog::Configure(unsigned level, DWORD flags)
{
    std::lock_guard lock(mutex_);
    level_ = level;
    flags_ = flags;
}

void CLog::appendV(const char* format, va_list args)
{
    if (length_ >= kLineSize - 1)
        return;
    const std::size_t room = kLineSize - length_;
    const int n = std::vsnprintf(line_ + length_, room, format, args);
    if (n < 0) {
        line_[length_] = '\0';
        return;
    }
    // vsnprintf returns the length the text would need, so length_ is capped to stay on the
    // terminator. With 4000 used and 96 left, a 200-character piece moves it to 4095 and later
    // pieces are skipped.
    length_ += static_cast<std::size_t>(n) < room ? static_cast<std::size_t>(n) : room - 1;
}

void CLog::append(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    appendV(format, args);
    va_end(args);
}

void CLog::writeTimePrefix()
{
    if (!(flags_ & TimePrefix))
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    append("%02d:%02d:%02d:%03d ", local.tm_hour, local.tm_min, local.tm_sec,
           static_cast<int>(now.tv_nsec / 1000000));
}

void CLog::flush(bool toFile)
{
    if (flags_ & ToConsole)
        std::printf("%s\n", line_);
    if ((flags_ & ToFile) && toFile && !path_.empty()) {
        // Opened and closed for each line, so nothing stays buffered between calls; if opening
        // fails, the line is dropped without notice.
        if (std::FILE* f = std::fopen(path_.c_str(), "a")) {
            std::fprintf(f, "%s\n", line_);
            std::fclose(f);
        }
    }
}

void CLog::Write(unsigned level, LogFormat format, ...)
{
    if (!format.text)
        return;
    std::lock_guard lock(mutex_);
    // With level_ at 5, level 6 qualifies for the file and level 5 does not; the console ignores
    // the level.
    const bool toFile = level > level_;
    // A line that goes nowhere is not even formatted: the link timers trace on every step.
    if (!(flags_ & ToConsole) && !(toFile && (flags_ & ToFile) && !path_.empty()))
        return;
    length_ = 0;
    line_[0] = '\0';
    writeTimePrefix();
    if (flags_ & LevelPrefix)
        append("LogLevel:%u ", level);
    if (flags_ & SourcePrefix)
        append("%s(%d) ", __FILE__, __LINE__);
    va_list args;
    va_start(args, format);
    appendV(format.text, args);
    va_end(args);
    flush(toFile);
    length_ = 0;
    line_[0] = '\0';
}

void CLog::SetUp(const char* prefix)
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    if (t == static_cast<std::time_t>(-1) || !localtime_r(&t, &local))
        return;
    // tm_year counts from 1900 and tm_mon from 0.
    SetUp(prefix, platform::ProgramFolder(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour, local.tm_min, local.tm_sec);
}

void CLog::SetUp(const char* prefix, const QString& programFolder, int year, int month, int day, int hour,
                 int minute, int second)
{
    QString folder = programFolder;
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString logFolder = folder + QStringLiteral("/Log");
    // asprintf reads %s as UTF-8, hence toUtf8; month 3 and day 7 become 0307.
    const QString path = QString::asprintf("%s/%s%4d%02d%02d.log", logFolder.toUtf8().constData(), prefix,
                                           year, month, day);
    {
        // This scope ends before the calls to Write, which lock the same non-recursive mutex and
        // would otherwise deadlock.
        std::lock_guard lock(mutex_);
        level_ = 5;
        // A path of 256 characters or more leaves the former one in place.
        if (path.size() >= 1 && path.size() <= kPathSize - 1)
            path_ = path.toStdString();
        flags_ = TimePrefix | ToFile;
    }
    Write(5, "%s---**************************************************!", prefix);
    Write(5, "%s---Init %s OK Time=%02d:%02d:%02d", prefix, prefix, hour, minute, second);
    Write(5, "%s---**************************************************!", prefix);
}
