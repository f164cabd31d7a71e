#pragma once

// A simulated loop on a pty, the link opened on it through a device manager, and recording
// windows for the manager's owner and the information pane. The answer wait is short so that a
// silent address costs little.

#include "RecordingWindow.h"
#include "PumpUntil.h"

#include "base/VrLock.h"
#include "device/VrDeviceMgr.h"
#include "device/VrInfo.h"
#include "fieldlink/HartLinkTuning.h"
#include "global/VrSetting.h"
#include "platform/ProgramFolder.h"
#include "sim/Loop.h"
#include "sim/ProductTypeCommand.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace devicetest {

inline hartsim::Device SimDevice(std::uint8_t poll, std::uint32_t id)
{
    hartsim::Device d;
    d.hartRevision = 7;
    d.pollingAddress = poll;
    d.manufacturerId = 0x6048;
    d.deviceType = 0xE0E1;
    d.deviceId = id;
    d.deviceRevision = 4;
    d.softwareRevision = 9;
    d.tag = "PT-" + std::to_string(poll);
    d.transducerSerial = 0x123456;
    d.date = {17, 3, 2021};
    return d;
}

// One request seen by the simulator: the polling address it went to (-1: a long address of no
// simulated device) and its command.
struct Sent {
    int address;
    int command;
    hartsim::Bytes data;
};

class LoopFixture : public ::testing::Test {
protected:
    static constexpr std::chrono::milliseconds kAnswerWait{300};

    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        platform::SetProgramFolder(folder.path() + QLatin1Char('/'));
        VrLock::SetUpLock();
        fieldlink::SetAnswerWait(kAnswerWait);
        VrInfo::SetInfoHwnd(pane.handle);
    }

    void TearDown() override
    {
        mgr.reset();
        loop.stop();
        VrInfo::SetInfoHwnd(0);
        fieldlink::SetAnswerWait(std::chrono::milliseconds(3000));
        platform::SetProgramFolder(QString());
    }

    int Add(const hartsim::Device& d) { return loop.addDevice(d); }

    // Starts the loop and opens the link on it through a new manager owned by the tree window.
    void Open()
    {
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("sim"));
        mgr = std::make_unique<VrDeviceMgr>();
        mgr->m_hTree = tree.handle;
        ASSERT_NE(mgr->OpenCommPort(), 0);
    }

    // Runs a pass over the marked addresses and waits for its end on the UI thread.
    bool Scan(std::initializer_list<int> marked)
    {
        for (int a : marked)
            mgr->GetDeviceAt(a)->m_bScan = 1;
        loop.log().clear();
        mgr->ScanOnLine();
        return PumpUntil([&] { return !tree.Of(1225).empty() && !mgr->IsScanning(); });
    }

    template <class Pred>
    bool PumpUntil(Pred done, int guardMs = 20000)
    {
        return testsupport::PumpUntil(done, guardMs);
    }

    // What the simulated device at a polling address answers to command (response code 0), or
    // nothing: its own handler run on a copy of it.
    std::optional<hartsim::Bytes> ExpectedAnswer(int address, WORD command)
    {
        for (std::size_t i = 0; i < loop.deviceCount(); ++i) {
            hartsim::Device copy = loop.device(static_cast<int>(i));
            if (copy.pollingAddress != address)
                continue;
            const auto entry = loop.registry().find(copy.profile, command);
            if (!entry)
                return std::nullopt;
            hartsim::Request request;
            request.command = command;
            const hartsim::Reply reply = entry->handler(copy, request);
            if (reply.code != 0 || reply.silent)
                return std::nullopt;
            return reply.data;
        }
        return std::nullopt;
    }

    std::vector<Sent> Requests()
    {
        std::vector<Sent> out;
        for (const hartsim::LogEntry& e : loop.log().entries()) {
            if (e.direction != hartsim::LogDirection::Received || e.bytes.size() < 4)
                continue;
            const hartsim::Bytes& b = e.bytes;
            const bool isLong = (b[0] & 0x80) != 0;
            const std::size_t cmdAt = isLong ? 6 : 2;
            if (b.size() < cmdAt + 2)
                continue;
            int address = -1;
            if (!isLong) {
                address = b[1] & 0x3F;
            } else {
                for (std::size_t i = 0; i < loop.deviceCount(); ++i) {
                    const auto want = loop.device(static_cast<int>(i)).longAddress();
                    if ((b[1] & 0x3F) == want[0] && std::equal(want.begin() + 1, want.end(), b.begin() + 2))
                        address = loop.device(static_cast<int>(i)).pollingAddress;
                }
            }
            const std::size_t count = b[cmdAt + 1];
            hartsim::Bytes data(b.begin() + static_cast<long>(cmdAt + 2),
                                b.begin() + static_cast<long>(std::min(b.size() - 1, cmdAt + 2 + count)));
            out.push_back({address, b[cmdAt], data});
        }
        return out;
    }

    // The commands sent to one address, in order.
    std::vector<int> CommandsTo(int address)
    {
        std::vector<int> out;
        for (const Sent& s : Requests())
            if (s.address == address)
                out.push_back(s.command);
        return out;
    }

    testsupport::TempDir folder;
    hartsim::Loop loop;
    RecordingWindow tree;
    RecordingWindow pane;
    std::unique_ptr<VrDeviceMgr> mgr;
};

} // namespace devicetest
