# Brings the fight libraries' profile up to date: builds and plays the training fights in their own build, and gives
# each profile it left the name under which the real object looks for it. STAMP moves only when the profile changed.
# See fight_profile.cmake.

# Configured once, and again if the release build's own flags changed: a profile fits only objects compiled alike.
set(configured "")
if(EXISTS ${TRAINING}/CMakeCache.txt)
    file(STRINGS ${TRAINING}/CMakeCache.txt configured REGEX "^CMAKE_CXX_FLAGS:STRING=")
endif()
if(NOT configured STREQUAL "CMAKE_CXX_FLAGS:STRING=${FLAGS}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${TRAINING} -G ${GENERATOR} -D CMAKE_BUILD_TYPE=Release
                -D CMAKE_CXX_COMPILER=${COMPILER} "-D CMAKE_CXX_FLAGS=${FLAGS}" -D TRILANE_TESTS=OFF
                -D TRILANE_FIGHT_PROFILE=OFF -D TRILANE_FIGHT_TRAINING=ON
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${TRAINING} --target fight_profile_counted --parallel ${JOBS}
                COMMAND_ERROR_IS_FATAL ANY)

set(counted ${TRAINING}/fight_profile)
if(EXISTS ${STAMP} AND NOT ${counted}/trained IS_NEWER_THAN ${STAMP})
    return()
endif()
# GCC names a profile after its object's absolute path, each "/" written "#"; the objects' paths from their build's
# folder are the same in both builds.
string(REPLACE "/" "#" from "${TRAINING}/")
string(REPLACE "/" "#" to "${BUILD}/")
file(GLOB stale ${PROFILE}/*.gcda)
if(stale)
    file(REMOVE ${stale})
endif()
file(GLOB profiles RELATIVE ${counted} ${counted}/*.gcda)
if(NOT profiles)
    message(FATAL_ERROR "The training fights left no profile in ${counted}")
endif()
foreach(name ${profiles})
    string(FIND "${name}" "${from}" at)
    if(NOT at EQUAL 0)
        message(FATAL_ERROR "A profile of another build: ${counted}/${name}")
    endif()
    string(LENGTH "${from}" length)
    string(SUBSTRING "${name}" ${length} -1 rest)
    file(COPY_FILE ${counted}/${name} "${PROFILE}/${to}${rest}")
endforeach()
file(TOUCH ${STAMP})
