// The page document compiled into the launcher: UTF-8 bytes, generated at
// build time from the assembled page by cmake/embed_page.cmake.
#pragma once

#include <cstddef>

extern const unsigned char page_doc[];
extern const std::size_t page_doc_size;
