# Build-time rasterisation of the game's vector art.
#
#   gild_add_assets(TARGET <name> SOURCE_DIR <dir> OUTPUT_DIR <dir>)
#
# Every *.svg under SOURCE_DIR (recursively) becomes OUTPUT_DIR/<same relative path>.png,
# rendered by rsvg-convert at twice the SVG's own size: an SVG's width/height attributes
# are its size in logical canvas pixels, the PNG holds 2x that many device pixels.
# Every *.json under SOURCE_DIR (the 9-slice / pivot sidecars, the palette) is copied to
# the same relative path under OUTPUT_DIR. Each output has its own rule depending only on
# its source, so editing one SVG re-renders one PNG. The glob is re-checked at every
# build (CONFIGURE_DEPENDS), so added or removed files are picked up without a manual
# re-configure.
#
# The custom target <name> (part of the default build) depends on all outputs. Its
# properties GILD_ASSET_OUTPUT_DIR and GILD_ASSET_OUTPUTS give the folder and the list of
# generated files, for install rules or tests.
#
# Configure fails with a message when rsvg-convert is not installed. The program can be
# given explicitly with -DGILD_RSVG_CONVERT=/path/to/rsvg-convert.

set(GILD_ASSET_SCALE 2 CACHE STRING "Device pixels per logical pixel of rasterised SVG art")

function(gild_add_assets)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;SOURCE_DIR;OUTPUT_DIR" "")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "gild_add_assets: unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    foreach(required TARGET SOURCE_DIR OUTPUT_DIR)
        if(NOT ARG_${required})
            message(FATAL_ERROR "gild_add_assets: ${required} is required "
                                "(gild_add_assets(TARGET name SOURCE_DIR dir OUTPUT_DIR dir))")
        endif()
    endforeach()

    get_filename_component(source_dir "${ARG_SOURCE_DIR}" ABSOLUTE
                           BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(output_dir "${ARG_OUTPUT_DIR}" ABSOLUTE
                           BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    if(NOT IS_DIRECTORY "${source_dir}")
        message(FATAL_ERROR "gild_add_assets(${ARG_TARGET}): SOURCE_DIR '${source_dir}' "
                            "is not a directory")
    endif()

    find_program(GILD_RSVG_CONVERT rsvg-convert
                 DOC "rsvg-convert, which renders the SVG art at build time")
    if(NOT GILD_RSVG_CONVERT)
        message(FATAL_ERROR
            "gild_add_assets(${ARG_TARGET}): rsvg-convert was not found, so the SVG art "
            "under ${source_dir} cannot be rasterised.\n"
            "Install it with:  sudo apt-get install librsvg2-bin   (or run tools/setup),\n"
            "or point -DGILD_RSVG_CONVERT=/path/to/rsvg-convert at one.")
    endif()

    file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE "${source_dir}" "${source_dir}/*.svg")
    file(GLOB_RECURSE jsons CONFIGURE_DEPENDS RELATIVE "${source_dir}" "${source_dir}/*.json")
    list(SORT svgs)
    list(SORT jsons)

    set(outputs "")
    foreach(rel IN LISTS svgs)
        string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
        set(src "${source_dir}/${rel}")
        set(out "${output_dir}/${rel_png}")
        get_filename_component(out_dir "${out}" DIRECTORY)
        # Render to a temporary name first: a failed render leaves no stale PNG behind
        # that would look up to date on the next build.
        add_custom_command(
            OUTPUT "${out}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${out_dir}"
            COMMAND "${GILD_RSVG_CONVERT}" --zoom=${GILD_ASSET_SCALE} --format=png
                    --output "${out}.tmp" "${src}"
            COMMAND "${CMAKE_COMMAND}" -E rename "${out}.tmp" "${out}"
            DEPENDS "${src}"
            COMMENT "Rasterising ${rel} (x${GILD_ASSET_SCALE})"
            VERBATIM)
        list(APPEND outputs "${out}")
    endforeach()

    foreach(rel IN LISTS jsons)
        set(src "${source_dir}/${rel}")
        set(out "${output_dir}/${rel}")
        get_filename_component(out_dir "${out}" DIRECTORY)
        add_custom_command(
            OUTPUT "${out}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${out_dir}"
            COMMAND "${CMAKE_COMMAND}" -E copy "${src}" "${out}"
            DEPENDS "${src}"
            COMMENT "Copying ${rel}"
            VERBATIM)
        list(APPEND outputs "${out}")
    endforeach()

    if(NOT svgs)
        message(WARNING "gild_add_assets(${ARG_TARGET}): no *.svg under ${source_dir}")
    endif()

    add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs})
    set_target_properties(${ARG_TARGET} PROPERTIES
                          GILD_ASSET_OUTPUT_DIR "${output_dir}"
                          GILD_ASSET_OUTPUTS "${outputs}")
endfunction()
