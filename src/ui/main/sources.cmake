set(DRALVO_UI_MAIN_SOURCES
  main_window.h
  main_window.cpp
  main_window_layout.cpp
  main_window_keys.cpp
  key_map.h
  key_map.cpp
  result_display.h
  result_display.cpp
  toolbar.cpp
  radio_group.h
  radio_group.cpp
  unit_list.h
  unit_list.cpp
  field_length.h
  field_length.cpp
)
list(TRANSFORM DRALVO_UI_MAIN_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
