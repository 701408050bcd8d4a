/*
 * MD5 as hex text, and Base64 both ways, on top of OpenSSL. Failures show in the result: Md5Hex
 * logs and returns an empty string, and Base64Decode returns nullopt, whereas empty text decodes
 * successfully to an empty string.
 */
#include "engine/platform/crypto.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/platform/log.h"

namespace eng {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        Log::Error("Md5Hex: digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x4F becomes "4f".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Each started group of 3 bytes takes 4 characters: 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a null after its output, which the next chunk overwrites or
    // which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    // EVP_EncodeBlock takes an int length; encode in chunks that are a multiple of 3 bytes.
    constexpr std::size_t kChunk = 3 * (1u << 20);
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += kChunk) {
        std::size_t n = bytes.size() - pos < kChunk ? bytes.size() - pos : kChunk;
        int w =
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                            reinterpret_cast<const unsigned char*>(bytes.data() + pos), static_cast<int>(n));
        written += static_cast<std::size_t>(w);
    }
    out.resize(written);
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '+' || c == '/' || c == '=';
        if (!alphabet) return std::nullopt;
        clean += c;
    }
    if (clean.size() % 4 != 0) return std::nullopt;
    // Must come before the padding check, since back() needs a character.
    if (clean.empty()) return std::string();
    std::size_t padding = 0;
    if (clean.back() == '=') ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
    // '=' only as the last one or two characters.
    if (clean.find('=') < clean.size() - padding) return std::nullopt;

    std::string out(clean.size() / 4 * 3, '\0');
    // A multiple of 4, so no group is split between chunks and padding can only occur in the last
    // one.
    constexpr std::size_t kChunk = 4 * (1u << 20);
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < clean.size(); pos += kChunk) {
        std::size_t n = clean.size() - pos < kChunk ? clean.size() - pos : kChunk;
        int w =
            EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                            reinterpret_cast<const unsigned char*>(clean.data() + pos), static_cast<int>(n));
        if (w < 0) return std::nullopt;
        written += static_cast<std::size_t>(w);
    }
    // EVP_DecodeBlock counts padding as zero bytes.
    out.resize(written - padding);
    return out;
}

}  // namespace eng
