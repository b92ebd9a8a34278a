# The GeoJSON and DXF files and the point list's side files of the built
# program read back by GDAL and audited by ezdxf, as the programs that open them would, and the
# README's recipe for QGIS tried in QGIS; native builds only. A check whose reader is not
# installed is skipped, not failed.
function(prosta_add_exchange_checks)
  prosta_python_check_program(batch_program "the GeoJSON and DXF files are")
  if(NOT batch_program)
    return()
  endif()
  set(check ${CMAKE_CURRENT_SOURCE_DIR}/check_exchange.py)
  foreach(reader geojson dxf ezdxf sidefiles carried controls)
    add_test(NAME exchange_${reader}
             COMMAND Python3::Interpreter ${check} ${reader} ${batch_program} ${PROSTA_E2E_LAUNCHER})
    set_tests_properties(exchange_${reader} PROPERTIES TIMEOUT ${PROSTA_TEST_HANG_GUARD} SKIP_RETURN_CODE 77)
  endforeach()
  # The README's recipe for QGIS, in QGIS's own Python bindings (python3-qgis).
  add_test(NAME exchange_qgis
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/check_qgis.py ${batch_program}
                   ${PROJECT_SOURCE_DIR} ${PROSTA_E2E_LAUNCHER})
  set_tests_properties(exchange_qgis PROPERTIES TIMEOUT ${PROSTA_TEST_HANG_GUARD} SKIP_RETURN_CODE 77)
endfunction()
prosta_add_exchange_checks()
