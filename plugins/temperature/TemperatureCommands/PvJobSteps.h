#pragma once

// Steps the jobs of the temperature PV settings pages share, on a job's worker thread. Every
// reply, answered or not, goes to the information pane.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <span>
#include <utility>

namespace device {
class PageConversation;
}

namespace tempcmd {

// One exchange; true when the device answered and accepted it.
bool ExchangeAccepted(device::PageConversation& talk, BYTE command, const QByteArray& data, int sends);
// A write: when the device refuses it or gives no answer, failure is told in an error box (unless
// the job is being stopped). True when accepted.
bool WriteOrTell(device::PageConversation& talk, BYTE command, const QByteArray& data, int sends,
                 const QString& failure);
// Reads without data in order, each as many times as the retry window allows, with the progress
// shown before it; every reply goes to the information pane. With stopAtSilence the reads end at
// the first one without an answer. True when every read was answered.
bool ReadInOrder(device::PageConversation& talk, std::span<const std::pair<BYTE, int>> reads, bool stopAtSilence);
// A range end set from the present value (36 upper, 37 lower), then read back with 15; true when
// the device accepted both.
bool SetRangeEnd(device::PageConversation& talk, BYTE command);

} // namespace tempcmd
