# Writes a manual page from a program's own --help and --version, so the
# page never tells anything the program does not:
#   cmake -DPROGRAM=... -DPAGE=name -DSECTION=1 -DSUMMARY=... -DTITLE=...
#         -DDATE=... -DEXTRA=file.man -DOUTPUT=file -P ManPage.cmake
# The help is kept as laid out for the terminal (tables of options and
# examples stay readable); EXTRA adds sections written in roff.

function(roff_text var text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  # A line opening with a dot or an apostrophe would be read as a request.
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

foreach(option IN ITEMS help version)
  execute_process(COMMAND ${PROGRAM} --${option} OUTPUT_VARIABLE ${option} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --${option} failed: ${status}")
  endif()
  roff_text(${option} "${${option}}")
endforeach()
file(READ ${EXTRA} extra)
string(TOUPPER "${PAGE}" upper)
string(REGEX MATCH "^[^\n]*" first_version_line "${version}")
string(REPLACE "\\-" "-" first_version_line "${first_version_line}")
roff_text(page_name "${PAGE}")

file(WRITE ${OUTPUT} ".TH \"${upper}\" \"${SECTION}\" \"${DATE}\" \"${first_version_line}\" \"${TITLE}\"
.SH NAME
${page_name} \\- ${SUMMARY}
.SH DESCRIPTION
.nf
${help}.fi
${extra}.SH VERSION AND LICENCE
.nf
${version}.fi
")
