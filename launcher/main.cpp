// The launcher: installs the page document in the user's cache folder (the
// temporary folder as a fallback), hands it to the system's opener and ends;
// a page it could not write is never opened.
// It has no window, arguments, settings or output, and always exits with 0.
#include "page.h"
#include "platform.h"

namespace {

using platform::path;

const char* const maker_dir = "Korvenhollow";
const char* const page_dir = "LewisStructures";
const char* const page_name = "KVH_Lewis_Structures.html";

// Returns base and the names joined by the platform's separator, without doubled separators.
template <typename... Names> path join(const path& base, const Names&... names) {
  path p = base;
  ((p /= names), ...);
  return p.lexically_normal();
}

// Writes the page and opens it; returns nothing because no failure is reported.
// Only a file this run wrote whole is opened: when both writes fail, whatever
// stands at the fallback name may be another user's file in a shared folder.
void install_and_open() {
  // 1. Base folder: the user cache folder, or the temporary folder without one.
  const std::optional<path> cache = platform::user_cache_dir();
  const path base = cache ? *cache : platform::temp_dir();

  // 2. Page folder: created if missing; a failure shows up as a failed write below.
  const path folder = join(base, maker_dir, page_dir);
  platform::make_dirs(folder);

  // 3. Page file: rewritten at every start.
  path file = join(folder, page_name);
  if (!platform::write_file(file, page_doc, page_doc_size)) {
    // 4. Fallback: directly in the temporary folder; nothing is opened if it fails too.
    file = join(platform::temp_dir(), page_name);
    if (!platform::write_file(file, page_doc, page_doc_size))
      return;
  }

  // 5. Opener: started on the file, hidden, not waited for.
  platform::open_detached(file);
}

} // namespace

int main() {
  try {
    install_and_open();
  } catch (...) {
    // Nothing is ever reported; even running out of memory ends like a normal run.
  }
  // 6. Done: the opener and the browser it starts run on by themselves.
  return 0;
}
