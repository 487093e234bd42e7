// What the tests of kavio on two monitors share: an Xorg with the dummy
// driver whose first two outputs are a 3440 × 1440 ultrawide (primary) and,
// right of it, a 1080 × 1920 portrait monitor, and reading the files kavio
// wrote for them; with the desktops' settings services they are set through.
#pragma once

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/desktop_services.hpp"
#include "e2e/file_text.hpp"
#include "e2e/host_fixture.hpp"
#include "e2e/program_run.hpp"
#include "platform/linux/glib_handles.hpp"

namespace kavio::e2e {

// The files under `folder`, each named from it, in order; none where it is missing.
std::vector<std::string> files_under(const std::string& folder);

// Width and height from a PNG's header.
std::pair<int, int> png_size(const std::string& path);

// The server, while it lives. The portrait monitor's top is at
// `portrait_top` (0: level with the ultrawide's); the screen may grow to
// `widest` pixels when a test moves a monitor.
class TwoMonitorX {
public:
    explicit TwoMonitorX(int portrait_top = 0, int widest = 4520);
    ~TwoMonitorX();
    TwoMonitorX(const TwoMonitorX&) = delete;
    TwoMonitorX& operator=(const TwoMonitorX&) = delete;
    const std::string& display() const { return display_; }
    // Why there is no display, when there is none.
    const std::string& failure() const { return failure_; }

private:
    ScratchDir dir_;
    GObjectHandle<GSubprocess> server_;
    std::string display_;
    std::string failure_;
};

// A test of kavio on the server its suite starts in SetUpTestSuite; each
// begins with none of kavio's files.
class TwoMonitorTest : public testing::Test {
protected:
    static void TearDownTestSuite();

    void SetUp() override;

    // kavio on the server, the environment changed as run_program changes it.
    ProgramRun kavio(std::vector<std::string> args, std::vector<std::string> env = {});

    std::vector<std::string> written() const { return files_under(folder_); }

    static inline TwoMonitorX* screens = nullptr;
    const std::string folder_ = std::string(g_get_home_dir()) + "/.cache/kavio";
};

}  // namespace kavio::e2e
