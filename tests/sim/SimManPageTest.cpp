// The emulator's manual page says what its --help says: the same options and the same
// scenarios, none missing from either.
#include "SimOptions.h"
#include "TestProgramFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using Names = std::set<std::string>;

std::string manPage()
{
    std::ifstream file(uego::test::besideTestProgram(UEGO_SIM_MAN_PAGE));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every option a text names: "--name" (or "-h"), after a space, a comma or a bracket.
Names optionsIn(const std::string &text)
{
    Names names;
    static const std::regex kOption(R"((?:^|[\s,(])(--[a-z][a-z-]*[a-z]|-h)\b)");
    for (std::sregex_iterator it(text.begin(), text.end(), kOption), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

// The manual page's text as it reads: roff's escaped dashes made plain.
std::string plainRoff(std::string text)
{
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;)
        text.replace(at, 2, "-");
    return text;
}

// The scenarios --help lists: the words indented by six spaces under --scenario.
Names scenariosInHelp(const std::string &help)
{
    Names names;
    static const std::regex kEntry(R"(^      ([a-z]+)(?: |$))");
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, kEntry))
            names.insert(match[1]);
    }
    return names;
}

// The scenarios the manual page lists: the bold words of the list under --scenario.
Names scenariosInManPage(const std::string &page)
{
    Names names;
    const std::size_t from = page.find(".BI \\-\\-scenario");
    const std::size_t to = page.find("\n.RE", from);
    if (from == std::string::npos || to == std::string::npos)
        return names;
    std::istringstream lines(page.substr(from, to - from));
    bool term = false; // the line after .TP names the entry
    for (std::string line; std::getline(lines, line);) {
        if (term && line.rfind(".B ", 0) == 0)
            names.insert(line.substr(3));
        term = line.rfind(".TP", 0) == 0;
    }
    return names;
}

TEST(SimManPageTest, NamesTheOptionsOfTheHelpText)
{
    const Names help = optionsIn(uego::sim::helpText());
    const Names page = optionsIn(plainRoff(manPage()));
    ASSERT_FALSE(page.empty()) << "cannot read "
                               << uego::test::besideTestProgram(UEGO_SIM_MAN_PAGE);
    // Those the line faults added, and --replace, among them.
    for (const char *option : {"--baud", "--vanish-after", "--vanish-for", "--keep-link",
                               "--replace", "--print-only", "--help", "-h"})
        EXPECT_TRUE(help.count(option)) << option;
    for (const std::string &option : help)
        EXPECT_TRUE(page.count(option)) << option << " is in --help, not in the manual page";
    for (const std::string &option : page)
        EXPECT_TRUE(help.count(option)) << option << " is in the manual page, not in --help";
}

TEST(SimManPageTest, NamesTheScenariosOfTheHelpText)
{
    const Names known(uego::sim::scenarioNames().begin(), uego::sim::scenarioNames().end());
    EXPECT_EQ(scenariosInHelp(uego::sim::helpText()), known);
    EXPECT_EQ(scenariosInManPage(manPage()), known);
    EXPECT_TRUE(known.count("cutshort") && known.count("noise") && known.count("switchoff"));
}

} // namespace
