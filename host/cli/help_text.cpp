#include "cli/help_text.hpp"

#include "core/app_identity.hpp"

namespace kavio {

std::string help_text() {
    return R"(Uso: kavio [OPÇÃO...]

Sem opções, abre a janela do KAVIO.

  --help                     mostra esta ajuda e sai
  --version                  mostra a versão e sai
  --list                     lista os 168 papéis de parede do catálogo, um por
                             linha: id, nome, padrão, paleta e modo
  --screens                  lista os monitores, um por linha: nome, tamanho,
                             posição e principal no monitor principal
  --export IMAGEM --out ARQUIVO.png
                             desenha a IMAGEM e a grava em ARQUIVO.png
  --set IMAGEM               desenha a IMAGEM e a define como papel de parede,
                             salva onde a janela salva os papéis de parede
  --size LARGURAxALTURA      o tamanho em pixels, cada lado de 16 a 16384
                             (padrão: 3840x2160); --size screen usa o tamanho
                             do monitor principal; com --set, --size screens
                             dá a cada monitor a imagem no seu tamanho
  --follow-theme             com --set: os dois modos da imagem, o claro no
                             tema claro e o escuro no tema escuro (GNOME e
                             KDE Plasma)

IMAGEM é o id de um papel de parede do catálogo (como hills-fire), random
(uma composição ao acaso, que o kavio mostra para ser desenhada de novo) ou
uma composição PADRÃO:PALETA:SEMENTE[:light]: o padrão de 0 a 5 ou o seu nome
(flowing-hills, smooth-wave, sand-dunes, mountains, concentric-arcs,
desert-dunes), a paleta de 0 a 13 ou o seu nome (como fire ou toxic-glow), a
semente de 0 a 99999 e, no fim, light para o modo claro.

Exemplos:
  kavio --export hills-fire --out colinas.png
  kavio --export mountains:ocean-depths:4242:light --out montanhas.png --size 3440x1440
  kavio --set random --size screens
  kavio --set hills-fire --size screens --follow-theme

Saída: 0 quando dá certo, 1 quando a linha de comando ou a imagem estão
erradas, 2 quando o sistema falha (sem tela, papel de parede recusado).
)";
}

std::string version_text() { return "kavio " + std::string(kVersion) + "\n"; }

}  // namespace kavio
