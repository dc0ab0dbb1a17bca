// The few operating-system services the launcher needs. Each platform
// implements them in its own file (platform_win.cpp, platform_posix.cpp);
// CMake picks the one that fits the target.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

namespace platform {

using std::filesystem::path;

// Returns the per-user cache folder, or nothing where it cannot be determined.
std::optional<path> user_cache_dir();

// Returns the system's temporary folder, without a trailing separator unless it is a root.
path temp_dir();

// Creates dir and every missing parent (ordinary folders, mode 0755); failures pass silently.
void make_dirs(const path& dir);

// Returns whether file was created or truncated, written whole and closed (mode 0644).
bool write_file(const path& file, const unsigned char* data, std::size_t size);

// Hands file to the system's opener in a hidden, detached process; a failure passes silently.
void open_detached(const path& file);

} // namespace platform
