add_compile_options(-Wall -Wextra)
if(PROJECT_WERROR)
  add_compile_options(-Werror)
endif()
