// The layers of the program's folders, checked on the sources: the build
// refuses an include that runs upward only where a library compiles it, while
// this reads every file, headers that no source of their own folder includes
// among them, and names each offending line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Allowed = std::map<std::string, std::set<std::string>>;

// "folder seen" lines written by the build: the folders a folder's code may
// include from, its own among them.
Allowed readAllowed(const fs::path &file)
{
    Allowed allowed;
    std::ifstream in(file);
    std::string folder, seen;
    while (in >> folder >> seen)
        allowed[folder].insert(seen);
    return allowed;
}

struct Include
{
    std::string from; // relative to the source root
    int line = 0;
    std::string to;   // relative to the source root
};

bool isSource(const fs::path &p)
{
    return p.extension() == ".cpp" || p.extension() == ".h";
}

std::string topFolder(const std::string &relative)
{
    return relative.substr(0, relative.find('/'));
}

// The program's own includes of every source of the given folders, resolved
// as the compiler does: from the source root, else beside the including file.
std::vector<Include> programIncludes(const fs::path &root, const Allowed &folders)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> out;
    for (const auto &[folder, seen] : folders) {
        for (const auto &entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path()))
                continue;
            const std::string from = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            int line = 0;
            while (std::getline(in, text)) {
                ++line;
                std::smatch m;
                if (!std::regex_search(text, m, include))
                    continue;
                const std::string name = m[1];
                fs::path target = root / name;
                if (!fs::exists(target))
                    target = entry.path().parent_path() / name;
                if (!fs::exists(target))
                    continue; // not the program's: the compiler would say so
                out.push_back({from, line, fs::relative(fs::canonical(target), root).generic_string()});
            }
        }
    }
    return out;
}

class Layout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        allowed = readAllowed(RISKS_LAYERS_FILE);
        ASSERT_GE(allowed.size(), 5u) << "no layer table in " << RISKS_LAYERS_FILE;
        includes = programIncludes(root, allowed);
        ASSERT_FALSE(includes.empty());
    }

    const fs::path root = fs::canonical(RISKS_SOURCE_DIR);
    Allowed allowed;
    std::vector<Include> includes;
};

TEST_F(Layout, EveryIncludeStaysWithinTheLayersBelow)
{
    std::ostringstream upward;
    int count = 0;
    for (const Include &i : includes) {
        const std::string from = topFolder(i.from);
        const std::string to = topFolder(i.to);
        if (!allowed.at(from).count(to)) {
            ++count;
            upward << "  " << i.from << ":" << i.line << " includes " << i.to << "\n";
        }
    }
    EXPECT_EQ(count, 0) << "includes a folder may not make (a higher layer, or one it does not use):\n"
                        << upward.str();
}

TEST_F(Layout, NoFileIncludesOneThatIncludesItBack)
{
    std::map<std::string, std::set<std::string>> graph;
    for (const Include &i : includes)
        graph[i.from].insert(i.to);
    // Depth-first search: a file met again while it is still open closes a cycle.
    std::map<std::string, int> state; // 1 open, 2 done
    std::vector<std::string> path;
    std::vector<std::string> cycles;
    std::function<void(const std::string &)> visit = [&](const std::string &file) {
        state[file] = 1;
        path.push_back(file);
        for (const std::string &next : graph[file]) {
            if (state[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                cycles.push_back(cycle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[file] = 2;
    };
    for (const auto &[file, targets] : graph)
        if (state[file] == 0)
            visit(file);
    std::ostringstream all;
    for (const std::string &c : cycles)
        all << "  " << c << "\n";
    EXPECT_TRUE(cycles.empty()) << "include cycles:\n" << all.str();
}

TEST_F(Layout, EveryFolderOfTheProgramIsALayer)
{
    // A new folder of code must be declared a layer, or it escapes the check.
    static const std::set<std::string> notLayers{"bench", "build", "packaging", "resources", "scripts", "tests"};
    for (const auto &entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.front() == '.' || notLayers.count(name) || name.rfind("build", 0) == 0
            || fs::exists(entry.path() / "CMakeCache.txt"))
            continue;
        bool hasCode = false;
        for (const auto &file : fs::recursive_directory_iterator(entry.path()))
            hasCode = hasCode || (file.is_regular_file() && isSource(file.path()));
        if (hasCode)
            EXPECT_TRUE(allowed.count(name)) << name << "/ holds code but is no layer of the build";
    }
}

} // namespace
