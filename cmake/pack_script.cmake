# Packs a script for the page as the text of a double-quoted script string,
# the form page/load/unpack.js reads: a bit stream taken as deflate reads it
# (bytes in order, the first bit of each the lowest), 7 bits to a character
# below U+0080, except the six values a string in a script block may not hold
# as themselves (NUL, LF, CR, '"', '<', '\'), each written with the 7 bits
# after it as U+0100 + 128·index + next (two UTF-8 bytes), or as U+0400 +
# index when it is the last value. pack_script(file out) packs the raw deflate
# stream gzip -9n makes of the file (gzip is found as GZIP; -n writes no name
# and no time, so the result is deterministic); pack_hex(hex out) packs bytes
# as they are.

# The index of each escaped value, and the character of every other value.
set(_PACK_ESC 0 10 13 34 60 92)
foreach(v RANGE 0 127)
  list(FIND _PACK_ESC ${v} index)
  if(index EQUAL -1)
    string(ASCII ${v} _PACK_C${v})
  else()
    set(_PACK_I${v} ${index})
  endif()
endforeach()

# Sets var to the two UTF-8 bytes of code point cp (U+0080 to U+07FF).
function(_pack_wide cp var)
  math(EXPR b1 "192 | (${cp} >> 6)")
  math(EXPR b2 "128 | (${cp} & 63)")
  string(ASCII ${b1} ${b2} c)
  set(${var} "${c}" PARENT_SCOPE)
endfunction()

# Sets out to the bytes given as lower-case hex digits, packed as text.
function(pack_hex hex out)
  # Characters gather in part, which joins text every 512 pieces: appending
  # to one long string copies it whole each time.
  set(text "")
  set(part "")
  set(held "")
  set(n 0)
  # Seven bytes at a time are eight values of 7 bits, read from the lowest
  # bit of the first byte; a last, shorter piece is padded with zero bytes.
  string(REPEAT "[0-9a-f]?" 13 opt)
  string(REPEAT "(..)" 7 seven)
  string(REGEX MATCHALL "[0-9a-f]${opt}" pieces "${hex}")
  foreach(piece IN LISTS pieces)
    string(LENGTH "${piece}" len)
    math(EXPR count "(${len} * 4 + 6) / 7")
    string(APPEND piece "0000000000000")
    string(SUBSTRING "${piece}" 0 14 piece)
    string(REGEX REPLACE "^${seven}$" "\\7\\6\\5\\4\\3\\2\\1" piece "${piece}")
    math(EXPR bits "0x${piece}")
    math(EXPR lastK "${count} - 1")
    foreach(k RANGE 0 ${lastK})
      math(EXPR v "(${bits} >> (7 * ${k})) & 127")
      if(NOT held STREQUAL "")
        math(EXPR cp "256 + 128 * ${held} + ${v}")
        _pack_wide(${cp} c)
        string(APPEND part "${c}")
        set(held "")
      elseif(DEFINED _PACK_C${v})
        string(APPEND part "${_PACK_C${v}}")
      else()
        set(held ${_PACK_I${v}})
      endif()
    endforeach()
    math(EXPR n "(${n} + 1) % 512")
    if(n EQUAL 0)
      string(APPEND text "${part}")
      set(part "")
    endif()
  endforeach()
  string(APPEND text "${part}")
  if(NOT held STREQUAL "")
    math(EXPR cp "1024 + ${held}")
    _pack_wide(${cp} c)
    string(APPEND text "${c}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets out to the raw deflate stream of the file, from gzip -9n, packed as text.
function(pack_script file out)
  set(gz "${file}.gz")
  execute_process(COMMAND "${GZIP}" -9nc INPUT_FILE "${file}" OUTPUT_FILE "${gz}"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${file}: ${err}")
  endif()
  file(READ "${gz}" hex HEX)
  file(REMOVE "${gz}")
  # The deflate stream lies between a 10-byte header (the magic, deflate and
  # no flags, so nothing more) and an 8-byte trailer.
  string(SUBSTRING "${hex}" 0 8 magic)
  if(NOT magic STREQUAL "1f8b0800")
    message(FATAL_ERROR "gzip wrote an unexpected header (${magic}) for ${file}.")
  endif()
  string(LENGTH "${hex}" digits)
  math(EXPR digits "${digits} - 36")
  string(SUBSTRING "${hex}" 20 ${digits} hex)
  pack_hex("${hex}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Run as `cmake -DGZIP=… -DIN=file -DOUT=… -P pack_script.cmake`, packs one
# file; with -DHEX=digits instead of IN, packs those bytes as they are.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED IN)
    pack_script("${IN}" packed)
  else()
    pack_hex("${HEX}" packed)
  endif()
  file(WRITE "${OUT}" "${packed}")
endif()
