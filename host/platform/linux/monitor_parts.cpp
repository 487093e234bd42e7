#include "platform/linux/monitor_parts.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/linux/glib_handles.hpp"

namespace kavio {
namespace {

// The picture as GdkPixbuf decodes it: 8 bits a channel, as the engine's PNGs are.
Result<GObjectHandle<GdkPixbuf>> decode_png(std::span<const std::uint8_t> png) {
    GObjectHandle<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!loader) return Error{"o decodificador de PNG do GdkPixbuf não está instalado"};
    GErrorHandle written;
    const bool wrote = gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), written.put());
    // Closed after a failed write too, or the loader warns as it goes; the
    // write's error is the one told.
    GErrorHandle closed;
    const bool closes = gdk_pixbuf_loader_close(loader.get(), closed.put());
    if (!wrote || !closes) {
        return Error{"a imagem desenhada não pôde ser lida: " + error_message(wrote ? closed : written)};
    }
    GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader.get());  // the loader's
    if (!picture) return Error{"a imagem desenhada não pôde ser lida"};
    return GObjectHandle<GdkPixbuf>(GDK_PIXBUF(g_object_ref(picture)));
}

Result<std::vector<std::uint8_t>> encode_png(GdkPixbuf* picture) {
    gchar* bytes = nullptr;
    gsize size = 0;
    GErrorHandle error;
    if (!gdk_pixbuf_save_to_buffer(picture, &bytes, &size, "png", error.put(), nullptr)) {
        return Error{"a parte de um monitor não pôde ser gravada como PNG: " + error_message(error)};
    }
    const GText owned(bytes);
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes);
    return std::vector<std::uint8_t>(first, first + size);
}

}  // namespace

Result<std::vector<MonitorPart>> cut_into_parts(const ModeRenditions& mode, std::span<const Monitor> monitors) {
    const Rendition& whole = mode.renditions.front();
    auto picture = decode_png(whole.png);
    if (!picture) return Error{picture.error()};
    const PixelRect box = layout_box(monitors);
    if (gdk_pixbuf_get_width(picture->get()) != box.width || gdk_pixbuf_get_height(picture->get()) != box.height) {
        return Error{"a imagem desenhada não tem o tamanho do conjunto dos monitores, " + size_text(box.size())};
    }
    std::vector<MonitorPart> parts;
    for (const Monitor& monitor : monitors) {
        const PixelRect part = part_of_box(box, monitor);
        // Shares the picture's pixels: nothing is copied before encoding.
        const GObjectHandle<GdkPixbuf> cut(
            gdk_pixbuf_new_subpixbuf(picture->get(), part.x, part.y, part.width, part.height));
        auto png = encode_png(cut.get());
        if (!png) return Error{png.error()};
        parts.push_back({part, part_file(whole.file, part), std::move(*png)});
    }
    return parts;
}

}  // namespace kavio
