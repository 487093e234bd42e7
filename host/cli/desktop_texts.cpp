#include "cli/desktop_texts.hpp"

namespace kavio {

std::string follow_theme_refusal(const WallpaperDesktop& desktop, std::string_view picture, std::string_view twin) {
    return "o desktop " + desktop.name +
           " não troca o papel de parede entre o tema claro e o escuro sem um programa aberto; defina um só modo (--set " +
           std::string(picture) + " ou --set " + std::string(twin) +
           "), ou um timer que defina um de manhã e o outro à noite (o README e man kavio mostram um)";
}

std::string one_picture_note(const WallpaperDesktop& desktop, PixelSize primary) {
    return "O desktop " + desktop.name +
           " mostra a mesma imagem em todos os monitores: desenhada no tamanho do monitor principal, " +
           size_text(primary) + ".";
}

std::string nearest_size_note(std::string_view monitor, PixelSize own, PixelSize drawn) {
    const std::string name = monitor.empty() ? "sem nome" : std::string(monitor);
    return "O monitor " + name + " tem " + size_text(own) +
           ", fora do que o KAVIO desenha (cada lado de 16 a 16384 pixels): recebe a imagem em " + size_text(drawn) +
           ".";
}

}  // namespace kavio
