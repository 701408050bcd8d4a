// The game's own words are explained in docs/glossary.md: every class of src/ whose name starts with a
// lower-case letter, and the abbreviations below, has its entry there, with the file that defines it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Names in capitals that are abbreviations or romanised words all the same.
constexpr const char* kListed[] = {
    "G",       "GJ",        "HJ",         "UI",      "GMUI",    "GMIncomeItem",  "UIGMPanel",
    "NPCBase", "NPChuojia", "NPChuojia1", "NPCyamo", "UIweiyi", "CameraManager1"};

fs::path Root() {
    return fs::path(DAIRY_SOURCE_RESOURCES).parent_path();
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each class or struct defined at the start of a line (a forward declaration or a member's definition
// does not count), with the file that defines it first.
std::map<std::string, std::string> DefinedClasses() {
    std::map<std::string, std::string> classes;
    const std::regex definition(R"(^(?:class|struct) ([A-Za-z_]\w*)\b(.*)$)");
    for (const auto& entry : fs::recursive_directory_iterator(Root() / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::istringstream lines(Read(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (!std::regex_match(line, m, definition)) continue;
            const std::string rest = m[2].str();
            if (rest == ";" || rest.starts_with("::")) continue;
            classes.emplace(m[1].str(), fs::relative(entry.path(), Root()).generic_string());
        }
    }
    return classes;
}

// The rows of the glossary's classes: "| `name` | meaning | file |", before the member words.
std::map<std::string, std::string> GlossaryEntries() {
    std::map<std::string, std::string> entries;
    const std::regex row(R"(^\| `([A-Za-z_]\w*)` \| .+ \| (src/\S+) \|$)");
    std::istringstream lines(Read(Root() / "docs" / "glossary.md"));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("## Recurring words")) break;
        std::smatch m;
        if (std::regex_match(line, m, row)) entries.emplace(m[1].str(), m[2].str());
    }
    return entries;
}

TEST(Glossary, EveryClassWithARomanisedOrAbbreviatedNameHasAnEntryWithItsFile) {
    const std::map<std::string, std::string> classes = DefinedClasses();
    const std::map<std::string, std::string> entries = GlossaryEntries();
    ASSERT_GT(entries.size(), 100u) << "docs/glossary.md was not read";
    int checked = 0;
    const auto check = [&](const std::string& name, const std::string& file) {
        ++checked;
        auto it = entries.find(name);
        if (it == entries.end()) {
            ADD_FAILURE() << "docs/glossary.md has no entry for `" << name << "` (" << file << ")";
            return;
        }
        EXPECT_EQ(it->second, file) << "the glossary's file of `" << name << "`";
    };
    for (const auto& [name, file] : classes)
        if (name[0] >= 'a' && name[0] <= 'z') check(name, file);
    for (const char* name : kListed) {
        auto it = classes.find(name);
        if (it == classes.end())
            ADD_FAILURE() << "`" << name << "` is listed here but defined nowhere in src/";
        else
            check(name, it->second);
    }
    EXPECT_GT(checked, 0);
}

TEST(Glossary, EveryClassEntryNamesAClassThatStillExists) {
    const std::map<std::string, std::string> classes = DefinedClasses();
    for (const auto& [name, file] : GlossaryEntries())
        EXPECT_TRUE(classes.contains(name)) << "docs/glossary.md explains `" << name << "`, which is gone";
}

}  // namespace
