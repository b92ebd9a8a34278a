# The form of the built program printed by headless Chromium and read back
# from the PDF, as a surveyor prints it; and the README's example written
# again byte for byte, the check that the page is the same on every target.
# Native builds only; the print is skipped, not failed, without Chromium or
# poppler.
function(prosta_add_form_checks)
  prosta_python_check_program(batch_program "the printed form is")
  if(NOT batch_program)
    return()
  endif()
  set(check ${CMAKE_CURRENT_SOURCE_DIR}/check_form.py)
  add_test(NAME form_print COMMAND Python3::Interpreter ${check} print ${batch_program} ${PROSTA_E2E_LAUNCHER})
  add_test(NAME form_example
           COMMAND Python3::Interpreter ${check} example ${batch_program} ${PROJECT_SOURCE_DIR}/docs
                   ${PROSTA_E2E_LAUNCHER})
  set_tests_properties(form_print PROPERTIES TIMEOUT ${PROSTA_TEST_HANG_GUARD} SKIP_RETURN_CODE 77)
  set_tests_properties(form_example PROPERTIES TIMEOUT ${PROSTA_TEST_HANG_GUARD})
endfunction()
prosta_add_form_checks()
