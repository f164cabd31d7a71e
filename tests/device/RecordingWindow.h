/*
 * Gives tests a real window handle to use as a message target. OnMessage appends each message
 * under a mutex, and the readers hand out copies, so a test can compare a list while more messages
 * arrive. Messages posted to the window show up only after the test has let Qt process events.
 */
#pragma once

// A window that records every message it receives, in order, with the text of MsgInfoPane.

#include "platform/Window.h"

#include <QString>
#include <QWidget>

#include <mutex>
#include <vector>

namespace devicetest {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    QString text; // MsgInfoPane only

    bool operator==(const Received&) const = default;
};

inline Received Msg(UINT message, WPARAM w, LPARAM l, QString text = {})
{
    return Received{message, w, l, std::move(text)};
}

class RecordingWindow : public QWidget, public platform::Window {
public:
    static constexpr UINT kInfoPane = 1025;

    RecordingWindow() : Window(this) { handle = CreateHandle(); }
    // Runs before the members are destroyed, so the window is gone before the list it writes to.
    ~RecordingWindow() override { DestroyWindow(); }

    std::vector<Received> Messages() const
    {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    std::vector<Received> Of(UINT message) const
    {
        std::vector<Received> out;
        for (const Received& r : Messages())
            if (r.message == message)
                out.push_back(r);
        return out;
    }
    void Clear()
    {
        std::lock_guard lock(mutex_);
        messages_.clear();
    }

    HWND handle = 0;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        Received r{message, wParam, lParam, {}};
        // wParam points to a QString, which is copied now because the pointer may not outlive the
        // message; a null pointer leaves the text empty.
        if (message == kInfoPane && wParam)
            r.text = *reinterpret_cast<const QString*>(wParam);
        std::lock_guard lock(mutex_);
        messages_.push_back(r);
        result = 0;
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Received> messages_;
};

} // namespace devicetest
