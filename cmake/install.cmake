# cmake --install: the module, its public headers, the platform libraries it
# links (here the stand-in) with their declared interface, and a package
# configuration for find_package(KXExam). Paths are the project's own, so that a
# host that adds the module with add_subdirectory installs it the same way.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KXEXAM_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/KXExam)

install(TARGETS KXExam KXPlatform KXPlatformPage EXPORT KXExamTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
target_include_directories(KXPlatform INTERFACE $<INSTALL_INTERFACE:${KXEXAM_INCLUDE_DIR}/platform>)

install(FILES
    examwindow/qexamwindowbase.h
    examwindow/qexamdesktop.h
    examwindow/kxexam.h
    ${PROJECT_BINARY_DIR}/include/kxexam_export.h
    ${PROJECT_BINARY_DIR}/KXExamCore_autogen/include/ui_qexamdesktop.h
    DESTINATION ${KXEXAM_INCLUDE_DIR})
file(GLOB KXEXAM_PLATFORM_HEADERS ${PROJECT_SOURCE_DIR}/platform/include/*.h)
install(FILES ${KXEXAM_PLATFORM_HEADERS} DESTINATION ${KXEXAM_INCLUDE_DIR}/platform)

install(EXPORT KXExamTargets NAMESPACE KXExam:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KXExam)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KXExamConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KXExamConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KXExam)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KXExamConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KXExamConfig.cmake ${PROJECT_BINARY_DIR}/KXExamConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KXExam)

# The installed libraries find each other beside themselves.
set_target_properties(KXExam KXPlatform KXPlatformPage PROPERTIES INSTALL_RPATH "$ORIGIN")
