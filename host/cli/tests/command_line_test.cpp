#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "cli/tests/fake_host.hpp"

namespace kavio {
namespace {

using test_support::FakeHost;
using test_support::Finished;
using test_support::run;

TEST(CommandLine, AnswersHelpVersionAndListWithoutThePlatform) {
    FakeHost host;
    Finished help = run(host, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Uso: kavio"), std::string::npos);
    EXPECT_EQ(run(host, {"--version"}).out, "kavio 0.1.0\n");
    Finished list = run(host, {"--list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 168);
    EXPECT_EQ(list.out.substr(0, list.out.find('\n')), "hills-fire\tColinas Fogo\tflowing-hills\tfire\tclaro");
    EXPECT_TRUE(host.steps.empty());
}

TEST(CommandLine, ExportChecksTheFileFirstThenDrawsAndWrites) {
    FakeHost host;
    Finished r = run(host, {"--export", "hills-fire-d", "--out", "/tmp/a.png", "--size", "1290x2796"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(host.steps, (std::vector<std::string>{"check /tmp/a.png", "render", "write /tmp/a.png"}));
    EXPECT_EQ(host.drawn_size, (PixelSize{1290, 2796}));
    EXPECT_EQ(host.drawn->palette, 4);
    EXPECT_FALSE(host.drawn->inverted);
    EXPECT_EQ(r.out, "Salvo em /tmp/a.png\n");
}

TEST(CommandLine, SetDrawsTheScreensSizeAndTellsARandomComposition) {
    FakeHost host;
    Finished r = run(host, {"--set", "random", "--size", "screen"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(host.steps, (std::vector<std::string>{"screen", "render", "set"}));
    EXPECT_EQ(host.drawn_size, (PixelSize{2560, 1600}));
    EXPECT_EQ(host.set_file(), "kavio-custom-1.png");
    EXPECT_EQ(r.out, "Desenhado: smooth-wave:stone:1:light\nPapel de parede definido: /cache/kavio/x.png\n");
}

TEST(CommandLine, EachFailureHasItsStatusAndMessageAndWritesNothing) {
    struct Case {
        std::vector<std::string_view> args;
        void (*spoil)(FakeHost&);
        int status;
        std::string_view message;
        bool drawn;  // a failure found before drawing costs no drawing
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, [](FakeHost&) {}, 1, "kavio: opção desconhecida: --bogus\n", false},
        {{"--export", "nope", "--out", "a.png"}, [](FakeHost&) {}, 1, "papel de parede desconhecido", false},
        {{"--export", "hills-fire", "--out", "/no/a.png"},
         [](FakeHost& h) { h.output_ok = Error{"a pasta /no não existe"}; },
         1,
         "kavio: a pasta /no não existe\n",
         false},
        {{"--set", "hills-fire", "--size", "screen"},
         [](FakeHost& h) { h.screen = Error{"sem tela"}; },
         2,
         "kavio: sem tela\n",
         false},
        {{"--set", "hills-fire"}, [](FakeHost& h) { h.png = Error{"sem tela"}; }, 2, "kavio: sem tela\n", true},
        {{"--export", "hills-fire", "--out", "a.png"},
         [](FakeHost& h) { h.write_ok = Error{"disco cheio"}; },
         2,
         "kavio: não foi possível gravar a.png: disco cheio\n",
         true},
        {{"--set", "hills-fire"},
         [](FakeHost& h) { h.set_ok = Error{"recusado"}; },
         2,
         "kavio: não foi possível definir o papel de parede: recusado\n",
         true},
        {{"--set", "hills-fire"},
         [](FakeHost& h) {
             h.set_ok = Error{"o shell do Plasma não respondeu a tempo", ErrorKind::unconfirmed};
         },
         2,
         "kavio: o papel de parede não foi confirmado: o shell do Plasma não respondeu a tempo\n",
         true},
    };
    for (const Case& c : cases) {
        FakeHost host;
        c.spoil(host);
        Finished r = run(host, c.args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.status == 1, r.err.find("kavio --help") != std::string::npos) << r.err;
        EXPECT_EQ(host.drawn.has_value(), c.drawn) << c.message;
        EXPECT_TRUE(c.drawn || r.out.empty()) << r.out;
    }
}

// A standard output that takes nothing, as a full disk.
class FullOutput : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandLine, OutputThatCannotBeWrittenFailsTheCommand) {
    for (std::vector<std::string_view> args : {std::vector<std::string_view>{"--help"},
                                               {"--version"},
                                               {"--list"},
                                               {"--export", "hills-fire", "--out", "a.png"}}) {
        FakeHost host;
        FullOutput full;
        std::ostream out(&full);
        std::ostringstream err;
        const int status = run_command_line(
            args, host, [] { return std::uint32_t{1}; }, out, err);
        EXPECT_EQ(status, 2) << args[0];
        EXPECT_EQ(err.str(), "kavio: a saída padrão não pôde ser escrita\n") << args[0];
    }
}

}  // namespace
}  // namespace kavio
