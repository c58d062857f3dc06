# huewright_test(): registers a test of any kind with CTest, so that every
# test is declared the same way.
#
#   huewright_test(<name> GTEST SOURCES <file>... [LIBRARIES <lib>...])
#       A GoogleTest executable <name>; each of its cases is a test of its own.
#   huewright_test(<name> QTEST [TARGET <executable>] [SOURCES <file>...]
#                  [LIBRARIES <lib>...] [ENVIRONMENT <var=value>...])
#       A Qt Test executable, run on the offscreen platform. With SOURCES it is
#       built, named <name> or TARGET; without, TARGET names one built already.
#   huewright_test(<name> COMMAND <command> [<arg>...])
#       Any other command: the end-to-end and packaging scripts (run with
#       bash), the memcheck and sanitized sessions, the fuzz target.
#
# COMMAND tests are told, in HUEWRIGHT_DEFAULT_CODES, where the program that
# prints the default codes is (tests/lib/default_codes.cpp), and the version
# of project(), whole in HUEWRIGHT_VERSION and as the captions show it
# (cmake/version.h.in) in HUEWRIGHT_CAPTION_VERSION.
#
# Every kind also takes LABELS <label>... and TIMEOUT <seconds> (120 unless
# given, so that no test can hang the run), and COMMAND and QTEST take
# ENVIRONMENT. Executables link the project's warnings; QTEST ones also Qt
# Widgets and Qt Test, and name in LIBRARIES the project's libraries they test.
function(huewright_test name kind)
    # The kind COMMAND is also the keyword its command follows.
    set(arguments ${ARGN})
    if(kind STREQUAL "COMMAND")
        list(PREPEND arguments COMMAND)
    endif()
    cmake_parse_arguments(arg "" "TARGET;TIMEOUT" "SOURCES;LIBRARIES;COMMAND;LABELS;ENVIRONMENT" ${arguments})
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "huewright_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    set(target ${name})
    if(arg_TARGET)
        set(target ${arg_TARGET})
    endif()
    if(arg_SOURCES)
        add_executable(${target} ${arg_SOURCES})
        target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} huewright_warnings)
    endif()

    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    if(kind STREQUAL "GTEST")
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
        set(properties TIMEOUT ${arg_TIMEOUT})
        if(arg_LABELS)
            list(APPEND properties LABELS "${arg_LABELS}")
        endif()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
        return()
    elseif(kind STREQUAL "QTEST")
        target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::Test)
        add_test(NAME ${name} COMMAND ${target})
        list(PREPEND arg_ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    elseif(kind STREQUAL "COMMAND")
        add_test(NAME ${name} COMMAND ${arg_COMMAND})
        # The defaults, for the shell library (tests/lib/session.sh).
        list(PREPEND arg_ENVIRONMENT HUEWRIGHT_DEFAULT_CODES=$<TARGET_FILE:huewright_default_codes>
             HUEWRIGHT_VERSION=${PROJECT_VERSION}
             HUEWRIGHT_CAPTION_VERSION=v${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
    else()
        message(FATAL_ERROR "huewright_test(${name}): the kind is GTEST, QTEST or COMMAND, not ${kind}")
    endif()

    if(arg_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    endif()
    if(arg_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
endfunction()
