#pragma once

// A class's message table: numbered messages and control commands mapped to member functions,
// like a message map. A class declares its tables as static arrays inside its OnMessage or
// OnCmdMsg override and falls back to its base class's override when nothing matched:
//
//   bool MyPage::OnMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result)
//   {
//       static constexpr platform::MessageEntry<MyPage> table[] = {
//           {MsgReadDone, &MyPage::OnMsgReadDone},
//       };
//       return platform::RunMessageTable(this, table, msg, w, l, result)
//           || CTablePage::OnMessage(msg, w, l, result);
//   }

#include "platform/WinTypes.h"

#include <cstddef>

namespace platform {

template <class T>
struct MessageEntry {
    UINT message;
    LRESULT (T::*handler)(WPARAM, LPARAM);
};

// A control event: control id and notification code (BN_CLICKED, CBN_SELCHANGE, ...).
template <class T>
struct CommandEntry {
    UINT id;
    int code;
    void (T::*handler)();
};

template <class T, std::size_t N>
bool RunMessageTable(T* self, const MessageEntry<T> (&table)[N], UINT message, WPARAM wParam,
                     LPARAM lParam, LRESULT& result)
{
    for (const MessageEntry<T>& entry : table) {
        if (entry.message == message) {
            result = (self->*entry.handler)(wParam, lParam);
            return true;
        }
    }
    return false;
}

template <class T, std::size_t N>
bool RunCommandTable(T* self, const CommandEntry<T> (&table)[N], UINT id, int code)
{
    for (const CommandEntry<T>& entry : table) {
        if (entry.id == id && entry.code == code) {
            (self->*entry.handler)();
            return true;
        }
    }
    return false;
}

} // namespace platform
