// Platform services on Windows, through the wide-character API so that any
// user name or profile path works: the LocalAppData folder, the system's
// temporary folder, and as the opener `rundll32 url.dll,FileProtocolHandler`,
// started by its full path in the system folder.
#include "platform.h"
#include "win_buffer.h"
#include "win_cmdline.h"

#include <string>
#include <windows.h>

namespace platform {

// Returns %LocalAppData%, or nothing where it is unset or empty.
std::optional<path> user_cache_dir() {
  const DWORD need = GetEnvironmentVariableW(L"LocalAppData", nullptr, 0);
  if (need <= 1) // unset, or set to the empty string
    return std::nullopt;
  std::wstring v(need, L'\0');
  const DWORD got = GetEnvironmentVariableW(L"LocalAppData", v.data(), need);
  if (got == 0 || got >= need)
    return std::nullopt;
  v.resize(got);
  return path(v);
}

// Returns GetTempPathW's folder, its trailing separator dropped unless it is a drive root.
path temp_dir() {
  std::wstring v = buffer_text([](wchar_t* buf, unsigned long size) {
    return static_cast<unsigned long>(GetTempPathW(size, buf));
  });
  // The reported path ends in a separator; only a drive root ("C:\") keeps it.
  if (v.size() > 3 && (v.back() == L'\\' || v.back() == L'/'))
    v.pop_back();
  return path(v);
}

// Makes dir, first making its missing parents when the system reports the path missing.
void make_dirs(const path& dir) {
  if (CreateDirectoryW(dir.c_str(), nullptr) || GetLastError() != ERROR_PATH_NOT_FOUND)
    return;
  const path parent = dir.parent_path();
  if (parent.empty() || parent == dir)
    return;
  make_dirs(parent);
  CreateDirectoryW(dir.c_str(), nullptr);
}

// Returns whether the file was created or truncated, written whole and closed.
bool write_file(const path& file, const unsigned char* data, std::size_t size) {
  const HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  bool ok = true;
  while (ok && size > 0) {
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD n = 0;
    ok = WriteFile(h, data, chunk, &n, nullptr) && n > 0;
    data += n;
    size -= n;
  }
  return CloseHandle(h) && ok;
}

namespace {

// Returns rundll32.exe in the system folder, or an empty path when the system names no folder.
path system_rundll32() {
  const std::wstring dir = buffer_text([](wchar_t* buf, unsigned long size) {
    return static_cast<unsigned long>(GetSystemDirectoryW(buf, static_cast<UINT>(size)));
  });
  return dir.empty() ? path() : path(dir) / L"rundll32.exe";
}

} // namespace

// Starts rundll32's file handler on file with a hidden window; waits for nothing.
void open_detached(const path& file) {
  // By full path, never by name: a name is looked up in this executable's own
  // folder and the current folder before the system's, so a rundll32.exe
  // planted beside a downloaded launcher would run in its place. Without a
  // system folder nothing is started.
  const path exe = system_rundll32();
  if (exe.empty())
    return;
  // The program name is split by rules of its own (no escapes), and a path
  // holds no quotes, so quoting it whole is enough.
  std::wstring cmd = L"\"" + exe.native() + L"\" " + quote_arg(L"url.dll,FileProtocolHandler") +
                     L" " + quote_arg(file.native());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION pi{};
  if (CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                     &pi)) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

} // namespace platform
