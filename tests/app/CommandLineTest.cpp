// The command line as players and tests write it.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Runs argument lists through the real parser and checks the options, the exit code and the
// printed text. The helper puts a program name in front, captures both output streams in strings
// and hands them back only to callers that pass a pointer. Accepted lines give options; help and
// mistakes give none, and the exit code tells them apart: 0 for help, 2 for a mistake.
app::ParsedCommandLine parse(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
    args.insert(args.begin(), "tepora");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream o, e;
    auto r = app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return r;
}

TEST(CommandLine, ReadsEveryOption) {
    auto r = parse({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--fps", "30", "--offline", "--verbose",
                    "--set", "A=1", "--set", "B=x=y"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_TRUE(r.options->seedGiven);
    EXPECT_EQ(r.options->fps, 30);
    EXPECT_TRUE(r.options->offline);
    EXPECT_TRUE(r.options->verbose);
    ASSERT_EQ(r.options->sets.size(), 2u);
    // Only the first equals sign separates name from value, so B=x=y gives the name B and the
    // value x=y.
    EXPECT_EQ(r.options->sets[1], (std::pair<std::string, std::string>{"B", "x=y"}));
}

TEST(CommandLine, DefaultsToTheWindowAndTheUsersDataFolder) {
    auto r = parse({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    EXPECT_FALSE(r.options->seedGiven);
    EXPECT_FALSE(r.options->verbose) << "the window's terminal shows warnings and errors only";
    EXPECT_EQ(r.options->fps, 60);
    // Only the last folder is compared, because the path above it depends on the user and the
    // machine.
    EXPECT_EQ(r.options->dataDir.filename(), "tepora");
}

TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
    std::string out;
    auto help = parse({"--help"}, &out);
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
    // The helper replaces the text in out, so the search below sees only what --version printed.
    auto version = parse({"--version"}, &out);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(out.find(app::appVersion()), std::string::npos);
}

TEST(CommandLine, MistakesExitWithCode2AndAMessage) {
    const std::vector<std::vector<std::string>> bad{
        {"--fps", "0"},  {"--fps", "5000"}, {"--seed", "abc"}, {"--set", "NOVALUE"},
        {"--set", "=1"}, {"--bogus"},       {"extra"},
    };
    for (const auto& args : bad) {
        std::string err;
        auto r = parse(args, nullptr, &err);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
}

// The mistake here is a space where the equals sign belongs, which leaves the secret as an
// argument of its own that an ordinary error message would quote.
TEST(CommandLine, AValueAfterASecretSettingsNameIsNeverEchoed) {
    const std::vector<std::vector<std::string>> bad{
        {"--set", "privateCode", "Zx9-SECRET-CODE"},
        {"--set=privateCode", "Zx9-SECRET-CODE"},
        {"--headless", "--set", "privateCode", "Zx9-SECRET-CODE", "--offline"},
    };
    for (const auto& args : bad) {
        std::string out, err;
        auto r = parse(args, &out, &err);
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(err.find("privateCode=VALUE"), std::string::npos) << err;
        // Searches both streams for the first characters only, so a shortened echo of the value
        // fails as well.
        EXPECT_EQ((out + err).find("Zx9"), std::string::npos) << err;
    }
    auto good = parse({"--set", "privateCode=Zx9"});
    ASSERT_TRUE(good.options);
    EXPECT_EQ(good.options->sets.at(0), (std::pair<std::string, std::string>{"privateCode", "Zx9"}));
}

}  // namespace
