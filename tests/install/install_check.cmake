# Installs the build into WORK/prefix, makes the prefix read-only and runs the installed program's
# self-check with a temporary XDG data folder. Run with -DBUILD=<build> -DWORK=<folder> -DID=<id>.
set(prefix ${WORK}/prefix)
set(xdg ${WORK}/xdg)

function(check condition message)
  if(NOT ${condition})
    execute_process(COMMAND chmod -R u+w ${prefix})
    message(FATAL_ERROR "${message}")
  endif()
endfunction()

# The width and height stored in a PNG file's header.
function(png_size file out)
  file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 w)
  string(SUBSTRING ${header} 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out} "${w}x${h}" PARENT_SCOPE)
endfunction()

if(EXISTS ${prefix})
  execute_process(COMMAND chmod -R u+w ${prefix})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK} ${WORK}/home)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
check("rc;EQUAL;0" "cmake --install failed: ${err}")

set(expected
  bin/vardle
  share/vardle/QelCards06A.rcc
  share/vardle/help/en/index.html
  share/vardle/help/en/book.html
  share/vardle/help/images/table-declare.png
  share/applications/${ID}.desktop
  share/metainfo/${ID}.metainfo.xml)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${ID}.png)
endforeach()
foreach(file ${expected})
  check("EXISTS;${prefix}/${file}" "not installed: ${file}")
endforeach()
foreach(size 16 24 32 48 64 128 256)
  png_size(${prefix}/share/icons/hicolor/${size}x${size}/apps/${ID}.png drawn)
  check("drawn;STREQUAL;${size}x${size}" "the ${size}x${size} icon is ${drawn}")
endforeach()

execute_process(COMMAND chmod -R a-w ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=${xdg} HOME=${WORK}/home
                        ${prefix}/bin/vardle --self-check
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${prefix}/bin/vardle --version
                OUTPUT_VARIABLE version RESULT_VARIABLE version_rc TIMEOUT 60)
execute_process(COMMAND chmod -R u+w ${prefix})
message(STATUS "self-check:\n${out}${err}")
check("rc;EQUAL;0" "the self-check failed")
string(STRIP "${version}" version)
check("version;STREQUAL;Vardle V 5.7f" "--version printed: ${version}")
string(FIND "${out}" "records: ${xdg}/vardle\n" at)
check("at;GREATER;-1" "the records are not in the XDG data folder")
string(FIND "${out}" "library: ${prefix}/share/vardle/QelCards06A.rcc\n" at)
check("at;GREATER;-1" "the library was not found under share/vardle")
string(FIND "${out}" "help: ${prefix}/share/vardle/help\n" at)
check("at;GREATER;-1" "the help was not found under share/vardle")
check("EXISTS;${xdg}/vardle/Vardle.ini" "the settings were not written to the XDG data folder")
file(GLOB in_bin RELATIVE ${prefix}/bin ${prefix}/bin/*)
check("in_bin;STREQUAL;vardle" "files appeared beside the installed program: ${in_bin}")
file(REMOVE_RECURSE ${WORK})
