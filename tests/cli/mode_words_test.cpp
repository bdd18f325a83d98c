// SPDX-License-Identifier: GPL-3.0-or-later
// The words `sample` takes for the plot modes: one for every mode of the plot mode table, in
// any case, listed in the help and the usage error as the user has always read them, and the
// same words in the shell's completion.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "cli/mode_words.h"

namespace cli_test {
namespace {

TEST(CliModeWords, EveryModeIsTakenByItsWordInAnyCase) {
    struct Case {
        std::string typed;
        lab::PlotMode mode;
    };
    const Case cases[] = {
        {"AD0", lab::PlotMode::Ad0},         {"ad1", lab::PlotMode::Ad1},
        {"Ad0/1", lab::PlotMode::Ad01},      {"ad0/1/2", lab::PlotMode::Ad012},
        {"PORT", lab::PlotMode::Port},       {"bit", lab::PlotMode::Bits},
        {"plotter", lab::PlotMode::Plotter}, {"PLOTTER2", lab::PlotMode::Plotter2},
        {"xy", lab::PlotMode::Xy},
    };
    std::set<lab::PlotMode> taken;
    for (const Case& c : cases) {
        EXPECT_EQ(cli::ModeOfWord(c.typed), c.mode) << c.typed;
        taken.insert(c.mode);
    }
    // A mode the table holds and no row above names would be a mode the user cannot type.
    EXPECT_EQ(taken.size(), lab::kAllPlotModes.size());
    for (const std::string typed : {"AD3", "Port 0...7", "Bit 0...7", "Plotter 2", "", "X"})
        EXPECT_FALSE(cli::ModeOfWord(typed).has_value()) << typed;
}

TEST(CliModeWords, EachModeIsListedOnceInTheOrderOfTheHelp) {
    EXPECT_EQ(cli::ModeWordList(), "AD0, AD1, AD0/1, AD0/1/2, Port, Bit, Plotter, Plotter2 or XY");
    const std::vector<lab::PlotMode> listed = cli::ModesAsListed();
    EXPECT_EQ(std::set<lab::PlotMode>(listed.begin(), listed.end()).size(),
              lab::kAllPlotModes.size());
    EXPECT_EQ(listed.size(), lab::kAllPlotModes.size());
}

TEST(CliModeWords, TheHelpOfSampleNamesEveryMode) {
    const cli::Command* sample = cli::FindCommand("sample");
    ASSERT_NE(sample, nullptr);
    const std::string help(sample->help);
    EXPECT_NE(help.find("\nMODE is " + cli::ModeWordList() + ". Takes the samples\n"),
              std::string::npos)
        << help;
}

// The completion script is written by hand: its words for sample's MODE are the words the
// command takes, no more and no fewer.
TEST(CliModeWords, TheShellCompletesExactlyTheWordsSampleTakes) {
    std::ifstream script(std::string(KESTRUM_SOURCE_DIR) + "/src/cli/kestrum-cli.bash");
    ASSERT_TRUE(script.is_open());
    std::stringstream text;
    text << script.rdbuf();
    const std::string all = text.str();
    const std::size_t sample = all.find("        sample)");
    ASSERT_NE(sample, std::string::npos);
    const std::regex words(R"re(else\s+COMPREPLY=\(\$\(compgen -W "([^"]*)")re");
    std::smatch found;
    const std::string rest = all.substr(sample);
    ASSERT_TRUE(std::regex_search(rest, found, words));
    std::set<std::string> completed;
    std::istringstream list(found[1].str());
    for (std::string word; list >> word;)
        completed.insert(word);
    std::set<std::string> taken;
    for (const lab::PlotMode mode : lab::kAllPlotModes)
        taken.insert(std::string(cli::ModeWord(mode)));
    EXPECT_EQ(completed, taken);
}

}  // namespace
}  // namespace cli_test
