/*
 * Checks MD5 hex digests and Base64 coding against known texts, then round trips and malformed
 * input.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/crypto.h"

namespace eng {
namespace {

TEST(Crypto, Md5KnownVectors) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Md5Hex(std::string("a\0b", 3)), Md5Hex(std::string("a\0b", 3)));
    // The length is passed because a plain literal would end at the zero byte; the digest must
    // cover the bytes after it.
    EXPECT_NE(Md5Hex(std::string("a\0b", 3)), Md5Hex("a"));
    EXPECT_EQ(Md5Hex("奶酪"), Md5Hex("\xE5\xA5\xB6\xE9\x85\xAA"));
}

TEST(Crypto, Base64KnownVectorsAndRoundTrip) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // One, two and three leftover bytes cover both padding lengths and none.
    for (Case c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                   Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64Decode(c.encoded), std::string(c.plain));
    }
    std::string binary;
    // Covers all 256 byte values, including zero and those above 127.
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(binary)), binary);
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), std::string("foobar"));
    EXPECT_EQ(Base64Decode(" Zg== "), std::string("f"));
}

TEST(Crypto, Base64RejectsMalformedText) {
    // Covers missing or misplaced padding, data after padding, and the URL-style characters - and
    // _.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!", "Zg==Zg==", "=Zg=", "Zm-v", "Zm_v"}) {
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace eng
