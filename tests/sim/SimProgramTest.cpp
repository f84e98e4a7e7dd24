// The real uego-sim program: its pseudo-terminal, its comN link, its signals and exit codes.
#include "PortsFolder.h"
#include "TestProgramFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this variable. It is handed to posix_spawn so that the
// emulator runs in the test's own environment.
extern char **environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Runs one emulator as a child process with its standard output and standard error on pipes. The
// usual order is readLine for the device name, then a signal or a wait, then waitExit, and only
// then out or err, because those two read until the program has ended.
class SimProcess
{
public:
    explicit SimProcess(std::vector<std::string> args)
    {
        // argv[0] is the full path of the program beside the test, and posix_spawn takes it as it
        // is, without searching PATH.
        args.insert(args.begin(), uego::test::besideTestProgram(UEGO_SIM_PROGRAM).string());
        int out[2];
        int err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries these actions out in order, before the program starts: its outputs
        // become the pipes' write ends, then it drops the read ends, which belong to the test.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        // The pointers lead into the strings of args, which is this constructor's own copy and
        // stays unchanged until the spawn has returned. The list must end with a null pointer.
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // A failed spawn leaves the process id undefined, so it is put back to -1, the value that
        // started() takes for not running.
        if (::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        m_out = out[0];
        m_err = err[0];
    }

    ~SimProcess()
    {
        // A test that stops at a failed ASSERT leaves its emulator running, so it is killed and
        // reaped here. After waitExit has reaped it, the id may belong to another process and must
        // not be signalled.
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_out);
        ::close(m_err);
    }

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // The first line on standard output, without its line end.
    std::string readLine(int timeoutMs = 5000)
    {
        std::string line;
        const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        // Waiting in slices of 50 ms lets the loop look at the deadline even when nothing arrives.
        // On a time-out or at the end of the output, the caller gets what has been read so far,
        // possibly an empty string.
        while (Clock::now() < until) {
            pollfd pfd{m_out, POLLIN, 0};
            if (::poll(&pfd, 1, 50) <= 0)
                continue;
            // One byte at a time, so that nothing behind the line end is taken. A later call then
            // returns the next line, which is how the device announced after an outage is read.
            char c = 0;
            if (::read(m_out, &c, 1) != 1)
                break;
            if (c == '\n')
                return line;
            line += c;
        }
        return line;
    }

    // Blocks until every write end of the pipe is closed. The constructor has closed the test's
    // own copies, so the end comes when the emulator exits; calling this while it still runs would
    // hang the test.
    std::string readAll(int fd)
    {
        std::string text;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    std::string out() { return readAll(m_out); }
    std::string err() { return readAll(m_err); }

    // The exit status, or -1 if the process is still running after the time-out.
    int waitExit(int timeoutMs = 5000)
    {
        // Polls with WNOHANG, so a short time-out also serves to show that the emulator is still
        // running: -1 means no exit was seen, and a later call can wait again.
        const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < until) {
            int status = 0;
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                // The process is reaped now and its status is gone. A further call would find no
                // child and return -1 after its time-out.
                m_exited = true;
                // Death by a signal is reported as the shell does it, 128 plus the signal number:
                // SIGKILL, 9, gives 137. That keeps it apart from a normal exit with 0 or 2.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    // Set once waitExit has collected the status; it tells the destructor that nothing is left to
    // kill.
    bool m_exited = false;
};

// Opens the emulator's line as the monitor would: raw, no controlling terminal.
int openLine(const std::string &device)
{
    // O_NONBLOCK keeps a read from waiting when no byte is there, and O_NOCTTY keeps the
    // pseudo-terminal from becoming the test's controlling terminal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fd;
    // Raw mode matters for binary frames: in its usual mode a terminal holds input back until a
    // line end, echoes it and gives some byte values a special meaning.
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

// Collects for the whole time given, whatever arrives, so its length is also the length of the
// check. Time-outs and failed reads add nothing.
std::vector<std::uint8_t> readFor(int fd, int ms)
{
    std::vector<std::uint8_t> bytes;
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 20) <= 0)
            continue;
        std::uint8_t buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

// Googletest builds a new fixture for each test, so each has its own ports folder and no link of
// one test can meet the emulator of another.
class SimProgramTest : public ::testing::Test
{
protected:
    uego::test::PortsFolder m_ports; // where the emulator makes its comN link
};

// The frame is known beforehand: 147 is 0x93 and 200 is 0xC8, and with a steady scenario the same
// four bytes must repeat without a gap or a stray byte.
TEST_F(SimProgramTest, StreamsWellFormedFramesIntoItsPseudoTerminal)
{
    SimProcess sim({"--print-only", "--scenario", "steady", "--afr", "147", "--volts", "200",
                    "--duration", "2"});
    ASSERT_TRUE(sim.started());
    const std::string device = sim.readLine();
    // An empty line, as after a failed start, fails here too, before anything is opened.
    ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
    const int fd = openLine(device);
    ASSERT_GE(fd, 0) << device << ": " << std::strerror(errno);

    const std::vector<std::uint8_t> bytes = readFor(fd, 800);
    ::close(fd);
    ASSERT_GE(bytes.size(), 100u);
    // Reading may begin in the middle of a frame, so the bytes before the first 0x22 are skipped.
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] != 0x22)
        ++i;
    int frames = 0;
    // Steps by whole frames; one to three bytes left at the end are a frame that the reading cut
    // off, and are ignored. With 100 bytes and three skipped at the start, 97 / 4 still gives 24
    // frames, above the 20 asked for below.
    for (; i + 4 <= bytes.size(); i += 4, ++frames)
        ASSERT_EQ(std::vector<std::uint8_t>(bytes.begin() + i, bytes.begin() + i + 4),
                  std::vector<std::uint8_t>({0x22, 0x93, 0xC8, 0x82}))
            << "at byte " << i;
    EXPECT_GT(frames, 20);

    // The line was closed after 0.8 seconds of a 2 second run, so the exit code also shows that
    // the emulator outlives its reader and ends by itself.
    EXPECT_EQ(sim.waitExit(), 0) << sim.err();
}

// Both signals must end the run in order, with exit code 0 and no link left. The rounds share one
// folder and port, so the second also starts where the first has cleaned up.
TEST_F(SimProgramTest, LinksItsLineAsComNAndRemovesTheLinkWhenStopped)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        SimProcess sim(
            {"--port", "3", "--ports-dir", m_ports.path().string(), "--scenario", "demo"});
        ASSERT_TRUE(sim.started());
        const std::string device = sim.readLine();
        ASSERT_FALSE(device.empty()) << sim.err();
        const fs::path link = m_ports.path() / "com3";
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), fs::path(device));

        // The monitor opens the line, reads, and closes it again: the emulator carries on.
        const int fd = openLine(link.string());
        ASSERT_GE(fd, 0);
        EXPECT_FALSE(readFor(fd, 200).empty());
        ::close(fd);
        // Here -1 is the wanted result: 300 ms after the line was closed the emulator has not
        // ended.
        EXPECT_EQ(sim.waitExit(300), -1) << "ended when the line was closed";

        ::kill(sim.pid(), signal);
        EXPECT_EQ(sim.waitExit(), 0) << sim.err();
        // symlink_status looks at the link itself. Plain exists would follow it, and would call a
        // link to a vanished device absent although it is still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    }
}

// Bytes as they arrive, each with the time since the first read began.
struct Arrival
{
    std::vector<std::uint8_t> bytes;
    // Taken just after the read, so the difference between two neighbours is the pause on the
    // line, give or take the delay in scheduling.
    double at = 0.0; // seconds
};

// Like readFor, but keeps each read apart with its time, because joined bytes would no longer show
// where the silences were.
std::vector<Arrival> arrivalsFor(int fd, int ms)
{
    std::vector<Arrival> arrivals;
    const auto begin = Clock::now();
    const auto until = begin + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 5) <= 0)
            continue;
        std::uint8_t buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            arrivals.push_back({{buffer, buffer + n},
                                std::chrono::duration<double>(Clock::now() - begin).count()});
    }
    return arrivals;
}

// The silence has to be real time on the line, and it has to follow a frame broken off at the
// expected byte. Both are checked from outside, by the arrival times and by the bytes just before
// each pause.
TEST_F(SimProgramTest, CutFramesAndSwitchOffsAreRealSilencesOnTheLine)
{
    const struct
    {
        std::vector<std::string> args;
        double silence;                              // seconds
        std::vector<std::vector<std::uint8_t>> cuts; // the bytes before each silence in turn
    } cases[] = {
        {{"--scenario", "cutshort", "--every", "0.4", "--gap", "0.3"},
         0.3,
         {{0x22}, {0x22, 0x9F}, {0x22, 0x9F, 0x1F}}},
        {{"--scenario", "switchoff", "--every", "0.4", "--gap", "0.3", "--volts", "200"},
         0.3,
         {{0x22, 0x93}, {0x22, 0x93, 0xC8}, {0x22}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[1]);
        // The run lasts 3 seconds and the reading 2.5, so the end of the run does not come into
        // the measurement.
        std::vector<std::string> args = {"--print-only", "--duration", "3"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SimProcess sim(args);
        ASSERT_TRUE(sim.started());
        const int fd = openLine(sim.readLine());
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const std::vector<Arrival> arrivals = arrivalsFor(fd, 2500);
        ::close(fd);

        // Each silence comes right behind a cut frame: the bytes since the last whole frame.
        std::vector<std::uint8_t> stream;
        std::size_t silences = 0;
        std::size_t first = 0;
        // All bytes go into one stream, since a frame may be spread over several reads and the
        // last arrival alone need not hold its start.
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            stream.insert(stream.end(), arrivals[i].bytes.begin(), arrivals[i].bytes.end());
            // Pauses under 0.1 seconds count as the normal spacing of the frames. The last arrival
            // has no successor to measure against, but its bytes have been added by then.
            if (i + 1 == arrivals.size() || arrivals[i + 1].at - arrivals[i].at < 0.1)
                continue;
            EXPECT_NEAR(arrivals[i + 1].at - arrivals[i].at, c.silence, 0.1);
            // Walks back to the last 0x22. sync ends one past it, so 0 means that there was none,
            // and the tail begins at sync - 1. A silence behind a whole frame would give a tail of
            // four bytes, which matches no cut.
            std::size_t sync = stream.size();
            while (sync > 0 && stream[sync - 1] != 0x22)
                --sync;
            ASSERT_GT(sync, 0u);
            const std::vector<std::uint8_t> tail(stream.begin() + (sync - 1), stream.end());
            // The cuts go round in turn, from whichever the read began with.
            if (silences == 0) {
                const auto found = std::find(c.cuts.begin(), c.cuts.end(), tail);
                ASSERT_NE(found, c.cuts.end()) << tail.size() << " bytes before the silence";
                first = static_cast<std::size_t>(found - c.cuts.begin());
            }
            // If the first tail seen was 22 93 C8, index 1 of the switchoff row, the next must be
            // index 2, 22 alone, and then (1 + 2) % 3 = 0, 22 93.
            EXPECT_EQ(tail, c.cuts[(first + silences) % 3]) << "silence " << silences;
            ++silences;
        }
        // Three silences are one full round, so each of the three cuts has been seen; without
        // this, a line with no silence at all would pass.
        EXPECT_GE(silences, 3u);
        EXPECT_EQ(sim.waitExit(), 0) << sim.err();
    }
}

// Whether the far end of `fd` has hung up: poll says so, or a read finds the end of the line.
bool hungUp(int fd, int timeoutMs)
{
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < until) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 20) <= 0)
            continue;
        if (pfd.revents & (POLLHUP | POLLERR))
            return true;
        std::uint8_t buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read that fails only because nothing is there, with EAGAIN, is no hang-up, and the
        // loop goes on.
        if (n == 0 || (n < 0 && errno == EIO))
            return true;
    }
    return false;
}

// Whether `bytes` hold the frame 22 93 C8 82 over and over, from the first sync on.
bool steadyFrames(const std::vector<std::uint8_t> &bytes)
{
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] != 0x22)
        ++i;
    // Asks for at least ten frames' worth from the first sync on, so that an empty or nearly empty
    // reading does not count as steady.
    if (bytes.size() < i + 40)
        return false;
    for (; i + 4 <= bytes.size(); i += 4)
        if (std::vector<std::uint8_t>(bytes.begin() + i, bytes.begin() + i + 4) !=
            std::vector<std::uint8_t>({0x22, 0x93, 0xC8, 0x82}))
            return false;
    return true;
}

// Follows one outage from start to end, once with the link removed and once with it kept. Either
// way the old device must hang up, and the new one must have another name and be reached through
// the same link.
TEST_F(SimProgramTest, LineVanishesAndComesBackUnderANewDevice)
{
    for (const bool keepLink : {false, true}) {
        SCOPED_TRACE(keepLink ? "--keep-link" : "link removed");
        std::vector<std::string> args = {
            "--port",       "2",      "--ports-dir",    m_ports.path().string(),
            "--scenario",   "steady", "--afr",          "147",
            "--volts",      "200",    "--vanish-after", "1",
            "--vanish-for", "1.5"};
        if (keepLink)
            args.push_back("--keep-link");
        SimProcess sim(args);
        ASSERT_TRUE(sim.started());
        const std::string before = sim.readLine();
        ASSERT_FALSE(before.empty()) << sim.err();
        const fs::path link = m_ports.path() / "com2";
        ASSERT_EQ(fs::read_symlink(link), fs::path(before));

        // Open through the link as the monitor does; frames flow, then the line hangs up,
        // and by then the link has gone, or leads to a device that no longer opens.
        const int fd = openLine(link.string());
        ASSERT_GE(fd, 0) << std::strerror(errno);
        EXPECT_TRUE(steadyFrames(readFor(fd, 300)));
        ASSERT_TRUE(hungUp(fd, 2000));
        // The link is looked at when the line hangs up and again 700 ms later, both inside the
        // outage of 1.5 seconds, so a link that came back too early would be noticed.
        for (const int wait : {0, 700}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            if (keepLink) {
                EXPECT_EQ(fs::read_symlink(link), fs::path(before)) << wait << " ms";
                // The kept link still names the old device, but opening it must fail. If it does
                // open, the descriptor is closed so that the check leaves nothing behind.
                const int dead = openLine(link.string());
                EXPECT_LT(dead, 0) << wait << " ms";
                if (dead >= 0)
                    ::close(dead);
            } else {
                EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << wait << " ms";
            }
        }
        ::close(fd);

        // Back as a new pseudo-terminal, announced on standard output, linked as com2 again.
        const std::string after = sim.readLine(3000);
        ASSERT_FALSE(after.empty());
        EXPECT_NE(after, before);
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), fs::path(after));
        const int again = openLine(link.string());
        ASSERT_GE(again, 0) << std::strerror(errno);
        EXPECT_TRUE(steadyFrames(readFor(again, 300)));
        ::close(again);

        ::kill(sim.pid(), SIGTERM);
        EXPECT_EQ(sim.waitExit(), 0);
        EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
        // Read only after the exit, so it holds all messages of the run. They must name the link
        // and both devices, and taking the emulator's own link back must not raise a warning.
        const std::string err = sim.err();
        EXPECT_NE(err.find("line vanished: " + link.string() +
                           (keepLink ? " kept, " : " removed, ") + before + " closed"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("line back: COM2 is " + after), std::string::npos) << err;
        EXPECT_EQ(err.find("warning"), std::string::npos) << err;
    }
}

// Three emulators want COM4 in turn: the first holds it, the second is refused and must leave the
// first undisturbed, and the third takes it over with --replace.
TEST_F(SimProgramTest, ASecondEmulatorOnARunningOnesPortIsRefusedUnlessItReplacesIt)
{
    const std::vector<std::string> port4 = {
        "--port",     "4",      "--ports-dir", m_ports.path().string(),
        "--scenario", "steady", "--afr",       "147",
        "--volts",    "200"};
    const fs::path link = m_ports.path() / "com4";
    SimProcess first(port4);
    ASSERT_TRUE(first.started());
    const std::string device = first.readLine();
    ASSERT_FALSE(device.empty()) << first.err();

    // Refused, naming the first and the way out; the first streams on, its link in place.
    SimProcess second(port4);
    // Refusal uses the same exit code as a bad command line. Standard output stays empty, so
    // nobody reading it can mistake the refusal for a device name.
    EXPECT_EQ(second.waitExit(), 2);
    EXPECT_EQ(second.out(), "");
    // Compared as a whole, so any further message on standard error fails the test too. The
    // process id and the device must be those of the first emulator.
    EXPECT_EQ(second.err(), "uego-sim: COM4 belongs to another uego-sim (process " +
                                std::to_string(first.pid()) + ", streaming on " + device +
                                "); stop it, choose another --port, or give --replace to stop "
                                "it and take COM4 over\n");
    EXPECT_EQ(fs::read_symlink(link), fs::path(device));
    // Still running after 100 ms. This does not reap it, so its real exit code can be asked for
    // after the replacement.
    EXPECT_EQ(first.waitExit(100), -1);
    int fd = openLine(link.string());
    ASSERT_GE(fd, 0) << std::strerror(errno);
    EXPECT_TRUE(steadyFrames(readFor(fd, 300)));
    ::close(fd);

    // --replace: the first is stopped, as by Ctrl-C, and the port is the new one's.
    std::vector<std::string> replacing = port4;
    replacing.push_back("--replace");
    SimProcess third(replacing);
    const std::string replaced = third.readLine();
    ASSERT_FALSE(replaced.empty()) << third.err();
    // 0, not 128 plus a signal number: the first emulator was asked to stop and finished by
    // itself, it was not killed outright.
    EXPECT_EQ(first.waitExit(), 0);
    // Checked after the first has exited, so its own clean-up must not have taken away the link
    // that now belongs to the third.
    EXPECT_EQ(fs::read_symlink(link), fs::path(replaced));
    fd = openLine(link.string());
    ASSERT_GE(fd, 0) << std::strerror(errno);
    EXPECT_TRUE(steadyFrames(readFor(fd, 300)));
    ::close(fd);

    ::kill(third.pid(), SIGTERM);
    EXPECT_EQ(third.waitExit(), 0);
    const std::string err = third.err();
    EXPECT_EQ(err.find("warning"), std::string::npos) << err;
    // Nothing left behind: neither the link nor the record of who streams on it.
    EXPECT_EQ(uego::test::entryNames(m_ports.path()), std::vector<std::string>{});
}

// SIGKILL cannot be caught, so the emulator leaves its link behind. The next one must take the
// port over without a warning, whereas a link that no emulator made is replaced with one.
TEST_F(SimProgramTest, ALinkLeftByAnEmulatorThatDiedIsReplacedWithoutAWord)
{
    const std::vector<std::string> port5 = {
        "--port", "5", "--ports-dir", m_ports.path().string(), "--scenario", "steady"};
    const fs::path link = m_ports.path() / "com5";
    {
        SimProcess killed(port5);
        ASSERT_FALSE(killed.readLine().empty()) << killed.err();
        ::kill(killed.pid(), SIGKILL);
        // Waiting here also reaps the process; until then the dead emulator would still hold its
        // process id.
        EXPECT_EQ(killed.waitExit(), 128 + SIGKILL);
    }
    ASSERT_TRUE(fs::is_symlink(link)); // it had no time to remove it

    // --replace too takes a port that no running emulator has.
    for (const bool replace : {false, true}) {
        // The first round ends with SIGKILL, so that the second, with --replace, again finds a
        // link left behind. The second ends with SIGTERM and so may clean up.
        std::vector<std::string> args = port5;
        if (replace)
            args.push_back("--replace");
        SimProcess next(args);
        const std::string device = next.readLine();
        ASSERT_FALSE(device.empty()) << next.err();
        EXPECT_EQ(fs::read_symlink(link), fs::path(device));
        ::kill(next.pid(), replace ? SIGTERM : SIGKILL);
        // The exit code differs between the rounds and is not checked. The wait is needed because
        // err reads until the program has ended.
        next.waitExit();
        EXPECT_EQ(next.err().find("warning"), std::string::npos) << next.err();
    }

    // A link of another origin (made by hand) is replaced, and said so.
    m_ports.link(5, "/dev/null");
    SimProcess next(port5);
    ASSERT_FALSE(next.readLine().empty()) << next.err();
    ::kill(next.pid(), SIGTERM);
    EXPECT_EQ(next.waitExit(), 0);
    EXPECT_NE(next.err().find("warning: replacing the link " + link.string() + " -> /dev/null"),
              std::string::npos)
        << next.err();
}

// The line goes at 0.3 seconds and would return only about 10 seconds later, but the run is over
// at 1 second. An emulator that sat out the outage first would exceed the 3 second wait and give
// -1.
TEST_F(SimProgramTest, DurationEndingDuringTheOutageEndsTheRun)
{
    SimProcess sim({"--print-only", "--scenario", "steady", "--vanish-after", "0.3", "--vanish-for",
                    "10", "--duration", "1"});
    ASSERT_TRUE(sim.started());
    EXPECT_FALSE(sim.readLine().empty());
    EXPECT_EQ(sim.waitExit(3000), 0);
    EXPECT_EQ(sim.out(), ""); // no second device
}

// Checks at the program's edge what the parser tests cannot: the exit code, and that the reason
// goes to standard error while standard output stays empty.
TEST_F(SimProgramTest, BadCommandLineExitsWith2AndSaysWhy)
{
    // The playback row is well formed and fails only when its file is opened, yet it must end with
    // 2 like the others.
    const struct
    {
        std::vector<std::string> args;
        const char *says;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--port", "12"}, "--port"},
        {{"--scenario", "playback", "--file", "/nonexistent/run1.txt"}, "cannot read"},
        {{"--print-only", "--replace"}, "--print-only makes no link, so --replace does not apply"},
    };
    for (const auto &c : cases) {
        SimProcess sim(c.args);
        ASSERT_TRUE(sim.started());
        EXPECT_EQ(sim.waitExit(), 2) << c.says;
        EXPECT_EQ(sim.out(), "") << c.says;
        const std::string err = sim.err();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }

    // Help that was asked for is a success: it goes to standard output, with exit code 0.
    SimProcess help({"--help"});
    EXPECT_EQ(help.waitExit(), 0);
    const std::string helpText = help.out();
    EXPECT_NE(helpText.find("Usage: uego-sim"), std::string::npos);
    EXPECT_NE(helpText.find("--replace"), std::string::npos);
}

} // namespace
