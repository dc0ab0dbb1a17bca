// Platform services on Linux, macOS and other POSIX systems: the XDG cache
// folder (the Caches folder on macOS), TMPDIR, and the desktop's opener
// (`xdg-open`, on macOS `open`) started directly, without a shell.
#include "platform.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

#ifdef __APPLE__
const char* const cache_under_home = "Library/Caches";
const char* const opener = "open";
#else
const char* const cache_under_home = ".cache";
const char* const opener = "xdg-open";
#endif

// Returns the variable's value when it is set to an absolute path, else nothing.
std::optional<path> absolute_env(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || v[0] != '/')
    return std::nullopt;
  return path(v);
}

} // namespace

// Returns $XDG_CACHE_HOME when absolute, else the cache folder under an absolute $HOME.
std::optional<path> user_cache_dir() {
  // A relative XDG_CACHE_HOME is to be ignored, as if it were unset.
  if (std::optional<path> xdg = absolute_env("XDG_CACHE_HOME"))
    return xdg;
  if (std::optional<path> home = absolute_env("HOME"))
    return *home / cache_under_home;
  return std::nullopt;
}

// Returns $TMPDIR, or /tmp where it is unset or empty, without trailing separators.
path temp_dir() {
  const char* v = std::getenv("TMPDIR");
  std::string dir = (v != nullptr && v[0] != '\0') ? v : "/tmp";
  while (dir.size() > 1 && dir.back() == '/')
    dir.pop_back();
  return path(dir);
}

// Makes dir, first making its missing parents when mkdir reports one missing.
void make_dirs(const path& dir) {
  if (::mkdir(dir.c_str(), 0755) == 0 || errno != ENOENT)
    return;
  const path parent = dir.parent_path();
  if (parent.empty() || parent == dir)
    return;
  make_dirs(parent);
  ::mkdir(dir.c_str(), 0755);
}

// Returns whether open, every write and close succeeded.
bool write_file(const path& file, const unsigned char* data, std::size_t size) {
  // O_NOFOLLOW: a symbolic link planted at the name (the fallback lives in a
  // shared folder) must not redirect the write to another file.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0)
    return false;
  bool ok = true;
  while (ok && size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      ok = false;
    }
  }
  return ::close(fd) == 0 && ok;
}

// Starts the opener on file in a session of its own, its streams on /dev/null.
void open_detached(const path& file) {
  // Nothing waits for the opener: the launcher ends right after starting it,
  // so init adopts it (and reaps it) with no middle process needed.
  posix_spawn_file_actions_t io;
  if (posix_spawn_file_actions_init(&io) != 0)
    return;
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) == 0) {
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_addopen(&io, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(opener), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid;
    posix_spawnp(&pid, opener, &io, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
  }
  posix_spawn_file_actions_destroy(&io);
}

} // namespace platform
