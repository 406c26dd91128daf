# Spoken lines, made at build time with espeak-ng into WAV files in the build tree.
#
#   gild_speech_lines(TARGET name OUTPUT_DIR dir [VOICE v] [SPEED wpm] [PITCH 0..99]
#                     LINES "welcome=Welcome to Gildmere Casino" ...)
#   gild_speech_file(TARGET name OUTPUT_DIR dir FILE lines.json)
#
# Each line NAME=TEXT becomes OUTPUT_DIR/NAME.wav. The text is kept beside it in NAME.txt,
# rewritten only when it changes, so editing a line speaks that line again and nothing
# else. The JSON file form reads {"voice", "speed", "pitch", "lines": {NAME: TEXT}} and
# re-runs CMake when the file changes. The target is built with everything (ALL).

find_program(GILD_ESPEAK_NG espeak-ng)

function(gild_speech_lines)
    cmake_parse_arguments(ARG "" "TARGET;OUTPUT_DIR;VOICE;SPEED;PITCH" "LINES" ${ARGN})
    if(NOT GILD_ESPEAK_NG OR NOT EXISTS "${GILD_ESPEAK_NG}")
        message(FATAL_ERROR "espeak-ng is needed to speak the game's voice lines at build time; "
                            "install it with tools/setup (Debian package espeak-ng)")
    endif()
    if(NOT ARG_TARGET OR NOT ARG_OUTPUT_DIR)
        message(FATAL_ERROR "gild_speech_lines needs TARGET and OUTPUT_DIR")
    endif()
    if(NOT ARG_VOICE)
        set(ARG_VOICE en-us)
    endif()
    if(NOT ARG_SPEED)
        set(ARG_SPEED 150)
    endif()
    if(NOT ARG_PITCH)
        set(ARG_PITCH 50)
    endif()
    file(MAKE_DIRECTORY ${ARG_OUTPUT_DIR})
    set(wavs)
    foreach(line IN LISTS ARG_LINES)
        string(FIND "${line}" "=" eq)
        if(eq LESS 1)
            message(FATAL_ERROR "speech line '${line}' is not NAME=TEXT")
        endif()
        string(SUBSTRING "${line}" 0 ${eq} name)
        math(EXPR textStart "${eq} + 1")
        string(SUBSTRING "${line}" ${textStart} -1 text)
        if(NOT name MATCHES "^[A-Za-z0-9_]+$")
            message(FATAL_ERROR "speech line name '${name}' may only hold letters, digits and _")
        endif()
        set(txt ${ARG_OUTPUT_DIR}/${name}.txt)
        set(wav ${ARG_OUTPUT_DIR}/${name}.wav)
        file(CONFIGURE OUTPUT ${txt} CONTENT "${text}\n")
        add_custom_command(OUTPUT ${wav}
            COMMAND ${GILD_ESPEAK_NG} -v ${ARG_VOICE} -s ${ARG_SPEED} -p ${ARG_PITCH}
                    -f ${txt} -w ${wav}
            DEPENDS ${txt}
            COMMENT "Speaking ${name}"
            VERBATIM)
        list(APPEND wavs ${wav})
    endforeach()
    add_custom_target(${ARG_TARGET} ALL DEPENDS ${wavs})
endfunction()

function(gild_speech_file)
    cmake_parse_arguments(ARG "" "TARGET;OUTPUT_DIR;FILE" "" ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_FILE})
    file(READ ${ARG_FILE} json)
    set(options)
    foreach(key VOICE SPEED PITCH)
        string(TOLOWER ${key} field)
        string(JSON value ERROR_VARIABLE missing GET "${json}" ${field})
        if(NOT missing)
            list(APPEND options ${key} ${value})
        endif()
    endforeach()
    string(JSON count LENGTH "${json}" lines)
    set(lines)
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON name MEMBER "${json}" lines ${i})
            string(JSON text GET "${json}" lines ${name})
            if(text MATCHES ";")
                message(FATAL_ERROR "${ARG_FILE}: line ${name} may not hold ';'")
            endif()
            list(APPEND lines "${name}=${text}")
        endforeach()
    endif()
    gild_speech_lines(TARGET ${ARG_TARGET} OUTPUT_DIR ${ARG_OUTPUT_DIR} ${options} LINES ${lines})
endfunction()
