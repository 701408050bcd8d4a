/*
 * Encodes a framebuffer as PNG through a stb callback into a temporary file, then renames that
 * file to its final name. An error at any step is logged, and a temporary file that was opened is
 * removed.
 */
#include "engine/frontend/png_writer.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/platform/log.h"

namespace eng::frontend {

namespace {

// The stb callback cannot return an error, so the first failed write is remembered here and later
// chunks are skipped.
struct Sink {
    std::FILE* file = nullptr;
    bool failed = false;
};

void WriteChunk(void* context, void* data, int size) {
    auto* sink = static_cast<Sink*>(context);
    if (sink->failed || size <= 0) return;
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) != static_cast<std::size_t>(size))
        sink->failed = true;
}

}  // namespace

bool WritePng(const Framebuffer& picture, const std::filesystem::path& path) {
    if (picture.empty()) {
        Log::Format(LogLevel::Error, "Screenshot {} not written: the picture is empty", path.string());
        return false;
    }
    std::filesystem::path partial = path;
    // Appended to the full name, so shot.png is written as shot.png.partial in the same folder.
    partial += ".partial";
    Sink sink;
    sink.file = std::fopen(partial.c_str(), "wb");
    if (!sink.file) {
        Log::Format(LogLevel::Error, "Screenshot {} not written: {}", path.string(),
                    std::generic_category().message(errno));
        return false;
    }
    int ok = stbi_write_png_to_func(WriteChunk, &sink, picture.width(), picture.height(), 4, picture.bytes(),
                                    picture.pitch());
    // Closing flushes buffered bytes, so a full disk may only show up here.
    bool closed = std::fclose(sink.file) == 0;
    std::error_code ec;
    if (!ok || sink.failed || !closed) {
        std::filesystem::remove(partial, ec);
        Log::Format(LogLevel::Error, "Screenshot {} not written: the file could not be completed",
                    path.string());
        return false;
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        // The text is taken before remove overwrites ec.
        std::string reason = ec.message();
        std::filesystem::remove(partial, ec);
        Log::Format(LogLevel::Error, "Screenshot {} not written: {}", path.string(), reason);
        return false;
    }
    return true;
}

}  // namespace eng::frontend
