# Assembles the page document from its sources: head, style block, body
# markup, first script (the engines), second script (the views). Run as
# `cmake -P` with
#   OUT_DIR  folder for the page
#   HEAD, STYLES, BODY  "|"-separated lists of source files, in order
#   ENGINE, UI  the entry module of each script, which esbuild bundles with
#            every module it imports into one script, minified
#   ESBUILD  esbuild, which also minifies the styles
# The page is rewritten only when its bytes change, so dependants rebuild
# only on a real change. The result is deterministic: same sources, same bytes.

# Reads one source as text with LF line endings and no byte-order mark.
function(read_source path out)
  file(READ "${path}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  file(READ "${path}" first LIMIT 3 HEX)
  if(first STREQUAL "efbbbf")
    string(SUBSTRING "${text}" 3 -1 text)
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Concatenates a "|"-list of sources, each ending in exactly one line feed.
function(join_sources list out)
  string(REPLACE "|" ";" files "${list}")
  set(acc "")
  foreach(f IN LISTS files)
    read_source("${f}" text)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(APPEND text "\n")
    string(APPEND acc "${text}")
  endforeach()
  set(${out} "${acc}" PARENT_SCOPE)
endfunction()

# Writes text to path only when the bytes differ from what is there.
function(write_if_changed path text)
  set(tmp "${path}.tmp")
  file(WRITE "${tmp}" "${text}")
  file(COPY_FILE "${tmp}" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${tmp}")
endfunction()

# Runs esbuild with the given arguments (its input named among them);
# returns what it printed, checked for text that would end a script or style
# element early. Stops the assembly with esbuild's message when it fails.
function(run_esbuild what out)
  execute_process(
    COMMAND "${ESBUILD}" ${ARGN} --minify --log-level=error --charset=utf8
    OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "esbuild could not build the ${what}: ${err}")
  endif()
  string(TOLOWER "${text}" lower)
  string(REGEX MATCH "</(script|style)" early "${lower}")
  if(early)
    message(FATAL_ERROR "The ${what} holds \"${early}\", which would end its element early.")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

join_sources("${HEAD}" head)
join_sources("${STYLES}" styles)
join_sources("${BODY}" body)

file(MAKE_DIRECTORY "${OUT_DIR}")
set(css "${OUT_DIR}/styles.css")
write_if_changed("${css}" "${styles}")
run_esbuild("styles" styles "${css}")
run_esbuild("engine script" engine "${ENGINE}" --bundle --format=esm --target=es2022)
run_esbuild("view script" ui "${UI}" --bundle --format=esm --target=es2022)

# Both scripts are async modules: the browser finishes parsing the document
# and paints it without waiting for them, and runs them, in order, as soon
# as they are compiled (the views' script starts only once the engines are
# on the page, see page/engine/main.js). The load event still waits for both.
set(open "<script type=\"module\" async>\n")
write_if_changed("${OUT_DIR}/KVH_Lewis_Structures.html"
  "${head}<style>\n${styles}</style>\n</head>\n<body>\n${body}${open}${engine}</script>\n${open}${ui}</script>\n</body>\n</html>\n")
