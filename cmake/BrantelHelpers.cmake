# Warnings of our own code; generated code is held to the same rule.
function(brantel_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(BRANTEL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
        # GCC 12's flow warnings follow the standard library's inlined code and, optimised, take
        # optionals and string copies for uninitialised or overlapping; they stay warnings there.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            set(flow -Wno-error=maybe-uninitialized -Wno-error=restrict
                -Wno-error=stringop-overflow -Wno-error=stringop-overread -Wno-error=array-bounds)
            target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:${flow}>")
        endif()
    endif()
endfunction()

# Precompiled headers: the Qt, QCoro, GoogleTest and standard headers that nearly every source
# includes. Parsing them took most of a Debug compile (about 10 s of a 14 s test source); each
# target builds its own header, since GCC takes one only with the same flags and definitions.
option(BRANTEL_PCH "Precompile the headers that most sources include" ON)
set(BRANTEL_PCH_STD
    <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <stdexcept> <string>
    <string_view> <utility> <vector>)
set(BRANTEL_PCH_QT ${BRANTEL_PCH_STD}
    <QDateTime> <QList> <QObject> <QPointer> <QProperty> <QString> <QTimer> <QUrl> <QVariant>
    <qcoro/qcorotask.h>)
set(BRANTEL_PCH_QUICK ${BRANTEL_PCH_QT} <QJSValue> <QQmlEngine> <QQuickItem>)
# What every record source and most api sources include; Boost.JSON stays out of it, since
# record sources do without it.
set(BRANTEL_PCH_RECORDS ${BRANTEL_PCH_STD}
    "${PROJECT_SOURCE_DIR}/api/serialization/FullType.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/List.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/ListBuilder.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/Map.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/MapBuilder.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/DateTime.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/JsonValue.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/RecordLayout.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/WireEnum.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/ArgumentError.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/MissingFieldError.h"
    "${PROJECT_SOURCE_DIR}/api/serialization/NestedBuildError.h")
# The fixtures every feature's tests build on, with the network, fake backend and record
# headers they bring: parsed again for each batch of the feature tests, they took about half of
# a batch's time.
set(BRANTEL_PCH_FEATURE_TESTS ${BRANTEL_PCH_QUICK}
    "${PROJECT_SOURCE_DIR}/tests/features/session/SessionFixture.h"
    "${PROJECT_SOURCE_DIR}/tests/features/company/CompanyFixture.h")

# The libraries a header set needs, for the target that precompiles it.
set(BRANTEL_PCH_LIBS_STD "")
set(BRANTEL_PCH_LIBS_QT Qt6::Core QCoro6::Core)
set(BRANTEL_PCH_LIBS_QUICK Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick QCoro6::Core QCoro6::Qml)
set(BRANTEL_PCH_LIBS_RECORDS Boost::json)
set(BRANTEL_PCH_LIBS_FEATURE_TESTS brantel_test_support brantel_app Qt6::Test Qt6::Quick)

# brantel_precompile(<target> STD|QT|QUICK|RECORDS|FEATURE_TESTS [GTEST])
# The target's sources get the named header set precompiled (with GoogleTest's headers for
# GTEST). Every target of one set shares one precompiled header, built once by a target of its
# own: built for each target it took a dozen seconds per test executable. GCC takes a shared
# header only with the same flags; -Winvalid-pch makes a mismatch fail the build.
function(brantel_precompile target set)
    if(NOT BRANTEL_PCH)
        return()
    endif()
    set(headers ${BRANTEL_PCH_${set}})
    set(libs ${BRANTEL_PCH_LIBS_${set}})
    set(owner brantel_pch_${set})
    if("GTEST" IN_LIST ARGN)
        list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
        list(APPEND libs GTest::gtest GTest::gmock)
        string(APPEND owner _gtest)
    endif()
    string(TOLOWER ${owner} owner)
    if(NOT TARGET ${owner})
        set(source ${CMAKE_BINARY_DIR}/pch/${owner}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own source.\n")
        add_library(${owner} OBJECT ${source})
        target_include_directories(${owner} PRIVATE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${owner} PRIVATE ${libs})
        set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
        brantel_warnings(${owner})
        target_precompile_headers(${owner} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# Sources of a library that share most of their headers compile faster together: parsing the
# headers the precompiled one leaves out (records, requests, the kit, QCoro) was half of each.
option(BRANTEL_UNITY "Compile the C++ sources of the libraries and tests in batches" ON)
set(BRANTEL_UNITY_BATCH_SIZE 8 CACHE STRING "C++ sources of a library compiled together")

# brantel_unity_batches(<target>)
# The target's own C++ sources, in the order listed, compiled in batches of
# BRANTEL_UNITY_BATCH_SIZE. Named groups, so that the QML byte code keeps its own batch.
function(brantel_unity_batches target)
    if(NOT BRANTEL_UNITY)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "[.]cpp$")
    list(FILTER sources EXCLUDE REGEX "/[.]rcc/")
    set(count 0)
    foreach(source IN LISTS sources)
        math(EXPR batch "${count} / ${BRANTEL_UNITY_BATCH_SIZE}")
        set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP cpp_${batch})
        math(EXPR count "${count} + 1")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # In a batch each source is an included file, and GCC takes a class in an anonymous
    # namespace of an included file for a header's fault.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

function(brantel_add_subdirectory_if_present dir)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()

# Test sources of a UNITY test target are compiled in batches of this many: each batch parses
# the Qt, GoogleTest and fixture headers once. The files of a batch share one anonymous
# namespace, so a file-local helper is named for its file where another file has one alike.
set(BRANTEL_TEST_UNITY_BATCH_SIZE 6 CACHE STRING "Test sources compiled together (0: one batch)")

# brantel_add_gtest(<name> SOURCES ... [LIBS ...] [PLAIN] [UNITY]
#                   [PCH STD|QT|QUICK|RECORDS|FEATURE_TESTS])
# One test executable, its cases found by gtest_discover_tests. Without PLAIN it
# links the Qt-aware test main of tests/support (offscreen platform, QML
# warnings fail the test); PLAIN tests use GoogleTest's own main. GoogleTest and the PCH
# header set (QUICK, or STD for PLAIN tests) are precompiled; UNITY builds the sources in
# batches.
function(brantel_add_gtest name)
    cmake_parse_arguments(ARG "PLAIN;UNITY" "PCH" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    brantel_warnings(${name})
    if(ARG_PLAIN)
        target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${ARG_LIBS})
        set(pch STD)
    else()
        target_link_libraries(${name} PRIVATE brantel_test_support ${ARG_LIBS})
        set(pch QUICK)
    endif()
    if(ARG_PCH)
        set(pch ${ARG_PCH})
    endif()
    brantel_precompile(${name} ${pch} GTEST)
    if(ARG_UNITY AND BRANTEL_UNITY)
        set_target_properties(${name} PROPERTIES
            UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRANTEL_TEST_UNITY_BATCH_SIZE})
        # In a batch each source is an included file, and GCC takes a fixture in an anonymous
        # namespace of an included file for a header's fault.
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
endfunction()

# Release builds put each resource file's tree of names apart from its file data, and name the data
# of the QML sources (which the engine never reads, as it runs their compiled form) apart from the
# data read (the modules' qmldir files, the assets), so that the app's link lays out the trees and
# the data read side by side instead of each beside data that start-up never reads
# (app/startup-order.txt).
function(brantel_resource_data_sections target)
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
        return()
    endif()
    foreach(index RANGE 1 4)
        set(resources ${target}_resources_${index})
        if(NOT TARGET ${resources})
            continue()
        endif()
        target_compile_options(${resources} PRIVATE -fdata-sections)
        get_target_property(sources ${resources} SOURCES)
        if(sources MATCHES "_raw_qml_")
            target_compile_definitions(${resources} PRIVATE qt_resource_data=qt_qml_source_data)
        endif()
    endforeach()
endfunction()

# brantel_qml_module(<target> <uri>)
# The QML files of the target's qml/ folder and its areas' qml/ folders as the QML module <uri>, compiled ahead of time by
# qmlcachegen (a file compiled at run time made the first frame wait), in the resources under the
# import path "qrc:/brantel/qml", so that "import <uri>" and
# "qrc:/brantel/qml/<uri as a path>/<file>" find them. The folder's hand-written qmldir, which
# qmllint reads too, names the module's types and singletons; without one every file is a type.
function(brantel_qml_module target uri)
    string(REPLACE "." "/" path ${uri})
    # The module's files are in the qml/ folders of the target's folder and of its areas
    # (<area>/qml/), all under their bare names.
    file(GLOB_RECURSE files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS *.qml)
    list(FILTER files INCLUDE REGEX "(^|/)qml/[^/]+[.]qml$")
    set(names "")
    foreach(file IN LISTS files)
        get_filename_component(name ${file} NAME)
        if(name IN_LIST names)
            message(FATAL_ERROR "${uri}: two QML files named ${name}")
        endif()
        list(APPEND names ${name})
    endforeach()
    set(qmldir ${CMAKE_CURRENT_SOURCE_DIR}/qml/qmldir)
    if(EXISTS ${qmldir})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qmldir})
        file(STRINGS ${qmldir} entries REGEX "[.]qml$")
    endif()
    foreach(file IN LISTS files)
        get_filename_component(name ${file} NAME)
        set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
        if(NOT EXISTS ${qmldir})
            continue()
        endif()
        set(entry "")
        foreach(line IN LISTS entries)
            if(line MATCHES "[ \t]${name}$")
                set(entry "${line}")
            endif()
        endforeach()
        if(entry STREQUAL "")
            set_source_files_properties(${file} PROPERTIES QT_QML_SKIP_QMLDIR_ENTRY TRUE)
        elseif(entry MATCHES "^[ \t]*singleton[ \t]")
            set_source_files_properties(${file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
        endif()
    endforeach()
    # The C++ types of the module are registered at run time (QmlRegistration), so no type
    # registration or plug-in is generated; the project's own qmllint test lints the QML.
    qt_add_qml_module(${target} URI ${uri} VERSION 1.0
        NO_PLUGIN NO_GENERATE_QMLTYPES NO_LINT
        RESOURCE_PREFIX /brantel/qml
        OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${path}
        IMPORT_PATH ${CMAKE_BINARY_DIR}/qml
        QML_FILES ${files})
    if(NOT BRANTEL_QML_TO_CPP)
        set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
        # Byte code is data: the module's files compile as one source, which reads the
        # precompiled header once instead of once a file.
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "/[.]rcc/qmlcache/.*_qml[.]cpp$")
        set_source_files_properties(${sources} PROPERTIES UNITY_GROUP qml_byte_code)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endif()
    # Each compiled file's data in a section of its own, so that the app's link lays out the data
    # of the files that start-up loads side by side, as it does their code (app/CMakeLists.txt).
    if(BRANTEL_QML_TO_CPP AND CMAKE_BUILD_TYPE STREQUAL "Release")
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "/[.]rcc/qmlcache/.*_qml[.]cpp$")
        set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY
            COMPILE_OPTIONS -fdata-sections)
    endif()
    brantel_resource_data_sections(${target})
    brantel_unity_batches(${target})
    # The loader that hands the compiled files to the engine reads the same Qt headers.
    if(TARGET ${target}_qmlcache)
        brantel_precompile(${target}_qmlcache QUICK)
    endif()
endfunction()
