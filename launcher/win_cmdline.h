// Command-line quoting for Windows process creation: the parent's half of the
// rules by which the C runtime and CommandLineToArgvW split a command line.
// Plain standard C++, so the rules can be checked on any build.
#pragma once

#include <string>

namespace platform {

// Returns arg quoted for a command line by the C runtime's rules, so that it
// parses back as one argument whatever spaces, tabs or quotes it holds.
inline std::wstring quote_arg(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
    return arg;
  std::wstring q = L"\"";
  std::size_t slashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    // Backslashes are literal except before a quote, where each is doubled.
    q.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
    q.push_back(c);
    slashes = 0;
  }
  q.append(2 * slashes, L'\\'); // keeps the closing quote from being escaped
  q.push_back(L'"');
  return q;
}

} // namespace platform
