# Fails unless the library's dynamic symbol table defines exactly the registration function.
# Run with -DNM=<nm> -DLIBRARY=<shared library>.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] +" "" name "${line}")
    list(APPEND names "${name}")
endforeach()
if(NOT names STREQUAL "PortalClientPluginCApiRegisterWithRegistrar")
    message(FATAL_ERROR "exported: ${names}")
endif()
