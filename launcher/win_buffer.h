// Reading text from the Windows calls that fill a caller's buffer
// (GetTempPathW, GetSystemDirectoryW): the first try with a buffer of
// MAX_PATH, one more with the size the call asks for. Plain standard C++, so
// the growing can be checked with a stand-in call.
#pragma once

#include <string>

namespace platform {

// Returns what call wrote, or an empty string when it failed or its text grew
// between the two tries. call(buffer, size) returns the length written without
// the terminator, or, when size is too small, the size needed with it; 0 on failure.
template <typename Call> std::wstring buffer_text(Call call) {
  std::wstring v(261, L'\0'); // MAX_PATH
  unsigned long got = call(v.data(), static_cast<unsigned long>(v.size()));
  if (got >= v.size()) { // too small: got is the size it needs
    v.assign(got, L'\0');
    got = call(v.data(), static_cast<unsigned long>(v.size()));
    if (got >= v.size())
      got = 0;
  }
  v.resize(got);
  return v;
}

} // namespace platform
