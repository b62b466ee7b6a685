# The names of the picture ids: ${CMAKE_BINARY_DIR}/generated/PictureIds.h,
# made from pictures.tsv when the build is configured (editing the table
# configures again). Code writes pics::MixedStopNormal instead of 1163; the art
# generator checks that it draws exactly the pictures of the table.
# Link pebble_picture_ids to #include "PictureIds.h".

set(PEBBLE_PICTURE_TABLE ${CMAKE_CURRENT_LIST_DIR}/pictures.tsv)

function(pebble_picture_table_error line_number message)
  message(FATAL_ERROR "${PEBBLE_PICTURE_TABLE}:${line_number}: ${message}")
endfunction()

function(pebble_generate_picture_ids header)
  file(READ ${PEBBLE_PICTURE_TABLE} table)
  # The table is split into a CMake list: these would join or split its lines
  # (and a backslash would carry a comment of the header on to the next line).
  foreach(character ";" "[" "]" "\\")
    string(FIND "${table}" "${character}" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${table}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks line_number)
      math(EXPR line_number "${line_number} + 1")
      pebble_picture_table_error(${line_number} "holds \"${character}\", which the table cannot carry")
    endif()
  endforeach()
  string(REPLACE "\r" "" table "${table}")
  string(REGEX REPLACE "\n$" "" table "${table}")
  string(REPLACE "\n" ";" lines "${table}")

  set(kinds bitmap png jpg cursor icon)
  set(text "")
  set(entries "")
  set(names "")
  set(ids "")
  set(line_number 0)
  set(preamble TRUE) # the first comments are about the table itself
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(preamble AND line MATCHES "^#")
      continue()
    endif()
    set(preamble FALSE)
    if(line MATCHES "^#(.*)$")
      string(APPEND text "//${CMAKE_MATCH_1}\n")
      continue()
    elseif(line STREQUAL "")
      string(APPEND text "\n")
      continue()
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 4)
      pebble_picture_table_error(${line_number} "wants name, id, kind and what it is, separated by tabs")
    endif()
    list(GET fields 0 name)
    list(GET fields 1 id)
    list(GET fields 2 kind)
    list(GET fields 3 what)
    if(NOT name MATCHES "^[A-Z][A-Za-z0-9]*$")
      pebble_picture_table_error(${line_number} "the name \"${name}\" is not PascalCase")
    elseif(name IN_LIST names)
      pebble_picture_table_error(${line_number} "${name} is named twice")
    elseif(NOT id MATCHES "^[1-9][0-9]*$")
      pebble_picture_table_error(${line_number} "the id \"${id}\" of ${name} is not a number")
    elseif(id IN_LIST ids)
      pebble_picture_table_error(${line_number} "the id ${id} of ${name} is listed twice")
    elseif(NOT kind IN_LIST kinds)
      pebble_picture_table_error(${line_number} "the kind \"${kind}\" of ${name} is none of ${kinds}")
    elseif(what STREQUAL "")
      pebble_picture_table_error(${line_number} "${name} says nothing of what it is")
    endif()
    list(APPEND names ${name})
    list(APPEND ids ${id})
    string(SUBSTRING "${kind}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${kind}" 1 -1 rest)
    string(APPEND text "inline constexpr int ${name} = ${id}; // ${kind}: ${what}\n")
    string(APPEND entries "    {\"${name}\", ${name}, Kind::${first}${rest}},\n")
  endforeach()

  file(WRITE ${header}.new
    "// Made from tools/artgen/pictures.tsv by tools/artgen/PictureIds.cmake:\n"
    "// edit the table, not this file.\n"
    "#pragma once\n\n"
    "namespace pics {\n"
    "${text}\n"
    "// Every picture of the table, for the art generator to hold its drawing against.\n"
    "enum class Kind { Bitmap, Png, Jpg, Cursor, Icon };\n"
    "struct Picture {\n"
    "    const char* name;\n"
    "    int id;\n"
    "    Kind kind;\n"
    "};\n"
    "inline constexpr Picture kAll[] = {\n"
    "${entries}"
    "};\n\n"
    "} // namespace pics\n")
  # Replaced only when it changed, so configuring again rebuilds nothing.
  file(COPY_FILE ${header}.new ${header} ONLY_IF_DIFFERENT)
  file(REMOVE ${header}.new)
endfunction()

pebble_generate_picture_ids(${CMAKE_BINARY_DIR}/generated/PictureIds.h)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PEBBLE_PICTURE_TABLE})

add_library(pebble_picture_ids INTERFACE)
target_include_directories(pebble_picture_ids INTERFACE ${CMAKE_BINARY_DIR}/generated)
