// Checks of the Windows platform layer that need no opener: command-line
// quoting against the system's own parser, the growing of a too-small buffer
// for a folder name, and the two folder lookups under values Wine's cmd cannot
// produce (an empty LocalAppData, a bare drive root).
// Writes "ok"/"not ok" lines and a final "done" to win_units.log beside itself.
#include "platform.h"
#include "win_buffer.h"
#include "win_cmdline.h"

#include <string>
#include <vector>
#include <windows.h>

namespace {

std::string report;
int failures = 0;

// Returns text as UTF-8.
std::string utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string s(n > 0 ? n - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, s.data(), n, nullptr, nullptr);
  return s;
}

// Records one check under its name; on failure, what came out instead.
void check(const std::string& name, bool ok, const std::wstring& got = L"") {
  report += (ok ? "ok - " : "not ok - ") + name + (ok ? "" : ": got [" + utf8(got) + "]") + "\n";
  failures += ok ? 0 : 1;
}

// Returns the arguments the system's parser finds in cmd, the program name left out.
std::vector<std::wstring> parse(const std::wstring& cmd) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(cmd.c_str(), &argc);
  std::vector<std::wstring> args;
  for (int i = 1; argv != nullptr && i < argc; ++i)
    args.emplace_back(argv[i]);
  LocalFree(argv);
  return args;
}

// [name, argument, its quoted form by the documented rules]
struct Quoting {
  const char* name;
  const wchar_t* arg;
  const wchar_t* quoted;
};
const Quoting quotings[] = {
    {"plain word stays bare", L"url.dll,FileProtocolHandler", L"url.dll,FileProtocolHandler"},
    {"empty argument", L"", L"\"\""},
    {"space", L"C:\\Prof ile\\p.html", L"\"C:\\Prof ile\\p.html\""},
    {"tab", L"a\tb", L"\"a\tb\""},
    {"lone quote", L"\"", L"\"\\\"\""},
    {"quote inside", L"a\"b", L"\"a\\\"b\""},
    {"backslash before a quote", L"a\\\"b", L"\"a\\\\\\\"b\""},
    {"two backslashes before a quote", L"a\\\\\"b", L"\"a\\\\\\\\\\\"b\""},
    {"backslashes alone stay literal", L"C:\\x\\\\y\\", L"C:\\x\\\\y\\"},
    {"trailing backslash with a space", L"C:\\a b\\", L"\"C:\\a b\\\\\""},
    {"trailing backslashes with a space", L"a b\\\\", L"\"a b\\\\\\\\\""},
    {"UNC path with a space", L"\\\\srv\\sh are\\p.html", L"\"\\\\srv\\sh are\\p.html\""},
    {"non-ASCII letters", L"C:\\Pröf Ünï\\p.html", L"\"C:\\Pröf Ünï\\p.html\""},
};

// Returns what buffer_text reads from a stand-in for GetSystemDirectoryW whose
// text is `length` letters at first and `growth` more at each later call (0 on failure).
std::wstring read_with(std::size_t length, std::size_t growth, bool fails) {
  std::size_t calls = 0;
  return platform::buffer_text([&](wchar_t* buf, unsigned long size) -> unsigned long {
    if (fails)
      return 0;
    const std::wstring text(length + growth * calls++, L'x');
    if (size <= text.size())
      return static_cast<unsigned long>(text.size() + 1);
    text.copy(buf, text.size());
    buf[text.size()] = L'\0';
    return static_cast<unsigned long>(text.size());
  });
}

// Sets or (value null) removes the variable, then returns what user_cache_dir finds.
std::wstring cache_with(const wchar_t* value) {
  SetEnvironmentVariableW(L"LocalAppData", value);
  const auto dir = platform::user_cache_dir();
  return dir ? L"found " + dir->native() : L"none";
}

// Sets TMP (which the system reads first) and returns what temp_dir reports.
std::wstring temp_with(const wchar_t* value) {
  SetEnvironmentVariableW(L"TMP", value);
  return platform::temp_dir().native();
}

} // namespace

int main() {
  for (const Quoting& q : quotings) {
    const std::wstring got = platform::quote_arg(q.arg);
    check("quoted form: " + std::string(q.name), got == q.quoted, got);
    // Between two other arguments, it must come back alone and unchanged.
    const std::vector<std::wstring> args = parse(L"prog x " + got + L" y");
    const bool same = args.size() == 3 && args[0] == L"x" && args[1] == q.arg && args[2] == L"y";
    check("parses back: " + std::string(q.name), same, args.size() > 1 ? args[1] : L"");
  }

  // [case, text length, growth per call, call fails, length read (-1: nothing)]
  const struct {
    const char* name;
    std::size_t length, growth;
    bool fails;
    long want;
  } reads[] = {
      {"short text read at the first try", 12, 0, false, 12},
      {"260 letters fill the first buffer", 260, 0, false, 260},
      {"261 letters need a second try", 261, 0, false, 261},
      {"text far longer than MAX_PATH", 5000, 0, false, 5000},
      {"call fails", 12, 0, true, -1},
      {"text grows between the tries", 300, 1, false, -1},
  };
  for (const auto& r : reads) {
    const std::wstring got = read_with(r.length, r.growth, r.fails);
    const bool ok =
        r.want < 0 ? got.empty() : got == std::wstring(static_cast<std::size_t>(r.want), L'x');
    check("buffer: " + std::string(r.name), ok, std::to_wstring(got.size()) + L" letters");
  }

  // [case, lookup under the value (null: variable removed), what it must give]
  const std::wstring deep = L"C:\\" + std::wstring(300, L'd');
  const struct {
    const char* name;
    std::wstring (*lookup)(const wchar_t*);
    const wchar_t* value;
    std::wstring want;
  } lookups[] = {
      {"LocalAppData unset", cache_with, nullptr, L"none"},
      {"LocalAppData empty", cache_with, L"", L"none"},
      {"LocalAppData with spaces", cache_with, L"C:\\A B\\Local", L"found C:\\A B\\Local"},
      {"LocalAppData longer than MAX_PATH", cache_with, deep.c_str(), L"found " + deep},
      {"temporary folder: drive root keeps its separator", temp_with, L"C:\\", L"C:\\"},
      {"temporary folder: trailing separator removed", temp_with, L"C:\\t\\", L"C:\\t"},
      {"temporary folder without a separator", temp_with, L"C:\\t", L"C:\\t"},
  };
  for (const auto& l : lookups) {
    const std::wstring got = l.lookup(l.value);
    check(l.name, got == l.want, got);
  }

  report += failures == 0 ? "done\n" : "done with failures\n";
  wchar_t self[MAX_PATH];
  std::wstring log(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
  log = log.substr(0, log.find_last_of(L'\\') + 1) + L"win_units.log";
  const HANDLE h = CreateFileW(log.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(h, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
  CloseHandle(h);
  return failures == 0 ? 0 : 1;
}
