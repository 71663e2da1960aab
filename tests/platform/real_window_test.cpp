// A real window on an X server of the test's own (Xvfb), whose GL renderer
// is Mesa's llvmpipe, as on a machine without a GPU: the game draws with its
// own software drawing unless SDL_RENDER_DRIVER names a renderer, and the
// window manager is told the window's minimum size whatever the renderer.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_game.h"

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXprop = "/usr/bin/xprop";

// What a start in a real window gave, handed back from a child process.
struct WindowStart {
    int started = 0;
    char renderer[32] = "";
    int minimumWidth = 0;   // as the window manager is told it (WM_NORMAL_HINTS)
    int minimumHeight = 0;
};

class RealWindowTest : public WorkFolderTest {
protected:
    static void SetUpTestSuite() {
        if (access(kXvfb, X_OK) != 0 || access(kXprop, X_OK) != 0) return;
        toolsFound = true;
        // A display number of the test's own, free of any server already
        // there. The server tells the number on a pipe once it takes
        // connections (-displayfd), and ends at once when another server
        // holds the number; -noreset keeps it taking them when its last
        // client leaves, where a reset would refuse the next one.
        for (int attempt = 0; attempt < 8 && display.empty(); ++attempt) {
            const int number = 300 + (getpid() * 7 + attempt * 131) % 3000;
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (access(lock.c_str(), F_OK) == 0) continue;
            if (StartServer(number)) display = ":" + std::to_string(number);
        }
    }

    // Starts Xvfb on that number and waits for its word that it is ready.
    static bool StartServer(int number) {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) return false;
        const std::string name = ":" + std::to_string(number);
        const std::string readyFd = std::to_string(ready[1]);
        server = fork();
        if (server == 0) {
            fcntl(ready[1], F_SETFD, 0);
            std::freopen("/dev/null", "w", stderr);
            execl(kXvfb, kXvfb, name.c_str(), "-displayfd", readyFd.c_str(), "-noreset", "-screen", "0",
                  "1024x768x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string answer;
        if (server > 0) {
            // Generous: a loaded machine can take long to start a server.
            pollfd wait{ready[0], POLLIN, 0};
            char text[16];
            while (answer.find('\n') == std::string::npos && poll(&wait, 1, 60 * 1000) > 0) {
                const ssize_t got = read(ready[0], text, sizeof text);
                if (got <= 0) break;  // it ended: the number is taken
                answer.append(text, static_cast<size_t>(got));
            }
        }
        close(ready[0]);
        if (answer == std::to_string(number) + "\n") return true;
        TearDownTestSuite();
        return false;
    }

    static void TearDownTestSuite() {
        if (server <= 0) return;
        kill(server, SIGTERM);
        int status = 0;
        waitpid(server, &status, 0);
        server = -1;
    }

    // Opens the window in a child process (the GL driver's threads and
    // memory go with it) with SDL_RENDER_DRIVER as given ("" unset).
    WindowStart StartWindow(const std::string& renderDriver) {
        WindowStart result;
        int channel[2];
        if (pipe(channel) != 0) return result;
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (renderDriver.empty()) unsetenv("SDL_RENDER_DRIVER");
            else setenv("SDL_RENDER_DRIVER", renderDriver.c_str(), 1);
            platformSeams.scriptedInput = 1;
            platformSeams.noVsync = 1;
            platformSeams.soundFont = "none";
            const std::string title = "window-test-" + std::to_string(getpid());
            ChangeWindowMode(1);
            SetWindowTitle(title.c_str());
            WindowStart start;
            start.started = InitLibrary() == 0;
            std::snprintf(start.renderer, sizeof start.renderer, "%s", RendererName().c_str());
            const std::string command = std::string(kXprop) + " -display " + display + " -name " + title +
                                        " WM_NORMAL_HINTS 2>/dev/null";
            if (std::FILE* hints = popen(command.c_str(), "r")) {
                char line[256];
                while (std::fgets(line, sizeof line, hints))
                    if (const char* at = std::strstr(line, "minimum size: "))
                        std::sscanf(at, "minimum size: %d by %d", &start.minimumWidth, &start.minimumHeight);
                pclose(hints);
            }
            _exit(write(channel[1], &start, sizeof start) == sizeof start ? 0 : 1);
        }
        close(channel[1]);
        if (child > 0 && read(channel[0], &result, sizeof result) != sizeof result) result = WindowStart{};
        close(channel[0]);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        return result;
    }

    static bool toolsFound;  // Xvfb and xprop are there
    static pid_t server;
    static std::string display;
};

bool RealWindowTest::toolsFound = false;
pid_t RealWindowTest::server = -1;
std::string RealWindowTest::display;

struct RendererCase {
    const char* name;
    const char* renderDriver;  // SDL_RENDER_DRIVER ("" unset)
    const char* renderer;      // the renderer the window draws with
};

class RendererChoiceTest : public RealWindowTest, public ::testing::WithParamInterface<RendererCase> {};

TEST_P(RendererChoiceTest, SoftwareRasterizerGivesWayUnlessARendererIsNamed) {
    if (!toolsFound) GTEST_SKIP() << "needs Xvfb and xprop";
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    const RendererCase& c = GetParam();
    const WindowStart start = StartWindow(c.renderDriver);
    ASSERT_EQ(start.started, 1);
    EXPECT_STREQ(start.renderer, c.renderer);
    // A GL renderer makes the window again; the minimum is told after that.
    EXPECT_EQ(start.minimumWidth, 320);
    EXPECT_EQ(start.minimumHeight, 240);
}

INSTANTIATE_TEST_SUITE_P(Llvmpipe, RendererChoiceTest,
                         ::testing::Values(RendererCase{"NothingNamed", "", "software"},
                                           RendererCase{"OpenglNamed", "opengl", "opengl"},
                                           RendererCase{"SoftwareNamed", "software", "software"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftwareRasterizerTest, TellsTheProcessorsRasterizersFromGpus) {
    struct Case {
        const char* glRenderer;
        int software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1},
        {"softpipe", 1},
        {"Software Rasterizer", 1},
        {"Mesa X11 swrast", 1},
        {"D3D12 (Microsoft Basic Render Driver)", 1},
        // GPUs, some of them compiled through LLVM too.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", 0},
        {"virgl (Mesa Intel(R) Xe Graphics (TGL GT2))", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
    EXPECT_EQ(IsSoftwareRasterizer(nullptr), 0);
}

}  // namespace
