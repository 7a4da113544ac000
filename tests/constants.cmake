kx_add_test(tst_globalstrings
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/tst_globalstrings.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/globalstrings_otherunit.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/globalstrings_otherunit.h
        ${CMAKE_CURRENT_SOURCE_DIR}/globalstrings_rows.h
    LABELS constants)
