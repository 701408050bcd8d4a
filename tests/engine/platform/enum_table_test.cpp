/*
 * Checks a name table for an enumeration with gaps in both directions: text becomes a value by
 * exact name or by number, and a value becomes its name, or its number when the table has no entry
 * for it.
 */
#include "engine/platform/enum_table.h"

#include <gtest/gtest.h>

namespace {
enum class Fruit { Apple = 0, Pear = 7, Plum = 201 };
}
ENG_ENUM_TABLE(Fruit, {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Plum, "Plum"});

namespace {

TEST(EnumTable, NamesAndNumbersRoundTrip) {
    struct Case {
        std::string_view text;
        std::optional<Fruit> parsed;
    };
    // Case, a trailing blank and letters after digits all count, so "pear", "Pear " and "7x" give
    // nullopt.
    const Case cases[] = {
        {"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}, {"201", Fruit::Plum}, {"7", Fruit::Pear},
        {"pear", std::nullopt},  {"", std::nullopt},    {"7x", std::nullopt}, {"Pear ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::EnumParse<Fruit>(c.text), c.parsed) << c.text;
    for (const auto& entry : eng::EnumTable<Fruit>::entries)
        EXPECT_EQ(eng::EnumParse<Fruit>(eng::EnumName(entry.value)), entry.value);
}

TEST(EnumTable, UndefinedValueNamesAsNumber) {
    EXPECT_EQ(eng::EnumName(static_cast<Fruit>(5)), "5");
    EXPECT_FALSE(eng::EnumIsDefined(static_cast<Fruit>(5)));
    EXPECT_TRUE(eng::EnumIsDefined(Fruit::Plum));
}

}  // namespace
