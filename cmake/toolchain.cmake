# Compiler settings shared by every target, and the functions that declare targets.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_CHECK
    "-g1 -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=vptr,null,alignment,pointer-overflow \
-fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")

# The server repeats the client's arithmetic, so no operations may be fused.
add_compile_options(-ffp-contract=off -pthread -pipe)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports these inside the standard library's own strings and optionals.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-array-bounds)
endif()
# Only the libraries that a program really calls are loaded with it.
add_link_options(-pthread -Wl,--as-needed)

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Thin archives only list their objects, so editing one file does not copy all the others.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# Relative paths let every checkout share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Code that runs many times a frame, or many times a test, is lightly optimised even under the sanitizers.
set(TRILANE_HOT_OPTIONS $<$<CONFIG:Check>:-Og>)

set(TRILANE_STANDARD_HEADERS
    <algorithm> <array> <cmath> <cstdint> <deque> <functional> <map> <memory> <optional> <set> <span> <string>
    <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")
foreach(header precompiled precompiled_hot)
    add_library(${header} OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${header} PRIVATE ${TRILANE_STANDARD_HEADERS})
endforeach()
target_compile_options(precompiled_hot PRIVATE ${TRILANE_HOT_OPTIONS})

# trilane_sources(<variable> <folder>...): every source file below the folders, except a program's main.cpp.
function(trilane_sources variable)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# trilane_library(<name> [HOT] FOLDERS <folder>... [USES <our library>...] [LINKS <third-party library>...])
function(trilane_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "HOT" "" "FOLDERS;USES;LINKS")
    trilane_sources(sources ${arg_FOLDERS})
    add_library(${name} STATIC ${sources} ${CMAKE_BINARY_DIR}/empty.cpp)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_LINKS})
    if(arg_HOT)
        target_compile_options(${name} PRIVATE ${TRILANE_HOT_OPTIONS})
        target_precompile_headers(${name} REUSE_FROM precompiled_hot)
    else()
        target_precompile_headers(${name} REUSE_FROM precompiled)
    endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/fight_profile.cmake)

# trilane_share(<name> <folder>): makes a source folder appear beside the generated assets.
function(trilane_share name folder)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
    file(CREATE_LINK ${folder} ${CMAKE_BINARY_DIR}/share/${name} SYMBOLIC)
endfunction()
