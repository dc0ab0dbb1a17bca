# Assembles the page document from its sources: head, style block, body
# markup, first script, second script, in two forms: plain/ (the scripts as
# they are) and, with gzip, packed/ (the scripts packed behind the unpacker;
# see pack_script.cmake). KVH_Lewis_Structures.html beside them is the one
# shipped. Run as `cmake -P` with
#   OUT_DIR  folder for the pages and the three extracted scripts
#   HEAD, STYLES, BODY, ENGINE, UI  "|"-separated lists of source files
#   UNPACK   the unpacker that starts the first script of a packed page
#   ESBUILD  (optional) esbuild, which minifies the scripts and styles in the
#            page; the extracted scripts stay as written, for lint
#   GZIP     (optional) gzip, which packs the scripts of packed/
#   PACK     ON to ship the packed form (when there is one), OFF the plain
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
read_source("${UNPACK}" unpack)

# A script may not hold text that would end its element early.
foreach(part engine ui unpack)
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
set(page_unpack "${unpack}")
if(ESBUILD)
  minify("${styles}" css page_styles)
  minify("${engine}" js page_engine)
  minify("${ui}" js page_ui)
  minify("${unpack}" js page_unpack)
endif()

# Returns the page document with the given first and second script blocks,
# each checked for text that would end its element early.
function(page_doc first second out)
  foreach(block first second)
    string(TOLOWER "${${block}}" lower)
    string(FIND "${lower}" "</script" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "The ${block} script block holds \"</script\".")
    endif()
  endforeach()
  set(${out} "${head}<style>\n${page_styles}</style>\n</head>\n<body>\n${body}<script>\n${first}</script>\n<script>\n${second}</script>\n</body>\n</html>\n" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${OUT_DIR}/plain")
page_doc("${page_engine}" "${page_ui}" plain)
write_if_changed("${OUT_DIR}/plain/KVH_Lewis_Structures.html" "${plain}")
set(shipped "${plain}")

# Packed, the first script is the unpacker and the packed engine, which it
# runs as a script element of its own; the second is the packed
# user-interface script, run the same way. The unpacker is given each
# script's size in bytes.
if(GZIP)
  include("${CMAKE_CURRENT_LIST_DIR}/pack_script.cmake")
  foreach(part engine ui)
    set(tmp "${OUT_DIR}/${part}.pack.tmp")
    file(WRITE "${tmp}" "${page_${part}}")
    file(SIZE "${tmp}" size_${part})
    pack_script("${tmp}" packed_${part})
    file(REMOVE "${tmp}")
  endforeach()
  page_doc("${page_unpack}__PAGE__.script(\"${packed_engine}\",${size_engine});\n"
    "__PAGE__.run(\"${packed_ui}\",${size_ui});\n" packed)
  file(MAKE_DIRECTORY "${OUT_DIR}/packed")
  write_if_changed("${OUT_DIR}/packed/KVH_Lewis_Structures.html" "${packed}")
  if(PACK)
    set(shipped "${packed}")
  endif()
elseif(PACK)
  message(WARNING "gzip not found: the page is shipped unpacked")
endif()

write_if_changed("${OUT_DIR}/KVH_Lewis_Structures.html" "${shipped}")
write_if_changed("${OUT_DIR}/engine.js" "${engine}")
write_if_changed("${OUT_DIR}/ui.js" "${ui}")
write_if_changed("${OUT_DIR}/unpack.js" "${unpack}")
