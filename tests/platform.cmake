# The stand-in platform's own behaviour: bus, journal, data singletons, data folder.
kx_add_test(tst_platformcore
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_platformcore.cpp
    LABELS platform)
