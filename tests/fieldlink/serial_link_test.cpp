// The link end to end: exports, port, reader and link timer against the simulated device.

#include "SerialLinkFixture.h"

#include "fieldlink/SerialParity.h"

#include "platform/Thread.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using linktest::SerialLinkTest;
using std::chrono::milliseconds;

// Byte 11 of a command-0 answer is the low byte of the device id.
constexpr std::size_t kDeviceIdLow = 11;

// Collects the data bytes of the last answer. The export gets only a pointer, so the buffer starts
// at 253 bytes, the most an answer can carry: a byte count of 255 less the two status bytes.
std::vector<BYTE> AnswerData()
{
    std::vector<BYTE> data(253);
    // The call writes into the full buffer before the vector shrinks to the count it returns, and
    // shrinking keeps the leading bytes.
    data.resize(static_cast<std::size_t>(HartGetRspData(data.data())));
    return data;
}

TEST_F(SerialLinkTest, CommandZeroIsAnsweredIntoTheSendersLastExchange)
{
    // The id 0x123456 ends in 0x56, the value expected at byte 11 below.
    AddDevice(0, 0x123456);
    ASSERT_TRUE(InitHartComm(StartLoop()));
    EXPECT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    // The filler 0xAA differs from the expected 0, so a call that wrote nothing would fail the
    // check on status[0].
    BYTE status[2] = {0xAA, 0xAA};
    EXPECT_EQ(HartGetRspCode(status, 2), 0xF0);
    EXPECT_EQ(status[0], 0);
    const std::vector<BYTE> data = AnswerData();
    // Stops the test before byte 11 is read from an answer that is too short.
    ASSERT_GE(data.size(), 12u);
    EXPECT_EQ(data[0], 254);
    EXPECT_EQ(data[kDeviceIdLow], 0x56);
    // The long address is known now: a long-form command reaches the device too.
    const HartReply reply = HartTransact(13, 0, nullptr, 0);
    EXPECT_EQ(reply.result, 0xF0);
    EXPECT_EQ(reply.command, 13);
    EXPECT_EQ(reply.recordIndex, 0);
}

TEST_F(SerialLinkTest, ASilentDeviceEndsAsNoAnswerAfterTheAnswerWait)
{
    const int device = AddDevice(0, 1);
    ASSERT_TRUE(InitHartComm(StartLoop()));
    loop.addFault({hartsim::FaultKind::NoAnswer, device});
    // A short wait keeps the test quick. It goes back up to 2000 ms before the second send, so
    // that the answering device is not cut off as well.
    fieldlink::SendPath().SetAnswerTimeout(milliseconds(100));
    EXPECT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xFE);
    loop.clearFaults();
    fieldlink::SendPath().SetAnswerTimeout(milliseconds(2000));
    EXPECT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
}

// Each row lets a first request time out while its answer is still on the way, then sends a second
// one that the late answer must not satisfy. The rows differ in what gives the late frame away:
// the command in the first, only the address in the second.
TEST_F(SerialLinkTest, ALateReplyDoesNotCompleteTheNextRequest)
{
    struct Case {
        const char* name;
        BYTE firstAddress;
        WORD firstCommand;
        BYTE secondAddress;
        WORD secondCommand;
    };
    const Case cases[] = {
        {"another command", 1, 0, 1, 12},
        {"another address", 1, 0, 2, 0},
    };
    AddDevice(1, 0x000011);
    AddDevice(2, 0x000022);
    ASSERT_TRUE(InitHartComm(StartLoop()));
    // Command 0 goes to both polling addresses first, so that their long addresses are known
    // before command 12 needs one. The command is the first argument and the address the second.
    ASSERT_EQ(HartSendCmd(0, 1, nullptr, 0), 0xF0);
    ASSERT_EQ(HartSendCmd(0, 2, nullptr, 0), 0xF0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loop.addFault({hartsim::FaultKind::Slow, 0, c.firstCommand, 400, -1, 1});
        // The slowed answer must outlast this wait, so the first send ends as 0xFE. The longer
        // wait set afterwards leaves time for the late frame and the real answer to arrive one
        // after the other.
        fieldlink::SendPath().SetAnswerTimeout(milliseconds(100));
        EXPECT_EQ(HartSendCmd(c.firstCommand, c.firstAddress, nullptr, 0), 0xFE);
        fieldlink::SendPath().SetAnswerTimeout(milliseconds(3000));
        // Counted after the timed-out send, so the check asks for at least one frame handled from
        // here on.
        const std::uint64_t before = loop.processedFrames();
        EXPECT_EQ(HartSendCmd(c.secondCommand, c.secondAddress, nullptr, 0), 0xF0);
        EXPECT_GE(loop.processedFrames(), before + 1);
        EXPECT_EQ(HartLastExchange().command, c.secondCommand);
        // Both requests of the second row are command 0, so the command number cannot tell their
        // answers apart. The device id can: 0x22 comes from address 2, while the late answer of
        // address 1 would carry 0x11.
        if (c.secondCommand == 0) {
            const std::vector<BYTE> data = AnswerData();
            ASSERT_GE(data.size(), 12u);
            EXPECT_EQ(data[kDeviceIdLow], 0x22);
        }
    }
}

TEST_F(SerialLinkTest, BurstFramesWakeTheBurstPath)
{
    const int device = AddDevice(0, 1);
    ASSERT_TRUE(InitHartComm(StartLoop()));
    // The value -1 lies outside the range of a BYTE, so it can mean "nothing received yet" beside
    // every possible command number, 0 included.
    std::atomic<int> command{-1};
    platform::Thread waiter;
    // The burst call blocks, so it runs on a thread of its own. It can also return because the
    // thread is being stopped, and the check on the stop request keeps the initial 0 in c from
    // being taken for a received command.
    waiter.Start([&] {
        BYTE c = 0;
        HartRcvBurstCmd(c);
        if (!platform::StopRequested())
            command = c;
    });
    loop.setBurst(device, true, 1, 50);
    // Polls for at most 500 times 10 ms, about 5 seconds, and leaves early once a command number
    // is stored.
    for (int i = 0; i < 500 && command.load() < 0; ++i)
        std::this_thread::sleep_for(milliseconds(10));
    // Stopping the waiter releases it if no burst ever came, so a failure shows in the last check
    // rather than as a hang.
    waiter.Stop();
    loop.setBurst(device, false);
    EXPECT_EQ(command.load(), 1);
}

TEST_F(SerialLinkTest, BurstPlusDecidesWhetherARequestWaitsForTheLine)
{
    AddDevice(0, 1);
    const QString port = StartLoop();
    // One simulated loop serves both passes. Each pass writes its settings before InitHartComm,
    // which has to see them, and ends with HartReturnAllThread so that the next initialisation
    // starts with the port closed.
    for (int status : {0, 1}) {
        SCOPED_TRACE(status);
        WriteSettings(status ? "[BurstPlus]\nstatus=1\n" : "[BurstPlus]\nstatus=0\n");
        ASSERT_TRUE(InitHartComm(port));
        EXPECT_EQ(fieldlink::Core().BurstPlus(), status);
        // On a quiet line nothing enables this master: with [BurstPlus] the request goes only
        // when the link wait runs out (kept short here).
        fieldlink::SendPath().SetLinkWait(milliseconds(100));
        EXPECT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
        HartReturnAllThread();
    }
}

TEST_F(SerialLinkTest, ASendAfterReturnAllThreadReopensThePortAndReadsTheAnswer)
{
    AddDevice(0, 1);
    ASSERT_TRUE(InitHartComm(StartLoop()));
    EXPECT_EQ(HartReturnAllThread(), 0xF0);
    EXPECT_FALSE(fieldlink::Port().IsOpen());
    // Long after a reader that gave up would have ended.
    std::this_thread::sleep_for(milliseconds(400));
    // No InitHartComm comes in between: the send itself has to open the port again, and 0xF0 shows
    // that a reader is there to take the answer.
    EXPECT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    EXPECT_TRUE(fieldlink::Port().IsOpen());
}

TEST_F(SerialLinkTest, ForcedUsbModeStillExchanges)
{
    AddDevice(0, 1);
    WriteSettings("[ASIO]\nForceUSB=1\n");
    ASSERT_TRUE(InitHartComm(StartLoop()));
    EXPECT_TRUE(fieldlink::Port().UsbMode());
    EXPECT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    // Command 13 follows command 0 so that the long frame form is tried in this mode too, with the
    // address the first answer brought.
    EXPECT_EQ(HartSendCmd(13, 0, nullptr, 0), 0xF0);
}

// The rows fail at different depths: no such path, a path that is no terminal, and a good terminal
// that refuses one setting. Each must end with the port closed, even where the path itself could
// be opened.
TEST_F(SerialLinkTest, OpensThatFailAnywhereReportFailureAndLeaveThePortClosed)
{
    const QString pty = StartLoop();
    const QString regularFile = folder.file(QStringLiteral("not-a-port"));
    // The temporary object creates an empty file and closes it at the end of the statement,
    // leaving a path that exists but is no serial port.
    QFile(regularFile).open(QIODevice::WriteOnly);
    struct Case {
        const char* name;
        QString port;
        const char* settings;
    };
    const Case cases[] = {
        {"missing path", folder.file(QStringLiteral("no-such-tty")), ""},
        {"not a terminal", regularFile, ""},
        {"character size refused", pty, "[ASIO]\nCharacterSize=9\n"},
        {"baud rate refused", pty, "[ASIO]\nBaudRate=1234567\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(c.settings);
        EXPECT_FALSE(InitHartComm(c.port));
        EXPECT_FALSE(fieldlink::Port().IsOpen());
        EXPECT_EQ(SetSerialPort(c.port), 0xFF);
    }
    // The same pseudo-terminal opens after two refusals, so the failed attempts did not leave it
    // unusable. A parity setting of 5 is no reason to refuse either, since it maps to none.
    WriteSettings("[ASIO]\nParity=5\n");
    EXPECT_TRUE(InitHartComm(pty));
}

// A pseudo-terminal takes no parity, so the simulated loop cannot show which one the port was
// given: the setting's mapping is checked on its own.
TEST(SerialParity, OneIsOddTwoIsEvenAnyOtherValueIsNone)
{
    using parity = boost::asio::serial_port_base::parity;
    // Besides the two mapped values the table tries zero, the neighbour 3, a negative number and
    // the largest int, so a range check or a narrowing cast in the mapping would show.
    const std::pair<int, parity::type> cases[] = {
        {1, parity::odd}, {2, parity::even}, {0, parity::none}, {3, parity::none},
        {5, parity::none}, {-1, parity::none}, {INT_MAX, parity::none},
    };
    for (const auto& [setting, wanted] : cases)
        EXPECT_EQ(fieldlink::SerialParity(setting), wanted) << "Parity=" << setting;
}

TEST_F(SerialLinkTest, ASendOnAPortThatNeverOpenedEndsPromptlyAsNoAnswer)
{
    EXPECT_FALSE(InitHartComm(folder.file(QStringLiteral("no-such-tty"))));
    // The answer wait is set to 60 seconds and the limit below to 30. A send that sat out the
    // whole wait would therefore fail clearly, while a slow machine still has plenty of slack.
    fieldlink::SendPath().SetAnswerTimeout(milliseconds(60000));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xFE);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
        << "the dropped frame waited out the answer wait";
    // The link timer has to survive the dropped frame, or a later send would have nothing to drive
    // it.
    EXPECT_TRUE(fieldlink::LinkDriver().Running());
}

TEST_F(SerialLinkTest, SendersOnSeveralThreadsEachGetTheirAnswer)
{
    AddDevice(0, 1);
    ASSERT_TRUE(InitHartComm(StartLoop()));
    // One command 0 before the threads start makes the long address known, so commands 1, 13 and
    // 14 do not depend on which thread runs first.
    ASSERT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    std::atomic<int> answered{0};
    std::vector<std::thread> senders;
    for (WORD command : {WORD{0}, WORD{1}, WORD{13}, WORD{14}}) {
        // The command is captured by value because the loop variable changes while the thread
        // runs. The counter can be taken by reference because all the threads are joined before it
        // goes out of scope.
        senders.emplace_back([&, command] {
            // Each sender looks at the last exchange from its own thread. If that were shared,
            // another thread's command could show up there and the total would fall short of 4
            // times 5, which is 20.
            for (int i = 0; i < 5; ++i)
                answered += HartSendCmd(command, 0, nullptr, 0) == 0xF0 && HartLastExchange().command == command;
        });
    }
    for (std::thread& t : senders)
        t.join();
    EXPECT_EQ(answered.load(), 20);
}

// The port named at start-up was not there yet (an adapter plugged in late): a later send opens it
// by itself, and the reader started at initialisation reads its answers.
TEST_F(SerialLinkTest, AFailedOpenAtStartUpStillReadsTheAnswersOfALaterReopen)
{
    AddDevice(0, 0x000042);
    const QString pty = StartLoop();
    const QString link = folder.file(QStringLiteral("modem"));
    // The name does not exist yet, so this open has to fail. The symbolic link made next gives the
    // same name a working terminal behind it.
    EXPECT_FALSE(InitHartComm(link));
    ASSERT_TRUE(QFile::link(pty, link));
    EXPECT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
    const std::vector<BYTE> data = AnswerData();
    ASSERT_GE(data.size(), 12u);
    EXPECT_EQ(data[kDeviceIdLow], 0x42);
}

// The longest frames the byte count allows, both ways: a request of 255 data bytes reaches the
// simulated device whole, and its answer of 253 data bytes (byte count 255) comes back whole.
TEST_F(SerialLinkTest, FramesOfTheLargestByteCountRoundTripThroughTheSimulator)
{
    loop.registry().defineProfile("echo");
    // The handler sends the data back reversed, which tells a real answer from an echo of the
    // request. It cuts it to 253 bytes because the two status bytes count towards the limit of
    // 255.
    loop.registry().add("echo", 130, [](hartsim::Device&, const hartsim::Request& q) {
        hartsim::Bytes back(q.data.rbegin(), q.data.rend());
        back.resize(std::min<std::size_t>(back.size(), 253));
        return hartsim::Reply::ok(back);
    });
    hartsim::Device d;
    d.pollingAddress = 3;
    d.hartRevision = 7;
    d.profile = "echo";
    loop.addDevice(d);
    ASSERT_TRUE(InitHartComm(StartLoop()));
    // The long address has to be known first: command 130 then goes out with the five address
    // bytes that the size check below counts.
    ASSERT_EQ(HartSendCmd(0, 3, nullptr, 0), 0xF0);

    std::vector<BYTE> request(255);
    // Since 7 is odd, i * 7 + 1 gives 255 different byte values, so one lost, doubled or shifted
    // byte breaks the comparison.
    for (std::size_t i = 0; i < request.size(); ++i)
        request[i] = static_cast<BYTE>(i * 7 + 1);
    // Drops the entries of the command 0 exchange, whose frames would fail the size check below.
    loop.log().clear();
    const HartReply reply = HartTransact(130, 3, request.data(), 255);
    ASSERT_EQ(reply.result, 0xF0);
    ASSERT_EQ(reply.dataCount, 253);
    // The answer runs from request[254] down to request[2]; the first two request bytes are the
    // ones cut off.
    EXPECT_TRUE(std::equal(reply.data.begin(), reply.data.begin() + 253, request.rbegin()));
    // Without this flag the loop would pass unnoticed if the log held no received frame.
    bool seen = false;
    for (const hartsim::LogEntry& e : loop.log().entries()) {
        if (e.direction != hartsim::LogDirection::Received)
            continue;
        // Delimiter, five address bytes, command, byte count, data, check byte.
        ASSERT_EQ(e.bytes.size(), 1 + 5 + 1 + 1 + 255 + 1u);
        // The delimiter, five address bytes and the command fill bytes 0 to 6, so the byte count
        // is byte 7 and the data start at byte 8.
        EXPECT_EQ(e.bytes[7], 255);
        EXPECT_TRUE(std::equal(request.begin(), request.end(), e.bytes.begin() + 8));
        seen = true;
    }
    EXPECT_TRUE(seen);
}

// A HART 5 device knows no command 31: its refusal of an expanded command (status bytes alone)
// is the answer the caller gets, not a silence.
TEST_F(SerialLinkTest, AHart5DevicesRefusalOfAnExpandedCommandReachesTheCaller)
{
    hartsim::Device d;
    d.pollingAddress = 1;
    d.hartRevision = 5;
    d.commandExpansion = false;
    loop.addDevice(d);
    ASSERT_TRUE(InitHartComm(StartLoop()));
    ASSERT_EQ(HartSendCmd(0, 1, nullptr, 0), 0xF0);
    const BYTE data[2] = {1, 2};
    // The number 523 does not fit the one-byte command field, so the frame travels as command 31,
    // and that is the number the reply reports.
    const HartReply reply = HartTransact(523, 1, data, 2);
    EXPECT_EQ(reply.result, 0xF0);
    EXPECT_EQ(reply.responseCode, 64);
    EXPECT_EQ(reply.command, 31);
    EXPECT_EQ(reply.dataCount, 0);
}

// The port number drops by one, since COM names count from 1 and ttyS devices from 0, and letter
// case does not matter. COM0 has no such counterpart and passes through unchanged, as do real
// paths and the empty name.
TEST(SerialPortName, WindowsNamesMapToTheLinuxSerialDevices)
{
    EXPECT_EQ(HartSerialPort::DevicePath(QStringLiteral("COM1")), "/dev/ttyS0");
    EXPECT_EQ(HartSerialPort::DevicePath(QStringLiteral("com12")), "/dev/ttyS11");
    EXPECT_EQ(HartSerialPort::DevicePath(QStringLiteral("/dev/ttyUSB0")), "/dev/ttyUSB0");
    EXPECT_EQ(HartSerialPort::DevicePath(QStringLiteral("COM0")), "COM0");
    EXPECT_EQ(HartSerialPort::DevicePath(QString()), "");
}

} // namespace
