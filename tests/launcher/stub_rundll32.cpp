// Stands in for rundll32.exe in the launcher tests: appends one line to
// rundll32.log beside itself, in UTF-8: "hidden" or "shown" (how it was asked
// to show its window), then each argument, all separated by tabs.
#include <string>
#include <windows.h>

// Returns text as UTF-8.
std::string utf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string s(n > 0 ? n - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, s.data(), n, nullptr, nullptr);
  return s;
}

int main() {
  STARTUPINFOW si{};
  GetStartupInfoW(&si);
  const bool hidden = (si.dwFlags & STARTF_USESHOWWINDOW) && si.wShowWindow == SW_HIDE;
  std::string line = hidden ? "hidden" : "shown";
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; argv != nullptr && i < argc; ++i)
    line += "\t" + utf8(argv[i]);
  line += "\n";

  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring log(self, n);
  log = log.substr(0, log.find_last_of(L'\\') + 1) + L"rundll32.log";
  const HANDLE h = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(h, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(h);
  return 0;
}
