# The host's own target, the same whether the module comes from an install
# (find_package) or from the host's tree (add_subdirectory).
add_executable(kxexam-consumer ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(kxexam-consumer PRIVATE KXExam::KXExam KXExam::KXPlatform KXExam::KXPlatformPage)
