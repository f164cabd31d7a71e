// The hartsim program as a user runs it beside the program: the demo loop in the background, its
// air source moved through the control pipe while the loop serves the line.

#include "HartWire.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

using simtest::Bytes;

// hartsim started with the given arguments; its standard output read line by line.
class Hartsim {
public:
    explicit Hartsim(const std::vector<std::string>& args)
    {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int null = ::open("/dev/null", O_RDONLY);
            ::dup2(null, STDIN_FILENO);
            std::vector<char*> argv{const_cast<char*>(HARTSIM_PROGRAM)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(HARTSIM_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~Hartsim()
    {
        Stop();
        if (out_ >= 0)
            ::close(out_);
    }

    // Reads output until a line starts with prefix; that line, or empty when the output ended.
    std::string WaitForLine(const std::string& prefix)
    {
        for (;;) {
            const auto nl = pending_.find('\n');
            if (nl != std::string::npos) {
                std::string line = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                if (line.rfind(prefix, 0) == 0)
                    return line;
                continue;
            }
            char buf[512];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return {};
            pending_.append(buf, static_cast<std::size_t>(n));
        }
    }
    // Ends it as Ctrl+C does; its exit status.
    int Stop()
    {
        if (pid_ <= 0)
            return -1;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

class HartsimProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/hartsim-program-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        link = dir + "/hart-loop";
        control = dir + "/hart-control";
    }
    void TearDown() override
    {
        ::unlink(link.c_str());
        ::unlink(control.c_str());
        ::rmdir(dir.c_str());
    }

    // The air-source reading of a polling address (command 180).
    static float Air(simtest::PtyPort& port, std::uint8_t poll)
    {
        EXPECT_TRUE(port.send(simtest::preambled(simtest::shortRequest(poll, 180))));
        const auto answer = port.readAnswer();
        EXPECT_TRUE(answer && answer->code() == 0 && answer->data().size() == 4);
        return answer && answer->data().size() == 4 ? simtest::f32(answer->data(), 0) : -1.0f;
    }
    // The primary variable of a polling address (command 1).
    static float Pv(simtest::PtyPort& port, std::uint8_t poll)
    {
        EXPECT_TRUE(port.send(simtest::preambled(simtest::shortRequest(poll, 1))));
        const auto answer = port.readAnswer();
        EXPECT_TRUE(answer && answer->code() == 0 && answer->data().size() == 5);
        return answer && answer->data().size() == 5 ? simtest::f32(answer->data(), 1) : -1.0f;
    }

    static bool Write(const std::string& path, const std::string& text)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        return ok;
    }

    std::string dir, link, control;
};

TEST_F(HartsimProgramTest, AirSourceMovesThroughTheControlPipe)
{
    Hartsim sim({"--demo", "--quiet", "--link", link, "--control", control, "--air", "12.5"});
    ASSERT_EQ(sim.WaitForLine("control: "), "control: " + control);
    struct stat st {};
    ASSERT_EQ(::lstat(control.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    simtest::PtyPort port(link);
    ASSERT_TRUE(port.ok());

    // PT-CAL at polling address 6 measures what --air applies, as reading and as PV.
    EXPECT_EQ(Air(port, 6), 12.5f);
    EXPECT_EQ(Pv(port, 6), 12.5f);

    // The pipe takes the stdin commands: the source moves, then drifts by 0.5 before each reading.
    ASSERT_TRUE(Write(control, "air 150:0.5\n"));
    EXPECT_EQ(sim.WaitForLine("air source: "), "air source: 150 kPa, drift 0.5 kPa a reading");
    EXPECT_EQ(Air(port, 6), 150.5f);
    EXPECT_EQ(Air(port, 6), 151.0f);
    EXPECT_EQ(Pv(port, 6), 150.0f);
    // The temperature transmitter TT-301 (address 2, in degrees Celsius) keeps its PV.
    const float temperature = Pv(port, 2);
    ASSERT_TRUE(Write(control, "air 20\n"));
    EXPECT_EQ(sim.WaitForLine("air source: "), "air source: 20 kPa, drift 0 kPa a reading");
    EXPECT_EQ(Pv(port, 2), temperature);
    EXPECT_EQ(Air(port, 6), 20.0f);
    EXPECT_EQ(Air(port, 6), 20.0f) << "steady again";
    EXPECT_EQ(Pv(port, 6), 20.0f);

    // A mistake changes nothing; the next command is still heard.
    ASSERT_TRUE(Write(control, "air lots\nlist\n"));
    EXPECT_FALSE(sim.WaitForLine("device 6: ").empty());
    EXPECT_EQ(Air(port, 6), 20.0f);

    const int status = sim.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(::lstat(control.c_str(), &st), 0) << "the pipe is removed at exit";
    EXPECT_NE(::lstat(link.c_str(), &st), 0);
}

TEST_F(HartsimProgramTest, ControlPathThatIsNoPipeIsLeftAlone)
{
    const int fd = ::open(control.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    Hartsim sim({"--demo", "--quiet", "--link", link, "--control", control});
    EXPECT_TRUE(sim.WaitForLine("control: ").empty()) << "it ends without serving";
    const int status = sim.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    struct stat st {};
    ASSERT_EQ(::lstat(control.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_NE(::lstat(link.c_str(), &st), 0) << "the link made before is removed again";
}

} // namespace
