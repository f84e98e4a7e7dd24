# The fence around the plain-C++ layers: a file under src/core or src/platform that includes a
# header of the Qt layer (src/app) or of Qt itself stops the build with the file and the line.
# The include roots already keep Qt out; this also catches paths such as "../app/X.h" that
# the compiler would resolve relative to the file.
#
# Run as a script at build time (before uego_core and uego_platform compile):
#   cmake -DUEGO_FENCED_DIRS="<dir>;<dir>" -P CoreIncludeFence.cmake
# and included at configure time by src/CMakeLists.txt.

function(uego_check_fenced_includes dirs)
    set(found "")
    foreach(dir IN LISTS dirs)
        file(GLOB_RECURSE files "${dir}/*.h" "${dir}/*.cpp")
        foreach(file IN LISTS files)
            file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
            foreach(line IN LISTS includes)
                if(line MATCHES "[\"<](\\.\\./)*app/" OR line MATCHES "[\"<]Q[A-Za-z]*[>\"/]"
                   OR line MATCHES "[\"<]Qt[A-Za-z]*/" OR line MATCHES "[\"<]q[a-z]*\\.h[>\"]")
                    string(STRIP "${line}" line)
                    string(APPEND found "\n  ${file}: ${line}")
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(found)
        message(FATAL_ERROR "The core and the platform layer are plain C++: they cannot include "
                            "the Qt layer (src/app) or Qt. Offending includes:${found}\n")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    uego_check_fenced_includes("${UEGO_FENCED_DIRS}")
endif()
