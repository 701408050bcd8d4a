#pragma once
// Screenshots as PNG files.

#include <filesystem>
#include <string>

#include "engine/frontend/framebuffer.h"

namespace eng::frontend {

// Writes the picture as an RGBA PNG. The file appears whole or not at all: it is written beside the target
// and renamed over it. False (logged with the path and the reason) when the picture is empty or the file
// cannot be written.
bool WritePng(const Framebuffer& picture, const std::filesystem::path& path);

}  // namespace eng::frontend
