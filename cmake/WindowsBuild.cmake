# The plug-in libraries as Windows DLLs named .vtr, and the probe the tests
# run them with.  Included by the top-level CMakeLists.txt when a mingw-w64
# toolchain file (cmake/mingw-*.cmake) is in use; scripts/build-windows.sh
# drives it.
#
# The resource compiler runs on the build machine: VTR_RESGEN names a resgen
# built natively.
if(NOT VTR_RESGEN)
  message(FATAL_ERROR "Windows builds need -DVTR_RESGEN=<resgen built for this machine>")
endif()
enable_language(RC)

add_compile_options(-Wall -Wextra)
# GCC for Windows cannot align the stack beyond 16 bytes (4 in 32-bit code),
# so an aligned vector move of a spilled or stack-held vector could fault:
# the assembler makes every such move an unaligned one.
add_compile_options(-Wa,-muse-unaligned-vector-move)
# The system's own services: platform/windows/vtrsys.h comes before include/.
include_directories(include platform)
include_directories(BEFORE platform/windows)
add_compile_options(-include ${CMAKE_SOURCE_DIR}/cmake/WindowsCompat.h)

file(GLOB PLUGIN_SOURCES CONFIGURE_DEPENDS plugin/*.cpp)
file(GLOB UI_SOURCES CONFIGURE_DEPENDS ui/*.cpp)
file(GLOB_RECURSE WIPES_SOURCES CONFIGURE_DEPENDS wipes/*.cpp)
file(GLOB FADES_SOURCES CONFIGURE_DEPENDS fades/*.cpp)
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS platform/windows/*.cpp)
set_source_files_properties(wipes/angular/KitchenZink.cpp PROPERTIES COMPILE_OPTIONS -fno-math-errno)

# Each library is self-contained: the C++ runtime linked in, imports only
# from the system's own DLLs, and the exports named by the module-definition
# file alone.
set(VTR_WINDOWS_LINK -static -static-libgcc -static-libstdc++ -s -Wl,--enable-stdcall-fixup)

# What both libraries carry, compiled once; each library links its own copy.
add_library(vtrcommon OBJECT ${PLUGIN_SOURCES} ${UI_SOURCES} ${PLATFORM_SOURCES}
            diblib/DibLib.cpp diblib/RowPath.cpp cmake/WindowsResources.cpp)
target_include_directories(vtrcommon PRIVATE plugin ui diblib)

foreach(library sweepkit dimkit)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/${library}/*)
  set(script ${CMAKE_BINARY_DIR}/generated/${library}.rc)
  add_custom_command(
    OUTPUT ${script}
    COMMAND ${VTR_RESGEN} --rc ${CMAKE_SOURCE_DIR}/resources/${library} ${script}
    DEPENDS ${VTR_RESGEN} ${files}
    COMMENT "Writing the ${library} resource script")
  if(library STREQUAL "sweepkit")
    set(effects ${WIPES_SOURCES})
    set(folder wipes)
  else()
    set(effects ${FADES_SOURCES})
    set(folder fades)
  endif()
  add_library(${library} SHARED ${effects} $<TARGET_OBJECTS:vtrcommon> ${script}
              plugin/exports.def)
  target_include_directories(${library} PRIVATE plugin ui diblib ${folder})
  target_link_options(${library} PRIVATE ${VTR_WINDOWS_LINK})
  set_target_properties(${library} PROPERTIES PREFIX "" SUFFIX ".vtr")
endforeach()

# The probe: loads a library as a Windows host does and writes what every
# case of its table gives (tests/windows/).
add_executable(vtrprobe tests/windows/probe.cpp)
target_link_options(vtrprobe PRIVATE -static -static-libgcc -static-libstdc++)

# Reads the wipe library's bitmaps and forms back through the system services
# (tests/windows/).
add_executable(vtrresources tests/windows/resources.cpp platform/windows/Services.cpp
               ${CMAKE_BINARY_DIR}/generated/sweepkit.rc)
target_link_options(vtrresources PRIVATE -static -static-libgcc -static-libstdc++)
