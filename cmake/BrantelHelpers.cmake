# Warnings of our own code; generated code is held to the same rule.
function(brantel_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(BRANTEL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

function(brantel_add_subdirectory_if_present dir)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()

# brantel_add_gtest(<name> SOURCES ... [LIBS ...] [PLAIN])
# One test executable, its cases found by gtest_discover_tests. Without PLAIN it
# links the Qt-aware test main of tests/support (offscreen platform, QML
# warnings fail the test); PLAIN tests use GoogleTest's own main.
function(brantel_add_gtest name)
    cmake_parse_arguments(ARG "PLAIN" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    brantel_warnings(${name})
    if(ARG_PLAIN)
        target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${ARG_LIBS})
    else()
        target_link_libraries(${name} PRIVATE brantel_test_support ${ARG_LIBS})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
endfunction()

# brantel_qml_module(<target> <uri>)
# The QML files of the target's qml/ folder with their qmldir, in the resources under the
# import path "qrc:/brantel/qml", so that "import <uri>" finds them.
function(brantel_qml_module target uri)
    string(REPLACE "." "/" path ${uri})
    file(GLOB files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS qml/*.qml)
    qt_add_resources(${target} ${target}_qml PREFIX /brantel/qml/${path} BASE qml FILES
        qml/qmldir ${files})
endfunction()
