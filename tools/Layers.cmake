# Makes a static library per layer of tools/layers.txt and links each to the libraries of the
# folders the table lets it include: an engine folder engine/X is velkaro_X, game/ with its folders is
# velkaro_game, scenes/ with its folders is velkaro_scenes, app/ is velkaro_shell. Each folder's
# CMakeLists.txt adds its sources to its library.
#
# The target velkaro_linkcheck (built by .ci/run) links each library's own objects into a small
# program with nothing but the libraries below it: a call into a higher layer fails that link.

function(velkaro_layer_target folder out)
  if(folder MATCHES "^engine/([a-z]+)$")
    set(${out} velkaro_${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(folder MATCHES "^game(/|$)")
    set(${out} velkaro_game PARENT_SCOPE)
  elseif(folder MATCHES "^scenes(/|$)")
    set(${out} velkaro_scenes PARENT_SCOPE)
  elseif(folder STREQUAL "app")
    set(${out} velkaro_shell PARENT_SCOPE)
  else()
    message(FATAL_ERROR "tools/layers.txt: no library for the folder ${folder}")
  endif()
endfunction()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/layers.txt)
file(STRINGS ${CMAKE_SOURCE_DIR}/tools/layers.txt _layer_rows REGEX "^[a-z]")
set(VELKARO_LAYER_TARGETS "")
foreach(_row IN LISTS _layer_rows)
  string(REGEX REPLACE "[ \t]+" ";" _row "${_row}")
  list(POP_FRONT _row _folder)
  velkaro_layer_target(${_folder} _target)
  if(NOT TARGET ${_target})
    add_library(${_target} STATIC)
    target_link_libraries(${_target} PUBLIC velkaro_deps)
    list(APPEND VELKARO_LAYER_TARGETS ${_target})
  endif()
  foreach(_used IN LISTS _row)
    velkaro_layer_target(${_used} _used_target)
    if(NOT _used_target STREQUAL _target)
      target_link_libraries(${_target} PUBLIC ${_used_target})
      set_property(TARGET ${_target} APPEND PROPERTY VELKARO_LAYER_USES ${_used_target})
    endif()
  endforeach()
endforeach()

add_custom_target(velkaro_linkcheck)
foreach(_target IN LISTS VELKARO_LAYER_TARGETS)
  set(_probe ${_target}_linkcheck)
  add_executable(${_probe} EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/linkcheck_main.cpp
    $<TARGET_OBJECTS:${_target}>)
  get_property(_uses TARGET ${_target} PROPERTY VELKARO_LAYER_USES)
  target_link_libraries(${_probe} PRIVATE velkaro_deps ${_uses})
  set_target_properties(${_probe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/linkcheck)
  add_dependencies(velkaro_linkcheck ${_probe})
endforeach()
