# The page's build: assembles build/page/KVH_Lewis_Structures.html from
# page/ (see assemble_page.cmake) and sets PAGE_FILE to it; the `page`
# target makes it. Included by the top-level CMakeLists.txt.

# Page sources, in document order. Each list is one block of the page.
set(P ${PROJECT_SOURCE_DIR}/page)
set(PAGE_HEAD   ${P}/shell/head.html)
set(PAGE_STYLES
  ${P}/shell/style/shell.css
  ${P}/shell/style/drawing.css
  ${P}/shell/style/builder.css
  ${P}/shell/style/ionic.css
  ${P}/shell/style/quiz.css
  ${P}/shell/style/panes.css
  ${P}/shell/style/equations.css
  ${P}/shell/style/practice.css
  ${P}/shell/style/present.css)
set(PAGE_BODY
  ${P}/shell/header.html
  ${P}/shell/main-open.html
  ${P}/shell/panes/build.html
  ${P}/shell/panes/steps.html
  ${P}/shell/panes/fc.html
  ${P}/shell/panes/res.html
  ${P}/shell/panes/exc.html
  ${P}/shell/panes/chains.html
  ${P}/shell/panes/shapes.html
  ${P}/shell/panes/eq.html
  ${P}/shell/panes/practice.html
  ${P}/shell/panes/quiz.html
  ${P}/shell/main-close.html
  ${P}/shell/footer.html)
# The two scripts: each an entry module whose imports esbuild follows and
# bundles, minified, into one script block.
set(PAGE_ENGINE ${P}/engine/main.js)
set(PAGE_UI ${P}/ui/main.js)
# The starter, the last script, which runs the two once the page is parsed.
set(PAGE_BOOT ${P}/shell/boot.js)
file(GLOB_RECURSE PAGE_MODULES CONFIGURE_DEPENDS ${P}/engine/*.js ${P}/ui/*.js)

# The assembled page, at a stable path every test and benchmark uses.
set(PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(PAGE_FILE ${PAGE_DIR}/KVH_Lewis_Structures.html)
set(PAGE_ALL ${PAGE_HEAD} ${PAGE_STYLES} ${PAGE_BODY} ${PAGE_MODULES} ${PAGE_BOOT})
list(JOIN PAGE_HEAD "|" _head)
list(JOIN PAGE_STYLES "|" _styles)
list(JOIN PAGE_BODY "|" _body)
# The outputs are rewritten only when their bytes change, so the stamp, touched
# on every run, is what tells the build tool the assembly is up to date: a
# source saved without a change then costs one run, not one on every build.
set(PAGE_STAMP ${PAGE_DIR}/assembled.stamp)
# esbuild bundles the scripts' modules and minifies the scripts and styles.
find_program(ESBUILD esbuild REQUIRED)
add_custom_command(
  OUTPUT ${PAGE_STAMP}
  BYPRODUCTS ${PAGE_FILE}
  COMMAND ${CMAKE_COMMAND}
    "-DOUT_DIR=${PAGE_DIR}" "-DHEAD=${_head}" "-DSTYLES=${_styles}"
    "-DBODY=${_body}" "-DENGINE=${PAGE_ENGINE}" "-DUI=${PAGE_UI}" "-DBOOT=${PAGE_BOOT}" "-DESBUILD=${ESBUILD}"
    -P ${PROJECT_SOURCE_DIR}/cmake/assemble_page.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${PAGE_STAMP}
  DEPENDS ${PAGE_ALL} ${PROJECT_SOURCE_DIR}/cmake/assemble_page.cmake
  COMMENT "Assembling KVH_Lewis_Structures.html"
  VERBATIM)
add_custom_target(page ALL DEPENDS ${PAGE_STAMP})
