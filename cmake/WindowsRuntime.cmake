# How the Windows (mingw-w64) build links the C++ runtime and finds its DLLs.
#
# Without Qt (the core and its unit tests only) every program links libstdc++, libgcc and
# winpthread statically and runs from wherever it was built.
#
# With Qt the programs link the C++ runtime as Qt's own DLLs do, as DLLs: one runtime in the
# process, shared by Qt and the program (a static copy beside Qt's shared one would give two
# heaps and two sets of exception tables). Every program then goes to bin/, and the target
# uego_windows_runtime copies there what they load: Qt's DLLs, the platform plugins (windows
# for the program, offscreen for the widget tests), the style plugin and the compiler's
# runtime DLLs. bin/ then runs as it is, under Wine or on Windows; scripts/package.sh takes
# the program's part of it.
#
# Included by the top-level CMakeLists.txt after Qt has been looked for.

if(NOT UEGO_WITH_QT)
    add_link_options(-static)
    return()
endif()

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The compiler's runtime DLLs, where the compiler itself finds them.
set(UEGO_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    list(APPEND UEGO_MINGW_RUNTIME_DLLS ${path})
endforeach()

# Qt's DLLs the program needs, and the test library when there are tests.
set(qt_libraries Qt6::Core Qt6::Gui Qt6::Widgets)
if(UEGO_BUILD_TESTS)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    list(APPEND qt_libraries Qt6::Test)
endif()

set(copies)
foreach(lib IN LISTS qt_libraries)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${lib}>
         ${CMAKE_BINARY_DIR}/bin/)
endforeach()
foreach(dll IN LISTS UEGO_MINGW_RUNTIME_DLLS)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dll} ${CMAKE_BINARY_DIR}/bin/)
endforeach()
foreach(plugin platforms:QWindowsIntegrationPlugin platforms:QOffscreenIntegrationPlugin
               styles:QWindowsVistaStylePlugin)
    string(REPLACE ":" ";" plugin ${plugin})
    list(GET plugin 0 kind)
    list(GET plugin 1 name)
    if(NOT TARGET Qt6::${name})
        message(FATAL_ERROR "The Qt in ${UEGO_QT_DIR} has no ${name} (${kind}/)")
    endif()
    list(APPEND copies
         COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin/${kind}
         COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${name}>
                 ${CMAKE_BINARY_DIR}/bin/${kind}/)
endforeach()
add_custom_target(uego_windows_runtime ALL ${copies}
                  COMMENT "Copying Qt's and the compiler's DLLs to bin/" VERBATIM)

# What scripts/package.sh puts beside the program (relative to bin/): everything above but the
# test library and the offscreen platform.
set(UEGO_WINDOWS_DEPLOY
    Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
list(JOIN UEGO_WINDOWS_DEPLOY "\n" deploy_list)
file(WRITE ${CMAKE_BINARY_DIR}/windows-deploy.txt "uego-monitor.exe\n${deploy_list}\n")
