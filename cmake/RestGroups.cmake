# brantel_generate_rest(<sources-var> OUT <dir> SCHEMAS <file>...)
# The C++ REST groups of api/rest/*.rest, generated into the build tree.
function(brantel_generate_rest out_var)
    cmake_parse_arguments(ARG "" "OUT" "SCHEMAS" ${ARGN})
    set(generator ${PROJECT_SOURCE_DIR}/tools/codegen/generate_rest.py)
    # The parser and the record schema loader it runs on.
    file(GLOB generator_modules CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/tools/codegen/brantelgen/*.py)
    set(records_dir ${PROJECT_SOURCE_DIR}/api/records)
    file(GLOB record_schemas CONFIGURE_DEPENDS ${records_dir}/*/*.schema)
    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${generator} --out ${ARG_OUT} --records-dir ${records_dir}
                --list-outputs ${ARG_SCHEMAS}
        OUTPUT_VARIABLE outputs ERROR_VARIABLE errors RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "REST schemas: ${errors}")
    endif()
    string(STRIP "${outputs}" outputs)
    string(REPLACE "\n" ";" outputs "${outputs}")
    set(headers "")
    foreach(source ${outputs})
        get_filename_component(group ${source} NAME_WE)
        list(APPEND headers ${ARG_OUT}/include/api/rest/${group}.h)
    endforeach()
    add_custom_command(
        OUTPUT ${outputs} ${headers}
        COMMAND ${Python3_EXECUTABLE} ${generator} --out ${ARG_OUT} --records-dir ${records_dir}
                ${ARG_SCHEMAS}
        DEPENDS ${generator} ${generator_modules} ${ARG_SCHEMAS} ${record_schemas}
        COMMENT "Generating the REST groups"
        VERBATIM)
    set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
