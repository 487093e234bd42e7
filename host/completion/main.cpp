// Build-time writer of kavio's shell completion scripts, from the options
// table and the embedded catalogue the program itself reads:
//
//   kavio_completions bash|zsh|fish FILE
#include <fstream>
#include <iostream>
#include <string_view>

#include "cli/catalogue.hpp"
#include "completion/shell_scripts.hpp"

namespace {

kavio::Result<std::string> script(std::string_view shell, const kavio::Catalogue& catalogue) {
    if (shell == "bash") return kavio::bash_script(catalogue);
    if (shell == "zsh") return kavio::zsh_script(catalogue);
    if (shell == "fish") return kavio::fish_script(catalogue);
    return kavio::Error{"no completion for the shell " + std::string(shell)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kavio_completions bash|zsh|fish FILE\n";
        return 1;
    }
    const auto& catalogue = kavio::embedded_catalogue();
    if (!catalogue) {
        std::cerr << "kavio_completions: " << catalogue.error() << "\n";
        return 1;
    }
    const auto text = script(argv[1], *catalogue);
    if (!text) {
        std::cerr << "kavio_completions: " << text.error() << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << *text;
    out.close();
    if (!out) {
        std::cerr << "kavio_completions: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
