// qrt1-cli from outside: output forms, exit codes, damaged puzzle files.
#include "CliRun.h"
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{

std::string Top95First()
{
    std::ifstream in(std::string(QRT_TEST_PUZZLE_DATA) + "/9x9-top95.txt");
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

TEST(Cli, SolvePrintsOutcomeNodesSolution)
{
    const TRun r = Cli("solve 0 " + Top95First());
    ASSERT_EQ(r.Exit, 0);
    std::ifstream in(std::string(QRT_TEST_PUZZLE_DATA) + "/9x9-top95.solutions.txt");
    std::string solution;
    std::getline(in, solution);
    EXPECT_EQ(r.Out.substr(0, 10), "outcome=1\n");
    EXPECT_NE(r.Out.find("\nnodes="), std::string::npos);
    EXPECT_NE(r.Out.find("solution=" + solution + "\n"), std::string::npos);

    // No solution: outcome 0 and a solution of underscores.
    std::string clash(81, '_');
    for (int x = 1; x <= 8; ++x)
        clash[static_cast<std::size_t>(x * 9)] = static_cast<char>('A' + x - 1);
    clash[5] = 'I';
    const TRun none = Cli("solve 0 " + clash);
    EXPECT_NE(none.Out.find("outcome=0\n"), std::string::npos);
    EXPECT_NE(none.Out.find("solution=" + std::string(81, '_')), std::string::npos);
}

TEST(Cli, GenerateIsReproducibleWithSeed)
{
    const TRun a = Cli("generate 1 2 --count 2 --seed 5");
    const TRun b = Cli("generate 1 2 --count 2 --seed 5");
    ASSERT_EQ(a.Exit, 0);
    EXPECT_EQ(a.Out, b.Out);
    const auto line = a.Out.substr(0, a.Out.find('\n'));
    ASSERT_EQ(line.size(), 144u * 2 + 1);
    EXPECT_EQ(std::count(line.begin(), line.begin() + 144, '_'), 144 - 47);
}

TEST(Cli, BadArgumentsExitOne)
{
    for (const char *args : {"", "nonsense", "solve", "solve 3 ABC", "solve x ABC", "generate 0 5",
                             "generate 0 1 --count x", "show", "qrt-read"})
        EXPECT_EQ(Cli(args).Exit, 1) << args;
}

TEST(Cli, DamagedPuzzleFilesExitOne)
{
    const fs::path dir = fs::temp_directory_path() / "qrt-cli-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string good = (dir / "good.qrt").string();
    // Make a valid file: size byte 0 and an empty 9 x 9 stream.
    {
        std::ofstream out(good, std::ios::binary);
        out.put('\0');
        out << std::string(1296, '\0');
    }
    const TRun ok = Cli("qrt-read " + good);
    ASSERT_EQ(ok.Exit, 0);
    EXPECT_EQ(ok.Out.substr(0, 7), "size=0\n");
    EXPECT_NE(ok.Out.find("notes=0,0,"), std::string::npos);
    EXPECT_EQ(Cli("show " + good).Exit, 0);

    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string bad = (dir / "bad.qrt").string();
    auto check = [&](const std::string &content, const std::string &what) {
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << content;
        EXPECT_EQ(Cli("qrt-read " + bad).Exit, 1) << what;
        EXPECT_EQ(Cli("show " + bad).Exit, 1) << what;
    };
    for (std::size_t cut = 0; cut < bytes.size(); cut += 97)
        check(bytes.substr(0, cut), "cut " + std::to_string(cut));
    check(std::string(1, '\5') + bytes.substr(1), "size byte");
    std::string value = bytes;
    value[1] = 10;
    check(value, "value 10");
    std::string note = bytes;
    note[1 + 12 * 81 + 1] = 4; // note bit 10
    check(note, "note bit");
    check(bytes + std::string(100000, 'x'), "huge");
    EXPECT_EQ(Cli("qrt-read " + (dir / "missing.qrt").string()).Exit, 1);
    fs::remove_all(dir);
}

TEST(Cli, PrintedIdHasTheIdForm)
{
    const TRun r = Cli("printed-id");
    ASSERT_EQ(r.Exit, 0);
    ASSERT_EQ(r.Out.size(), 10u); // eight hexadecimal digits and a newline today
    EXPECT_EQ(r.Out.find_first_not_of("0123456789ABCDEF"), 9u);
}
