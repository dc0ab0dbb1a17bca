# Assembles the page document from its sources: head, style block, the
# first script (the engines) and the second (the views) as inert blocks,
# body markup, and the starter that runs the two blocks once the document is
# parsed. Run as `cmake -P` with
#   OUT_DIR  folder for the page
#   HEAD, STYLES, BODY  "|"-separated lists of source files, in order
#   ENGINE, UI  the entry module of each script, which esbuild bundles with
#            every module it imports into one script, minified
#   BOOT     the starter, minified on its own
#   ESBUILD  esbuild, which also minifies the styles
# Every byte of the page is ASCII (esbuild escapes the scripts and styles,
# the markup gets character references): browsers decode and tokenize such
# a page as one-byte text and compile its scripts from one-byte strings,
# which is markedly faster at load than the same page with a few hundred
# characters beyond ASCII.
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
    COMMAND "${ESBUILD}" ${ARGN} --minify --log-level=error --charset=ascii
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

# Returns, in hex, the UTF-16 code unit u (a number), four digits.
function(code_unit u out)
  math(EXPR u "${u}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${u}" 2 -1 digits)
  string(TOLOWER "000${digits}" digits)
  string(LENGTH "${digits}" n)
  math(EXPR n "${n} - 4")
  string(SUBSTRING "${digits}" ${n} 4 digits)
  set(${out} "${digits}" PARENT_SCOPE)
endfunction()

# Returns text with each character beyond ASCII escaped: as a hexadecimal
# character reference ("→" becomes "&#x2192;") when kind is "markup", for
# markup outside script and style elements; as a JavaScript escape
# ("\u2192") when kind is "script", for what esbuild leaves as it is (the
# characters of regular expression literals), where the escape means the
# same character.
function(ascii_text kind text out)
  # A backslash just before such a character would stand before its escape
  # instead: a backslash, then the letters "u2212", not the character.
  string(REGEX MATCH "\\\\[^\t\n\r -~]" escaped "${text}")
  if(kind STREQUAL "script" AND NOT escaped STREQUAL "")
    message(FATAL_ERROR "A script escapes a character beyond ASCII with a backslash; write it as \\u and its code instead.")
  endif()
  set(rest "${text}")
  string(REGEX MATCH "[^\t\n\r -~]+" run "${rest}")
  while(NOT run STREQUAL "")
    string(HEX "${run}" hex)
    string(LENGTH "${hex}" n)
    set(escaped "")
    set(i 0)
    while(i LESS n)
      # A UTF-8 sequence: the lead byte gives its length and its first bits.
      string(SUBSTRING "${hex}" ${i} 2 b)
      math(EXPR lead "0x${b}")
      if(lead LESS 224)
        math(EXPR cp "${lead} & 31")
        set(more 1)
      elseif(lead LESS 240)
        math(EXPR cp "${lead} & 15")
        set(more 2)
      else()
        math(EXPR cp "${lead} & 7")
        set(more 3)
      endif()
      math(EXPR i "${i} + 2")
      foreach(k RANGE 1 ${more})
        string(SUBSTRING "${hex}" ${i} 2 b)
        math(EXPR cp "(${cp} << 6) | (0x${b} & 63)")
        math(EXPR i "${i} + 2")
      endforeach()
      if(kind STREQUAL "markup")
        math(EXPR cp "${cp}" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${cp}" 2 -1 digits)
        string(TOLOWER "${digits}" digits)
        string(APPEND escaped "&#x${digits};")
      elseif(cp LESS 65536)
        code_unit(${cp} u)
        string(APPEND escaped "\\u${u}")
      else()
        # Beyond the first plane: a surrogate pair.
        code_unit("0xd800 | ((${cp} - 65536) >> 10)" hi)
        code_unit("0xdc00 | ((${cp} - 65536) & 1023)" lo)
        string(APPEND escaped "\\u${hi}\\u${lo}")
      endif()
    endwhile()
    string(REPLACE "${run}" "${escaped}" text "${text}")
    string(REPLACE "${run}" "" rest "${rest}")
    string(REGEX MATCH "[^\t\n\r -~]+" run "${rest}")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

join_sources("${HEAD}" head)
join_sources("${STYLES}" styles)
join_sources("${BODY}" body)
ascii_text(markup "${head}" head)
ascii_text(markup "${body}" body)

file(MAKE_DIRECTORY "${OUT_DIR}")
set(css "${OUT_DIR}/styles.css")
write_if_changed("${css}" "${styles}")
run_esbuild("styles" styles "${css}")
run_esbuild("engine script" engine "${ENGINE}" --bundle --format=esm --target=es2022)
run_esbuild("view script" ui "${UI}" --bundle --format=esm --target=es2022)
run_esbuild("starter" boot "${BOOT}" --format=esm --target=es2022)
ascii_text(script "${engine}" engine)
ascii_text(script "${ui}" ui)

# The two scripts wait in the head as blocks of a type no browser runs: the
# parser only reads them, and the page is parsed, laid out and painted
# without compiling them. The starter, an async module at the end of the
# body, runs them once the document is parsed (see page/shell/boot.js).
set(block "<script type=\"text/x-kvh-module\"")
set(page "${head}<style>\n${styles}</style>\n${block} id=\"kvh-engines\">\n${engine}</script>\n${block} id=\"kvh-views\">\n${ui}</script>\n</head>\n<body>\n${body}<script type=\"module\" async>\n${boot}</script>\n</body>\n</html>\n")
string(REGEX MATCH "[^\t\n\r -~]" wide "${page}")
if(NOT wide STREQUAL "")
  message(FATAL_ERROR "The page holds a byte beyond ASCII: the assembly should have escaped it.")
endif()
write_if_changed("${OUT_DIR}/KVH_Lewis_Structures.html" "${page}")
