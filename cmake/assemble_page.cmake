# Assembles the page document from its sources: head, style block, body
# markup, first script, second script. Run as `cmake -P` with
#   OUT_DIR  folder for KVH_Lewis_Structures.html and the two extracted scripts
#   HEAD, STYLES, BODY, ENGINE, UI  "|"-separated lists of source files
#   ESBUILD  (optional) esbuild, which minifies the scripts and styles in the
#            page; the extracted scripts stay as written, for lint
# Every output is rewritten only when its bytes change, so dependants rebuild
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

join_sources("${HEAD}" head)
join_sources("${STYLES}" styles)
join_sources("${BODY}" body)
join_sources("${ENGINE}" engine)
join_sources("${UI}" ui)

# A script may not hold text that would end its element early.
foreach(part engine ui)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The ${part} script holds \"</script\", which would end the element early.")
  endif()
endforeach()

# Returns text minified by esbuild with the given loader (js or css); top-level
# names of a script are kept, so ELS, BAL, LEW and LW stay as they are.
function(minify text loader out)
  set(tmp "${OUT_DIR}/minify.${loader}.tmp")
  file(WRITE "${tmp}" "${text}")
  execute_process(
    COMMAND "${ESBUILD}" --minify --loader=${loader} --log-level=error --charset=utf8
    INPUT_FILE "${tmp}" OUTPUT_VARIABLE min ERROR_VARIABLE err RESULT_VARIABLE rc)
  file(REMOVE "${tmp}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "esbuild could not minify the ${loader}: ${err}")
  endif()
  set(${out} "${min}" PARENT_SCOPE)
endfunction()

set(page_styles "${styles}")
set(page_engine "${engine}")
set(page_ui "${ui}")
if(ESBUILD)
  minify("${styles}" css page_styles)
  minify("${engine}" js page_engine)
  minify("${ui}" js page_ui)
  foreach(part page_engine page_ui)
    string(TOLOWER "${${part}}" lower)
    string(FIND "${lower}" "</script" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "The minified ${part} holds \"</script\".")
    endif()
  endforeach()
endif()

set(doc "${head}<style>\n${page_styles}</style>\n</head>\n<body>\n${body}<script>\n${page_engine}</script>\n<script>\n${page_ui}</script>\n</body>\n</html>\n")

file(MAKE_DIRECTORY "${OUT_DIR}")
write_if_changed("${OUT_DIR}/KVH_Lewis_Structures.html" "${doc}")
write_if_changed("${OUT_DIR}/engine.js" "${engine}")
write_if_changed("${OUT_DIR}/ui.js" "${ui}")
