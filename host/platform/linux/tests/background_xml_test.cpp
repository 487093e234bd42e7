// The background XML that KAVIO writes, read by GNOME's own slideshow reader
// (GnomeBGSlideShow of gnome-desktop's libgnome-bg, the code GNOME Shell
// draws each monitor's background with): asked for each monitor's size, it
// answers with that monitor's file. The library is loaded at run time, as
// the test needs no headers of it and the program never links it.
#include <dlfcn.h>
#include <glib-object.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "wallpaper/desktop_formats.hpp"

namespace kavio {
namespace {

// gnome-bg-slide-show.h, as the library exports it.
using SlideShowNew = GObject* (*)(const char* filename);
using SlideShowLoad = gboolean (*)(GObject* self, GError** error);
using CurrentSlide = void (*)(GObject* self, int width, int height, double* progress, double* duration,
                              gboolean* is_fixed, const char** file1, const char** file2);

class GnomeSlideShowReader {
public:
    GnomeSlideShowReader() : library_(dlopen("libgnome-bg-4.so.2", RTLD_NOW | RTLD_LOCAL)) {
        if (!library_) return;
        make_ = reinterpret_cast<SlideShowNew>(dlsym(library_, "gnome_bg_slide_show_new"));
        load_ = reinterpret_cast<SlideShowLoad>(dlsym(library_, "gnome_bg_slide_show_load"));
        current_ = reinterpret_cast<CurrentSlide>(dlsym(library_, "gnome_bg_slide_show_get_current_slide"));
    }
    ~GnomeSlideShowReader() {
        if (library_) dlclose(library_);
    }
    GnomeSlideShowReader(const GnomeSlideShowReader&) = delete;
    GnomeSlideShowReader& operator=(const GnomeSlideShowReader&) = delete;

    bool loaded() const { return make_ && load_ && current_; }

    // The file GNOME draws a monitor of this size from.
    std::string file_for(const std::string& xml, int width, int height) const {
        GObject* show = make_(xml.c_str());
        GError* error = nullptr;
        std::string file = "(not loaded)";
        if (load_(show, &error)) {
            double progress = 0, duration = 0;
            gboolean fixed = FALSE;
            const char* first = nullptr;
            const char* second = nullptr;
            current_(show, width, height, &progress, &duration, &fixed, &first, &second);
            file = first ? first : "(none)";
        } else {
            file = error->message;
            g_error_free(error);
        }
        g_object_unref(show);
        return file;
    }

private:
    void* library_;
    SlideShowNew make_ = nullptr;
    SlideShowLoad load_ = nullptr;
    CurrentSlide current_ = nullptr;
};

TEST(BackgroundXml, GnomesReaderGivesEachMonitorTheFileOfItsOwnSize) {
    GnomeSlideShowReader reader;
    ASSERT_TRUE(reader.loaded()) << "libgnome-bg-4-2 is not installed: " << dlerror();
    const std::string folder = std::filesystem::temp_directory_path() / ("kavio-xml-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder + "/R&D <1>");
    const std::vector<SizedFile> files = {{{3440, 1440}, folder + "/R&D <1>/kavio-hills-fire-3440x1440.png"},
                                          {{1080, 1920}, folder + "/R&D <1>/kavio-hills-fire-1080x1920.png"},
                                          {{1920, 1080}, folder + "/R&D <1>/kavio-hills-fire-1920x1080.png"}};
    const std::string xml = folder + "/kavio-hills-fire.xml";
    std::ofstream(xml) << background_xml(files);
    // Each monitor as GNOME may ask: in physical pixels, or in logical ones at a scale of 2.
    const struct {
        int width, height;
        std::size_t file;
    } monitors[] = {{3440, 1440, 0}, {1080, 1920, 1}, {1920, 1080, 2}, {1720, 720, 0}, {540, 960, 1}, {960, 540, 2}};
    for (const auto& monitor : monitors) {
        EXPECT_EQ(reader.file_for(xml, monitor.width, monitor.height), files[monitor.file].path)
            << monitor.width << "x" << monitor.height;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kavio
