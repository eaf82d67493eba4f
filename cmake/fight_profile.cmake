# The fight's own libraries, the rules and the simulation, optimised by a profile of fights (the release preset only).
#
# A build of its own under fight_training/ compiles those libraries with counters in every branch and links them into
# `trilane-fight-training`, which plays a fixed set of arena fights on the stand-in world. The fights are drawn from
# their numbers alone, so the counts are the same on every machine and in every run. The real libraries are then
# compiled at -O3 with those counts, so that the compiler lays out, inlines and unrolls the paths that fights take and
# moves the rest out of their way; code that no training fight runs is optimised as if there were no profile. The
# arithmetic is the same either way (no fast-math, nothing fused), so fights end exactly as in any other build.
#
# GCC tells a file's functions apart by the object's path from the build's folder, so the training build is a build of
# the same tree, whose objects lie where the real ones do. Its objects are cached like any others, and a profiled
# object's cache key includes its profile, so an object whose counts did not change comes from the cache.

# On in the release preset; a release folder configured before the option existed gets it too.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    set(fight_profile_default ON)
else()
    set(fight_profile_default OFF)
endif()
option(TRILANE_FIGHT_PROFILE "Optimise the rules and the simulation by a profile of fights played at build time"
       ${fight_profile_default})
option(TRILANE_FIGHT_TRAINING "Build only the instrumented fight libraries and the training fights" OFF)
set(TRILANE_FIGHT_TRAINING_JOBS 3 CACHE STRING "Jobs of the training build, which does not share the outer one's")

set(TRILANE_FIGHT_LIBRARIES rules battle_sim)
set(TRILANE_FIGHT_OPTIONS -O3)
set(TRILANE_FIGHT_PROFILE_DIR ${CMAKE_BINARY_DIR}/fight_profile)

# The libraries take `options`, and a precompiled header made with them: a header made at another level of optimisation
# would bring that level's limits of inlining with it.
function(trilane_fight_options)
    add_library(precompiled_fight OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
    target_precompile_headers(precompiled_fight PRIVATE ${TRILANE_STANDARD_HEADERS})
    target_compile_options(precompiled_fight PRIVATE ${ARGN})
    foreach(library ${TRILANE_FIGHT_LIBRARIES})
        target_compile_options(${library} PRIVATE ${ARGN})
        set_target_properties(${library} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM precompiled_fight)
    endforeach()
endfunction()

# trilane_profile_fights(): called where the fight's libraries are declared.
function(trilane_profile_fights)
    if(TRILANE_FIGHT_TRAINING)
        trilane_fight_options(${TRILANE_FIGHT_OPTIONS} -fprofile-generate -fprofile-dir=${TRILANE_FIGHT_PROFILE_DIR})
        return()
    endif()
    if(NOT TRILANE_FIGHT_PROFILE)
        return()
    endif()
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
        # The training build is a release build, and a profile fits only objects compiled with the same options.
        message(FATAL_ERROR "TRILANE_FIGHT_PROFILE needs CMAKE_BUILD_TYPE=Release")
    endif()

    set(training ${CMAKE_BINARY_DIR}/fight_training)
    set(stamp ${TRILANE_FIGHT_PROFILE_DIR}/trained)
    # Always asked, since only the training build knows whether a source changed; the stamp moves only when the
    # profile did.
    add_custom_target(
        fight_profile
        COMMAND
            ${CMAKE_COMMAND} -D SOURCE=${CMAKE_SOURCE_DIR} -D TRAINING=${training} -D PROFILE=${TRILANE_FIGHT_PROFILE_DIR}
            -D BUILD=${CMAKE_BINARY_DIR} -D STAMP=${stamp} -D JOBS=${TRILANE_FIGHT_TRAINING_JOBS}
            -D GENERATOR=${CMAKE_GENERATOR} -D COMPILER=${CMAKE_CXX_COMPILER} "-D FLAGS=${CMAKE_CXX_FLAGS}" -P
            ${CMAKE_SOURCE_DIR}/cmake/fight_profile_train.cmake
        BYPRODUCTS ${stamp}
        COMMENT "Playing the training fights for the fight libraries' profile"
        VERBATIM)
    trilane_fight_options(${TRILANE_FIGHT_OPTIONS} -fprofile-use -fprofile-partial-training
                          -fprofile-dir=${TRILANE_FIGHT_PROFILE_DIR} -Wno-missing-profile)
    foreach(library ${TRILANE_FIGHT_LIBRARIES})
        get_target_property(sources ${library} SOURCES)
        # Every library holds the empty file that carries the precompiled header; the others share it.
        list(REMOVE_ITEM sources ${CMAKE_BINARY_DIR}/empty.cpp)
        set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${stamp})
        add_dependencies(${library} fight_profile)
    endforeach()
endfunction()
