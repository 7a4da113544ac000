# Whole runs of the demo host as a user would run them, each on its own Xvfb
# screen: the exam window to a confirmed exit, the practice window to a
# confirmed exit, and the exam window ended by the end of the main process.
foreach(flow exam_exit practice_exit exam_mainprocess)
    add_test(NAME flow_${flow}
        COMMAND ${KX_XVFB_RUN} 1920x1080 ${CMAKE_CURRENT_SOURCE_DIR}/flows/run-flow.sh
                ${flow} $<TARGET_FILE:kxexam-host> ${PROJECT_SOURCE_DIR}/samples)
    set_tests_properties(flow_${flow} PROPERTIES TIMEOUT 180 LABELS "flow;web;x11")
    set_property(TEST flow_${flow} APPEND PROPERTY ENVIRONMENT ${KX_WEB_SANITIZER_ENV})
endforeach()
