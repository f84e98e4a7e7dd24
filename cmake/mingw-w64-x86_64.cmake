# Cross build for 64-bit Windows with Debian's mingw-w64 compilers (g++-mingw-w64-x86-64-posix:
# the posix flavour, whose libstdc++ has std::thread and std::mutex). The programs run here
# under Wine:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#   ctest --test-dir build-windows
# How the C++ runtime is linked (statically without Qt, as a DLL beside Qt's) is the project's
# choice: see cmake/WindowsRuntime.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(UEGO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${UEGO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${UEGO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${UEGO_MINGW_TRIPLET}-windres)

# Headers, libraries and CMake packages of the target only; programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${UEGO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine, in a prefix of their own inside the build folder, quietly,
# through wine-run.sh. Debian's wine64 package puts its loader outside PATH.
find_program(UEGO_WINE NAMES wine64 wine
             PATHS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine NO_CMAKE_FIND_ROOT_PATH)
if(UEGO_WINE)
    set(UEGO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${UEGO_WINE} ${UEGO_WINE_PREFIX})
endif()
