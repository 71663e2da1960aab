// A real window on an X server of the test's own (Xvfb), whose GL renderer
// is Mesa's llvmpipe, as on a machine without a GPU: the game draws with its
// own software drawing unless SDL_RENDER_DRIVER names a renderer, and the
// window manager is told the window's minimum size whatever the renderer.
// Where no GPU device is there at all, no GL renderer is made to be refused.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_game.h"
#include "support/x_server.h"

namespace {

constexpr const char* kXprop = "/usr/bin/xprop";

// What a start in a real window gave, handed back from a child process.
struct WindowStart {
    int started = 0;
    char renderer[32] = "";
    int minimumWidth = 0;   // as the window manager is told it (WM_NORMAL_HINTS)
    int minimumHeight = 0;
    int glLoaded = 0;       // a GL library was loaded into the process
};

// Whether the process has a GL library (and with it the GL driver) mapped.
int GlLoaded() {
    int loaded = 0;
    if (std::FILE* maps = std::fopen("/proc/self/maps", "r")) {
        char line[1024];
        while (std::fgets(line, sizeof line, maps))
            if (std::strstr(line, "/libGL") || std::strstr(line, "/libEGL") || std::strstr(line, "_dri.so")) loaded = 1;
        std::fclose(maps);
    }
    return loaded;
}

// The device files the start looks among for a GPU.
enum Devices {
    MachinesOwn,   // this machine's /dev
    NoGpu,         // none
    RenderNode,    // a DRM render node
    VendorDevice,  // NVIDIA's own driver's device
};

class RealWindowTest : public WorkFolderTest {
protected:
    static void SetUpTestSuite() {
        if (!TestXServer::Installed() || access(kXprop, X_OK) != 0) return;
        toolsFound = true;
        server = new TestXServer;
        server->Start();
    }

    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    // Opens the window in a child process (the GL driver's threads and
    // memory go with it) with SDL_RENDER_DRIVER as given ("" unset).
    WindowStart StartWindow(const std::string& renderDriver, Devices devices) {
        namespace fs = std::filesystem;
        WindowStart result;
        std::string deviceFolder;
        if (devices != MachinesOwn) {
            deviceFolder = folder + "/dev";
            fs::create_directories(deviceFolder + "/dri");
            // card0 alone is a display without a GPU behind it (a firmware framebuffer).
            if (!WriteTextFile(deviceFolder + "/dri/card0", "")) return result;
            if (devices == RenderNode && !WriteTextFile(deviceFolder + "/dri/renderD128", "")) return result;
            if (devices == VendorDevice && !WriteTextFile(deviceFolder + "/nvidiactl", "")) return result;
        }
        const std::string display = server->Display();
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
            platformSeams.deviceFolder = deviceFolder;
            const std::string title = "window-test-" + std::to_string(getpid());
            ChangeWindowMode(1);
            SetWindowTitle(title.c_str());
            WindowStart start;
            start.started = InitLibrary() == 0;
            std::snprintf(start.renderer, sizeof start.renderer, "%s", RendererName().c_str());
            start.glLoaded = GlLoaded();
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
    static TestXServer* server;
};

bool RealWindowTest::toolsFound = false;
TestXServer* RealWindowTest::server = nullptr;

struct RendererCase {
    const char* name;
    const char* renderDriver;  // SDL_RENDER_DRIVER ("" unset)
    Devices devices;
    const char* renderer;      // the renderer the window draws with
    int glLoaded;              // 1 a GL renderer was made (and maybe refused), 0 none, -1 either
};

class RendererChoiceTest : public RealWindowTest, public ::testing::WithParamInterface<RendererCase> {};

TEST_P(RendererChoiceTest, SoftwareRasterizerGivesWayUnlessARendererIsNamed) {
    if (!toolsFound) GTEST_SKIP() << "needs Xvfb and xprop";
    ASSERT_TRUE(server->Running()) << "Xvfb did not start";
    const RendererCase& c = GetParam();
    const WindowStart start = StartWindow(c.renderDriver, c.devices);
    ASSERT_EQ(start.started, 1);
    EXPECT_STREQ(start.renderer, c.renderer);
    if (c.glLoaded >= 0) {
        EXPECT_EQ(start.glLoaded, c.glLoaded);
    }
    // A GL renderer makes the window again; the minimum is told after that.
    EXPECT_EQ(start.minimumWidth, 320);
    EXPECT_EQ(start.minimumHeight, 240);
}

INSTANTIATE_TEST_SUITE_P(Llvmpipe, RendererChoiceTest,
                         ::testing::Values(RendererCase{"NothingNamed", "", MachinesOwn, "software", -1},
                                           RendererCase{"NoGpuDevice", "", NoGpu, "software", 0},
                                           RendererCase{"RenderNode", "", RenderNode, "software", 1},
                                           RendererCase{"VendorDevice", "", VendorDevice, "software", 1},
                                           RendererCase{"OpenglNamed", "opengl", NoGpu, "opengl", 1},
                                           RendererCase{"SoftwareNamed", "software", MachinesOwn, "software", -1}),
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
