# Copies the icon set to OUTPUT, downloading it into the folder CACHE first when it is not there.
# The icons are by the authors of game-icons.net, under CC BY 3.0; see docs/assets.md.

set(version 1.2.4)
set(checksum f5758efb34d91c4f50b941f355f16ee73938625e5996fabc25171288404460a4)
set(archive ${CACHE}/iconify-json-game-icons-${version}.tgz)

file(MAKE_DIRECTORY ${CACHE})
file(LOCK ${CACHE}/icons.lock)

if(NOT EXISTS ${archive})
    execute_process(COMMAND npm pack --loglevel=error --ignore-scripts @iconify-json/game-icons@${version}
        WORKING_DIRECTORY ${CACHE} OUTPUT_QUIET RESULT_VARIABLE failure)
    if(failure)
        message(FATAL_ERROR "npm could not fetch @iconify-json/game-icons ${version}: ${failure}")
    endif()
endif()

file(SHA256 ${archive} actual)
if(NOT actual STREQUAL checksum)
    file(REMOVE ${archive})
    message(FATAL_ERROR "${archive} had the checksum ${actual}, not ${checksum}, and was deleted")
endif()

cmake_path(GET OUTPUT PARENT_PATH folder)
file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${folder} PATTERNS package/icons.json TOUCH)
file(RENAME ${folder}/package/icons.json ${OUTPUT})
file(REMOVE_RECURSE ${folder}/package)
