# Gathers the numbers of the server's texts that the client's code names as literals, so that the game can refuse a
# message table that lacks one of them. Run as a script:
#
#     cmake -D CODE=src -D OUTPUT=named_texts.cpp -P named_texts.cmake
#
# A text is named where a `MessageId` constant or list is given its numbers, where `MessageId{N}` is written, and where
# `textOf` or `getLanguageStr` is called on a number. Ids worked out at run time are not gathered; `getStr` and
# `hasText` take texts that may be missing, so they are not gathered either.

set(space "[ \t\r\n]*")
set(name "[A-Za-z_][A-Za-z_0-9]*")
set(numbers "\\{[0-9, \t\r\n]+\\}")
set(patterns
    "MessageId${space}${name}${space}(\\[[0-9]*\\])?${space}=?${space}${numbers}"
    "array<MessageId,${space}[0-9]+>${space}${name}${space}=?${space}${numbers}"
    "MessageId${numbers}"
    "(textOf|getLanguageStr)\\([0-9]+[,)]")

file(GLOB_RECURSE sources ${CODE}/*.h ${CODE}/*.cpp)
set(ids "")
foreach(source IN LISTS sources)
    file(READ ${source} code)
    # Examples in comments name no text.
    string(REGEX REPLACE "//[^\n]*" "" code "${code}")
    foreach(pattern IN LISTS patterns)
        string(REGEX MATCHALL "${pattern}" found "${code}")
        foreach(match IN LISTS found)
            # The size of a list is no text's number.
            string(REGEX REPLACE "^[^{(]*[{(]" "" match "${match}")
            string(REGEX MATCHALL "[0-9]+" numbers_found "${match}")
            list(APPEND ids ${numbers_found})
        endforeach()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES ids)
# Nought names no text.
list(REMOVE_ITEM ids 0)
list(SORT ids COMPARE NATURAL)
list(LENGTH ids count)
list(JOIN ids ",\n    " joined)

set(content "// Made by cmake/named_texts.cmake from the client's code.\n#include \"game/global/named_texts.h\"\n\n")
string(APPEND content "namespace {\nconstexpr int kNamed[] = {\n    ${joined}};\n}  // namespace\n\n")
string(APPEND content "std::span<const int> GlobalLanguageStr::namedTexts() {\n    return kNamed;\n}\n")
# Written only when it changes, so that an edit elsewhere rebuilds nothing.
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} before)
endif()
if(NOT before STREQUAL content)
    file(WRITE ${OUTPUT} "${content}")
endif()
