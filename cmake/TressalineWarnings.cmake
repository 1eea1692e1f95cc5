# One set of warnings for every target of the project.
add_library(tressaline_warnings INTERFACE)
target_compile_options(tressaline_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(TRESSALINE_WERROR)
  target_compile_options(tressaline_warnings INTERFACE -Werror)
endif()
